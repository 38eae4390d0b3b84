// The vapour-phase model of each code.

#include <algorithm>
#include <array>

#include "thermo/bank_reader.hpp"
#include "thermo/eos_pure.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

// The one place that decides on a vapour-model code.
const VapourModel& modelOfCode(models::Vapour code)
{
    using V = models::Vapour;
    static const IdealGasModel idealGas;
    static const VirialModel virialLewis({V::Virial, true, false});
    static const VirialModel virialCross({V::VirialCross, false, false});
    static const VirialModel virialCrossKij({V::VirialCrossKij, false, true});
    static const GeneralCubicModel srk({V::SoaveRedlichKwong, srkForm(), &FUKSRKOI, &PureRoutines::FUKSRKOI});
    static const GeneralCubicModel pr({V::PengRobinson, prForm(), &FUKPROI, &PureRoutines::FUKPROI});
    if (!models::computed(models::kVapourModels, models::number(code))) return idealGas;
    switch (code) {
    case V::Virial: return virialLewis;
    case V::VirialCross: return virialCross;
    case V::VirialCrossKij: return virialCrossKij;
    case V::SoaveRedlichKwong: return srk;
    case V::PengRobinson: return pr;
    default: return idealGas;
    }
}

// One past the largest stored number of the code table.
constexpr int storedLimit() {
    int limit = 0;
    for (const auto& e : models::kVapourModels) limit = std::max(limit, models::number(e.code) + 1);
    return limit;
}

using ModelTable = std::array<const VapourModel*, storedLimit()>;

// Kept out of line, so that the lookup below stays an index.
[[gnu::noinline]] ModelTable modelsOfStoredNumbers() {
    ModelTable t{};
    for (int n = 0; n < storedLimit(); ++n)
        t[static_cast<std::size_t>(n)] = &modelOfCode(static_cast<models::Vapour>(n));
    return t;
}

} // namespace

// Each stored number's model is looked up once; the calls of a run then cost an index.
const VapourModel& vapourModel(int IGAS)
{
    static const ModelTable table = modelsOfStoredNumbers();
    if (IGAS >= 0 && IGAS < storedLimit()) [[likely]]
        return *table[static_cast<std::size_t>(IGAS)];
    return modelOfCode(static_cast<models::Vapour>(IGAS));
}

const VapourModel& vapourModel(models::Vapour code) { return vapourModel(models::number(code)); }

std::string modelFallbackText(int i, std::string_view name, std::string_view model, std::string_view what) {
    const std::string text = i > 0 ? substanceLabel(i, name) + ": " : std::string();
    return text + std::string(model) + " " + std::string(what);
}

} // namespace vestral::thermo
