#include "eqsolv/core/vle.hpp"

#include "eqsolv/core/linalg.hpp"

#include "run_binding.hpp"
#include "solver_parts.hpp"
#include "substitution.hpp"

#include <common/constants.hpp>
#include <common/model_codes.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>
#include <thermo/eos_deriv.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestral::eqsolv {

namespace {

constexpr int kPassLimit = 200;
constexpr double kSnap = 1e-9;     // relative distance for moving P onto a phase boundary
constexpr double kSplitTol = 1e-15; // split sum and its change
// Split sum at which a bracket of the vapour fraction closed to kSplitTol counts as its root.
constexpr double kSplitClosed = 1e-10;
// Units in the last place of the two sums that the split sum's change may keep when settled: their
// terms, and the activity coefficients they are formed from, carry their own rounding.
constexpr double kSplitRounding = 64.0 * std::numeric_limits<double>::epsilon();

bool condensed(const CompIntArray& I_Cp, int i) { return runcodes::ownPurePhase(I_Cp(i)); }

// The pressure P as the phase test compares it with the bubble pressure pLV and the dew pressure
// pVL: on either of them where it lies within kSnap of it.
double testPressure(double P, double pLV, double pVL) {
    if (std::fabs(P - pLV) / P < kSnap) P = pLV;
    if (std::fabs(P - pVL) / P < kSnap) P = pVL;
    return P;
}

// Vapour-side correction: fugacity coefficient over that of the pure component at its vapour
// pressure, and the Poynting factor of the liquid.
void poynting(int N, const CompIntArray& I_Cp, double T, double P, const CompArray& PO_LV, const CompArray& VO_L,
              const CompArray& PHI0S, const CompArray& PHI, CompArray& EPS) {
    int irc = 0;
    thermo::POYNTING(N, I_Cp, T, P, PO_LV, VO_L, PHI0S, PHI, EPS, irc);
}

// The run's evaluations spent: the iterations of the phase test end unsettled.
bool spent(const VleTestIn& in) { return in.budget != nullptr && in.budget->spent(); }

// Gas and liquid models of VLETEST at pressure p for the vapour y and the liquid x.
void evaluate(const VleTestIn& in, double p, const CompArray& y, const CompArray& x, VleTestOut& out,
              const PropertyModels& models) {
    if (in.budget != nullptr) in.budget->draw();
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    GasMixture gm;
    if (models.gasFugacity(N, in.T, p, y, gm) > 0) out.IRC_MODELL |= 1;
    for (int i = 1; i <= N; ++i) {
        const bool c = condensed(I_Cp, i);
        out.PHIS_V(i) = c ? 1.0 : gm.PHI(i);
        out.DLN_PHS_DT(i) = c ? 0.0 : gm.DLNPHI_DT(i);
        out.DLN_PHS_DP(i) = c ? 0.0 : gm.DLNPHI_DP(i);
        out.V_V_I(i) = c ? (*in.V0_V)(i) : gm.VI(i);
    }
    if (in.I_PHASE_MOD < 2)
        poynting(N, I_Cp, in.T, p, *in.PO_LV, *in.VO_L, *in.PHI0S, out.PHIS_V, out.EPS);
    if (models::nonIdealActivity(in.IGL)) {
        if (models.activity(N, in.T, x, out.GAMMA_L) > 0) out.IRC_MODELL |= 2;
        for (int i = 1; i <= N; ++i)
            if (condensed(I_Cp, i)) out.GAMMA_L(i) = 1.0;
    }
}

void resetCoefficients(int N, VleTestOut& out) {
    for (int i = 1; i <= N; ++i) out.GAMMA_L(i) = out.PHIS_V(i) = out.EPS(i) = 1.0;
}

// The compositions of a fixed-point iteration's last two passes, vapour and liquid.
struct PassHistory {
    detail::SubstitutionHistory y, x;

