// The held-pair loop: one damped step of T and p towards the held values (VARIATION), undamped
// closing steps once they are met within their thresholds, and the solution at the state a step
// moved to (solveHeldStep). Rounds where the equilibrium Newton step applies go to it first.

#include "eqsolv/core/variation.hpp"

#include "variation_parts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace vestral::eqsolv {

using namespace detail;

namespace {

constexpr double kStep = 0.1;          // fraction of the remaining difference per step
constexpr double kTolClosed = 1e-10;   // relative difference of a held value met by the closing steps
constexpr double kTpVarTolClosing = 1e-26; // sum of squared residuals of the combined search in a closing step
constexpr int kClosingMax = 8;         // closing steps of one loop
constexpr double kClosingReach = 10.0; // largest closing change, multiple of the largest difference

HeldValues heldValuesOf(const RunInput& in, const VariationState& v, HeldPair K) {
    const double tolS = in.IVLE == 2 ? kTolEnergyLiquid : kTolEnergy;
    const CompArray &NV = v.RN_PH[0], &NL = v.RN_PH[1];
    const double fV = volumeFloor(in, NV, in.T, in.P), fE = energyFloor(in, NV, NL, K, in.T);
    HeldValues h;
    if (K == HeldPair::TV) h = {1, {in.V_INP, 0.0}, {v.V_CUR, 0.0}, {kTolVolume, 0.0}, {fV, 0.0}};
    else if (atFixedPressure(K)) h = {1, {in.SHU_INP, 0.0}, {v.SHU_CUR, 0.0}, {tolS, 0.0}, {fE, 0.0}};
    else if (volumeAndEnergy(K)) h = {2, {in.V_INP, in.SHU_INP}, {v.V_CUR, v.SHU_CUR}, {kTolVolume, tolS}, {fV, fE}};
    return h;
}

// The previous step of the same loop: its memory is kept and its estimate of the equilibrium's
// response (the change of the held values per change asked of the frozen state) is renewed by
// what the step achieved (Broyden's update, starting from the frozen state's own response). The
// differences keep the scales of the loop's first step.
bool followStep(HeldStepMemory& m, const RunInput& in, const VariationState& v, HeldPair K, HeldValues& h) {
    const bool follows = m.n == h.n && m.n > 0 && m.K == K && m.I_REIN == v.I_REIN && m.T == in.T && m.P == in.P;
    if (!follows) {
        m = HeldStepMemory{};
        return false;
    }
    h.floor = m.floor;
    const auto n = static_cast<std::size_t>(m.n);
    std::array<double, 2> r{};
    double tt = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double achieved = m.d[i] - h.d(static_cast<int>(i));
        r[i] = achieved;
        for (std::size_t j = 0; j < n; ++j) r[i] -= m.M[i][j] * m.t[j];
        tt += m.t[i] * m.t[i];
    }
    if (tt > 0.0 && std::isfinite(tt))
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) m.M[i][j] += r[i] * m.t[j] / tt;
    return true;
}

// A held value that the last damped step took past its target: its difference changed sign.
bool overshot(const HeldStepMemory& m, const HeldValues& h) {
    for (int k = 0; k < h.n; ++k)
        if (m.d[static_cast<std::size_t>(k)] * h.d(k) < 0.0) return true;
    return false;
}

// Change of the held values (scaled) to ask of the frozen state so that the equilibrium meets
// them: the differences through the estimated response. False when the estimate is unusable.
bool closingChange(const HeldStepMemory& m, const HeldValues& h, std::array<double, 2>& t) {
    double dmax = 0.0;
    if (h.n == 1) {
        if (!(m.M[0][0] > 0.0)) return false;
        t[0] = h.d(0) / m.M[0][0];
        dmax = std::fabs(h.d(0));
    } else {
        const auto& M = m.M;
        const double det = M[0][0] * M[1][1] - M[0][1] * M[1][0];
        const double norm = std::max({std::fabs(M[0][0]), std::fabs(M[0][1]), std::fabs(M[1][0]), std::fabs(M[1][1])});
        if (!(std::fabs(det) > 1e-6 * norm * norm)) return false;
        t[0] = (M[1][1] * h.d(0) - M[0][1] * h.d(1)) / det;
        t[1] = (M[0][0] * h.d(1) - M[1][0] * h.d(0)) / det;
        dmax = std::max(std::fabs(h.d(0)), std::fabs(h.d(1)));
    }
    // The response is a near-identity for a mixture near equilibrium: a change far beyond the
    // difference itself is a bad estimate.
    for (int k = 0; k < h.n; ++k)
        if (!std::isfinite(t[static_cast<std::size_t>(k)]) || std::fabs(t[static_cast<std::size_t>(k)]) > kClosingReach * dmax)
            return false;
    return true;
}

