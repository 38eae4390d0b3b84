// Searches of a frozen state: the pressure that fills a held volume (DRUCKVAR), the temperature
// that meets a held energy at fixed p (TEMPVAR), and both at once (TP_VAR with SYSTEM).

#include "eqsolv/core/variation.hpp"

#include "variation_parts.hpp"

#include <thermo/eos_pure.hpp>
#include <thermo/mixture_models.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vestral::eqsolv {

using namespace detail;

namespace {

constexpr int kSecantMax = 200;
constexpr double kPressureTol = 1e-9;  // relative volume tolerance of the pressure search
constexpr double kTempStepTol = 1e-6;  // |dT|/T of the temperature search
constexpr double kLargestTStep = 0.1;  // largest temperature step, fraction of T
constexpr double kLargestLnPStep = 2.302585092994046; // largest step of the pressure search in ln p (a factor of 10)
constexpr double kLargeResidual = 1e10;

} // namespace

int DRUCKVAR(GLGEWBER_STATE& s, const VarContext& c, int I_REIN, double T, double pStart, double Vtarget,
             const PhaseSplit& ph, double& pFound) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    pFound = 0.0;
    if (!(pStart > 0.0) || !std::isfinite(pStart) || !std::isfinite(Vtarget) || !(T > kZero)) return 1;
    const CompArray V0entry = pv.V0_V;
    const double scale = std::max(std::fabs(Vtarget), kScaleFloor);
    const bool vap = in.IVLE == 1 || in.IVLE == 3;
    const bool liq = in.IVLE == 2 || in.IVLE == 3;
    // The secant runs in ln p against ln V: V p of a gas is nearly constant, so it is nearly
    // straight there and every trial pressure stays positive.
    if (!(Vtarget > 0.0)) return 1;
    double dx = std::log1p(0.01);
    double x = std::log(pStart) - dx;
    double ePrev = 0.0;
    for (int k = 1; k <= kSecantMax; ++k) {
        x += dx;
        const double p = std::exp(x);
        if (!(p > 0.0) || !std::isfinite(p)) return 1;
        if (vap) {
            CompArray pp{};
            thermo::PureFugacities f;
            const CompArray& V = f.V;
            for (int i = 1; i <= N; ++i) pp(i) = p;
            int st = 0;
            thermo::vapourModel(in.IGAS).pure(N, T, pp, f, st, c.areas->eos, c.areas->routines);
            for (int i = 1; i <= N; ++i) pv.V0_V(i) = condensed(in.I_Cp(i)) ? V0entry(i) : V(i);
        }
        double VV = 0.0, VL = 0.0;
        if (I_REIN == 0) {
            if (vap) {
                GasMixture gm;
                c.mixture().gasFugacity(N, T, p, ph.XV, gm);
                for (int i = 1; i <= N; ++i)
                    VV += ph.NV(i) * (condensed(in.I_Cp(i)) ? pv.V0_V(i) : gm.VI(i));
            }
            if (liq)
                for (int i = 1; i <= N; ++i) VL += ph.NL(i) * in.VO_L(i);
        } else {
            for (int i = 1; i <= N; ++i) {
                if (vap) VV += ph.NV(i) * pv.V0_V(i);
                if (in.IVLE == 2) VL += ph.NL(i) * in.VO_L(i);
            }
        }
        const double V = VV + VL;
        if (!std::isfinite(V) || !(V > 0.0)) return 1;
        if (k > 1 && std::fabs(V - Vtarget) / scale < kPressureTol) {
            pFound = p;
            return 0;
        }
        const double e = std::log(V / Vtarget);
        if (k == 1) {
            ePrev = e;
            continue;
        }
        const double de = e - ePrev;
        if (de == 0.0) return 1;
        dx = std::clamp(-dx * e / de, -kLargestLnPStep, kLargestLnPStep);
        if (!std::isfinite(dx)) return 1;
        ePrev = e;
    }
    return 1;
}

