// The equilibrium Newton step of a held pair: T and p moved so that the held values, as functions
// of the equilibrium's T and p, meet their targets; taken for one-phase mixtures on the bank's
// standard values by either method of the solver, halved or given up to the damped steps where it
// makes too little progress.

#include "eqsolv/core/linalg.hpp"
#include "potential_start.hpp"
#include "solver_parts.hpp"
#include "solver_workspace.hpp"
#include "variation_parts.hpp"

#include <thermo/eos_pure.hpp>
#include <thermo/mixture_models.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace vestral::eqsolv::detail {

namespace {

constexpr double kNewtonTReach = 1.0;  // largest Newton rise of T, fraction of T
constexpr double kNewtonTDrop = 0.5;   // largest Newton fall of T, fraction of T (a step to 0 K is none)
constexpr double kNewtonPReach = 0.5;  // largest Newton change of p, fraction of p
constexpr double kNewtonDelta = 1e-5;  // relative step of the difference quotients at frozen amounts
constexpr double kNewtonProgress = 0.5; // a Newton step must at least halve the largest difference
constexpr int kNewtonMax = 25;          // Newton steps of one loop
constexpr int kNewtonHalvings = 5;      // halvings of a Newton step that made too little progress
// Share of the total amount below which the shift of a gas's equilibrium with T or p is taken in
// its amounts, not its extents (whose Jacobian such an amount leaves to its last places).
constexpr double kAmountShiftShare = 1e-6;
// Relative difference of a held value that ends the Newton steps: a few units in the last
// place. Above it, the steps go on until one no longer halves the difference, which at the last
// places the state functions give ends them.
constexpr double kTolNewtonMet = 1e-15;

// The equilibrium Newton step: the held values as functions of the equilibrium's T and p.
// Their derivatives are those at frozen amounts (difference quotients of the state functions)
// plus the shift of the equilibrium, dxi/dT = J^-1 DRH / T and dxi/dp = -J^-1 DRV / (R T) with
// J the solution's Jacobian, through the held values' reaction terms. Taken for one-phase
// mixtures on the bank's standard values, whichever method solved them (the derivatives are the
// equilibrium's, not the method's); the others take the damped steps.
bool newtonApplies(const GLGEWBER_STATE& s, HeldPair K) {
    const RunInput& in = s.inp;
    const VariationState& v = s.var;
    if (v.I_REIN != 0 || in.IDAT != 0) return false;
    if (in.IVLE == 1) return true;
    return in.IVLE == 2 && atFixedPressure(K);
}

// Unknowns of the pair: 0 the temperature, 1 the pressure.
struct PairUnknowns {
    int n = 0;
    std::array<int, 2> which{};
};

PairUnknowns unknownsOf(HeldPair K) {
    if (K == HeldPair::TV) return {1, {1, 0}};
    if (atFixedPressure(K)) return {1, {0, 0}};
    return {2, {0, 1}};
}

// Change of held value k per change of the extent of reaction j.
double reactionTerm(const GLGEWBER_STATE& s, HeldPair K, int k, int j) {
    const Solution& r = s.sol;
    const double T = s.inp.T, p = s.inp.P;
    const bool volume = heldVolume(K, k);
    if (volume) return r.DRV(j);
    if (K == HeldPair::HP) return T * r.DRH(j);
    if (K == HeldPair::UV) return T * r.DRH(j) - p * r.DRV(j) / kR;
    return r.DRH(j) - r.DRG(j);
}

// An ideal-gas run whose enthalpies are the integrals of their heat capacities (no Ulich
// approximation other than the capped heat capacity above its data): the held values at frozen
// amounts then have their derivatives in closed form.
bool idealGasHeldValues(const GLGEWBER_STATE& s, const VarContext& c) {
    const RunInput& in = s.inp;
    if (in.IVLE != 1 || !(in.I_ULICH == 0 || in.I_ULICH == 5) || !c.mixture().gasDerivXiZero()) return false;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        if (runcodes::ownPurePhase(in.I_Cp(i))) return false;
    return true;
}

// Derivatives of the held values of an ideal gas at frozen amounts n: d(H T)/dT = sum n cp/R,
// d(H - G)/dT = sum n cp/(R T), d(H - G)/dp = -n/p, dV/dT = V/T, dV/dp = -V/p, and for
// U = H T - p V/R, dU/dT = sum n cp/R - n, dU/dp = 0.
void idealGasDerivatives(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                         std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const PhaseSplit ph = phaseSplitOf(s.var);
    const double T = in.T, p = in.P;
    double n = 0.0, cp = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        n += ph.NV(i);
        cp += ph.NV(i) * in.CP0_iG(i);
    }
    const double V = n * kR * T / p;
    for (int k = 0; k < h.n; ++k) {
        const bool volume = heldVolume(K, k);
        for (int x = 0; x < u.n; ++x) {
            const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
            double d = 0.0;
            if (volume) d = temperature ? V / T : -V / p;
            else if (K == HeldPair::HP) d = cp;
            else if (K == HeldPair::UV) d = temperature ? cp - n : 0.0;
            else d = temperature ? cp / T : -n / p;
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] = d;
        }
    }
}