void rememberStep(HeldStepMemory& m, const RunInput& in, const VariationState& v, HeldPair K, const HeldValues& h,
                  const std::array<double, 2>& target) {
    if (m.n == 0) {
        m.M = {{{1.0, 0.0}, {0.0, 1.0}}};
        m.n = h.n;
        m.floor = h.floor;
    }
    m.K = K;
    m.I_REIN = v.I_REIN;
    m.T = in.T;
    m.P = in.P;
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        m.d[i] = h.d(k);
        m.t[i] = (target[i] - h.cur[i]) / h.scale(k);
    }
}

// One step of the held pair towards the targets (index 0 the volume when the pair holds one);
// `tpTol` is the threshold of the combined search.
void stepTowards(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const std::array<double, 2>& target,
                 double tpTol = kTpVarTol) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    const int N = in.KOMP_ZAHL;
    const PhaseSplit ph = phaseSplitOf(v);
    auto renewG0 = [&]() {
        for (int i = 1; i <= N; ++i) {
            if (in.IVLE == 1 || in.IVLE == 3) in.G0(i) = in.G0_iG(i);
            else if (in.IVLE == 2) in.G0(i) = in.G0_L(i);
        }
    };
    if (K == HeldPair::TV) {
        double pNew = 0.0;
        if (DRUCKVAR(s, c, v.I_REIN, in.T, in.P_ANF, target[0], ph, pNew) != 0) {
            v.IRC_VAR = kVarPressureFailed;
            return;
        }
        v.I_VAR_FLAG = 1;
        v.T_NEW = in.T;
        v.P_NEW = pNew;
        const double r = std::log(pNew / in.P_ANF);
        in.P_ANF = in.P = pNew;
        for (int i = 1; i <= N; ++i) {
            if (!runcodes::ownPurePhase(in.I_Cp(i))) in.G0_iG(i) += r;
            in.G0(i) = in.G0_iG(i);
        }
        return;
    }
    if (atFixedPressure(K)) {
        double TNew = 0.0;
        int it = 0;
        const int st = TEMPVAR(s, c, static_cast<int>(K), v.I_REIN, in.T_ANF, in.P, target[0], ph, TNew, it);
        v.P_NEW = in.P;
        renewG0();
        if (st != 0) {
            v.IRC_VAR = st == 4 ? kVarPureFunctions : kVarTemperatureFailed;
            return;
        }
        v.I_VAR_FLAG = 1;
        v.T_NEW = TNew;
        in.T_ANF = in.T = TNew;
        return;
    }
    double TNew = in.T_ANF, pNew = in.P_ANF;
    const int ISO_VAR = static_cast<int>(K);
    if (TP_VAR(s, c, ISO_VAR, v.I_REIN, in.T_ANF, in.P_ANF, target[0], target[1], ph, TNew, pNew, tpTol) != 0) {
        v.IRC_VAR = kVarCombinedFailed;
        return;
    }
    renewG0();
    v.I_VAR_FLAG = 1;
    v.T_NEW = TNew;
    v.P_NEW = pNew;
    in.T_ANF = in.T = TNew;
    in.P_ANF = in.P = pNew;
}

// A step towards the targets that, where it fails, puts the state back as it was: true when taken.
bool stepOrStay(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const std::array<double, 2>& target, double tpTol) {
    VariationState& v = s.var;
    const auto in = std::make_unique<RunInput>(s.inp);
    const auto pure = std::make_unique<PureValues>(s.pure);
    const CompArray vvi = s.sol.V_V_I;
    const double TNew = v.T_NEW, PNew = v.P_NEW;
    stepTowards(s, c, K, target, tpTol);
    if (v.IRC_VAR == 0) return true;
    s.inp = *in;
    s.pure = *pure;
    s.sol.V_V_I = vvi;
    v.T_NEW = TNew;
    v.P_NEW = PNew;
    v.IRC_VAR = v.I_VAR_FLAG = 0;
    c.setMixtureTemperature(s, s.inp.T);
    return false;
}

// An undamped step: the change of the held values that the estimated response gives, asked of
// the frozen state. False, with the state as it was, where the estimate is unusable or the step
// fails.
bool stepByResponse(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, double tpTol) {
    HeldStepMemory& m = s.var.last;
    std::array<double, 2> t{}, target{};
    if (!closingChange(m, h, t)) return false;
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        target[i] = h.cur[i] + t[i] * h.scale(k);
    }
    if (!stepOrStay(s, c, K, target, tpTol)) return false;
    startNextFromThisSolution(s);
    const int closing = m.closing;
    rememberStep(m, s.inp, s.var, K, h, target);
    m.closing = closing;
    return true;
}