    // Every fifth pass, y and x moved on along their last changes; kept as the last.
    void movedOn(int N, int pass, CompArray& yNow, CompArray& xNow) {
        y.movedOn(N, pass, yNow);
        x.movedOn(N, pass, xNow);
    }
};

// Fixed-point iteration of a bubble (dew = false) or dew pressure; false when it does not settle.
// With a history, every fifth pass moves the compositions on along their last changes.
bool saturationPasses(const VleTestIn& in, bool dew, VleTestOut& out, CompArray& y, CompArray& x, double& S,
                      const PropertyModels& models, PassHistory* history) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& p0 = *in.PO_LV;
    double Sprev = 0.0;
    for (int pass = 1; pass <= kPassLimit; ++pass) {
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) {
            if (condensed(I_Cp, i)) continue;
            sum += dew ? y(i) * out.EPS(i) / (out.GAMMA_L(i) * p0(i)) : x(i) * p0(i) * out.GAMMA_L(i) / out.EPS(i);
        }
        S = dew ? 1.0 / sum : sum;
        for (int i = 1; i <= N; ++i) {
            if (condensed(I_Cp, i)) {
                (dew ? x : y)(i) = 0.0;
                continue;
            }
            if (dew)
                x(i) = y(i) * out.EPS(i) * S / (p0(i) * out.GAMMA_L(i));
            else
                y(i) = x(i) * p0(i) * out.GAMMA_L(i) / (out.EPS(i) * S);
        }
        if (!std::isfinite(S)) return false;
        if (std::fabs(S - Sprev) < kZero) return true;
        Sprev = S;
        if (history != nullptr) history->movedOn(N, pass, y, x);
        // A pass that settles needs no evaluation: only the next one is refused.
        if (spent(in)) return false;
        evaluate(in, S, y, x, out, models);
    }
    return false;
}

// saturationPasses; where they do not settle, on from where they stopped, accelerated.
bool saturationPressure(const VleTestIn& in, bool dew, VleTestOut& out, CompArray& y, CompArray& x, double& S,
                        const PropertyModels& models) {
    if (saturationPasses(in, dew, out, y, x, S, models, nullptr)) return true;
    if (!std::isfinite(S) || spent(in)) return false;
    PassHistory history;
    return saturationPasses(in, dew, out, y, x, S, models, &history);
}

// The split sum D = SY - SX of a composition pass settled: changed from the last pass by no more
// than the rounding of its sums.
bool splitSettled(double D, double Dprev, double SY, double SX) {
    return std::fabs(D - Dprev) < kSplitTol + kSplitRounding * (std::fabs(SY) + std::fabs(SX));
}

// Compositions at the vapour fraction eta and pressure P: split sum D of the settled pass,
// unnormalised y and x in out. False when the loop does not settle within 200 passes. With a
// history, every fifth pass moves the compositions on along their last changes.
bool splitPasses(const VleTestIn& in, double P, double eta, const CompArray& z, VleTestOut& out, double& D,
                 const PropertyModels& models, PassHistory* history) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    double Dprev = 0.0;
    for (int pass = 1; pass <= kPassLimit; ++pass) {
        double SY = 0.0, SX = 0.0;
        for (int i = 1; i <= N; ++i) {
            if (condensed(I_Cp, i)) {
                out.X_MF1(i) = out.X_L(i) = 0.0;
                continue;
            }
            const double a = (*in.PO_LV)(i) * out.GAMMA_L(i);
            const double b = P * out.EPS(i);
            const double q = (a - b) * eta + b;
            out.X_MF1(i) = a * z(i) / q;
            out.X_L(i) = b * z(i) / q;
            SY += out.X_MF1(i);
            SX += out.X_L(i);
        }
        D = SY - SX;
        out.SUM_Y = SY;
        out.SUM_X = SX;
        out.SU_D_LVX = D;
        if (!std::isfinite(D)) return false;
        if (splitSettled(D, Dprev, SY, SX)) return true;
        Dprev = D;
        CompArray y = out.X_MF1, x = out.X_L;
        for (int i = 1; i <= N; ++i) {
            y(i) /= SY;
            x(i) /= SX;
        }
        if (history != nullptr) history->movedOn(N, pass, y, x);
        if (spent(in)) return false;
        evaluate(in, P, y, x, out, models);
    }
    return false;
}