// Derivatives of the held values at frozen amounts: for an ideal gas in closed form, otherwise by
// forward differences from the solution's own values, which leave the pure values at the last
// trial point. False when the standard values fail there.
bool frozenDerivatives(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                       std::array<std::array<double, 2>, 2>& D) {
    if (idealGasHeldValues(s, c)) {
        idealGasDerivatives(s, K, h, u, D);
        return true;
    }
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    const PhaseSplit ph = phaseSplitOf(s.var);
    const double T = s.inp.T, p = s.inp.P;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        const double delta = kNewtonDelta * (temperature ? T : p);
        const double Tx = temperature ? T + delta : T;
        const double px = temperature ? p : p + delta;
        // At fixed T the standard values stay (the volumes do not depend on them).
        if (temperature || K != HeldPair::TV) {
            c.setMixtureTemperature(s, Tx);
            if (renewPureValues(s, c, Tx, px, w) != 0) return false;
        }
        const PhaseFunctions f = stateFunctions(s, c, 0, Tx, px, ph, w.VS);
        for (int k = 0; k < h.n; ++k) {
            const auto ik = static_cast<std::size_t>(k);
            D[ik][static_cast<std::size_t>(x)] = (heldValueOf(f, K, k, Tx, px) - h.cur[ik]) / delta;
        }
    }
    return true;
}

// Shift of the extents through the solution's Jacobian: dxi/dT = J^-1 DRH / T and
// dxi/dp = -J^-1 DRV / (R T), through the held values' reaction terms. False when J is singular.
bool addShiftOfTheExtents(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                          SolverWorkspace& work, std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const Solution& r = s.sol;
    const int R = in.NRR;
    // The R x R block that the factorisation uses, in the run's work storage (a whole matrix
    // cleared or copied each round costs more than the factorisation).
    CompMatrix& J = work.heldStep().extentsJ;
    for (int k = 1; k <= R; ++k)
        for (int j = 1; j <= R; ++j) J(j, k) = r.D2G_DKSI2(j, k);
    CompIntArray INDX;
    if (!luFactors(J, R, INDX)) return false;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        CompArray dxi;
        for (int j = 1; j <= R; ++j) dxi(j) = temperature ? r.DRH(j) / in.T : -r.DRV(j) / (kR * in.T);
        LUBKSB(J, R, INDX, dxi);
        for (int k = 0; k < h.n; ++k) {
            double shift = 0.0;
            for (int j = 1; j <= R; ++j) shift += reactionTerm(s, K, k, j) * dxi(j);
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] += shift;
        }
    }
    return true;
}

