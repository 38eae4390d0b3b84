#pragma once

// Ideal-gas runs backed by the property library's pure-substance functions, for the held-pair
// tests, and the independent ideal-gas functions the results are checked against.

#include "fixtures.hpp"

#include "eqsolv/core/variation.hpp"

#include <common/constants.hpp>
#include <thermo/koef.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace vestral::eqsolv::testing {

// One ideal gas: formation enthalpy and Gibbs energy at 298.15 K (kJ/kmol) and the heat-capacity
// polynomial cp = c0 + c1 T + c2 T^2 + c3 T^3 + c4 T^4 in kJ/(kmol K).
struct IdealGas {
    double Hf = 0.0;
    double Gf = 0.0;
    std::array<double, 5> cp{};
    double n0 = 0.0;
};

// Published polynomials (kJ/(kmol K)) and formation data, data/README sources: Poling, Prausnitz,
// O'Connell 5th ed. App. A cp polynomials; formation values from the NASA thermo.inp data.
inline IdealGas nitrogen(double n0) { return {0.0, 0.0, {29.4249, -2.17007e-3, 5.82012e-7, 1.30537e-8, -8.23132e-12}, n0}; }
inline IdealGas hydrogen(double n0) { return {0.0, 0.0, {23.9706, 30.6055e-3, -6.41877e-5, 5.75361e-8, -1.77098e-11}, n0}; }
inline IdealGas ammonia(double n0) { return {-45940.0, -16406.7, {35.2367, -35.0455e-3, 1.69698e-4, -1.76765e-7, 6.32731e-11}, n0}; }
// NASA-7 low range (McBride, Gordon, Reno 1993) polynomials, NASA thermo.inp formation data.
inline IdealGas nitrogenDioxide(double n0) { return {34193.0, 52316.6, {32.7926, -13.1824e-3, 1.38501e-4, -1.70242e-7, 6.51441e-11}, n0}; }
inline IdealGas dinitrogenTetroxide(double n0) { return {11110.9, 99799.8, {25.1099, 246.029e-3, -2.5055e-4, 1.18365e-7, -2.02956e-11}, n0}; }

constexpr double kT0 = kReferenceTemperature;
constexpr double kP0 = kStandardPressure;
constexpr double kR = kGasConstant;

// Enthalpy (kJ/kmol) at T: Hf + integral of cp from T0.
inline double enthalpy(const IdealGas& g, double T) {
    double h = g.Hf;
    for (int k = 0; k < 5; ++k) h += g.cp[k] * (std::pow(T, k + 1) - std::pow(kT0, k + 1)) / (k + 1);
    return h;
}
// Entropy (kJ/(kmol K)) at T and the standard pressure, on the formation scale (Hf - Gf)/T0.
inline double entropy(const IdealGas& g, double T) {
    double s = (g.Hf - g.Gf) / kT0 + g.cp[0] * std::log(T / kT0);
    for (int k = 1; k < 5; ++k) s += g.cp[k] * (std::pow(T, k) - std::pow(kT0, k)) / k;
    return s;
}
inline double gibbs(const IdealGas& g, double T) { return enthalpy(g, T) - T * entropy(g, T); }
inline double heatCapacity(const IdealGas& g, double T) {
    double c = 0.0;
    for (int k = 4; k >= 0; --k) c = c * T + g.cp[k];
    return c;
}

struct HeldRun {
    GLGEWBER_STATE s;
    thermo::ModelAreas areas;
    PureWork work;
    VarContext ctx;
};

