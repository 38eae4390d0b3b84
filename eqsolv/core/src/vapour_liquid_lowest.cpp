// The lowest G of a vapour-liquid run whose liquid can split. The bubble and dew pressure test
// decides between liquid only, vapour only and two phases for the mixture as one liquid; where a
// phase of the state it chose fails the tangent-plane test (its liquid would split, or its vapour
// would condense to a liquid of another composition), G of the vapour + one-liquid model can lie
// lower at a two-phase state with a liquid of quite another composition, at other extents.
// G of that model is formed at any split of the amounts between the phases:
//   G/RT = sum_j xi_j DRG0_j + sum_L l_i (ln(x_i gamma_i) + c_i) + sum_V v_i ln(y_i phi_i),
// with the two-phase pass's reaction terms (those of the vapour at p) and c_i the liquid's
// standard value less the vapour's, as the pass's split takes it (x_i gamma_i p0_i = y_i p eps_i,
// eps_i the vapour's fugacity coefficient over the pure one's at p0_i and the Poynting factor):
// ln(p0_i / p) less ln eps_i at phi_i = 1.
// The search: trial liquids (the chosen liquid and the stationary points of the tangent-plane
// tests of the chosen phases) beside the vapour at a grid of extents and liquid amounts; from the
// trial liquids and the lowest grid points, the state of the model each leads to (the flash of the
// amounts by successive substitution, and with reactions the extents on along the reaction
// conditions, each extent's flash from the last liquid). The lowest state below the chosen one is
// written: without reactions as it is, with reactions through the two-phase pass from it, its
// split followed from its liquid. Every state written meets the law test of the split (each
// species' phase law, each reaction's law, the balances). A point below every state written shows
// a lower G that the run cannot reach.

#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/liquid_split.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/vapour_liquid_model.hpp"

#include "solver_parts.hpp"
#include "substitution.hpp"

#include <common/constants.hpp>
#include <thermo/eos_deriv.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vestral::eqsolv::detail {

namespace {

constexpr int kExtentSteps = 8;      // points along each reaction either way
constexpr int kLiquidSteps = 16;     // liquid amounts of a trial liquid at one extent
constexpr std::size_t kRefined = 3;  // lowest grid points followed to a state of the model
constexpr std::size_t kPassStarts = 2; // two-phase passes run from the lowest states found
// Largest difference of mole fractions between two trial liquids taken as one.
constexpr double kSameLiquid = 1e-6;
// Share of a component a liquid keeps where that component goes to the vapour.
constexpr double kLeftBehind = 1e-3;
constexpr int kFlashSteps = 200;     // successive substitution steps of a flash from a trial liquid
constexpr int kBalanceSteps = 100;   // steps of the vapour fraction at which the phases add up
constexpr double kFlashSettled = 1e-13; // change of every liquid mole fraction at which a flash ends
// A flash on the way along the reaction conditions F ends at kFlashShare |F|, from kFlashSettled
// up to kFlashLoose: its conditions need no more digits than F has left.
constexpr double kFlashShare = 1e-4;
constexpr double kFlashLoose = 1e-8;
constexpr int kExtentSteps2 = 60;    // steps of the extents along the reaction conditions
constexpr int kStepHalvings = 30;    // tries of one step, each half the one before
// Passes of a step's flash from the liquid one step before: where it needs more, the step is
// too long for it.
constexpr int kStepFlashSteps = 40;
constexpr double kExtentsSettled = 1e-10; // largest reaction condition at which those steps end
// Largest reaction condition of the chosen liquid-only state in the model of the split below which
// its G compares with that of the points.
constexpr double kComparableLaw = 1e-4;
// Balance of the phases with the totals, relative to the fluid's amount.
constexpr double kSplitBalance = 1e-9;

// A split of the fluid at extents xi: total amounts n and liquid amounts l (the vapour n - l).
struct Split {
    CompArray xi, n, l;
    double G = HUGE_VAL;
};

// Both phases of a split: mole fractions, coefficients and amounts.
struct SplitPhases {
    CompArray x, y, gamma;
    GasMixture gas;
    double L = 0.0, V = 0.0;
};

// G/RT of the vapour + one-liquid model less a constant.
class ModelGibbs {
public:
    ModelGibbs(const GLGEWBER_STATE& s, const PropertyModels& models) : s_(s), models_(models) {
        const RunInput& p = s.inp;
        const double RT = kGasConstant * p.T;
        passStandardValues(s, runcodes::phases::kVapourLiquid, p.IVLE, RT, values_);
        CompArray eps, unit;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) unit(i) = 1.0;
        int irc = 0;
        thermo::POYNTING(p.KOMP_ZAHL, p.I_Cp, p.T, p.P, p.PO_LV, p.VO_L, s.pure.PHI0S, unit, eps, irc);
        for (int i = 1; i <= p.KOMP_ZAHL; ++i)
            c_(i) = fluid(i) && p.PO_LV(i) > 0.0 && eps(i) > 0.0 ? std::log(p.PO_LV(i) / p.P) - std::log(eps(i)) : 0.0;
    }

    bool fluid(int i) const { return !condensed(s_.inp.I_Cp, i); }
    double c(int i) const { return c_(i); }