// Change of held value k per change of the amount of species i (an ideal gas: its enthalpy and
// volume; the chemical potentials add nothing at an equilibrium).
double speciesTerm(const GLGEWBER_STATE& s, HeldPair K, int k, int i) {
    const double T = s.inp.T, p = s.inp.P;
    const double h = s.inp.H0_iG(i), V = s.sol.V_V_I(i);
    const bool volume = heldVolume(K, k);
    if (volume) return V;
    if (K == HeldPair::HP) return T * h;
    if (K == HeldPair::UV) return T * h - p * V / kR;
    return h;
}

// Shift of the amounts of an ideal gas in the conserved combinations (the element potentials):
// with z = d ln n, the equilibrium conditions give z = b + A^T lambda + w (w = d ln n_total) with
// b = h/(R T^2) per kelvin or -1/p per kPa, and the combinations A n stay. The matrix weighs each
// species by its amount, so that species far below the rest add nothing to it; the Jacobian in
// the extents weighs them by the inverse of their amounts. False when the reactions are
// dependent or the system is singular.
bool addShiftOfTheAmounts(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                          SolverWorkspace& work, std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const int N = in.KOMP_ZAHL;
    const CompArray& n = s.var.RN_PH[0]; // the frozen amounts, all in the gas
    // In the run's work storage (a whole matrix cleared each round costs more than the solution).
    // A(i, e): combination e of the amounts that the reactions keep.
    HeldStepWork& held = work.heldStep();
    CompMatrix &A = held.conservedA, &S = held.conservedS;
    int E = 0;
    if (!detail::conservedBasis({N, in.NRR, in.RNY, in.DRG0, s.der.RN0_START}, A, E)) return false;
    // Reactions that keep the total amount: w is one of the combinations.
    bool keepsTotal = true;
    for (int j = 1; j <= in.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) sum += in.RNY(i, j);
        keepsTotal = keepsTotal && std::fabs(sum) < 1e-12;
    }
    const int M = E + (keepsTotal ? 0 : 1);
    if (M == 0 || M > kMaxComp) return false;
    // Column e < E: lambda_e, column E: w.
    auto row = [&](int e, int i) { return e < E ? A(i, e + 1) : 1.0; };
    for (int e = 0; e < M; ++e)
        for (int f = 0; f < M; ++f) {
            double sum = 0.0;
            for (int i = 1; i <= N; ++i) sum += row(e, i) * n(i) * row(f, i);
            S(e + 1, f + 1) = sum;
        }
    // The row of the total: sum n z = n_total w, so w drops out of it.
    double total = 0.0;
    for (int i = 1; i <= N; ++i) total += n(i);
    if (!keepsTotal) S(M, M) -= total;
    CompIntArray INDX;
    if (!luFactors(S, M, INDX)) return false;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        CompArray b, rhs;
        for (int i = 1; i <= N; ++i) b(i) = temperature ? in.H0_iG(i) / in.T : -1.0 / in.P;
        for (int e = 0; e < M; ++e) {
            double sum = 0.0;
            for (int i = 1; i <= N; ++i) sum += row(e, i) * n(i) * b(i);
            rhs(e + 1) = -sum;
        }
        LUBKSB(S, M, INDX, rhs);
        for (int k = 0; k < h.n; ++k) {
            double shift = 0.0;
            for (int i = 1; i <= N; ++i) {
                double z = b(i);
                for (int e = 0; e < M; ++e) z += row(e, i) * rhs(e + 1);
                shift += speciesTerm(s, K, k, i) * n(i) * z;
            }
            if (!std::isfinite(shift)) return false;
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] += shift;
        }
    }
    return true;
}

// An amount far below the rest, whose inverse in the Jacobian of the extents leaves its other
// entries to the last places of the factorisation.
bool holdsTraces(const GLGEWBER_STATE& s) {
    const CompArray& n = s.var.RN_PH[0];
    double total = 0.0, least = HUGE_VAL;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        total += n(i);
        least = std::min(least, n(i));
    }
    return least < kAmountShiftShare * total;
}

