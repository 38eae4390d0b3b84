/*
 * Turns binary interaction parameters into temperature-dependent activity-model coefficients.
 * common() gathers, once per call, the unit code, the offset of T from kTRef, the energy scale RT
 * and a log-safe temperature, and poly() evaluates the quadratics in that offset. AKTPAR hands the
 * work to the model chosen by IGL. WILPAR and NRTLPAR visit each pair i < j once and write both
 * (i,j) and (j,i), with 1-based component indices.
 */
#include "thermo/activity.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/comp_index.hpp"
#include "thermo/mixture_models.hpp"

namespace vestral::thermo {

namespace {

constexpr double kTRef = vestral::kZeroCelsius;
constexpr double kRJ = vestral::kGasConstant;
constexpr double kRCal = 1.98584;

// Unit code as the models read it: an unknown code counts as J/mol.
int unitCode(const WW_PARAM& ww) {
    const int u = ww.I_WW_EINH;
    return models::computed(models::kParameterUnits, u) ? u : kUnitJPerMol;
}

// Per-call values: U is the unit code, dT is T minus kTRef, RT divides the energy parameters, and
// TL is the temperature used inside the logarithm.
struct Common {
    int U;
    double dT, RT, TL;
};

Common common(const WW_PARAM& ww, double T) {
    Common c{};
    c.U = unitCode(ww);
    const double R = activityGasConstant(c.U);
    c.dT = T - kTRef;
    // With dimensionless parameters RT is 1, so the parameters are used as already reduced. For
    // kelvin units R is 1 and RT equals T, so a = 600 at T = 300 gives 2.
    c.RT = c.U == kUnitDimensionless ? 1.0 : R * T;
    // A temperature at or below kZero is replaced by 1 so that std::log(c.TL) stays finite.
    c.TL = T > kZero ? T : 1.0;
    return c;
}

// For example, a = 1, b = 0.1, c = 0 and dT = 10 give 2.
double poly(double a, double b, double c, double dT) { return a + b * dT + c * dT * dT; }

} // namespace

// A kelvin unit returns 1, so the parameters are divided by T alone. Any code other than cal/mol
// or kelvin takes the J/mol constant.
double activityGasConstant(int I_WW_EINH) {
    if (I_WW_EINH == kUnitCalPerMol) return kRCal;
    if (I_WW_EINH == kUnitKelvin) return 1.0;
    return kRJ;
}

// True when PAR_R, or failing that Q_UNIQU, is at least kWilsonMinVolume for every component,
// capped at kMaxComp. This gives the same outcome as the volume choice in WILPAR.
bool wilsonVolumesUsable(int KOMP_ZAHL, const WW_PARAM& ww) {
    bool r = true, q = true;
    for (int i = 1; i <= KOMP_ZAHL && i <= kMaxComp; ++i) {
        if (ww.PAR_R(i) < kWilsonMinVolume) r = false;
        if (ww.Q_UNIQU(i) < kWilsonMinVolume) q = false;
    }
    return r || q;
}

void AKTPAR(int IGL, int /*IGAS*/, const MiRegel& /*Mi_Regel*/, int KOMP_ZAHL, double T, int& IRC,
            const WW_PARAM& ww, AKT_PAR& akt) {
    // The gas-phase and mixing-rule arguments are ignored, and only IGL and the pair parameters
    // reach the model.
    activityModel(IGL).atTemperature(KOMP_ZAHL, T, IRC, ww, akt);
}

void WILPAR(int KOMP_ZAHL, double T, int& IRC, const WW_PARAM& ww, AKT_PAR& akt) {
    IRC = 0;
    const Common c = common(ww, T);
    // On the diagonal the volume ratio is 1 and the energy term is exp(0), so TAU(i,i) is 1.
    for (int i = 1; i <= KOMP_ZAHL; ++i) akt.TAU(i, i) = 1.0;
    const CompArray* V = &ww.PAR_R;
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        if (ww.PAR_R(i) < kWilsonMinVolume) V = &ww.Q_UNIQU;
    if (V != &ww.PAR_R)
        for (int i = 1; i <= KOMP_ZAHL; ++i)
            if (ww.Q_UNIQU(i) < kWilsonMinVolume) {
                // No usable volume set exists: only the diagonal has been written, and the
                // off-diagonal TAU and ALPHA keep their old values.
                IRC = 1;
                return;
            }
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        for (int j = i + 1; j <= KOMP_ZAHL; ++j) {
            auto p = [&](int n) { return pairValue(ww, n, i, j); };
            // Dimensionless input is taken directly from p(1) and p(4), with no volume ratio and
            // no temperature dependence.
            if (c.U == kUnitDimensionless) {
                akt.TAU(i, j) = p(1);
                akt.TAU(j, i) = p(4);
            } else {
                const double vi = (*V)(i), vj = (*V)(j);
                // For example, vj/vi = 2 with a zero polynomial gives TAU(i,j) = 2.
                akt.TAU(i, j) = (vj / vi) * std::exp(-poly(p(1), p(2), p(3), c.dT) / c.RT);
                akt.TAU(j, i) = (vi / vj) * std::exp(-poly(p(4), p(5), p(6), c.dT) / c.RT);
            }
            // Computed in both unit branches and stored symmetrically. The p(10)/T term divides by
            // the raw T, not by TL.
            const double A = poly(p(7), p(8), p(9), c.dT) + p(10) / T + p(11) * std::log(c.TL);
            akt.ALPHA(i, j) = akt.ALPHA(j, i) = A;
        }
}

// IRC is left unchanged, because no NRTL input is refused.
void NRTLPAR(int KOMP_ZAHL, double T, int& /*IRC*/, const WW_PARAM& ww, AKT_PAR& akt) {
    const Common c = common(ww, T);
    for (int i = 1; i <= KOMP_ZAHL; ++i) {
        akt.ALPHA(i, i) = 0.0;
        // TAU(i,i) = 0 makes G(i,i) = exp(0) = 1, consistent with the off-diagonal formula.
        akt.TAU(i, i) = 0.0;
        akt.G(i, i) = 1.0;
    }
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        for (int j = i + 1; j <= KOMP_ZAHL; ++j) {
            auto p = [&](int n) { return pairValue(ww, n, i, j); };
            // The non-randomness parameter comes from p(7)..p(9) and is not divided by RT.
            const double alpha = poly(p(7), p(8), p(9), c.dT);
            akt.ALPHA(i, j) = akt.ALPHA(j, i) = alpha;
            const double tij = poly(p(1), p(2), p(3), c.dT) / c.RT;
            const double tji = poly(p(4), p(5), p(6), c.dT) / c.RT;
            akt.TAU(i, j) = tij;
            akt.TAU(j, i) = tji;
            // For example, alpha = 0.3 and tau = 1 give G ≈ 0.741.
            akt.G(i, j) = std::exp(-alpha * tij);
            akt.G(j, i) = std::exp(-alpha * tji);
        }
}

} // namespace vestral::thermo