    // Fractions and coefficients of both phases of q (a phase without amount keeps zeros); false
    // where an amount is negative or a model fails.
    bool phases(const Split& q, SplitPhases& ph) const {
        const RunInput& p = s_.inp;
        const int K = p.KOMP_ZAHL;
        for (int i = 1; i <= K; ++i) {
            if (!fluid(i)) continue;
            if (q.l(i) < 0.0 || q.n(i) - q.l(i) < 0.0) return false;
            ph.L += q.l(i);
            ph.V += q.n(i) - q.l(i);
        }
        for (int i = 1; i <= K; ++i) {
            ph.x(i) = fluid(i) && ph.L > 0.0 ? q.l(i) / ph.L : 0.0;
            ph.y(i) = fluid(i) && ph.V > 0.0 ? (q.n(i) - q.l(i)) / ph.V : 0.0;
        }
        if (ph.L > 0.0 && models_.activity(K, p.T, ph.x, ph.gamma) > 0) return false;
        if (ph.V > 0.0 && models_.gasFugacity(K, p.T, p.P, ph.y, ph.gas) > 0) return false;
        for (int i = 1; i <= K; ++i)
            if (fluid(i) && ((ph.x(i) > 0.0 && !(ph.gamma(i) > 0.0)) || (ph.y(i) > 0.0 && !(ph.gas.PHI(i) > 0.0))))
                return false;
        return true;
    }

    // G of q into q.G; false where a model fails at the split.
    bool at(Split& q) const {
        SplitPhases ph;
        if (!phases(q, ph)) return false;
        const RunInput& p = s_.inp;
        double G = 0.0;
        for (int j = 1; j <= p.NRR; ++j) G += q.xi(j) * values_.DRG0(j);
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
            if (!fluid(i)) continue;
            if (ph.x(i) > 0.0) G += q.l(i) * (std::log(ph.x(i) * ph.gamma(i)) + c_(i));
            if (ph.y(i) > 0.0) G += (q.n(i) - q.l(i)) * std::log(ph.y(i) * ph.gas.PHI(i));
        }
        q.G = G;
        return std::isfinite(G);
    }

    // Reaction conditions DRG0_j + sum_i nu_ij mu_i of a split, mu_i = ln(y_i phi_i) in the vapour
    // (the liquid's ln(x_i gamma_i) + c_i where the split holds no vapour).
    void laws(const SplitPhases& ph, CompArray& F) const {
        const RunInput& p = s_.inp;
        for (int j = 1; j <= p.NRR; ++j) {
            double f = values_.DRG0(j);
            for (int i = 1; i <= p.KOMP_ZAHL; ++i)
                if (fluid(i) && p.RNY(i, j) != 0.0)
                    f += p.RNY(i, j) * (ph.V > 0.0 ? std::log(ph.y(i) * ph.gas.PHI(i))
                                                   : std::log(ph.x(i) * ph.gamma(i)) + c_(i));
            F(j) = f;
        }
    }

    // The largest reaction condition of the solution's split taken all liquid; not finite where
    // the model fails. Amounts held by their logarithms below the floor stand in by their floor in
    // q: their reactions are taken at their own amounts, as the pass's law test takes them.
    double liquidLaw(const Split& q) const {
        SplitPhases ph;
        Split all = q;
        all.l = q.n;
        for (int i = 1; i <= s_.inp.KOMP_ZAHL; ++i)
            if (!fluid(i)) all.l(i) = 0.0;
        if (!phases(all, ph) || !(ph.L > 0.0)) return HUGE_VAL;
        CompArray F;
        laws(ph, F);
        if (s_.sol.RN.anyBelowFloor()) lawsAtLogAmounts(s_.inp, s_.sol.RN.lnAmounts(), F);
        const double largest = largestCondition(F, s_.inp.NRR);
        return std::isfinite(largest) ? largest : HUGE_VAL;
    }

    // The vapour fraction e in (0, 1) at which the phases of the feed z with the ratios k add up
    // (Rachford-Rice, sum z_i (k_i - 1) / (1 + e (k_i - 1)) = 0, falling in e): Newton's steps
    // from the last fraction inside the bracket the signs keep, halving it where a step leaves it.
    // False where the sum does not change its sign in (0, 1).
    bool vapourFraction(const CompArray& z, const CompArray& k, double& e) const {
        const int K = s_.inp.KOMP_ZAHL;
        auto balance = [&](double v, double& slope) {
            double f = 0.0;
            slope = 0.0;
            for (int i = 1; i <= K; ++i)
                if (fluid(i)) {
                    const double c = k(i) - 1.0, r = 1.0 / (1.0 + v * c);
                    f += z(i) * c * r;
                    slope -= z(i) * c * c * r * r;
                }
            return f;
        };
        double slope = 0.0;
        if (!(balance(0.0, slope) > 0.0 && balance(1.0, slope) < 0.0)) return false;
        double a = 0.0, b = 1.0;
        if (!(e > a && e < b)) e = 0.5;
        for (int it = 0; it < kBalanceSteps; ++it) {
            const double f = balance(e, slope);
            if (f == 0.0) break;
            (f > 0.0 ? a : b) = e;
            double next = e - f / slope;
            if (!(next > a && next < b)) next = 0.5 * (a + b);
            if (next == e || std::fabs(next - e) <= 4.0 * std::numeric_limits<double>::epsilon() * e) {
                e = next;
                break;
            }
            e = next;
        }
        return true;
    }

    // The split of the amounts n that successive substitution reaches from the liquid x: the
    // vapour fraction from the balance at K_i = x_i gamma_i e^c_i / (y_i phi_i) of the last
    // liquid and vapour (the liquid every fifth step moved on along its changes), until no liquid
    // mole fraction moves by settledAt. False where it does not settle inside (0, 1).
    bool flashFrom(const CompArray& n, CompArray x, Split& q, double settledAt = kFlashSettled,
                   int passes = kFlashSteps) const {
        const RunInput& p = s_.inp;
        const int K = p.KOMP_ZAHL;
        double nF = 0.0;
        for (int i = 1; i <= K; ++i)
            if (fluid(i)) nF += n(i);
        if (!(nF > 0.0)) return false;
        CompArray y = x, z;
        for (int i = 1; i <= K; ++i) z(i) = fluid(i) ? n(i) / nF : 0.0;
        double eta = 0.5;
        bool settled = false;
        SubstitutionHistory history;
        for (int it = 0; it < passes && !settled; ++it) {
            CompArray gamma, k;
            GasMixture gas;
            if (models_.activity(K, p.T, x, gamma) > 0 || models_.gasFugacity(K, p.T, p.P, y, gas) > 0) return false;
            for (int i = 1; i <= K; ++i)
                if (fluid(i)) k(i) = gamma(i) * std::exp(c_(i)) / gas.PHI(i);
            if (!vapourFraction(z, k, eta)) return false;
            double moved = 0.0, sx = 0.0, sy = 0.0;
            CompArray nx, ny;
            for (int i = 1; i <= K; ++i)
                if (fluid(i)) {
                    nx(i) = z(i) / (1.0 + eta * (k(i) - 1.0));
                    ny(i) = k(i) * nx(i);
                    sx += nx(i);
                    sy += ny(i);
                }
            for (int i = 1; i <= K; ++i)
                if (fluid(i)) {
                    moved = std::max(moved, std::fabs(nx(i) / sx - x(i)));
                    x(i) = nx(i) / sx;
                    y(i) = ny(i) / sy;
                }
            settled = moved < settledAt;
            if (!settled) history.movedOn(K, it + 1, x);
        }
        if (!settled) return false;
        q.n = n;
        for (int i = 1; i <= K; ++i) q.l(i) = fluid(i) ? std::min(n(i), (1.0 - eta) * nF * x(i)) : 0.0;
        return at(q);
    }

    const CompArray& DRG0() const { return values_.DRG0; }