// Derivatives of the held values along the equilibrium: the frozen ones in D plus the shift of
// the equilibrium with T or p, for an ideal gas holding trace species in its amounts, otherwise
// in its extents.
bool addEquilibriumShift(const GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h,
                         const PairUnknowns& u, SolverWorkspace& work, std::array<std::array<double, 2>, 2>& D) {
    if (s.inp.NRR == 0) return true;
    if (idealGasHeldValues(s, c) && holdsTraces(s)) return addShiftOfTheAmounts(s, K, h, u, work, D);
    return addShiftOfTheExtents(s, K, h, u, work, D);
}

// Changes of the unknowns that meet the held values at the linearised equilibrium, shortened to
// the largest changes of T and p. A volume and the pressure go in their logarithms (V p of a gas
// is nearly constant). False when the derivatives are unusable.
bool newtonChange(const std::array<std::array<double, 2>, 2>& D, const HeldValues& h,
                  const PairUnknowns& u, double T, double p, HeldPair K, std::array<double, 2>& dx, double& shorten) {
    std::array<double, 2> d{};
    std::array<std::array<double, 2>, 2> L = D;
    for (int k = 0; k < h.n; ++k) {
        const auto ik = static_cast<std::size_t>(k);
        d[ik] = h.held[ik] - h.cur[ik];
        const bool volume = heldVolume(K, k);
        if (volume && h.held[ik] > 0.0 && h.cur[ik] > 0.0) {
            d[ik] = std::log(h.held[ik] / h.cur[ik]);
            for (int x = 0; x < u.n; ++x) L[ik][static_cast<std::size_t>(x)] /= h.cur[ik];
        }
        for (int x = 0; x < u.n; ++x)
            if (u.which[static_cast<std::size_t>(x)] == 1) L[ik][static_cast<std::size_t>(x)] *= p;
    }
    std::array<double, 2> dy{};
    if (u.n == 1) {
        // S and H grow with T at fixed p, V falls with p at fixed T along the equilibrium (at
        // frozen amounts a heat-capacity polynomial taken beyond its range may bend back).
        const double slope = L[0][0];
        if (!std::isfinite(slope) || (K == HeldPair::TV ? !(slope < 0.0) : !(slope > 0.0))) return false;
        dy[0] = d[0] / slope;
    } else {
        const double det = L[0][0] * L[1][1] - L[0][1] * L[1][0];
        if (!std::isfinite(det) || det == 0.0) return false;
        dy[0] = (L[1][1] * d[0] - L[0][1] * d[1]) / det;
        dy[1] = (L[0][0] * d[1] - L[1][0] * d[0]) / det;
    }
    shorten = 1.0;
    for (int x = 0; x < u.n; ++x) {
        const auto ix = static_cast<std::size_t>(x);
        if (!std::isfinite(dy[ix])) return false;
        const double tReach = (dy[ix] < 0.0 ? kNewtonTDrop : kNewtonTReach) * T;
        const double reach = u.which[ix] == 0 ? tReach : std::log1p(kNewtonPReach);
        if (std::fabs(dy[ix]) > reach) shorten = std::min(shorten, reach / std::fabs(dy[ix]));
    }
    for (int x = 0; x < u.n; ++x) {
        const auto ix = static_cast<std::size_t>(x);
        dx[ix] = u.which[ix] == 0 ? shorten * dy[ix] : p * std::expm1(shorten * dy[ix]);
    }
    return true;
}

// Standard values at the new pressure of a held volume at fixed T, as the damped step moves
// them: the gas values shifted by ln(p / p before), the pure gases' volumes at p.
void moveToPressure(GLGEWBER_STATE& s, const VarContext& c, double p) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    if (in.IVLE == 1 || in.IVLE == 3) {
        CompArray pp{};
        thermo::PureFugacities f;
        for (int i = 1; i <= N; ++i) pp(i) = p;
        int st = 0;
        thermo::vapourModel(in.IGAS).pure(N, in.T, pp, f, st, c.areas->eos, c.areas->routines);
        for (int i = 1; i <= N; ++i)
            if (!condensed(in.I_Cp(i))) pv.V0_V(i) = f.V(i);
    }
    const double r = std::log(p / in.P_ANF);
    for (int i = 1; i <= N; ++i) {
        if (!runcodes::ownPurePhase(in.I_Cp(i))) in.G0_iG(i) += r;
        in.G0(i) = in.G0_iG(i);
    }
}

