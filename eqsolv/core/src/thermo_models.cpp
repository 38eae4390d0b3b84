#include "eqsolv/core/thermo_models.hpp"

#include <thermo/eos_pure.hpp>

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv {

ThermoModels::ThermoModels(const ModelChoice& choice)
    : own_(std::make_unique<thermo::ModelAreas>()), a_(own_.get()), gas_(thermo::vapourModel(choice.IGAS)),
      liquid_(thermo::activityModel(choice.IGL)), Mi_Regel_(choice.Mi_Regel) {}

ThermoModels::ThermoModels(thermo::ModelAreas& areas, const ModelChoice& choice)
    : a_(&areas), gas_(thermo::vapourModel(choice.IGAS)), liquid_(thermo::activityModel(choice.IGL)),
      Mi_Regel_(choice.Mi_Regel) {}

int ThermoModels::setGasTemperature(int N, const thermo::KOEF& koef, const thermo::WW_PARAM& ww, double T) {
    a_->ww = ww;
    return gasAtTemperature(N, koef, T);
}

int ThermoModels::gasAtTemperature(int N, const thermo::KOEF& koef, double T) {
    int status = 0;
    if (gas_.ideal()) return status;
    gas_.criticalConstants(N, Mi_Regel_, koef, crit_, status, a_->eos.leftOut);
    if (status != 0) return status;
    gas_.parameters(Mi_Regel_, N, crit_, T, status, a_->eos, a_->ww, a_->bpr0);
    return status;
}

int ThermoModels::setTemperature(int N, const thermo::KOEF& koef, double T) {
    int status = gasAtTemperature(N, koef, T);
    if (status != 0) return status;
    if (!liquid_.ideal()) liquid_.atTemperature(N, T, status, a_->ww, a_->akt);
    return status;
}

int ThermoModels::gasFugacity(int N, double T, double P, const CompArray& y, GasMixture& out) const {
    if (gas_.ideal()) return PropertyModels::gasFugacity(N, T, P, y, out);
    double p = P;
    int status = 0;
    // The mixture writes places 1..N of its arrays before it reads any; only those are copied back.
    thermo::MixFugacities f;
    f.V = out.V;
    gas_.mixture({Mi_Regel_}, {N, T, y}, p, f, status, a_->eos, work_, a_->routines);
    for (int i = 1; i <= N; ++i) {
        out.PHI(i) = f.phi(i), out.DLNPHI_DT(i) = f.dlnphi_dT(i);
        out.DLNPHI_DP(i) = f.dlnphi_dp(i), out.VI(i) = f.VPV(i);
    }
    out.V = f.V, out.DV_DT = f.dV_dT, out.DV_DP = f.dV_dp;
    return status;
}

int ThermoModels::gasFugacityDerivXi(const ExtentReactions& reactions, const GasAmounts& mix, GasDerivXi out) const {
    if (gas_.ideal()) return PropertyModels::gasFugacityDerivXi(reactions, mix, out);
    // The extent derivatives write only places 1..N x 1..NRR; the rest of D1 and D2 stays as it was.
    thermo::ExtentDerivatives d{out.D1, out.D2, out.D3};
    int status = 0;
    gas_.extentDerivatives({mix.N, mix.T, mix.z}, mix.P, {reactions.NRR, reactions.RNY, reactions.SUM_NY}, mix.n,
                           mix.w, mix.V, d, status, a_->eos);
    out.D1 = d.dlnphi_dxi, out.D2 = d.dv_dxi, out.D3 = d.dp_dxi;
    return status;
}

int ThermoModels::activity(int N, double T, const CompArray& x, CompArray& GAMMA) const {
    if (liquid_.ideal()) return PropertyModels::activity(N, T, x, GAMMA);
    return liquid_.gamma({N, T, x}, GAMMA, a_->akt, a_->unif); // a fresh status for every evaluation
}

namespace {
// Largest change of a mole fraction in the differences of ln gamma along a reaction: central
// where both sides keep every fraction above 0, else one-sided; none below the smallest step.
constexpr double kCentralStep = 1e-6;
constexpr double kOneSidedStep = 1e-8;
constexpr double kSmallestStep = 1e-11;
} // namespace

int ThermoModels::activityDifferences(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                                      CompMatrix& D) const {
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= NRR; ++j) D(i, j) = 0.0;
    if (!(n > 0.0)) return 0;
    CompArray lnAtX;
    bool haveAtX = false;
    // ln gamma at x + t v; false where the model fails there.
    auto lnGamma = [&](const CompArray& v, double t, CompArray& out) {
        CompArray at, gamma;
        for (int i = 1; i <= N; ++i) at(i) = x(i) + t * v(i);
        if (activity(N, T, at, gamma) > 0) return false;
        for (int i = 1; i <= N; ++i) out(i) = std::log(gamma(i));
        return true;
    };
    for (int j = 1; j <= NRR; ++j) {
        // The change of the mole fractions per unit extent of reaction j.
        double sum = 0.0, widest = 0.0, up = HUGE_VAL, down = HUGE_VAL;
        for (int i = 1; i <= N; ++i) sum += RNY(i, j);
        CompArray v;
        for (int i = 1; i <= N; ++i) {
            v(i) = (RNY(i, j) - x(i) * sum) / n;
            widest = std::max(widest, std::fabs(v(i)));
            if (v(i) < 0.0) up = std::min(up, x(i) / -v(i));
            if (v(i) > 0.0) down = std::min(down, x(i) / v(i));
        }
        if (!(widest > 0.0)) continue;
        CompArray a, b;
        const double central = kCentralStep / widest;
        if (up >= 2.0 * central && down >= 2.0 * central) {
            if (!lnGamma(v, central, a) || !lnGamma(v, -central, b)) continue;
            for (int i = 1; i <= N; ++i) D(i, j) = (a(i) - b(i)) / (2.0 * central);
            continue;
        }
        const double side = up >= down ? 1.0 : -1.0;
        const double t = std::min(kOneSidedStep / widest, 0.5 * std::max(up, down));
        if (!(t * widest >= kSmallestStep) || !lnGamma(v, side * t, a)) continue;
        if (!haveAtX && !lnGamma(v, 0.0, lnAtX)) return 0;
        haveAtX = true;
        for (int i = 1; i <= N; ++i) D(i, j) = side * (a(i) - lnAtX(i)) / t;
    }
    return 0;
}