private:
    const GLGEWBER_STATE& s_;
    const PropertyModels& models_;
    PassValues values_;
    CompArray c_;
};

// The liquid's mole fractions of a split (zeros where it holds no liquid).
CompArray liquidFractions(const ModelGibbs& g, int K, const CompArray& l) {
    CompArray x;
    double L = 0.0;
    for (int i = 1; i <= K; ++i)
        if (g.fluid(i)) L += l(i);
    for (int i = 1; i <= K; ++i) x(i) = g.fluid(i) && L > 0.0 ? l(i) / L : 0.0;
    return x;
}

// The split the run's solution writes: liquid and vapour from the mole fractions X_L and X_MF1
// and the vapour fraction of a two-phase solution, else all its fluid in the one phase chosen.
Split solutionSplit(const GLGEWBER_STATE& s, const ModelGibbs& g, ChosenPhases chosen) {
    const RunInput& p = s.inp;
    const Solution& r = s.sol;
    Split q;
    q.xi = r.XI;
    double nF = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        q.n(i) = r.RN.evaluated(i);
        if (g.fluid(i)) nF += q.n(i);
    }
    const double eta = r.XI(p.NRR + 1);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!g.fluid(i)) continue;
        switch (chosen) {
        case ChosenPhases::Liquid: q.l(i) = q.n(i); break;
        case ChosenPhases::Vapour: q.l(i) = 0.0; break;
        case ChosenPhases::TwoPhase:
        case ChosenPhases::NoSplit: q.l(i) = (1.0 - eta) * nF * r.X_L(i); break;
        }
    }
    return q;
}

// The point the step d of the extents leads to from the state `from`: its extents, and its amounts
// from those of `from`; false where an amount does not stay above zero. A trace far below the
// smallest amount that counts keeps its own amount, where the start amounts and the extents would
// leave only their rounding.
bool stepFrom(const GLGEWBER_STATE& s, const Split& from, const CompArray& d, Split& to) {
    const RunInput& p = s.inp;
    to.xi = from.xi;
    for (int j = 1; j <= p.NRR; ++j) to.xi(j) += d(j);
    return amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, from.n, d, to.n, std::numeric_limits<double>::denorm_min());
}

// Points from the state `from` along reaction j, either way, to where the first amount runs out,
// at even steps short of that end: their extents and amounts.
void extentsAlong(const GLGEWBER_STATE& s, const Split& from, std::vector<Split>& out) {
    const RunInput& p = s.inp;
    for (int j = 1; j <= p.NRR; ++j)
        for (double sense : {1.0, -1.0}) {
            double t = HUGE_VAL;
            for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
                const double d = sense * p.RNY(i, j);
                if (bounded(s, i) && d < 0.0) t = std::min(t, from.n(i) / -d);
            }
            if (!(t > 0.0 && t < HUGE_VAL)) continue;
            for (int k = 1; k < kExtentSteps; ++k) {
                CompArray d;
                d(j) = sense * t * k / kExtentSteps;
                Split e;
                if (stepFrom(s, from, d, e)) out.push_back(e);
            }
        }
}