// The standard values that the trial points of the frozen derivatives overwrite, kept to put
// them back when no step is taken.
struct StandardValuesKept {
    CompArray G0_iG, H0_iG, CP0_iG, G0_L, H0_L, CP0_L, VO_L, PO_LV;
    PureValues pure;

    explicit StandardValuesKept(const GLGEWBER_STATE& s)
        : G0_iG(s.inp.G0_iG), H0_iG(s.inp.H0_iG), CP0_iG(s.inp.CP0_iG), G0_L(s.inp.G0_L), H0_L(s.inp.H0_L),
          CP0_L(s.inp.CP0_L), VO_L(s.inp.VO_L), PO_LV(s.inp.PO_LV), pure(s.pure) {}
    void restore(GLGEWBER_STATE& s) const {
        RunInput& in = s.inp;
        in.G0_iG = G0_iG;
        in.H0_iG = H0_iG;
        in.CP0_iG = CP0_iG;
        in.G0_L = G0_L;
        in.H0_L = H0_L;
        in.CP0_L = CP0_L;
        in.VO_L = VO_L;
        in.PO_LV = PO_LV;
        s.pure = pure;
    }
};

// One equilibrium Newton step of the pair; false (state as it was) when it cannot be taken.
bool newtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, double& shorten) {
    RunInput& in = s.inp;
    const PairUnknowns u = unknownsOf(K);
    const double T = in.T, p = in.P;
    // The solution must be an equilibrium of every reaction (no amount used up on the way).
    for (int j = 1; j <= in.NRR; ++j)
        if (!(std::fabs(s.sol.DRG(j)) < 1e-6)) return false;
    std::array<std::array<double, 2>, 2> D{};
    std::array<double, 2> dx{};
    const StandardValuesKept saved(s);
    bool usable = frozenDerivatives(s, c, K, h, u, D);
    usable = usable && addEquilibriumShift(s, c, K, h, u, *s.work, D) &&
             newtonChange(D, h, u, T, p, K, dx, shorten);
    double TNew = T, pNew = p;
    for (int x = 0; usable && x < u.n; ++x)
        (u.which[static_cast<std::size_t>(x)] == 0 ? TNew : pNew) += dx[static_cast<std::size_t>(x)];
    if (!usable || !(TNew > kZero) || !(pNew > kZero)) {
        saved.restore(s);
        c.setMixtureTemperature(s, T);
        return false;
    }
    takeNewtonStep(s, c, K, TNew, pNew);
    return true;
}

// Largest difference of the held values as the Newton step measures it: a volume in its
// logarithm (V p of a gas is nearly constant, so a step shortened in ln p makes its share of
// progress there, while the scaled difference of a volume far above the current one hardly
// moves), the others scaled.
double largestDifference(const HeldValues& h, HeldPair K) {
    double d = 0.0;
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool volume = heldVolume(K, k);
        const bool logarithm = volume && h.held[i] > 0.0 && h.cur[i] > 0.0;
        d = std::max(d, std::fabs(logarithm ? std::log(h.held[i] / h.cur[i]) : h.d(k)));
    }
    return d;
}

// The last Newton step halved back towards where it started (T linear, p in its logarithm, as
// the step was taken); the next solution starts from the extents solved there.
void halveNewtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, HeldStepMemory& m) {
    RunInput& in = s.inp;
    const double T = 0.5 * (m.TFrom + in.T);
    const double p = m.PFrom * std::sqrt(in.P / m.PFrom);
    for (int j = 1; j <= in.NRR; ++j) s.sol.XI(j) = s.der.XI_WARM_START(j);
    takeNewtonStep(s, c, K, T, p);
    m.T = in.T;
    m.P = in.P;
    m.reachNewton *= 0.5;
    ++m.halvings;
}

} // namespace

