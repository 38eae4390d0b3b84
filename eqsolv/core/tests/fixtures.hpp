#pragma once

// Small ideal systems for the solver tests: a run state filled as the run-file reader and the
// coefficient set-up leave it, and the main program's two solver calls.

#include "eqsolv/core/solver.hpp"

#include <common/constants.hpp>
#include <thermo/koef.hpp>

#include <cmath>
#include <functional>
#include <vector>

namespace vestral::eqsolv::testing {

struct Species {
    double g = 0.0;    // standard Gibbs value / RT at 101.325 kPa (condensed: of the pure phase)
    double n0 = 0.0;   // start amount, kmol
    int icp = 1;       // 1 fluid, 3 pure solid, 4 pure liquid
    double molarMass = 1.0;
};

// Per-reaction sums of the stoichiometric coefficients and RNY times its transpose, as the run's
// model set-up leaves them.
inline void fillReactionSums(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, CompArray& SUM_NY, double& SUM_NY_GES,
                             CompMatrix& RNY_W) {
    SUM_NY_GES = 0.0;
    for (int j = 1; j <= NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= KOMP_ZAHL; ++i) sum += RNY(i, j);
        SUM_NY(j) = sum;
        SUM_NY_GES += sum;
    }
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        for (int k = 1; k <= KOMP_ZAHL; ++k) {
            double sum = 0.0;
            for (int j = 1; j <= NRR; ++j) sum += RNY(i, j) * RNY(k, j);
            RNY_W(i, k) = sum;
        }
}

// nu[j][i]: coefficient of component i in reaction j.
inline GLGEWBER_STATE makeRun(int IVLE, const std::vector<Species>& sp, const std::vector<std::vector<double>>& nu,
                              double T, double P, int method) {
    GLGEWBER_STATE s;
    RunInput& in = s.inp;
    in.KOMP_ZAHL = static_cast<int>(sp.size());
    in.NRR = static_cast<int>(nu.size());
    in.IVLE = IVLE;
    in.ISO_TPVS = 1;
    in.T = in.T_ANF = T;
    in.P = in.P_ANF = P;
    in.I_BER_METH = method;
    const double RT = kGasConstant * T;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        const Species& c = sp[static_cast<std::size_t>(i - 1)];
        in.I_Cp(i) = c.icp;
        // Ideal gas at the run pressure; condensed phases without a pressure term.
        in.G0_iG(i) = c.g + (c.icp <= 2 ? std::log(P / kStandardPressure) : 0.0);
        in.G0_L(i) = c.g;
        in.G0(i) = IVLE == 2 ? in.G0_L(i) : in.G0_iG(i);
        in.RN0(i) = c.n0;
        in.VO_L(i) = 0.05;
        s.pure.PHI0S(i) = 1.0;
        s.pure.V0_V(i) = c.icp <= 2 ? RT / P : 0.0053;
        s.bank.MOLMASSE(i) = c.molarMass;
        if (c.icp > 2) ++s.der.NK_KOND;
    }
    for (int j = 1; j <= in.NRR; ++j) {
        double drg0 = 0.0;
        for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
            in.RNY(i, j) = nu[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
            drg0 += in.RNY(i, j) * in.G0(i);
        }
        in.DRG0(j) = drg0;
        in.XI_ANF(j) = 99999.0;
    }
    s.der.N_UNBEK = in.NRR;
    s.der.P_REF = P;
    s.der.DRG0_INP = in.DRG0;
    fillReactionSums(in.KOMP_ZAHL, in.NRR, in.RNY, s.der.SUM_NY, s.der.SUM_NY_GES, s.der.RNY_W);
    return s;
}

// Root of a function that changes sign on [a, b], by bisection to the last bit.
inline double bisect(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int k = 0; k < 400 && b - a > 0.0; ++k) {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b) break;
        const double fm = f(m);
        if ((fm < 0.0) == (fa < 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// Molar mass and critical data of component i in the run's coefficient table.
template <class Data>
void setCriticalData(GLGEWBER_STATE& s, int i, const Data& d) {
    s.bank.KOEF(thermo::KOEF::M, i) = d.M;
    s.bank.KOEF(thermo::KOEF::TC, i) = d.Tc;
    s.bank.KOEF(thermo::KOEF::PC, i) = d.pc;
    s.bank.KOEF(thermo::KOEF::RHOC, i) = d.rhoc;
    s.bank.KOEF(thermo::KOEF::OMEGA, i) = d.omega;
}

// The main program's sequence: the start mixture without reactions, then the reacting system.
inline int solveLikeMain(GLGEWBER_STATE& s, const PropertyModels& models = idealModels(), const SolverIo& io = {}) {
    const int nrr = s.inp.NRR;
    const int method = s.inp.I_BER_METH;
    s.inp.NRR = 0;
    s.inp.I_BER_METH = 1;
    s.sol.DRG.fill(0.0);
    BERECHN(s, models, io);
    s.inp.NRR = nrr;
    s.inp.I_BER_METH = nrr == 0 ? 1 : method;
    s.sol.DRG.fill(0.0);
    s.sol.XI.fill(0.0);
    s.sol.RN.setAll(s.inp.RN0);
    BERECHN(s, models, io);
    return s.sol.IRC_BERECHN;
}

} // namespace vestral::eqsolv::testing
