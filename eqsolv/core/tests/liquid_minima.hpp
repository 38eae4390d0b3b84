#pragma once

// Liquids whose G can have several minima: runs of an NRTL or UNIFAC liquid solved as the main
// program does, and their lowest minima found without the solver (scan and bisection of the
// stationary condition, the activity model written out).

#include "fixtures.hpp"
#include "nrtl_formula.hpp"

#include "eqsolv/core/thermo_models.hpp"

#include <thermo/kij.hpp>
#include <thermo/unifac_data.hpp>

#include <unifac_textbook.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace vestral::eqsolv::testing {

// Roots of the stationary condition dg(x) of a binary liquid on (0, 1): sign changes on a grid
// dense towards both ends (2^-40 and 1 - 2^-40 outermost), each bisected.
inline std::vector<double> stationaryPoints(const std::function<double(double)>& dg) {
    std::vector<double> grid;
    for (int k = 40; k >= 2; --k) grid.push_back(std::ldexp(1.0, -k));
    for (int k = 1; k < 400; ++k) grid.push_back(k / 400.0);
    for (int k = 2; k <= 40; ++k) grid.push_back(1.0 - std::ldexp(1.0, -k));
    std::sort(grid.begin(), grid.end());
    std::vector<double> roots;
    for (std::size_t k = 0; k + 1 < grid.size(); ++k)
        if ((dg(grid[k]) < 0.0) != (dg(grid[k + 1]) < 0.0)) roots.push_back(bisect(dg, grid[k], grid[k + 1]));
    return roots;
}

// Newton's method on two conditions F(b, c) = 0 from (b, c), their derivatives by central
// differences, for at most `steps` steps; it stops before a step that leaves the triangle
// b > 0, c > 0, b + c < 1. In long double.
inline void newtonInTriangle(const std::function<std::vector<long double>(long double, long double)>& F,
                             long double& b, long double& c, int steps) {
    for (int it = 0; it < steps; ++it) {
        const long double h = 1e-9L;
        const std::vector<long double> r = F(b, c), bu = F(b + h, c), bd = F(b - h, c), cu = F(b, c + h),
                                       cd = F(b, c - h);
        const long double J[2][2] = {{(bu[0] - bd[0]) / (2 * h), (cu[0] - cd[0]) / (2 * h)},
                                     {(bu[1] - bd[1]) / (2 * h), (cu[1] - cd[1]) / (2 * h)}};
        const long double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        const long double nb = b - (J[1][1] * r[0] - J[0][1] * r[1]) / det;
        const long double nc = c - (J[0][0] * r[1] - J[1][0] * r[0]) / det;
        if (!(nb > 0.0L && nc > 0.0L && nb + nc < 1.0L)) break;
        b = nb;
        c = nc;
    }
}

// The mole fractions of the lowest g(x) = sum_i x_i (g_i + ln(x_i gamma_i)) of a ternary liquid:
// the lowest point of a grid over (x_B, x_C) dense towards the edges, then Newton's method on the
// two exchange conditions (A = B, A = C) from there, with their derivatives by central
// differences; the grid point where Newton's method leaves the triangle or ends higher.
inline std::vector<long double> lowestTernaryMinimum(const NrtlFormula& f, const std::vector<long double>& g) {
    auto mu = [&](long double b, long double c) { return f.mu({1.0L - b - c, b, c}); };
    auto gibbs = [&](long double b, long double c) {
        const std::vector<long double> m = mu(b, c);
        const long double x[3] = {1.0L - b - c, b, c};
        long double G = 0.0L;
        for (std::size_t i = 0; i < 3; ++i) G += x[i] * (g[i] + m[i]);
        return G;
    };
    std::vector<long double> grid;
    for (int k = 30; k >= 3; --k) grid.push_back(std::ldexp(1.0L, -k));
    for (int k = 1; k < 100; ++k) grid.push_back(k / 100.0L);
    long double b0 = 0.0L, c0 = 0.0L, lowest = HUGE_VALL;
    for (long double u : grid)
        for (long double v : grid)
            if (u + v < 1.0L - 1e-9L && gibbs(u, v) < lowest) {
                lowest = gibbs(u, v);
                b0 = u;
                c0 = v;
            }
    auto F = [&](long double u, long double v) {
        const std::vector<long double> m = mu(u, v);
        return std::vector<long double>{g[1] + m[1] - g[0] - m[0], g[2] + m[2] - g[0] - m[0]};
    };
    long double b = b0, c = c0;
    newtonInTriangle(F, b, c, 50);
    if (!(gibbs(b, c) <= lowest)) {
        b = b0;
        c = c0;
    }
    return {1.0L - b - c, b, c};
}

// An NRTL liquid run: species at g/RT with their feeds, the pair parameters of f (dimensionless).
inline GLGEWBER_STATE nrtlRun(const std::vector<Species>& sp, const std::vector<std::vector<double>>& nu, double T,
                              const NrtlFormula& f, int method) {
    GLGEWBER_STATE s = makeRun(2, sp, nu, T, kStandardPressure, method);
    s.inp.IGL = 2;
    s.ww.I_WW_EINH = 2;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i)
        for (int j = i + 1; j <= s.inp.KOMP_ZAHL; ++j) {
            const auto a = std::size_t(i - 1), b = std::size_t(j - 1);
            thermo::pairValue(s.ww, 1, i, j) = double(f.tau[a][b]);
            thermo::pairValue(s.ww, 4, i, j) = double(f.tau[b][a]);
            thermo::pairValue(s.ww, 7, i, j) = double(f.alpha[a][b]);
        }
    return s;
}

// An NRTL liquid run solved as the main program does, by the models `Models` (the run's own, or
// a variant of them); -1 where they have no values at the run's T.
template <class Models = ThermoModels>
int solveNrtl(GLGEWBER_STATE& s) {
    thermo::ModelAreas areas;
    areas.ww = s.ww;
    Models models(areas, {0, s.inp.Mi_Regel, 2});
    if (models.setTemperature(s.inp.KOMP_ZAHL, s.bank.KOEF, s.inp.T) != 0) return -1;
    return solveLikeMain(s, models);
}

// The model areas of a UNIFAC liquid of the components comps (groups as (subgroup, count)) with
// the parameters unif.
inline thermo::ModelAreas unifacAreas(const std::vector<thermo::test::Comp>& comps, const thermo::UNIF_PAR& unif) {
    thermo::ModelAreas areas;
    areas.unif = unif;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        areas.unif.GRPCODE[i][0] = static_cast<std::int32_t>(comps[i].size());
        for (std::size_t k = 0; k < comps[i].size(); ++k)
            areas.unif.GRPCODE[i][k + 1] = comps[i][k].second * 1000 + comps[i][k].first;
    }
    return areas;
}

// A UNIFAC liquid run of the components comps (groups as (subgroup, count)) with the parameters unif,
// by the original (IGL 5) or the modified UNIFAC (IGL 6).
inline int solveUnifac(GLGEWBER_STATE& s, const std::vector<thermo::test::Comp>& comps,
                       const thermo::UNIF_PAR& unif, int igl = 5) {
    thermo::ModelAreas areas = unifacAreas(comps, unif);
    ThermoModels models(areas, {0, s.inp.Mi_Regel, igl});
    if (models.setTemperature(s.inp.KOMP_ZAHL, s.bank.KOEF, s.inp.T) != 0) return -1;
    return solveLikeMain(s, models);
}

} // namespace vestral::eqsolv::testing