// splitPasses from the models' values in out; where they do not settle, on from where they
// stopped, accelerated.
bool splitAt(const VleTestIn& in, double P, double eta, const CompArray& z, VleTestOut& out, double& D,
             const PropertyModels& models) {
    if (splitPasses(in, P, eta, z, out, D, models, nullptr)) return true;
    if (!std::isfinite(D) || spent(in)) return false;
    PassHistory history;
    return splitPasses(in, P, eta, z, out, D, models, &history);
}

double sign(double v) { return v < 0.0 ? -1.0 : 1.0; }

} // namespace

int missingVapourPressure(int KOMP_ZAHL, const CompIntArray& I_Cp, const CompArray& PO_LV) {
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        if (!condensed(I_Cp, i) && !(PO_LV(i) > kVleMinPressure)) return i;
    return 0;
}

int VLETEST(const VleTestIn& in, double& P, double& ETAV, VleTestOut& out, const PropertyModels& models) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& RN = *in.RN;
    const double etaIn = ETAV;
    out.IRC_MODELL = 0;

    double nF = 0.0;
    for (int i = 1; i <= N; ++i)
        if (!condensed(I_Cp, i)) nF += RN(i);
    for (int i = 1; i <= N; ++i) {
        out.X_MF2(i) = condensed(I_Cp, i) || !(nF > 0.0) ? 0.0 : RN(i) / nF;
        out.GAMMA_L(i) = out.PHIS_V(i) = out.EPS(i) = 1.0;
        out.DLN_PHS_DT(i) = out.DLN_PHS_DP(i) = 0.0;
        out.V_V_I(i) = (*in.V0_V)(i);
        out.X_MF1(i) = out.X_L(i) = 0.0;
    }
    out.PLV = out.PVL = out.SUM_Y = out.SUM_X = out.SU_D_LVX = 0.0;
    out.bubbleSettled = false;
    // Without a fluid phase or without a vapour pressure the test has no answer.
    if (!(nF >= kZero) || missingVapourPressure(N, I_Cp, *in.PO_LV) != 0) return kVleNoData;
    const CompArray z = out.X_MF2;

    // Bubble pressure (vapour fraction 0).
    CompArray y, x = z;
    double pLV = 0.0;
    const bool bubble = saturationPressure(in, false, out, y, x, pLV, models);
    out.PLV = pLV;
    out.bubbleSettled = bubble;
    const CompArray yBubble = y;
    if (!bubble) {
        out.X_MF1 = y;
        out.X_L = x;
        return kVleNoPressure;
    }

    // Dew pressure (vapour fraction 1).
    resetCoefficients(N, out);
    y = z;
    double pVL = 0.0;
    const bool dewOk = saturationPressure(in, true, out, y, x, pVL, models);
    out.PVL = pVL;
    out.X_MF1 = y;
    out.X_L = x;
    if (!dewOk) return kVleNoPressure;
    // A liquid whose G may have several minima can split the fluid at the vapour fraction 1 by
    // another liquid than the dew point's; that end starts from the dew point's liquid.
    const bool liquidRoots = models::nonIdealActivity(in.IGL) && in.IGL != models::number(models::Activity::Wilson);
    const CompArray gammaAtDew = out.GAMMA_L;

    P = testPressure(P, pLV, pVL);
    if (P > pLV) {
        // Liquid only: all of the fluid in the liquid, the vapour of its bubble point.
        ETAV = 0.0;
        out.X_L = z;
        out.X_MF1 = yBubble;
        return kVleLiquidOnly;
    }
    if (P < pVL) {
        ETAV = 1.0;
        return kVleVapourOnly;
    }
    if (in.pressuresOnly) return kVleTwoPhase;

    // Flash at P: the root of the split sum on [0, 1], bracketed.
    double eta = 0.5;
    if (etaIn > kZero && etaIn < 1.0 + kZero)
        eta = std::min(etaIn, 1.0);
    else if (pLV > pVL)
        eta = std::clamp((pLV - P) / (pLV - pVL), 0.0, 1.0);
    resetCoefficients(N, out);
    double D = 0.0;
    auto done = [&](double e) {
        ETAV = e;
        return kVleTwoPhase;
    };
    if (!splitAt(in, P, eta, z, out, D, models)) {
        ETAV = eta;
        return kVleNoComposition;
    }
    // A single fluid component or an azeotrope at its pressure: every vapour fraction splits.
    if (std::fabs(D) < kSplitTol) return done(eta);
    const double etaStart = eta, dStart = D;
    double a = 0.0, b = 1.0, Da = 0.0, Db = 0.0;
    if (!splitAt(in, P, a, z, out, Da, models)) {
        ETAV = a;
        return kVleNoComposition;
    }
    if (std::fabs(Da) < kSplitTol) return done(a);
    if (liquidRoots) out.GAMMA_L = gammaAtDew;
    if (!splitAt(in, P, b, z, out, Db, models)) {
        ETAV = b;
        return kVleNoComposition;
    }
    if (std::fabs(Db) < kSplitTol) return done(b);
    if (sign(Da) == sign(Db)) {
        ETAV = b;
        return kVleNoSplit;
    }
    if (etaStart > a && etaStart < b) {
        if (sign(dStart) == sign(Da)) {
            a = etaStart;
            Da = dStart;
        } else {
            b = etaStart;
            Db = dStart;
        }
    }
    // Regula falsi with the Illinois modification, bisection when it leaves the bracket.
    int side = 0;
    for (int pass = 1; pass <= kPassLimit && !spent(in); ++pass) {
        eta = (a * Db - b * Da) / (Db - Da);
        if (!(eta > a && eta < b)) eta = 0.5 * (a + b);
        if (!splitAt(in, P, eta, z, out, D, models)) {
            ETAV = eta;
            return kVleNoComposition;
        }
        if (std::fabs(D) < kSplitTol) return done(eta);
        // A bracket closed on a jump of the split sum (the liquid changing over between two of
        // its compositions) is no root: the phases would not meet their laws there.
        if (b - a < kSplitTol) {
            ETAV = eta;
            return std::fabs(D) < kSplitClosed ? kVleTwoPhase : kVleNoSplit;
        }
        if (sign(D) == sign(Db)) {
            b = eta;
            Db = D;
            if (side == -1) Da *= 0.5;
            side = -1;
        } else {
            a = eta;
            Da = D;
            if (side == 1) Db *= 0.5;
            side = 1;
        }
    }
    ETAV = eta;
    return kVleNoSplit;
}

