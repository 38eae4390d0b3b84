// Time of one liquid activity-coefficient evaluation for 12 components by Wilson, NRTL, UNIFAC
// and modified UNIFAC: coefficients alone, and with the extent derivatives (Wilson, NRTL) and
// the temperature derivatives (five evaluations, all models). The run's UNIFAC group table holds
// 10 components, so the 12-component UNIFAC figures use the group-table core directly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "thermo/activity.hpp"
#include "thermo/unifac_data.hpp"
#include "thermo/unifac_gamma.hpp"
#include "test_paths.hpp"

namespace {

using namespace vestral::thermo;

constexpr int kN = 12;
constexpr double kT = 335.0;
const MiRegel kRule{0, 0, 0, 0};

// Group make-up (subgroup, count) of twelve liquids: acetone, water, ethanol, benzene,
// n-hexane, n-pentane, methanol, 1-propanol, toluene, 2-butanone, acetic acid, cyclohexane.
const std::vector<std::vector<std::pair<int, int>>> kGroups = {
    {{1, 1}, {18, 1}}, {{16, 1}},          {{1, 1}, {2, 1}, {14, 1}}, {{9, 6}},
    {{1, 2}, {2, 4}},  {{1, 2}, {2, 3}},   {{15, 1}},                 {{1, 1}, {2, 2}, {14, 1}},
    {{9, 5}, {11, 1}}, {{1, 1}, {19, 1}},         {{1, 1}, {42, 1}},  {{2, 6}},
};

CompArray composition() {
    CompArray x{};
    double s = 0.0;
    for (int i = 0; i < kN; ++i) s += (x[static_cast<std::size_t>(i)] = 1.0 + 0.25 * i);
    for (int i = 0; i < kN; ++i) x[static_cast<std::size_t>(i)] /= s;
    return x;
}

std::vector<GroupCodeRow> rows() {
    std::vector<GroupCodeRow> r(kGroups.size());
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        int g = 0;
        for (const auto& [sub, count] : kGroups[i])
            if (count > 0) r[i][static_cast<std::size_t>(++g)] = count * 1000 + sub;
        r[i][0] = g;
    }
    return r;
}

UNIF_PAR load(bool modified) {
    UNIF_PAR u;
    std::string msg(80, ' ');
    MATRIX(vestral::test::binPath(modified ? "MODUNIF4B.PAR" : "OUNIF1.PAR"), msg, u);
    const auto r = rows();
    for (int i = 0; i < kUnifComponents; ++i) u.GRPCODE[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i)];
    return u;
}

// Pair parameters of a plausible size for every pair of the twelve components.
WW_PARAM pairs(int igl) {
    WW_PARAM ww;
    ww.I_WW_EINH = kUnitKelvin;
    for (int i = 1; i <= kN; ++i) ww.PAR_R[static_cast<std::size_t>(i - 1)] = 18.0 + 9.0 * i;
    for (int i = 1; i <= kN; ++i)
        for (int j = i + 1; j <= kN; ++j) {
            pairValue(ww, 1, i, j) = 40.0 * ((i * 7 + j * 3) % 11) - 120.0;
            pairValue(ww, 4, i, j) = 35.0 * ((i * 5 + j * 2) % 13) - 100.0;
            pairValue(ww, 2, i, j) = 0.1;
            pairValue(ww, 5, i, j) = -0.1;
            if (igl != kIglWilson) pairValue(ww, 7, i, j) = 0.2 + 0.01 * ((i + j) % 10);
        }
    return ww;
}

CompMatrix reactions() {
    CompMatrix rny{};
    for (int j = 0; j < kN - 1; ++j) {
        rny(j + 1, j + 1) = -1.0;
        rny(j + 2, j + 1) = 1.0;
    }
    return rny;
}

void BM_PairModel(benchmark::State& state) {
    const int igl = static_cast<int>(state.range(0));
    const bool derivatives = state.range(1) != 0;
    const WW_PARAM ww = pairs(igl);
    AKT_PAR akt;
    int irc = 0;
    AKTPAR(igl, 0, kRule, kN, kT, irc, ww, akt);
    const UNIF_PAR unif;
    const CompArray x = composition();
    const CompMatrix rny = reactions();
    CompArray g{}, d1{}, d2{};
    CompMatrix dlg{};
    for (auto _ : state) {
        int st = 0;
        AKTKI(igl, kN, kT, x, g, st, akt, unif);
        if (derivatives) {
            DAKTKSI(igl, kN, kN - 1, rny, kT, x, 3.0, dlg, st, akt);
            ZWABL_AKT(igl, 0, kRule, 0, kN, kT, x, d1, d2, st, ww, akt, unif);
        }
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(dlg);
        benchmark::DoNotOptimize(d1);
    }
}
BENCHMARK(BM_PairModel)->ArgNames({"IGL", "deriv"})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1});

// UNIFAC core with 12 components; "deriv" adds the five evaluations of the temperature derivatives.
void BM_Unifac12(benchmark::State& state) {
    const bool modified = state.range(0) != 0;
    const bool derivatives = state.range(1) != 0;
    const UNIF_PAR u = load(modified);
    const auto r = rows();
    const CompArray x = composition();
    CompArray g{};
    const double h = 1e-4 * kT;
    if (unifacGamma(modified, u, r.data(), kN, kT, x, g) != 0) state.SkipWithError("UNIFAC failed");
    for (auto _ : state) {
        unifacGamma(modified, u, r.data(), kN, kT, x, g);
        if (derivatives)
            for (double t : {kT - h, kT - 2 * h, kT + h, kT + 2 * h, kT}) unifacGamma(modified, u, r.data(), kN, t, x, g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Unifac12)->ArgNames({"modified", "deriv"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

// Through the solver's entries with the run's group table (10 components at most).
void BM_UnifacEntry10(benchmark::State& state) {
    const int igl = static_cast<int>(state.range(0));
    const bool derivatives = state.range(1) != 0;
    const UNIF_PAR u = load(igl == kIglModUnifac);
    const WW_PARAM ww;
    AKT_PAR akt;
    CompArray x = composition();
    double s = 0.0;
    for (int i = 0; i < 10; ++i) s += x[static_cast<std::size_t>(i)];
    for (int i = 0; i < 10; ++i) x[static_cast<std::size_t>(i)] /= s;
    CompArray g{}, d1{}, d2{};
    int check = 0;
    AKTKI(igl, 10, kT, x, g, check, akt, u);
    if (check != 0) state.SkipWithError("UNIFAC failed");
    for (auto _ : state) {
        int st = 0;
        AKTKI(igl, 10, kT, x, g, st, akt, u);
        if (derivatives) ZWABL_AKT(igl, 0, kRule, 0, 10, kT, x, d1, d2, st, ww, akt, u);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(d1);
    }
}
BENCHMARK(BM_UnifacEntry10)->ArgNames({"IGL", "deriv"})->Args({5, 0})->Args({5, 1})->Args({6, 0})->Args({6, 1});

} // namespace