// A closing step: where it fails, the held values count as met within their thresholds.
void closingStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h) {
    HeldStepMemory& m = s.var.last;
    // The damped steps' threshold of the combined search stops at differences near 1e-8.
    if (m.closing >= kClosingMax || !stepByResponse(s, c, K, h, kTpVarTolClosing)) {
        m = HeldStepMemory{};
        return;
    }
    ++m.closing;
}

} // namespace

void VARIATION(GLGEWBER_STATE& s, const VarContext& c) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    const HeldPair K = pairOf(v.ISO_VAR);
    v.I_VAR_FLAG = 0;
    v.IRC_VAR = 0;
    HeldValues h = heldValuesOf(in, v, K);
    if (h.n == 0) return;
    HeldStepMemory& m = v.last;
    const bool newtonGivenUp = m.newton < 0 && m.K == K && m.I_REIN == v.I_REIN;
    const bool follows = followStep(m, in, v, K, h);
    const bool swung = follows && overshot(m, h) && !h.metWithin(0.0);
    if (newtonGivenUp && swung) {
        // The equilibrium answers the damped step far more strongly than the frozen state it was
        // taken for: the Newton steps, which take that answer in, start again from here.
        m.newton = 0;
        if (newtonRound(s, c, K, h, false)) return;
    } else if (newtonGivenUp) {
        m.newton = -1;
        m.K = K;
        m.I_REIN = v.I_REIN;
    }
    else if (newtonRound(s, c, K, h, follows)) return;
    if (h.metWithin(0.0)) {
        // Met within the thresholds. A loop that has been stepping goes on with closing steps,
        // undamped by the estimated response, until the held values are met to rounding; so
        // that the balances of the end state close.
        if (follows && !h.metWithin(kTolClosed)) closingStep(s, c, K, h);
        else m = HeldStepMemory{};
        return;
    }
    // After a step that took a held value past its target, the next is undamped by the response
    // the last steps show (a secant step), where that is usable.
    if (swung && stepByResponse(s, c, K, h, kTpVarTol)) return;
    std::array<double, 2> target{};
    if (K == HeldPair::TV) {
        // The volume of a liquid does not depend on the pressure: no pressure can meet it.
        if (in.IVLE == 2) {
            v.IRC_VAR = kVarPressureFailed;
            return;
        }
        const double d = in.V_INP - v.V_CUR;
        const double ref = std::max(std::fabs(v.V_CUR), kScaleFloor);
        target[0] = std::fabs(d / ref) > kStep ? v.V_CUR + kStep * d : v.V_CUR + d;
    } else if (atFixedPressure(K)) {
        target[0] = v.SHU_CUR + kStep * (in.SHU_INP - v.SHU_CUR);
    } else {
        if (in.IVLE == 2) {
            v.IRC_VAR = kVarCombinedFailed;
            return;
        }
        target[0] = v.V_CUR + kStep * (in.V_INP - v.V_CUR);
        target[1] = v.SHU_CUR + kStep * (in.SHU_INP - v.SHU_CUR);
    }
    stepTowards(s, c, K, target);
    if (v.IRC_VAR != 0) {
        m = HeldStepMemory{};
        return;
    }
    startNextFromThisSolution(s);
    rememberStep(m, in, v, K, h, target);
}

void solveHeldStep(GLGEWBER_STATE& s, const VarContext& c, const SolverIo& io) {
    BERECHN(s, c.mixture(), io);
    VariationState& v = s.var;
    HeldStepMemory& m = v.last;
    const HeldPair K = pairOf(v.ISO_VAR);
    const bool afterNewtonStep = m.newton > 0 && m.K == K && m.I_REIN == v.I_REIN && s.inp.NRR > 0;
    if (s.sol.IRC_BERECHN == number(SolveStatus::Converged) || !afterNewtonStep) return;
    // Back where the step started, from the extents solved there.
    for (int j = 1; j <= s.inp.NRR; ++j) s.sol.XI(j) = s.der.XI_WARM_START(j);
    takeNewtonStep(s, c, K, m.TFrom, m.PFrom);
    giveUpNewton(m, K, v.I_REIN);
    s.sol.DRG.fill(0.0);
    BERECHN(s, c.mixture(), io);
}

} // namespace vestral::eqsolv