// The lowest split of each trial liquid w at the extents xi and amounts n into out: the liquid
// t w at even steps of t up to where the vapour runs out of a component.
void lowestSplitsAt(const GLGEWBER_STATE& s, const ModelGibbs& g, const CompArray& xi, const CompArray& n,
                    const std::vector<CompArray>& liquids, std::vector<Split>& out) {
    const RunInput& p = s.inp;
    for (const CompArray& w : liquids) {
        double most = HUGE_VAL;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i)
            if (g.fluid(i) && w(i) > 0.0) most = std::min(most, n(i) / w(i));
        if (!(most > 0.0 && most < HUGE_VAL)) continue;
        Split best;
        for (int k = 1; k < kLiquidSteps; ++k) {
            Split q{xi, n, {}, HUGE_VAL};
            for (int i = 1; i <= p.KOMP_ZAHL; ++i) q.l(i) = g.fluid(i) ? most * k / kLiquidSteps * w(i) : 0.0;
            if (g.at(q) && q.G < best.G) best = q;
        }
        if (best.G < HUGE_VAL) out.push_back(best);
    }
}

// The same at each of the points (their extents and amounts); lowest first.
std::vector<Split> gridSplits(const GLGEWBER_STATE& s, const ModelGibbs& g, const std::vector<Split>& points,
                              const std::vector<CompArray>& liquids) {
    std::vector<Split> out;
    for (const Split& at : points) lowestSplitsAt(s, g, at.xi, at.n, liquids, out);
    std::sort(out.begin(), out.end(), [](const Split& a, const Split& b) { return a.G < b.G; });
    return out;
}

// The reactions' curvature of G as if all the fluid formed one ideal mixture: sum_i nu_ij nu_ik /
// n_i - S_j S_k / n_F. It exceeds that of two phases whose split follows, so a step by it does not
// overshoot; the steps correct it by what they meet.
CompMatrix idealCurvature(const GLGEWBER_STATE& s, const ModelGibbs& g, const CompArray& n) {
    const RunInput& p = s.inp;
    CompMatrix H;
    CompArray S;
    double nF = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (g.fluid(i)) {
            nF += n(i);
            for (int j = 1; j <= p.NRR; ++j) S(j) += p.RNY(i, j);
        }
    for (int j = 1; j <= p.NRR; ++j)
        for (int k = 1; k <= p.NRR; ++k) {
            double h = -S(j) * S(k) / nF;
            for (int i = 1; i <= p.KOMP_ZAHL; ++i)
                if (g.fluid(i)) h += p.RNY(i, j) * p.RNY(i, k) / n(i);
            H(j, k) = h;
        }
    return H;
}

// Largest share t <= 1 of the step d from the extents xi that keeps every bounded amount above
// half of what it is.
double shareInside(const GLGEWBER_STATE& s, const CompArray& n, const CompArray& d) {
    const RunInput& p = s.inp;
    double t = 1.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!bounded(s, i)) continue;
        double dn = 0.0;
        for (int j = 1; j <= p.NRR; ++j) dn += p.RNY(i, j) * d(j);
        if (dn < 0.0) t = std::min(t, 0.5 * n(i) / -dn);
    }
    return t;
}

// The flash from the liquid w into q at the point the step d leads to from the state `from`, with
// its reaction conditions F; far from where they vanish (largest `away`) to no more than their
// share of it.
bool flashAtExtents(const GLGEWBER_STATE& s, const ModelGibbs& g, const Split& from, const CompArray& d,
                    const CompArray& w, Split& q, CompArray& F, double away = 0.0, int passes = kFlashSteps) {
    Split at;
    const double settledAt = std::clamp(kFlashShare * away, kFlashSettled, kFlashLoose);
    if (!stepFrom(s, from, d, at)) return false;
    q.xi = at.xi;
    if (!g.flashFrom(at.n, w, q, settledAt, passes)) return false;
    SplitPhases ph;
    if (!g.phases(q, ph)) return false;
    g.laws(ph, F);
    return true;
}

// Two splits at the same extents whose liquids agree within kSameLiquid.
bool sameSplit(const ModelGibbs& g, int K, const Split& a, const Split& b) {
    for (int j = 1; j <= kMaxComp; ++j)
        if (a.xi(j) != b.xi(j)) return false;
    for (int i = 1; i <= K; ++i)
        if (g.fluid(i) && !(std::fabs(a.l(i) - b.l(i)) <= kSameLiquid * (1.0 + std::fabs(a.n(i))))) return false;
    return true;
}

// The step d = -H^-1 F of the extents; false where H is singular or d does not lower G (F d >= 0:
// a curvature that is not positive along d).
bool descentStep(const CompMatrix& H, const CompArray& F, int R, CompArray& d) {
    CompMatrix A = H;
    CompIntArray INDX;
    double D = 1.0;
    int irc = 0;
    d = F;
    LUDCMP(A, R, INDX, D, irc);
    if (irc != 0) return false;
    LUBKSB(A, R, INDX, d);
    double slope = 0.0;
    for (int j = 1; j <= R; ++j) {
        d(j) = -d(j);
        slope += F(j) * d(j);
    }
    return slope < 0.0;
}