int VLEIT(const ChemfunIn& in, double N_FL, const CompArray& z, const ChemfunOut& out, const PropertyModels& models) {
    const int N = in.KOMP_ZAHL;
    const int NRR = in.NRR;
    const CompIntArray& I_Cp = *in.I_Cp;
    const double eta = (*in.XI)(NRR + 1);
    CompArray& gamma = *out.GAMMA_L;
    CompArray& phi = *out.PHIS_V;
    CompArray& eps = *out.EPS;
    CompArray& vi = *out.V_V_I;
    int irc = 0;
    // The split starts from the coefficients of the pass's last evaluation, where it has them (a
    // pass resets them at its start): each step then follows the liquid it holds, one of several
    // where the liquid can split, in a few substitutions.
    bool follow = true;
    for (int i = 1; i <= N; ++i)
        if (!condensed(I_Cp, i) && !(gamma(i) > 0.0 && phi(i) > 0.0 && eps(i) > 0.0)) follow = false;
    if (!follow)
        for (int i = 1; i <= N; ++i) phi(i) = gamma(i) = 1.0;

    CompArray y, x, fV;
    double Dprev = 0.0;
    double V = kGasConstant * in.T / in.P;
    for (int pass = 1;; ++pass) {
        if (pass > kPassLimit) {
            irc = 1;
            break;
        }
        if (pass > 1) {
            GasMixture gm;
            if (models.gasFugacity(N, in.T, in.P, y, gm) > 0)
                *out.IRC_MODELL |= 1;
            V = gm.V;
            for (int i = 1; i <= N; ++i) {
                const bool c = condensed(I_Cp, i);
                vi(i) = c ? (*in.V0_V)(i) : gm.VI(i);
                phi(i) = c ? 1.0 : gm.PHI(i);
            }
            if (in.I_PHASE_MOD < 2) poynting(N, I_Cp, in.T, in.P, *in.PO_LV, *in.VO_L, *in.PHI0S, phi, eps);
            if (models::nonIdealActivity(in.IGL)) {
                if (models.activity(N, in.T, x, gamma) > 0) *out.IRC_MODELL |= 2;
                for (int i = 1; i <= N; ++i)
                    if (condensed(I_Cp, i)) gamma(i) = 1.0;
            }
        }
        double SV = 0.0, SL = 0.0;
        for (int i = 1; i <= N; ++i) {
            if (condensed(I_Cp, i)) {
                fV(i) = y(i) = x(i) = 0.0;
                continue;
            }
            const double a = (*in.PO_LV)(i) * gamma(i);
            const double b = in.P * eps(i);
            const double q = (a - b) * eta + b;
            fV(i) = a / q;
            y(i) = fV(i) * z(i);
            x(i) = b / q * z(i);
            SV += y(i);
            SL += x(i);
        }
        const double D = SV - SL;
        if (pass > 1 && std::fabs(D - Dprev) < kSplitTol) break;
        Dprev = D;
        for (int i = 1; i <= N; ++i) {
            y(i) /= SV;
            x(i) /= SL;
        }
    }

    CompMatrix& D1 = *out.DLNF_DKSI;
    const int st = models.gasFugacityDerivXi({NRR, *in.RNY, *in.SUM_NY, in.SUM_NY_GES}, {N, in.T, in.P, N_FL, z, fV, V},
                                             {D1, *out.DVI_DKSI, *out.DP_DKSI});
    if (st > 0) irc = st;
    for (int i = 1; i <= N; ++i)
        if (condensed(I_Cp, i))
            for (int j = 1; j <= NRR; ++j) D1(i, j) = 0.0;
    return irc;
}