// The next solution of the mixture's loop starts from this one's extents.
void startNextFromThisSolution(GLGEWBER_STATE& s) {
    if (s.var.I_REIN != 0) return;
    for (int j = 1; j <= s.inp.NRR; ++j) s.der.XI_WARM_START(j) = s.sol.XI(j);
    s.der.XI_WARM = true;
}

// The new T and p of a Newton step with the standard values there; the next solution starts
// from this one's extents.
void takeNewtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, double T, double p) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    if (K == HeldPair::TV) {
        moveToPressure(s, c, p);
    } else {
        std::unique_ptr<PureWork> own;
        PureWork& w = pureWorkOf(c, own);
        c.setMixtureTemperature(s, T);
        renewPureValues(s, c, T, p, w);
        for (int i = 1; i <= in.KOMP_ZAHL; ++i) in.G0(i) = in.IVLE == 2 ? in.G0_L(i) : in.G0_iG(i);
    }
    v.I_VAR_FLAG = 1;
    v.T_NEW = T;
    v.P_NEW = p;
    in.T_ANF = in.T = T;
    in.P_ANF = in.P = p;
    startNextFromThisSolution(s);
}

// The damped steps take the rest of the loop, from a fresh memory.
void giveUpNewton(HeldStepMemory& m, HeldPair K, int I_REIN) {
    m = HeldStepMemory{};
    m.K = K;
    m.I_REIN = I_REIN;
    m.newton = -1;
}

// The Newton path of a loop: true when it has decided this round (a step taken, or the held
// values met); false hands the round to the damped steps, for good once a step still made too
// little progress after its halvings.
bool newtonRound(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, bool follows) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    HeldStepMemory& m = v.last;
    if (!newtonApplies(s, K) || m.newton < 0) return false;
    const double d = largestDifference(h, K);
    const bool inThresholds = h.metWithin(0.0);
    if (h.metWithin(kTolNewtonMet)) {
        m = HeldStepMemory{};
        return true;
    }
    const int taken = follows ? m.newton : 0;
    // Met within the thresholds before any step: nothing to do.
    if (inThresholds && taken == 0) {
        m = HeldStepMemory{};
        return true;
    }
    // A shortened step is asked for the same share of its own length.
    const double asked = 1.0 - (1.0 - kNewtonProgress) * m.reachNewton;
    if (taken > 0 && !(d <= asked * m.dNewton)) {
        // Too little progress: within the thresholds the values count as met; otherwise the
        // step is halved, and after its last halving (or at once for a step that moved neither
        // T nor p) the damped steps go on from here.
        if (inThresholds) {
            m = HeldStepMemory{};
            return true;
        }
        const bool moved = m.T != m.TFrom || m.P != m.PFrom;
        if (moved && m.halvings < kNewtonHalvings) {
            halveNewtonStep(s, c, K, m);
            return true;
        }
        giveUpNewton(m, K, v.I_REIN);
        return false;
    }
    double shorten = 1.0;
    const double TFrom = in.T, PFrom = in.P;
    if (taken >= kNewtonMax || !newtonStep(s, c, K, h, shorten)) {
        if (inThresholds) {
            m = HeldStepMemory{};
            return true;
        }
        // A first step that the derivatives here refuse (a heat capacity taken beyond its data
        // that falls with T) is tried again from the state the damped step reaches.
        if (taken == 0) return false;
        giveUpNewton(m, K, v.I_REIN);
        return false;
    }
    m = HeldStepMemory{};
    m.n = h.n;
    m.floor = h.floor;
    m.K = K;
    m.I_REIN = v.I_REIN;
    m.T = in.T;
    m.P = in.P;
    for (int k = 0; k < h.n; ++k) m.d[static_cast<std::size_t>(k)] = h.d(k);
    m.newton = taken + 1;
    m.dNewton = d;
    m.TFrom = TFrom;
    m.PFrom = PFrom;
    m.reachNewton = shorten;
    return true;
}

} // namespace vestral::eqsolv::detail