// A step of the extents from q taken: the split it reached and its reaction conditions, and
// whether a longer try of it found no two phases.
struct StepTaken {
    Split next;
    CompArray F;
    CompArray step; // the step of the extents taken
    bool cutShort = false;
};

// The share of the step d from q that lowers G, halved from the largest
// share inside the amounts (a rise of G within its rounding taken as none); false where none does.
bool stepAlong(const GLGEWBER_STATE& s, const ModelGibbs& g, const Split& q, const CompArray& F, const CompArray& d,
               StepTaken& taken) {
    const RunInput& p = s.inp;
    const int R = p.NRR;
    const CompArray w = liquidFractions(g, p.KOMP_ZAHL, q.l);
    const double away = largestCondition(F, R);
    double t = shareInside(s, q.n, d);
    for (int half = 0; half < kStepHalvings; ++half, t *= 0.5) {
        CompArray step;
        for (int j = 1; j <= R; ++j) step(j) = t * d(j);
        if (!flashAtExtents(s, g, q, step, w, taken.next, taken.F, away, kStepFlashSteps)) {
            taken.cutShort = true;
            continue;
        }
        taken.step = step;
        if (taken.next.G <= q.G + 1e-12 * (1.0 + std::fabs(q.G))) return true;
    }
    return false;
}

// From the split `from` on to a two-phase state of the model: without reactions the flash of
// its amounts from its liquid; with them the extents on along the reaction conditions (the
// derivatives of G over the extents at each extent's flash), each step's flash from the last
// liquid, its curvature corrected by the conditions each step meets, and started again from the
// ideal one where it no longer points downhill. False where a flash finds no two phases, where
// the steps do not settle, where the two phases end along the way while G still falls and its
// slope steepens (a fold of the two-phase states: no stationary state lies on along it), and
// where the first flash is one of `begun` (those of the starts before, to which it adds its own).
bool followToState(const GLGEWBER_STATE& s, const ModelGibbs& g, const Split& from, Split& q, std::vector<Split>& begun) {
    const RunInput& p = s.inp;
    const int R = p.NRR;
    CompArray F;
    // With reactions the first flash needs only the digits of the first step.
    if (!flashAtExtents(s, g, from, CompArray{}, liquidFractions(g, p.KOMP_ZAHL, from.l), q, F, R == 0 ? 0.0 : HUGE_VAL))
        return false;
    if (R == 0) return true;
    // A start whose flash another start met leads where that one did.
    for (const Split& b : begun)
        if (sameSplit(g, p.KOMP_ZAHL, b, q)) return false;
    begun.push_back(q);
    CompMatrix H = idealCurvature(s, g, q.n);
    for (int step = 0; step < kExtentSteps2; ++step) {
        if (largestCondition(F, R) < kExtentsSettled) return true;
        CompArray d;
        if (!descentStep(H, F, R, d)) {
            H = idealCurvature(s, g, q.n);
            if (!descentStep(H, F, R, d)) return false;
        }
        StepTaken taken;
        if (!stepAlong(s, g, q, F, d, taken)) return false;
        // Broyden's correction of the curvature by the step taken and the change of F it met. The
        // step as the amounts took it: a trace's step can lie below the rounding of the extents.
        CompArray dxi, dF, Hd;
        double dd = 0.0, curvature = 0.0;
        for (int j = 1; j <= R; ++j) {
            dxi(j) = taken.step(j);
            dF(j) = taken.F(j) - F(j);
            dd += dxi(j) * dxi(j);
            curvature += dF(j) * dxi(j);
        }
        if (taken.cutShort && !(curvature > 0.0)) return false;
        for (int j = 1; j <= R; ++j)
            for (int k = 1; k <= R; ++k) Hd(j) += H(j, k) * dxi(k);
        if (dd > 0.0)
            for (int j = 1; j <= R; ++j)
                for (int k = 1; k <= R; ++k) H(j, k) += (dF(j) - Hd(j)) * dxi(k) / dd;
        q = taken.next;
        F = taken.F;
    }
    return largestCondition(F, R) < kExtentsSettled;
}

// G differences below this are rounding: a part in 1e9 of G and of the amounts.
double rounding(const GLGEWBER_STATE& s, double G) {
    double total = 0.0;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) total += std::fabs(s.der.RN0_START(i));
    return 1e-9 * (1.0 + std::fabs(G) + total);
}

// Whether the run's activity model can make its liquid split where the tangent-plane test looks:
// a run without an iteration limit, its liquid neither ideal nor Wilson's (which cannot split).
bool liquidModelMaySplit(const GLGEWBER_STATE& s) {
    namespace codes = ::vestral::models;
    const int IGL = s.inp.IGL;
    return s.der.IT_GGW_MAX == 0 && codes::nonIdealActivity(IGL) && IGL != codes::number(codes::Activity::Wilson);
}

// The fluid components present in a phase of mole fractions f.
std::vector<int> presentIn(const ModelGibbs& g, int K, const CompArray& f) {
    std::vector<int> present;
    for (int i = 1; i <= K; ++i)
        if (g.fluid(i) && f(i) > 0.0) present.push_back(i);
    return present;
}