namespace {

// Determinant of the leading N x N block.
double phaseDeterminant(int N, CompMatrix& J) {
    bool regular = true;
    return detail::stabilityDeterminant(N, J, regular);
}

// Jacobian determinant of one phase (phase code 1 vapour, 2 liquid) with the amounts n.
double phaseStability(GLGEWBER_STATE& s, int phase, const CompArray& n, const PropertyModels& models) {
    const RunInput& p = s.inp;
    const int N = p.KOMP_ZAHL;
    double total = 0.0;
    CompArray amounts;
    for (int i = 1; i <= N; ++i) {
        if (condensed(p.I_Cp, i)) continue;
        total += n(i);
        amounts(i) = std::max(n(i), kFloor);
    }
    // An empty phase has no Jacobian.
    if (!(total >= kZero)) return 0.0;

    CompArray DRG, GAMMA, DLNF_DT, D2LNF_DT2, PHI, DLNPHI_DT, D2LNPHI_DT2, DLNPHI_DP, EPS, VI, DP_DKSI, X1, X2, XL;
    CompMatrix J, DLNF, DVI;
    double G = 0.0, NF = 0.0, DV_DT = 0.0, DP_DT_V = 0.0;
    int ircChem = 0, ircDfu = 0, ircModel = 0;
    EPS.fill(1.0);
    ChemfunIn in = detail::chemfunInput(s, s.sol.XI, amounts);
    in.I_BER_METH = 1;
    in.IVLE = phase;
    ChemfunOut out;
    out.DRG = &DRG;
    out.D2G_DKSI2 = &J;
    out.G_RT = &G;
    out.N_FL = &NF;
    out.GAMMA_L = &GAMMA;
    out.DLN_F_DT = &DLNF_DT;
    out.D2LN_F_DT2 = &D2LNF_DT2;
    out.PHIS_V = &PHI;
    out.DLN_PHS_DT = &DLNPHI_DT;
    out.D2LN_PHS_DT2 = &D2LNPHI_DT2;
    out.DLN_PHS_DP = &DLNPHI_DP;
    out.EPS = &EPS;
    out.V_V_I = &VI;
    out.DLNF_DKSI = &DLNF;
    out.DVI_DKSI = &DVI;
    out.DV_DT = &DV_DT;
    out.DP_DKSI = &DP_DKSI;
    out.DP_DT_V = &DP_DT_V;
    out.IRC_CHEMFUN = &ircChem;
    out.X_MF1 = &X1;
    out.X_MF2 = &X2;
    out.X_L = &XL;
    out.IRC_DFUZUKSI = &ircDfu;
    out.IRC_MODELL = &ircModel;
    CHEMFUN(in, out, models);
    return phaseDeterminant(p.NRR, J);
}

// VLETEST on the state's amounts at the run's pressure; its results go into the run state.
int testIntoState(GLGEWBER_STATE& s, const PropertyModels& models) {
    VleTestOut to;
    double P = s.inp.P; // the test's own, which it may move onto a boundary
    const int st = VLETEST(detail::vleTestInput(s), P, s.vle.ETAV, to, models);
    Solution& r = s.sol;
    detail::takeTestPhases(r, to);
    r.IRC_MODELL |= to.IRC_MODELL;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i)
        if (condensed(s.inp.I_Cp, i)) r.D2LN_PHS_DT2(i) = 0.0;
    s.vle.PLV = to.PLV;
    s.vle.PVL = to.PVL;
    s.vle.SU_D_LVX = to.SU_D_LVX;
    return st;
}