namespace {

// A temperature search for the held value `K`, from TStart: at fixed p (TEMPVAR) or, with a held
// volume, at the pressure where the frozen state fills it at each T (a path of TP_VAR).
struct TemperatureSearch {
    HeldPair K;
    int I_REIN;
    double TStart, p, Ztarget;
    const PhaseSplit& ph;
    double Vtarget = 0.0; // the held volume; 0 at fixed p
    double scale = 0.0;   // of the differences, the same in every step
    double eStart = 0.0;  // the scaled difference at TStart, once the search has been there
};

TemperatureSearch temperatureSearch(const GLGEWBER_STATE& s, HeldPair K, int I_REIN, double TStart, double p,
                                    double Ztarget, const PhaseSplit& ph, double Vtarget) {
    TemperatureSearch q{K, I_REIN, TStart, p, Ztarget, ph, Vtarget};
    // One scale for the whole search keeps the error linear in Z (a scale by the computed value
    // bends it where Z passes through zero); a target near 0 is met to a temperature tolerance.
    q.scale = std::max({std::fabs(Ztarget), energyFloor(s.inp, ph.NV, ph.NL, K, TStart), kScaleFloor});
    return q;
}

// The scaled difference `e` of the held value from its target at T, with the pressure `p` (found
// from the held volume, starting at the p given, where the search holds one). Status 0, 3 (no
// pressure, or not a number) or 4 (the pure-substance functions failed).
int differenceAt(GLGEWBER_STATE& s, const VarContext& c, const TemperatureSearch& q, PureWork& w, double T,
                 double& p, double& e) {
    c.setMixtureTemperature(s, T);
    if (q.Vtarget > 0.0) {
        double pAt = 0.0;
        if (DRUCKVAR(s, c, q.I_REIN, T, p, q.Vtarget, q.ph, pAt) != 0) return 3;
        p = pAt;
    }
    if (renewPureValues(s, c, T, p, w) != 0) return 4;
    const PhaseFunctions f = stateFunctions(s, c, q.I_REIN, T, p, q.ph, w.VS);
    e = (heldValueOf(f, q.K, q.Vtarget > 0.0 ? 1 : 0, T, p) - q.Ztarget) / q.scale;
    return std::isfinite(e) ? 0 : 3;
}

// The secant over T. With `towardsData`, where the frozen values fall with T the search steps
// back towards the range of the heat-capacity data instead of following them. Status as TEMPVAR's.
int secantTemperature(GLGEWBER_STATE& s, const VarContext& c, TemperatureSearch& q, bool towardsData,
                      double& TFound, double& pFound, int& iterations) {
    const double TStart = q.TStart;
    const double relTol = s.inp.IVLE == 2 ? kTolEnergyLiquid : kTolEnergy;
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    double dT = 0.01 * TStart;
    double T = TStart - dT;
    double p = q.p;
    double ePrev = 0.0;
    iterations = 0;
    if (!std::isfinite(TStart) || !std::isfinite(q.Ztarget) || !(q.p > 0.0)) {
        TFound = TStart;
        return 3;
    }
    for (;;) {
        if (++iterations > kSecantMax) {
            TFound = T;
            return 1;
        }
        T += dT;
        if (!(T >= kZero)) {
            TFound = T;
            return 2;
        }
        double e = 0.0;
        const int st = differenceAt(s, c, q, w, T, p, e);
        if (st != 0) {
            TFound = T;
            return st;
        }
        if (iterations == 1) {
            ePrev = q.eStart = e;
            continue;
        }
        if (std::fabs(e) < relTol && std::fabs(dT) / T < kTempStepTol) {
            TFound = T;
            pFound = p;
            return 0;
        }
        const double de = e - ePrev;
        ePrev = e;
        // S and H T at fixed p, S and U at fixed V rise with T: falling, they come from a
        // heat-capacity polynomial taken beyond its range into negative values. The largest steps
        // back towards 298.15 K, where the data start, until they rise again.
        if (towardsData && de / dT < 0.0) {
            dT = (T > kT0 ? -kLargestTStep : kLargestTStep) * T;
            continue;
        }
        if (std::fabs(de) < kZero) {
            TFound = T;
            return 3;
        }
        const double secant = -dT * e / de;
        dT = secant;
        if (std::fabs(dT) / T > kLargestTStep) dT = secant < -kZero ? -kLargestTStep * T : kLargestTStep * T;
    }
}

// differenceAt at the single temperature T, its pressure searched from the search's own.
int differenceOnce(GLGEWBER_STATE& s, const VarContext& c, const TemperatureSearch& q, double T, double& e) {
    std::unique_ptr<PureWork> own;
    double p = q.p;
    return differenceAt(s, c, q, pureWorkOf(c, own), T, p, e);
}

// The held value rises with T: a root on the other side of TStart than the difference there
// points to comes from frozen values that fall with T (a heat capacity negative beyond its data).
bool onTheFallingSide(const TemperatureSearch& q, double TFound) { return (TFound - q.TStart) * q.eStart > 0.0; }

// Where a first search found a root on the falling side, or none: the search along the rising
// values. True, with T and p found, when it finds one; otherwise the first result stands.
bool alongRisingValues(GLGEWBER_STATE& s, const VarContext& c, TemperatureSearch& q, double& TFound,
                       double& pFound, int& iterations) {
    double T = TFound, p = pFound;
    int more = 0;
    const int st = secantTemperature(s, c, q, true, T, p, more);
    iterations += more;
    if (st != 0) return false;
    TFound = T;
    pFound = p;
    return true;
}

} // namespace

int TEMPVAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double p,
            double Ztarget, const PhaseSplit& ph, double& TFound, int& iterations) {
    TemperatureSearch q = temperatureSearch(s, pairOf(ISO_VAR), I_REIN, TStart, p, Ztarget, ph, 0.0);
    double pFound = p;
    const int st = secantTemperature(s, c, q, false, TFound, pFound, iterations);
    const bool falling = st == 0 && onTheFallingSide(q, TFound);
    if (st != 1 && st != 3 && !falling) return st;
    if (alongRisingValues(s, c, q, TFound, pFound, iterations)) return 0;
    // The standard values of the first result, evaluated last.
    double e = 0.0;
    if (falling) differenceOnce(s, c, q, TFound, e);
    return st;
}

void SYSTEM(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double PF, double TF, double Vtarget,
            double Ztarget, const PhaseSplit& ph, const NlgsVec& X, NlgsVec& F, double Zfloor) {
    const double p = PF * X[0];
    const double T = TF * X[1];
    F[0] = F[1] = kLargeResidual;
    if (!(p >= kZero) || !(T >= kZero) || !std::isfinite(p) || !std::isfinite(T)) return;
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    c.setMixtureTemperature(s, T);
    if (renewPureValues(s, c, T, p, w) != 0) return;
    const PhaseFunctions f = stateFunctions(s, c, I_REIN, T, p, ph, w.VS);
    const double V = sumOf(f, 2);
    const double Y = heldValueOf(f, pairOf(ISO_VAR), 1, T, p);
    const double f1 = (V - Vtarget) / std::max(std::fabs(Vtarget), kScaleFloor);
    const double f2 = (Y - Ztarget) / std::max({std::fabs(Ztarget), Zfloor, kScaleFloor});
    if (std::isfinite(f1) && std::isfinite(f2)) {
        F[0] = f1;
        F[1] = f2;
    }
}

int TP_VAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double pStart,
           double Vtarget, double Ztarget, const PhaseSplit& ph, double& TFound, double& pFound, double tol) {
    s.der.T0 = kT0;
    const HeldPair K = pairOf(ISO_VAR);
    TemperatureSearch q = temperatureSearch(s, K, I_REIN, TStart, pStart, Ztarget, ph, Vtarget);
    // The difference at TStart on the held volume: the side where the root lies.
    if (double e = 0.0; differenceOnce(s, c, q, TStart, e) == 0) q.eStart = e;
    NlgsPar par;
    par.TF = s.var.T_FACTOR > 0.0 ? s.var.T_FACTOR : temperatureFactor(TStart);
    par.PF = s.var.P_FACTOR > 0.0 ? s.var.P_FACTOR : pressureFactor(pStart);
    par.TOL = tol;
    par.MAXIT = 100;
    par.N = par.M = 2;
    par.X[0] = pStart / par.PF;
    par.X[1] = TStart / par.TF;
    const double PF = par.PF, TF = par.TF;
    const double Zfloor = energyFloor(s.inp, ph.NV, ph.NL, K, TStart);
    auto system = [&](const NlgsVec& X, NlgsVec& F) {
        SYSTEM(s, c, ISO_VAR, I_REIN, PF, TF, Vtarget, Ztarget, ph, X, F, Zfloor);
    };
    NLGS(par, system);
    const bool found = par.STATUS == kNlgsConverged;
    const bool falling = found && onTheFallingSide(q, TF * par.X[1]);
    if (!found || falling) {
        int it = 0;
        if (alongRisingValues(s, c, q, TFound, pFound, it)) return 0;
        if (!found) return 1;
        // The standard values of the first result, evaluated last.
        NlgsVec F{};
        system(par.X, F);
    }
    // The converged point was evaluated last: the standard values are those at the solution.
    pFound = PF * par.X[0];
    TFound = TF * par.X[1];
    return 0;
}

} // namespace vestral::eqsolv