// w among the trial liquids, where none of them has its mole fractions within kSameLiquid.
void addTrial(std::vector<CompArray>& trials, const CompArray& w) {
    for (const CompArray& t : trials) {
        double apart = 0.0;
        for (int i = 1; i <= kMaxComp; ++i) apart = std::max(apart, std::fabs(t(i) - w(i)));
        if (apart < kSameLiquid) return;
    }
    trials.push_back(w);
}

// The stationary points below the tangent plane of a vapour alone (ph.L 0), in the liquid's terms:
// liquids that would condense from it; the vapour's own composition is one of the trials.
std::vector<LiquidSplitTrial> liquidsBelowVapour(const GLGEWBER_STATE& s, const PropertyModels& models,
                                                 const ModelGibbs& g, const SplitPhases& ph, bool first = false) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    CompArray mu;
    for (int i = 1; i <= K; ++i)
        if (g.fluid(i) && ph.y(i) > 0.0) mu(i) = std::log(ph.y(i) * ph.gas.PHI(i)) - g.c(i);
    return liquidTrialsAgainst(models, K, p.T, mu, presentIn(g, K, ph.y), {ph.y}, first);
}

// Trial liquids of the chosen split: its liquid, and the stationary points below the tangent
// planes of its liquid and its vapour (empty where neither phase fails its test).
std::vector<CompArray> trialLiquids(const GLGEWBER_STATE& s, const PropertyModels& models, const ModelGibbs& g,
                                    const Split& chosen) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    SplitPhases ph;
    if (!g.phases(chosen, ph)) return {};
    std::vector<LiquidSplitTrial> below;
    if (ph.L > 0.0) below = liquidSplitTrials(models, K, p.T, ph.x, {ph.y});
    // The vapour of two phases in equilibrium has the liquid's potentials: its test is the liquid's.
    if (ph.V > 0.0 && !(ph.L > 0.0)) below = liquidsBelowVapour(s, models, g, ph);
    std::vector<CompArray> out;
    if (below.empty()) return out;
    if (ph.L > 0.0) out.push_back(ph.x);
    for (const LiquidSplitTrial& t : below) addTrial(out, t.w);
    return out;
}

// The chosen state of a run without reactions whose flash failed: the feed as one liquid, whose
// trials stand for the mixture's.
Split feedAsLiquid(const GLGEWBER_STATE& s, const ModelGibbs& g) {
    Split q;
    q.xi = s.sol.XI;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        q.n(i) = s.sol.RN.evaluated(i);
        q.l(i) = g.fluid(i) ? q.n(i) : 0.0;
    }
    return q;
}

// The split q of a run without reactions written into the solution: its vapour fraction, both
// phases' mole fractions and coefficients, as the evaluation takes a two-phase solution's.
void writeSplit(GLGEWBER_STATE& s, const ModelGibbs& g, const Split& q) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    SplitPhases ph;
    g.phases(q, ph);
    r.XI(p.NRR + 1) = ph.V / (ph.V + ph.L);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        const bool c = !g.fluid(i);
        r.X_MF1(i) = ph.y(i);
        r.X_L(i) = ph.x(i);
        r.X_MF2(i) = c ? 0.0 : q.n(i) / (ph.V + ph.L);
        r.GAMMA_L(i) = c ? 1.0 : ph.gamma(i);
        r.PHIS_V(i) = c ? 1.0 : ph.gas.PHI(i);
        r.V_V_I(i) = c ? s.pure.V0_V(i) : ph.gas.VI(i);
        r.DLN_PHS_DT(i) = c ? 0.0 : ph.gas.DLNPHI_DT(i);
        r.DLN_PHS_DP(i) = c ? 0.0 : ph.gas.DLNPHI_DP(i);
    }
    int irc = 0;
    thermo::POYNTING(p.KOMP_ZAHL, p.I_Cp, p.T, p.P, p.PO_LV, p.VO_L, s.pure.PHI0S, r.PHIS_V, r.EPS, irc);
}

// The two-phase pass from the state q of the model, its vapour fraction the vapour's share of
// the fluid, its split followed from q's coefficients; the state before the passes is `from`.
// True with a two-phase state inside the vapour fraction's bounds in the run's solution and its
// split in `reached`.
bool twoPhaseFrom(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, const ModelGibbs& g,
                  const Solution& from, const Split& q, Split& reached) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    SplitPhases ph;
    if (!g.phases(q, ph) || !(ph.V > 0.0 && ph.L > 0.0)) return false;
    r = from;
    writeSplit(s, g, q);
    for (int j = 1; j <= p.NRR; ++j) r.XI_START(j) = r.XI(j) = q.xi(j);
    r.XI_START(p.NRR + 1) = r.XI(p.NRR + 1);
    CompArray start = q.n;
    const ScopedSetting passPhases(s.pass.IVLE, static_cast<int>(runcodes::phases::kVapourLiquid));
    const ScopedSetting newtonMethod(s.der.NEWTON_PASS, true);
    const ScopedSetting followed(s.der.SPLIT_FOLLOWED, true);
    if (runPass(s, models, io, &start) != 0 || onVapourBound(r.XI(p.NRR + 1)) ||
        !amountsBehind(s, r.XI, r.RN.evaluated()))
        return false;
    reached = solutionSplit(s, g, ChosenPhases::TwoPhase);
    return g.at(reached);
}