bool testFailed(int st) { return st != kVleTwoPhase && st != kVleLiquidOnly && st != kVleVapourOnly; }

// The phase split of a two-phase solution as its pass left it: the vapour fraction eta, the
// fractions and coefficients of both phases. Where the liquid can split, the test of the totals as
// one liquid may find that mixture one-phase at p, or flash it to another liquid.
struct SolvedSplit {
    bool valid = false;
    double eta = 0.0;
    CompArray y, x, z, gamma, phi, eps, vi;
};

// Fractions of a phase that sum to 1 to the pass's convergence.
bool phaseFractions(const RunInput& p, const CompArray& f) {
    double sum = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (condensed(p.I_Cp, i)) continue;
        if (!(f(i) >= 0.0) || !std::isfinite(f(i))) return false;
        sum += f(i);
    }
    return std::fabs(sum - 1.0) < 1e-6;
}

// Each field of the split with the solution's field it keeps; copy says which side is written,
// since the same pairs are saved from the solution and later put back into it.
template <class Split, class Sol, class Copy>
void pairSplitFields(Split& k, Sol& r, Copy copy) {
    copy(k.y, r.X_MF1);
    copy(k.x, r.X_L);
    copy(k.z, r.X_MF2);
    copy(k.gamma, r.GAMMA_L);
    copy(k.phi, r.PHIS_V);
    copy(k.eps, r.EPS);
    copy(k.vi, r.V_V_I);
}

// The split of the solution at the vapour fraction eta, where it is one.
SolvedSplit solvedSplit(const GLGEWBER_STATE& s, double eta) {
    const RunInput& p = s.inp;
    const Solution& r = s.sol;
    SolvedSplit k;
    k.valid = !detail::onVapourBound(eta) && phaseFractions(p, r.X_MF1) && phaseFractions(p, r.X_L);
    if (!k.valid) return k;
    k.eta = eta;
    pairSplitFields(k, r, [](CompArray& kept, const CompArray& solved) { kept = solved; });
    return k;
}

// Two liquids of the same mole fractions within 1e-6: the test's flash found the solution's split,
// not another liquid of the same vapour fraction.
bool sameLiquid(const RunInput& p, const CompArray& a, const CompArray& b) {
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!condensed(p.I_Cp, i) && !(std::fabs(a(i) - b(i)) <= 1e-6)) return false;
    return true;
}

// The solution's own split in place of the test's, the vapour's derivatives at its composition.
void takeSolvedSplit(GLGEWBER_STATE& s, const SolvedSplit& k, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    s.vle.ETAV = k.eta;
    pairSplitFields(k, r, [](const CompArray& kept, CompArray& solved) { solved = kept; });
    GasMixture gm;
    if (models.gasFugacity(p.KOMP_ZAHL, p.T, p.P, k.y, gm) > 0) r.IRC_MODELL |= 1;
    double D = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        const bool c = condensed(p.I_Cp, i);
        r.DLN_PHS_DT(i) = c ? 0.0 : gm.DLNPHI_DT(i);
        r.DLN_PHS_DP(i) = c ? 0.0 : gm.DLNPHI_DP(i);
        if (!c) D += k.y(i) - k.x(i);
    }
    s.vle.SU_D_LVX = D;
}

