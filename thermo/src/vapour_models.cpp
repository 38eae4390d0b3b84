// The vapour-phase model of each code.

#include "thermo/eos_pure.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

const VapourModel& vapourModel(models::Vapour code)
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

const VapourModel& vapourModel(int IGAS) { return vapourModel(static_cast<models::Vapour>(IGAS)); }

} // namespace vestral::thermo