// The law test of the split q: every fluid species present meets its phase law, ln(x_i gamma_i)
// + c_i = ln(y_i phi_i), every reaction its law in the vapour, and the phases add up to the totals
// (the written phase amounts from the mole fractions and the vapour fraction eta).
bool lawsOfSplit(const GLGEWBER_STATE& s, const ModelGibbs& g, const Split& q) {
    const RunInput& p = s.inp;
    SplitPhases ph;
    if (!g.phases(q, ph) || !(ph.L > 0.0 && ph.V > 0.0)) return false;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!g.fluid(i) || s.sol.RN.belowFloor(i)) continue;
        const double law = std::log(ph.x(i) * ph.gamma(i)) + g.c(i) - std::log(ph.y(i) * ph.gas.PHI(i));
        if (!(std::fabs(law) <= kLawTolerance)) return false;
    }
    // Amounts held by their logarithms below the floor stand in by their floor here; the pass's
    // own law test took their reactions at their own amounts.
    if (s.sol.RN.anyBelowFloor()) return true;
    CompArray F;
    g.laws(ph, F);
    return largestCondition(F, p.NRR) <= kLawTolerance;
}

// The split the solution writes, from its vapour fraction and both phases' mole fractions as
// they stand (not normalised), and whether those phases add up to its totals.
bool writtenSplit(const GLGEWBER_STATE& s, const ModelGibbs& g, Split& q) {
    const RunInput& p = s.inp;
    const Solution& r = s.sol;
    const double eta = r.XI(p.NRR + 1);
    if (!(eta > 0.0 && eta < 1.0)) return false;
    double nF = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (g.fluid(i)) nF += r.RN.evaluated(i);
    q.xi = r.XI;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        q.n(i) = r.RN.evaluated(i);
        if (!g.fluid(i)) continue;
        q.l(i) = (1.0 - eta) * nF * r.X_L(i);
        const double v = eta * nF * r.X_MF1(i);
        if (!(std::fabs(q.l(i) + v - q.n(i)) <= kSplitBalance * nF)) return false;
    }
    return true;
}

// The states the search reaches from the chosen split: the flash (and with reactions the
// extents' steps) from each trial liquid at the chosen extents and from the lowest grid points;
// lowest first. The search ends at a state below `below` whose liquid passes its tangent-plane
// test: no phase of any composition lowers G there, so no state lies lower. `lowestPoint` is the
// lowest G of the grid.
std::vector<Split> statesReached(const GLGEWBER_STATE& s, const PropertyModels& models, const ModelGibbs& g,
                                 const Split& chosen, const std::vector<CompArray>& trials,
                                 const Solution* beforeTwoPhase, double below, double& lowestPoint) {
    const RunInput& p = s.inp;
    std::vector<Split> extents{chosen};
    if (beforeTwoPhase != nullptr && p.NRR > 0)
        extents.push_back(Split{beforeTwoPhase->XI, beforeTwoPhase->RN.evaluated(), {}, HUGE_VAL});
    extentsAlong(s, chosen, extents);
    const std::vector<Split> points = gridSplits(s, g, extents, trials);
    lowestPoint = points.empty() ? HUGE_VAL : points.front().G;
    std::vector<Split> starts;
    auto startFrom = [&](const CompArray& w) {
        Split q{chosen.xi, chosen.n, {}, HUGE_VAL};
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) q.l(i) = g.fluid(i) ? w(i) : 0.0;
        starts.push_back(q);
    };
    for (const CompArray& w : trials) startFrom(w);
    // The liquids the fluid leaves where one component goes to the vapour whole.
    for (int k = 1; k <= p.KOMP_ZAHL; ++k) {
        if (!g.fluid(k)) continue;
        CompArray w = chosen.n;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i)
            if (!g.fluid(i)) w(i) = 0.0;
        w(k) *= kLeftBehind;
        startFrom(w);
    }
    for (std::size_t k = 0; k < points.size() && k < kRefined; ++k) starts.push_back(points[k]);
    std::vector<Split> reached, begun;
    for (const Split& from : starts) {
        Split q;
        if (!followToState(s, g, from, q, begun)) continue;
        reached.push_back(q);
        if (q.G < below && !liquidFailsTest(models, p.KOMP_ZAHL, p.T, liquidFractions(g, p.KOMP_ZAHL, q.l)))
            break;
    }
    std::sort(reached.begin(), reached.end(), [](const Split& a, const Split& b) { return a.G < b.G; });
    return reached;
}

} // namespace

bool twoPhaseStartOfModel(GLGEWBER_STATE& s, const PropertyModels& models, const CompArray& liquid, CompArray& start) {
    const RunInput& p = s.inp;
    if (p.NRR < 1 || !liquidModelMaySplit(s)) return false;
    const ModelGibbs g(s, models);
    Split from{s.sol.XI, start, liquid, HUGE_VAL}, q;
    std::vector<Split> begun;
    SplitPhases ph;
    if (!followToState(s, g, from, q, begun) || !g.phases(q, ph) || !(ph.V > 0.0 && ph.L > 0.0)) return false;
    writeSplit(s, g, q);
    for (int j = 1; j <= p.NRR; ++j) s.sol.XI_START(j) = s.sol.XI(j) = q.xi(j);
    s.sol.XI_START(p.NRR + 1) = s.sol.XI(p.NRR + 1);
    start = q.n;
    return true;
}

