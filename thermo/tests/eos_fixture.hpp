#pragma once

// Test gases, the library's set-up of a vapour-phase model (constants of the mixture by KRITIJ,
// then its parameters at a temperature by ZUSTPAR) and the largest root of a cubic for the
// closed-form references.
// Substance constants M (kg/kmol), Tc (K), pc (kPa), rho_c (kg/m3), omega are those of the
// project's public reference data set, /work/shared/data/substances.csv (reference-equation-of-state
// and IUPAC critical constants).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "thermo/eos_deriv.hpp"
#include "thermo/eos_param.hpp"
#include "thermo/mixture_models.hpp"

namespace vestral::thermo::test {

struct Gas {
    const char* name;
    double M, Tc, pc, rhoc, w;
};

inline const Gas kCH4{"methane", 16.043, 190.564, 4599.2, 162.662, 0.01142};
inline const Gas kC2H6{"ethane", 30.07, 305.322, 4872.2, 206.187, 0.0995};
inline const Gas kN2{"nitrogen", 28.014, 126.192, 3395.8, 313.306, 0.0372};
inline const Gas kCO2{"carbon dioxide", 44.009, 304.1282, 7377.3, 467.592, 0.22394};
inline const Gas kC3H8{"propane", 44.097, 369.89, 4251.2, 220.485, 0.1521};
inline const Gas kH2{"hydrogen", 2.016, 33.145, 1296.4, 31.264, -0.219};
inline const Gas kCO{"carbon monoxide", 28.01, 132.86, 3494.0, 303.909, 0.0497};
inline const Gas kO2{"oxygen", 31.998, 154.581, 5043.0, 436.133, 0.0222};
inline const Gas kAr{"argon", 39.95, 150.687, 4863.0, 535.627, -0.00219};
inline const Gas kH2S{"hydrogen sulfide", 34.076, 373.1, 9000.0, 347.234, 0.1005};
inline const Gas kNH3{"ammonia", 17.031, 405.56, 11363.4, 233.257, 0.256};
inline const Gas kH2O{"water", 18.015, 647.096, 22064.0, 321.995, 0.3443};

// Constants of gas g as component i (from 1) of the substance data.
inline void setGas(thermo::KOEF& k, int i, const Gas& g)
{
    k(thermo::KOEF::M, i) = g.M;
    k(thermo::KOEF::TC, i) = g.Tc;
    k(thermo::KOEF::PC, i) = g.pc;
    k(thermo::KOEF::RHOC, i) = g.rhoc;
    k(thermo::KOEF::OMEGA, i) = g.w;
}

// The areas the model's routines share, for the gases g in their order.
struct EosSetup {
    int IGAS;
    thermo::MiRegel rule;
    int n;
    thermo::KOEF koef;
    thermo::WW_PARAM ww;
    thermo::CompMatrix TC{}, PC{}, OM{}, AC{}, BC{};
    thermo::CompArray MK{}, MO{}, VC{}, ZC{};
    thermo::EOS_MIX eos;
    thermo::B_PR0 bpr0;

    EosSetup(int igas, thermo::MiRegel r, const std::vector<Gas>& g)
        : IGAS(igas), rule(r), n(static_cast<int>(g.size()))
    {
        for (int i = 1; i <= n; ++i) setGas(koef, i, g[static_cast<std::size_t>(i - 1)]);
    }
    void crit(int& status)
    {
        thermo::CritTables t{TC, PC, OM, MK, MO, VC, ZC, AC, BC};
        thermo::KRITIJ(n, IGAS, rule, koef, t, status);
        TC = t.TC_IJ, PC = t.PC_IJ, OM = t.OMEGA_IJ, MK = t.M_KRIT, MO = t.M_OMEGA, VC = t.VC_KRIT, ZC = t.ZC_KRIT;
        AC = t.AC_IJ, BC = t.BC_IJ;
    }
    void params(double T, int& status)
    {
        thermo::CritTables t{TC, PC, OM, MK, MO, VC, ZC, AC, BC};
        thermo::ZUSTPAR(IGAS, rule, n, t, T, status, eos, ww, bpr0);
        AC = t.AC_IJ;
    }
    // ZWABL_FUG of model igas on these tables and areas; the areas it rebuilds are kept here.
    thermo::SecondTDerivatives secondDerivatives(int igas, const thermo::CompMatrix& RNY, double T, double p,
                                                 const thermo::CompArray& y, double& V, double Ntot,
                                                 thermo::EOS_WORK& work)
    {
        thermo::CritTables c;
        c.TC_IJ = TC, c.PC_IJ = PC, c.OMEGA_IJ = OM, c.AC_IJ = AC, c.BC_IJ = BC, c.M_OMEGA = MO;
        thermo::ModelAreas a;
        a.eos = eos, a.ww = ww, a.bpr0 = bpr0;
        const thermo::SecondTDerivatives d =
            thermo::ZWABL_FUG(thermo::vapourModel(igas), rule, 0, n, RNY, c, T, p, y, V, Ntot, a, work);
        AC = c.AC_IJ, eos = a.eos, bpr0 = a.bpr0;
        return d;
    }
};

// Largest real root of z^3 + a2 z^2 + a1 z + a0 by Cardano's formula (trigonometric form for
// three real roots).
inline double largestCubicRoot(double a2, double a1, double a0)
{
    const double Q = (a2 * a2 - 3.0 * a1) / 9.0;
    const double Rr = (2.0 * a2 * a2 * a2 - 9.0 * a2 * a1 + 27.0 * a0) / 54.0;
    if (Rr * Rr < Q * Q * Q) {
        const double theta = std::acos(Rr / std::sqrt(Q * Q * Q));
        const double pi = std::acos(-1.0);
        double best = -1e300;
        for (int k = 0; k < 3; ++k)
            best = std::max(best, -2.0 * std::sqrt(Q) * std::cos((theta + 2.0 * pi * k) / 3.0) - a2 / 3.0);
        return best;
    }
    const double A = -std::copysign(std::cbrt(std::fabs(Rr) + std::sqrt(Rr * Rr - Q * Q * Q)), Rr);
    const double B = A != 0.0 ? Q / A : 0.0;
    return A + B - a2 / 3.0;
}

} // namespace vestral::thermo::test