int ThermoModels::activityDerivXi(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                                  CompMatrix& D) const {
    if (liquid_.ideal()) return PropertyModels::activityDerivXi(N, NRR, RNY, T, x, n, D);
    if (!liquid_.hasExtentDerivatives()) return activityDifferences(N, NRR, RNY, T, x, n, D);
    // The model writes places 1..N x 1..NRR of D before it reads any, and no others.
    int status = 0;
    liquid_.lnGammaDerivXi({N, T, x}, {NRR, RNY}, n, D, status, a_->akt);
    return status;
}

void ThermoModels::activityDerivT(int N, double T, const CompArray& x, CompArray& DLNG_DT,
                                  CompArray& D2LNG_DT2) const {
    if (liquid_.ideal()) {
        PropertyModels::activityDerivT(N, T, x, DLNG_DT, D2LNG_DT2);
        return;
    }
    int status = 0;
    liquid_.lnGammaDerivT({N, T, x}, DLNG_DT, D2LNG_DT2, status, a_->ww, a_->akt, a_->unif);
}

int ThermoModels::gasLeftIdeal(int N, double T, double P, const CompArray& y) const {
    if (gas_.ideal()) return 0;
    GasMixture g;
    const int status = gasFugacity(N, T, P, y, g);
    if (status == 0) return 0;
    for (int i = 1; i <= N; ++i)
        if (y(i) > 0.0 && (status != thermo::kFugLnPhiLimit || g.PHI(i) == 1.0)) return i;
    return 0;
}

bool ThermoModels::liquidLeftIdeal(int N, double T, const CompArray& x) const {
    if (liquid_.ideal()) return false;
    CompArray gamma{};
    return activity(N, T, x, gamma) > 0;
}

bool ThermoModels::gasDerivXiZero() const { return gas_.ideal(); }

bool ThermoModels::activityDerivXiZero() const { return liquid_.ideal(); }

// The one-fluid cubic has one root at every pressure where a_mix / (b_mix R T) stays below its
// critical value omegaA / omegaB. With a_ij / RT <= that value times b_ij for every pair, the
// quadratic forms a_mix and b_mix keep it at every composition. With one root, G stays convex
// where every pair attracts at least as the geometric mean of its components and takes at most
// the arithmetic mean of their co-volumes; a weaker attraction (k_ij > 0) or a wider co-volume
// (l_ij < 0) can split the gas at high pressures. The Lewis rule takes each component's own root,
// which leaves G convex over the compositions.
bool ThermoModels::gasMayHaveSeveralMinima(int N, const thermo::CompVector<bool>& inGas) const {
    const thermo::CubicForm* form = gas_.cubicForm();
    if (form == nullptr || Mi_Regel_[0] < 2 || Mi_Regel_[0] > 5) return false;
    const double critical = form->omegaA / form->omegaB;
    const thermo::EOS_MIX& eos = a_->eos;
    constexpr double rounding = 1e-12;
    for (int i = 1; i <= N; ++i)
        for (int j = i; j <= N && inGas(i); ++j) {
            if (!inGas(j)) continue;
            if (!(eos.ART(i, j) <= critical * eos.BCO(i, j))) return true;
            if (j == i) continue;
            if (eos.ART(i, j) < (1.0 - rounding) * std::sqrt(eos.ART(i, i) * eos.ART(j, j))) return true;
            if (eos.BCO(i, j) > (1.0 + rounding) * 0.5 * (eos.BCO(i, i) + eos.BCO(j, j))) return true;
        }
    return false;
}

} // namespace vestral::eqsolv