// ln gamma and its temperature derivative of each fluid species in the liquid of the solution (0
// with an ideal liquid).
void liquidActivity(const GLGEWBER_STATE& s, const PropertyModels& models, CompArray& lnGamma, CompArray& dlnGammaDT) {
    const RunInput& p = s.inp;
    const int N = p.KOMP_ZAHL;
    if (!models::nonIdealActivity(p.IGL)) return;
    CompArray gamma, d2;
    models.activity(N, p.T, s.sol.X_L, gamma);
    models.activityDerivT(N, p.T, s.sol.X_L, dlnGammaDT, d2);
    for (int i = 1; i <= N; ++i) {
        if (condensed(p.I_Cp, i)) {
            dlnGammaDT(i) = 0.0;
            continue;
        }
        lnGamma(i) = gamma(i) > kZero ? std::log(gamma(i)) : 0.0;
    }
}

// G, H and V of the vapour and the liquid of a converged vapour-liquid state from the fractions
// and the total fluid amount nF, with each species' terms in each phase.
void formPhaseFunctions(GLGEWBER_STATE& s, const PropertyModels& models, double nF) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    VleResults& v = s.vle;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    const double RT = kGasConstant * p.T;
    CompArray lnGamma, dlnGammaDT;
    liquidActivity(s, models, lnGamma, dlnGammaDT);
    v.G_V = v.G_L = v.H_V = v.H_L = v.V_V = v.V_L = 0.0;
    for (int j = 1; j <= R; ++j) r.DRG_TP(j) = r.DRH(j) = r.DRV(j) = r.DRS(j) = 0.0;
    for (int i = 1; i <= N; ++i) {
        const bool c = condensed(p.I_Cp, i);
        const double y = r.X_MF1(i), x = r.X_L(i);
        double gV = s.pass.G0(i), hV = p.H0_iG(i);
        v.TERMS_V.g(i) = gV;
        if (!c) {
            const double f = y * r.PHIS_V(i);
            if (y > kZero && f > 0.0) gV += std::log(f);
            if (r.PHIS_V(i) > 0.0) v.TERMS_V.g(i) += std::log(r.PHIS_V(i));
            hV -= p.T * r.DLN_PHS_DT(i);
        }
        v.G_V += y * gV;
        v.H_V += y * hV;
        v.V_V += y * r.V_V_I(i);
        for (int j = 1; j <= R; ++j) {
            r.DRG_TP(j) += p.RNY(i, j) * gV;
            r.DRH(j) += p.RNY(i, j) * hV;
            r.DRV(j) += p.RNY(i, j) * r.V_V_I(i);
        }
        double gL = s.pass.G0(i), hL = p.H0_L(i);
        v.TERMS_L.g(i) = gL;
        if (!c) {
            if (s.der.I_PHASE_MOD == 2) {
                const double f = x * r.GAMMA_L(i);
                if (x > kZero && f > 0.0) gL += std::log(f);
                if (r.GAMMA_L(i) > 0.0) v.TERMS_L.g(i) += std::log(r.GAMMA_L(i));
            } else {
                const double f = p.PO_LV(i) * s.pure.PHI0S(i) / p.P;
                if (f > 0.0) gL += std::log(f);
                gL += (p.P - p.PO_LV(i)) * p.VO_L(i) / RT;
                v.TERMS_L.g(i) = gL + lnGamma(i);
                if (x > kZero) gL += std::log(x);
                gL += lnGamma(i);
            }
            hL -= p.T * dlnGammaDT(i);
        }
        v.G_L += x * gL;
        v.H_L += x * hL;
        v.V_L += x * p.VO_L(i);
        v.TERMS_V.h(i) = hV;
        v.TERMS_V.v(i) = r.V_V_I(i);
        v.TERMS_L.h(i) = hL;
        v.TERMS_L.v(i) = p.VO_L(i);
    }
    v.G_V *= v.ETAV * nF;
    v.H_V *= v.ETAV * nF;
    v.V_V *= v.ETAV * nF;
    v.G_L *= (1.0 - v.ETAV) * nF;
    v.H_L *= (1.0 - v.ETAV) * nF;
    v.V_L *= (1.0 - v.ETAV) * nF;
}

