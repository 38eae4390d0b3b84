// Pure-substance functions of 12 components at one temperature: vapour pressure, liquid volume,
// liquid heat capacity, enthalpy of vaporisation and the ideal-gas functions of every component;
// the functions at T and p of every component and reaction (THERM_TP).

#include <benchmark/benchmark.h>

#include "common/constants.hpp"

#include "thermo/condensed.hpp"
#include "thermo/ideal_gas.hpp"
#include "thermo/koef.hpp"
#include "thermo/mixture_models.hpp"
#include "thermo/pure_functions.hpp"
#include "thermo/vapour_pressure.hpp"

namespace {

namespace thermo = vestral::thermo;

constexpr int N = 12;
constexpr double T = 350.0;

struct Setup {
    thermo::KOEF koef;
    thermo::CompIntArray vpCode{}, iCp{}, hlvMethod{};
    thermo::CP_KOEF_TAB cp{};
    thermo::TDREF td{thermo::kGrenzC5, thermo::kGrenzC3};

    Setup() {
        for (int i = 1; i <= N; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            // The factor s runs from 1.01 for the first component to 1.12 for the twelfth.
            const double s = 1.0 + 0.01 * i; // small spread between the components
            auto& K = koef;
            K(thermo::KOEF::M, i) = 46.0 * s;
            K(thermo::KOEF::TC, i) = 520.0 * s;
            K(thermo::KOEF::PC, i) = 6000.0;
            K(thermo::KOEF::OMEGA, i) = 0.3;
            K(thermo::KOEF::TB, i) = 350.0 * s;
            // Antoine (water-like), Wagner and Frost-Kalkwarf sets.
            K(thermo::KOEF::ANT1, i) = 7.1;
            K(thermo::KOEF::ANT1 + 1, i) = 1680.0 * s;
            K(thermo::KOEF::ANT1 + 2, i) = 230.0;
            const double w[10] = {-7.76, 1.46, -2.78, 3.0, -1.23, 6.0, 0, 0, 647.3, 22120.0};
            for (int n = 0; n < 10; ++n) K(thermo::KOEF::WAGNER + n, i) = w[n];
            const double fk[9] = {5.0, -1700.0, 228.0, 0.8, 0.35, 0.1, 1.5e-4, 2.0e-7, 2.0};
            for (int n = 0; n < 9; ++n) K(thermo::KOEF::FROKAL + n, i) = fk[n];
            // Liquid density (equation 105), liquid heat capacity, enthalpy-of-vaporisation set.
            K(thermo::KOEF::RHO_L + 1, i) = 75.0;
            K(thermo::KOEF::RHO_L + 2, i) = 0.27;
            K(thermo::KOEF::RHO_L + 3, i) = 0.23;
            K(thermo::KOEF::RHO_L + 7, i) = 520.0 * s;
            const double cpl[5] = {102.6, -0.1396, -3.0e-5, 2.0e-6, 0.0};
            for (int n = 0; n < 5; ++n) K(thermo::KOEF::CP_L + n, i) = cpl[n];
            K(thermo::KOEF::HLV, i) = 55789.0;
            K(thermo::KOEF::HLV + 2, i) = 0.31245;
            K(thermo::KOEF::HLV + 6, i) = 520.0 * s;
            static constexpr int kCodes[6] = {1, 2, 3, 4, 5, 9};
            // The six codes repeat in turn: component 7 takes code 1 again, so each code serves
            // two of the twelve components.
            vpCode[k] = kCodes[(i - 1) % 6];
            hlvMethod[k] = 1;
            // Odd components get code 1, even components get code 2, and the cp coefficients below
            // are chosen to match that code.
            iCp[k] = i % 2 ? 1 : 2;
            thermo::CP_KOEF& c = cp[k];
            if (iCp[k] == 1) {
                c.k = {36.55, 5.22e-3, 4.61e-4, -5.84e-7, 2.23e-10, 0.0, 50.0, 1000.0};
            } else {
                c.k = {49.2, 145.77, 1662.8, 93.9, 744.7, 0.0, 200.0, 1500.0};
            }
        }
    }
};

void BM_PureFunctions12(benchmark::State& state) {
    Setup s;
    thermo::CompArray p0{}, dlnp{}, V{}, dV{}, d2V{}, cpL{}, vV{}, h{};
    // Each entry of vV is the ideal-gas volume R*T/100, and DLVHOI uses it as its vapour volume.
    for (int i = 0; i < N; ++i) vV[static_cast<std::size_t>(i)] = vestral::kGasConstant * T / 100.0;
    thermo::IdgResult r[N];
    // Every status is ORed into bad and checked only after timing, so a nonzero status marks the
    // run as an error without stopping the loop.
    int bad = 0;
    for (auto _ : state) {
        int st = 0;
        // DAMPFDR and VOLOI_D run first because DLVHOI takes their p0, dlnp and V from the same
        // iteration.
        thermo::DAMPFDR(s.vpCode, 1, N, T, s.koef, p0, dlnp, st);
        bad |= st;
        thermo::VOLOI_D(N, T, s.koef, V, dV, d2V, st);
        bad |= st;
        thermo::CPLOI(N, T, s.koef, 0, s.td, cpL, st);
        bad |= st;
        thermo::DLVHOI(s.hlvMethod, N, T, s.koef, p0, vV, V, dlnp, h, st);
        bad |= st;
        for (int i = 0; i < N; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // IDG_FU0I takes a component number counted from 1, so i + 1 is passed with the
            // 0-based arrays.
            thermo::IDG_FU0I(i + 1, s.iCp[k], 0, 0.0, s.cp[k], vestral::kReferenceTemperature, T,
                             vestral::kStandardPressure, -80.0, -60.0, -20.0, s.td, r[i], st);
            bad |= st;
        }
        benchmark::DoNotOptimize(p0);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(r);
    }
    if (bad) state.SkipWithError("a routine reported a status");
}
BENCHMARK(BM_PureFunctions12);

void BM_VapourPressure12(benchmark::State& state) {
    Setup s;
    thermo::CompArray p0{}, dlnp{};
    for (auto _ : state) {
        int st = 0;
        // The status is not checked here; BM_PureFunctions12 checks these same inputs.
        thermo::DAMPFDR(s.vpCode, 1, N, T, s.koef, p0, dlnp, st);
        benchmark::DoNotOptimize(p0);
    }
}
BENCHMARK(BM_VapourPressure12);

void BM_IdealGas12(benchmark::State& state) {
    Setup s;
    thermo::IdgResult r[N];
    for (auto _ : state) {
        int st = 0;
        for (int i = 0; i < N; ++i) {
            const auto k = static_cast<std::size_t>(i);
            thermo::IDG_FU0I(i + 1, s.iCp[k], 0, 0.0, s.cp[k], vestral::kReferenceTemperature, T,
                             vestral::kStandardPressure, -80.0, -60.0, -20.0, s.td, r[i], st);
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_IdealGas12);

// THERM_TP after THERMFU: gas run with Peng-Robinson (argument 1) or liquid run with the ideal gas
// (argument 2); 6 reactions.
void BM_FunctionsAtTP12(benchmark::State& state) {
    Setup s;
    const int IVLE = static_cast<int>(state.range(0));
    // Argument 1 gives IVLE 1 with vapour model 5, and argument 2 gives IVLE 2 with model 0.
    const int IGAS = IVLE == 1 ? 5 : 0;
    const thermo::MiRegel rule{2, 2, 0, 0};
    thermo::CompMatrix RNY{};
    // Reaction j turns component 2j-1 into component 2j: for j = 3, component 5 gets -1 and
    // component 6 gets +1. Together the six reactions cover all twelve components.
    for (int j = 1; j <= 6; ++j) RNY(2 * j - 1, j) = -1.0, RNY(2 * j, j) = 1.0;
    thermo::ModelAreas areas;
    areas.tdref = s.td;
    thermo::PureTData prepared;
    int st = 0;
    const thermo::VapourModel& gas = thermo::vapourModel(IGAS);
    // THERMFU runs once, outside the timing, and its status starts bad.
    thermo::THERMFU(IVLE, gas, rule, N, s.iCp, 0, s.vpCode, 1, s.koef, vestral::kReferenceTemperature, T, prepared, st,
                    areas);
    // The cp coefficients from Setup replace the ones in the prepared data after THERMFU.
    prepared.CP_KOEF = s.cp;
    thermo::PureTpResult out;
    int bad = st;
    for (auto _ : state) {
        // Each iteration works on a fresh copy of the prepared data, so nothing THERM_TP writes
        // into d carries into the next call.
        thermo::PureTData d = prepared;
        // The returned status is ORed into bad; the pressure passed here is 200.0.
        bad |= thermo::THERM_TP({N, s.iCp, 0, 0.0, IVLE, gas, rule}, {vestral::kReferenceTemperature, T, 200.0},
                                {6, RNY, 0}, d, out, areas);
        benchmark::DoNotOptimize(out);
    }
    if (bad) state.SkipWithError("a routine reported a status");
}
BENCHMARK(BM_FunctionsAtTP12)->Arg(1)->Arg(2);

} // namespace