bool vapourStaysVapour(const GLGEWBER_STATE& s, const PropertyModels& models) {
    const ModelGibbs g(s, models);
    SplitPhases ph;
    return g.phases(solutionSplit(s, g, ChosenPhases::Vapour), ph) && ph.V > 0.0 &&
           liquidsBelowVapour(s, models, g, ph, true).empty();
}

bool twoPhaseLawsHold(const GLGEWBER_STATE& s, const PropertyModels& models) {
    // On a bound of the vapour fraction the state is the one phase at its boundary, whose laws the
    // pass met.
    if (onVapourBound(s.sol.XI(s.inp.NRR + 1))) return true;
    const ModelGibbs g(s, models);
    Split q;
    return writtenSplit(s, g, q) && lawsOfSplit(s, g, q);
}

namespace {

// The state the search starts from and its trial liquids: the chosen split, or where no split was
// chosen the feed as a liquid (G above every state) with the trials of the feed as a liquid, that
// liquid among them, and as a vapour. No trials where the chosen state passes its tests.
struct SearchStart {
    Split chosen;
    std::vector<CompArray> trials;
};

SearchStart searchStart(const GLGEWBER_STATE& s, const PropertyModels& models, const ModelGibbs& g, ChosenPhases phases) {
    const int K = s.inp.KOMP_ZAHL;
    SearchStart start;
    const bool none = phases == ChosenPhases::NoSplit;
    start.chosen = none ? feedAsLiquid(s, g) : solutionSplit(s, g, phases);
    if (!g.at(start.chosen)) return start;
    // A chosen state that meets every law of its phases and passes their tangent-plane tests is
    // the lowest: no phase of any composition would lower G.
    start.trials = trialLiquids(s, models, g, start.chosen);
    if (!none) return start;
    Split vapour = start.chosen;
    vapour.l = CompArray{};
    std::vector<CompArray> trials{liquidFractions(g, K, start.chosen.l)};
    for (const CompArray& w : start.trials) addTrial(trials, w);
    for (const CompArray& w : trialLiquids(s, models, g, vapour)) addTrial(trials, w);
    start.trials = trials;
    start.chosen.G = HUGE_VAL;
    return start;
}

// The lowest of the states reached below `below` written into the solution where its split meets
// its laws: without reactions as it is, with them through the two-phase pass from it (from the
// two lowest). False, the solution as it was, where none is written.
bool writeLowest(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, const ModelGibbs& g,
                 const Solution* beforeTwoPhase, const std::vector<Split>& reached, double below) {
    Solution& r = s.sol;
    const Solution kept = r;
    std::size_t tried = 0;
    for (const Split& q : reached) {
        if (!(q.G < below) || tried == kPassStarts) break;
        if (s.inp.NRR == 0) {
            writeSplit(s, g, q);
            if (lawsOfSplit(s, g, q)) return true;
        } else {
            ++tried;
            Split at;
            if (beforeTwoPhase != nullptr && twoPhaseFrom(s, models, io, g, *beforeTwoPhase, q, at) && at.G < below &&
                twoPhaseLawsHold(s, models))
                return true;
        }
        r = kept;
    }
    return false;
}

} // namespace

VapourLiquidLowest lowestVapourLiquidState(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io,
                                           const Solution* beforeTwoPhase, ChosenPhases chosenPhases) {
    const RunInput& p = s.inp;
    if (!liquidModelMaySplit(s)) return VapourLiquidLowest::Kept;
    const ModelGibbs g(s, models);
    const bool none = chosenPhases == ChosenPhases::NoSplit;
    const SearchStart start = searchStart(s, models, g, chosenPhases);
    if (start.trials.empty()) return VapourLiquidLowest::Kept;
    const Split& chosen = start.chosen;
    double lowestPoint = HUGE_VAL;
    const double below = chosen.G < HUGE_VAL ? chosen.G - rounding(s, chosen.G) : HUGE_VAL;
    const std::vector<Split> reached =
        statesReached(s, models, g, chosen, start.trials, beforeTwoPhase, below, lowestPoint);
    if (writeLowest(s, models, io, g, beforeTwoPhase, reached, below)) return VapourLiquidLowest::Lower;
    // A liquid-only state whose own standard values (the liquid pass's) differ from the split's
    // does not meet its laws in this model, and a point below it shows nothing.
    const bool comparable = chosenPhases != ChosenPhases::Liquid || p.NRR == 0 || g.liquidLaw(chosen) < kComparableLaw;
    const double lowestFound = std::min(lowestPoint, reached.empty() ? HUGE_VAL : reached.front().G);
    if (comparable && (lowestFound < below || none)) {
        s.sol.LOWER_G_UNREACHED = lowestFound < below;
        return VapourLiquidLowest::Unreached;
    }
    return VapourLiquidLowest::Kept;
}

} // namespace vestral::eqsolv::detail

namespace vestral::eqsolv {

bool vapourLiquidGibbs(const GLGEWBER_STATE& s, const PropertyModels& models, const CompArray& xi, const CompArray& n,
                       const CompArray& l, double& G) {
    const detail::ModelGibbs g(s, models);
    detail::Split q{xi, n, l, HUGE_VAL};
    if (!g.at(q)) return false;
    G = q.G;
    return true;
}

} // namespace vestral::eqsolv