// G, H and V of the pure condensed phases, and S, A and U over R T.
void formPureCondensedTotals(GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    VleResults& v = s.vle;
    const double RT = kGasConstant * p.T;
    v.G_OSOL = v.H_OSOL = v.V_OSOL = 0.0;
    if (s.der.NK_KOND > 0) {
        const OnePhaseState pure = pureCondensedFunctionsAt(s, s.sol.RN.evaluated());
        v.G_OSOL = pure.G;
        v.H_OSOL = pure.H;
        v.V_OSOL = pure.V;
        v.S_OSOL = v.H_OSOL - v.G_OSOL;
        v.A_OSOL = v.G_OSOL - p.P * v.V_OSOL / RT;
        v.U_OSOL = v.H_OSOL - p.P * v.V_OSOL / RT;
    }
}

} // namespace

int VLEDAT(GLGEWBER_STATE& s, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    VleResults& v = s.vle;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    double nF = 0.0;
    for (int i = 1; i <= N; ++i)
        if (!condensed(p.I_Cp, i)) nF += r.RN.evaluated(i);

    const SolvedSplit solved = solvedSplit(s, v.ETAV);
    int st = testIntoState(s, models);
    // The test of the totals misses the solution's two-phase state: that state as the pass left it.
    const double atP = testPressure(p.P, v.PLV, v.PVL);
    const bool missed = solved.valid && st != kVleNoData &&
                        (testFailed(st) || atP > v.PLV || atP < v.PVL || std::fabs(v.ETAV - solved.eta) > 1e-6 ||
                         !sameLiquid(p, solved.x, r.X_L));
    if (missed) takeSolvedSplit(s, solved, models);
    if (st == kVleNoData) {
        v.ETAV = 0.0;
        for (int i = 1; i <= N; ++i) v.RN_V(i) = v.RN_L(i) = 0.0;
        return 1;
    }
    auto phaseAmounts = [&] {
        for (int i = 1; i <= N; ++i) {
            v.RN_L(i) = (1.0 - v.ETAV) * nF * r.X_L(i);
            v.RN_V(i) = v.ETAV * nF * r.X_MF1(i);
        }
    };
    phaseAmounts();

    formPhaseFunctions(s, models, nF);
    formPureCondensedTotals(s);
    v.G_GLOB = v.G_V + v.G_L + v.G_OSOL;
    v.H_GLOB = v.H_V + v.H_L + v.H_OSOL;
    v.V_GLOB = v.V_V + v.V_L + v.V_OSOL;

    if (!missed && (atP > v.PLV || atP < v.PVL || testFailed(st))) return 1;
    if (R == 0) return 0;

    phaseAmounts();
    v.DET_G_V = phaseStability(s, 1, v.RN_V, models);
    v.DET_G_L = phaseStability(s, 2, v.RN_L, models);
    return 0;
}

namespace detail {

void takeTestPhases(Solution& r, const VleTestOut& to) {
    r.GAMMA_L = to.GAMMA_L;
    r.PHIS_V = to.PHIS_V;
    r.DLN_PHS_DT = to.DLN_PHS_DT;
    r.DLN_PHS_DP = to.DLN_PHS_DP;
    r.EPS = to.EPS;
    r.V_V_I = to.V_V_I;
    r.X_MF2 = to.X_MF2;
    r.X_MF1 = to.X_MF1;
    r.X_L = to.X_L;
}

void extrapolated(int N, const CompArray& before, const CompArray& last, CompArray& c) {
    double along = 0.0, earlier = 0.0;
    for (int i = 1; i <= N; ++i) {
        along += (c(i) - last(i)) * (last(i) - before(i));
        earlier += (last(i) - before(i)) * (last(i) - before(i));
    }
    const double ratio = earlier > 0.0 ? along / earlier : 0.0;
    if (!(ratio > 0.0 && ratio < 1.0)) return;
    CompArray moved = c;
    for (int i = 1; i <= N; ++i) {
        moved(i) += ratio / (1.0 - ratio) * (c(i) - last(i));
        if (c(i) > 0.0 && !(moved(i) > 0.0)) return;
    }
    c = moved;
}

} // namespace detail

} // namespace vestral::eqsolv