// Reactions (coefficients by component) in the ideal gas at (T, P), held pair |iso|; standard
// values from the library.
inline std::unique_ptr<HeldRun> makeHeldRun(const std::vector<IdealGas>& gases,
                                            const std::vector<std::vector<double>>& reactions, double T, double P,
                                            int iso) {
    auto r = std::make_unique<HeldRun>();
    GLGEWBER_STATE& s = r->s;
    RunInput& in = s.inp;
    in.KOMP_ZAHL = static_cast<int>(gases.size());
    in.NRR = static_cast<int>(reactions.size());
    in.IVLE = 1;
    in.ISO_TPVS = -iso;
    in.T = in.T_ANF = T;
    in.P = in.P_ANF = P;
    in.I_BER_METH = 1;
    for (int j = 1; j <= in.NRR; ++j) in.XI_ANF(j) = 99999.0;
    r->areas.tdref.GRENZ_C3 = thermo::kGrenzC3;
    r->areas.tdref.GRENZ_C5 = thermo::kGrenzC5;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        const IdealGas& g = gases[static_cast<std::size_t>(i - 1)];
        in.I_Cp(i) = 1;
        in.RN0(i) = g.n0;
        for (int j = 1; j <= in.NRR; ++j)
            in.RNY(i, j) = reactions[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
        thermo::KOEF& k = s.bank.KOEF;
        k(thermo::KOEF::M, i) = 1.0;
        k(thermo::KOEF::GF_IG, i) = g.Gf;
        k(thermo::KOEF::HF_IG, i) = g.Hf;
        for (int c = 0; c < 5; ++c) k(thermo::KOEF::CP_IG + c, i) = g.cp[static_cast<std::size_t>(c)];
        k(thermo::KOEF::CP_IG_TLO, i) = 50.0;
        k(thermo::KOEF::CP_IG_TLO + 1, i) = 1000.0;
    }
    s.der.N_UNBEK = in.NRR;
    s.der.T0 = kT0;
    s.der.P0 = kP0;
    s.der.P_REF = P;
    fillReactionSums(in.KOMP_ZAHL, in.NRR, in.RNY, s.der.SUM_NY, s.der.SUM_NY_GES, s.der.RNY_W);
    r->ctx.areas = &r->areas;
    r->ctx.pureWork = &r->work;
    PureWork w;
    renewPureValues(s, r->ctx, T, P, w);
    in.G0 = in.G0_iG;
    s.var.T_FACTOR = temperatureFactor(T);
    s.var.P_FACTOR = pressureFactor(P);
    s.var.IT_VAR_MAX = 400;
    return r;
}

// One reaction.
inline std::unique_ptr<HeldRun> makeHeldRun(const std::vector<IdealGas>& gases, const std::vector<double>& nu,
                                            double T, double P, int iso) {
    return makeHeldRun(gases, std::vector<std::vector<double>>{nu}, T, P, iso);
}

// Current values of the solved gas state for the comparison with the held ones.
inline void currentValues(GLGEWBER_STATE& s) {
    VariationState& v = s.var;
    const RunInput& in = s.inp;
    const Solution& r = s.sol;
    v.ISO_VAR = std::abs(in.ISO_TPVS);
    const double V = r.V_HOM_V, H = r.H_HOM_V, G = r.G_HOM_V;
    v.V_CUR = V;
    v.SHU_CUR = H - G;
    v.H_CUR = H;
    v.U_CUR = (H - in.P / (kR * in.T) * V) * in.T;
    if (v.ISO_VAR == 5) v.SHU_CUR = H * in.T;
    if (v.ISO_VAR == 6) v.SHU_CUR = v.U_CUR;
    v.N_PH = {0.0, 0.0};
    for (int i = 1; i <= kMaxComp; ++i) {
        v.RN_PH[0](i) = i <= in.KOMP_ZAHL ? r.RN.asDouble(i) : 0.0;
        v.RN_PH[1](i) = 0.0;
        if (i <= in.KOMP_ZAHL && in.I_Cp(i) <= 2) v.N_PH[0] += v.RN_PH[0](i);
    }
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= kMaxComp; ++i) {
            v.X_PH[static_cast<std::size_t>(k)](i) = 1e-10;
            if (i <= in.KOMP_ZAHL && v.N_PH[static_cast<std::size_t>(k)] > 1e-11)
                v.X_PH[static_cast<std::size_t>(k)](i) = v.RN_PH[static_cast<std::size_t>(k)](i) / v.N_PH[static_cast<std::size_t>(k)];
        }
}

// The main program's variation loop for the mixture (start state taken as the reacting
// system): solve, compare, step, until the held values are met. Returns the run status:
// 0 met, 1 no equilibrium, 20 round limit, 60 + IRC_VAR.
inline int runHeldLoop(HeldRun& r, int* rounds = nullptr) {
    GLGEWBER_STATE& s = r.s;
    if (solveLikeMain(s) != 0) return 1;
    for (int it = 1; it <= 400; ++it) {
        if (rounds) *rounds = it;
        currentValues(s);
        s.var.I_REIN = 0;
        VARIATION(s, r.ctx);
        if (s.var.IRC_VAR > 0) return 60 + s.var.IRC_VAR;
        if (s.var.I_VAR_FLAG == 0) return 0;
        s.sol.DRG.fill(0.0);
        solveHeldStep(s, r.ctx);
        if (s.sol.IRC_BERECHN != 0) return 1;
    }
    return 20;
}

} // namespace vestral::eqsolv::testing
