/*
 * Computes liquid activity coefficients, their derivatives with respect to reaction extents, and
 * their derivatives with respect to temperature for the ideal solution, Wilson with a Porter term,
 * NRTL (linear or quadratic) and the two UNIFAC forms. The Fortran-style entry points (AKTKI,
 * DAKTKSI, ZWABL_AKT) look the model up by its code in activityModel and call the shared
 * ActivityModel methods. Those methods in turn call the virtual hooks formPairs, evaluate and
 * extentDerivatives, which each model overrides with the routines WILPAR, WILPOR, NRTLPAR, NRTL,
 * DWILKSI, DNRTLKSI or GAMCAL. Pair parameters live in AKT_PAR, so atTemperature must fill them
 * for a temperature before gamma is evaluated there.
 */
#include "thermo/activity.hpp"

#include <cmath>

#include "thermo/mixture_models.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::thermo {

namespace {

// Rejects an ln gamma before exp is taken, so an overflowing or NaN value turns into status 1
// instead of an infinite coefficient.
bool lnGammaFails(double v) { return !std::isfinite(v) || v >= kLnGammaLimit; }

void zeroDerivatives(int N, int NRR, CompMatrix& DLG) {
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= NRR; ++j) DLG(i, j) = 0.0;
}

bool derivativesFinite(int N, int NRR, const CompMatrix& DLG) {
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= NRR; ++j)
            if (!std::isfinite(DLG(i, j))) return false;
    return true;
}

// The extent derivatives need a positive total amount; without one, status 1 and zeros.
bool amountUsable(double NT, int N, int NRR, CompMatrix& DLG, int& IRC) {
    if (NT > 0.0) return true;
    IRC = 1;
    zeroDerivatives(N, NRR, DLG);
    return false;
}

// A derivative that is not finite gives status 1 and zeros.
void keepFiniteDerivatives(int N, int NRR, CompMatrix& DLG, int& IRC) {
    if (derivativesFinite(N, NRR, DLG)) return;
    IRC = 1;
    zeroDerivatives(N, NRR, DLG);
}

// dN(j) = sum over i of nu(i, j).
CompArray amountChange(int N, int NRR, const CompMatrix& RNY) {
    // Change of the total amount per unit extent of each reaction; for example, A + B -> C with nu
    // = (-1, -1, 1) gives dN = -1.
    CompArray dN{};
    for (int j = 1; j <= NRR; ++j)
        for (int i = 1; i <= N; ++i) dN(j) += RNY(i, j);
    return dN;
}

} // namespace

void AKTKI(int IGL, int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt,
           const UNIF_PAR& unif) {
    // A blank 80-character message buffer is supplied because the overload below passes MSG on to
    // UNIFAC's GAMCAL.
    std::string msg(80, ' ');
    AKTKI(IGL, KOMP_ZAHL, T, X, GAMMA, IRC, akt, unif, msg);
}

void AKTKI(int IGL, int KOMP_ZAHL, double T, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt,
           const UNIF_PAR& unif, std::string& MSG) {
    activityModel(IGL).gamma({KOMP_ZAHL, T, X}, GAMMA, IRC, akt, unif, MSG);
}

void WILPOR(int KOMP_ZAHL, double /*T*/, const CompArray& X, CompArray& GAMMA, int& IRC, const AKT_PAR& akt) {
    IRC = 0;
    const int N = clampN(KOMP_ZAHL);
    const CompMatrix& L = akt.TAU;
    const CompMatrix& A = akt.ALPHA;
    CompArray S{}, P{};
    double Q = 0.0;
    // S(i) = sum x_j Lambda(i,j) and P(i) = sum x_j ALPHA(i,j); Q sums x_i x_j ALPHA(i,j) over
    // each unordered pair once.
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) {
            S(i) += X(j) * L(i, j);
            P(i) += X(j) * A(i, j);
        }
        for (int j = i + 1; j <= N; ++j) Q += X(i) * X(j) * A(i, j);
    }
    for (int i = 1; i <= N; ++i) {
        double sum = 0.0, porter = 0.0;
        for (int k = 1; k <= N; ++k) {
            sum += X(k) * L(k, i) / S(k);
            if (k != i) porter += X(k) * (P(k) - P(i));
        }
        // With Lambda all 1 and ALPHA all 0, S = 1, the sum equals sum x = 1, and ln gamma = 0 + 1
        // - 0 - 1 = 0, so gamma = 1.
        const double lng = Q + 1.0 - std::log(S(i)) - sum - porter;
        // The routine stops at the first failing component, so later entries of GAMMA are not
        // written; ActivityModel::gamma then resets them all to 1.
        if (lnGammaFails(lng)) {
            IRC = 1;
            return;
        }
        GAMMA(i) = std::exp(lng);
    }
}

void NRTL(bool quadratic, int KOMP_ZAHL, double /*T*/, const CompArray& X, CompArray& GAMMA, int& IRC,
          const AKT_PAR& akt) {
    // F switches the two E terms on only for the quadratic form.
    const double F = quadratic ? 1.0 : 0.0;
    IRC = 0;
    const int N = clampN(KOMP_ZAHL);
    const CompMatrix& tau = akt.TAU;
    const CompMatrix& G = akt.G;
    CompArray C{}, D{}, E{};
    // Column sums over the first index: C(i) = sum_j tau(j,i) G(j,i) x_j, D(i) = sum_j G(j,i) x_j,
    // E(i) = sum_j tau(j,i) x_j.
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) {
            C(i) += tau(j, i) * G(j, i) * X(j);
            D(i) += G(j, i) * X(j);
            E(i) += tau(j, i) * X(j);
        }
    for (int i = 1; i <= N; ++i) {
        // With tau all 0 and G all 1, C = 0, D = sum x = 1, and every term vanishes, so gamma = 1.
        double lng = F * E(i) + C(i) / D(i);
        for (int j = 1; j <= N; ++j)
            lng += X(j) * G(i, j) / D(j) * (tau(i, j) - C(j) / D(j)) +
                   F * (tau(i, j) - E(j)) * X(j);
        if (lnGammaFails(lng)) {
            IRC = 1;
            return;
        }
        GAMMA(i) = std::exp(lng);
    }
}

void DAKTKSI(int IGL, int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double T, const CompArray& X, double NT,
             CompMatrix& DLG, int& IRC, const AKT_PAR& akt) {
    activityModel(IGL).lnGammaDerivXi({KOMP_ZAHL, T, X}, {NRR, RNY}, NT, DLG, IRC, akt);
}

void DWILKSI(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double /*T*/, const CompArray& X, double NT,
             CompMatrix& DLG, int& IRC, const AKT_PAR& akt) {
    IRC = 0;
    const int N = clampN(KOMP_ZAHL), R = clampN(NRR);
    if (!amountUsable(NT, N, R, DLG, IRC)) return;
    const CompMatrix& L = akt.TAU;
    const CompArray dN = amountChange(N, R, RNY);
    CompArray S{};
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) S(i) += X(j) * L(i, j);
    // dx_m/dxi_j = (nu(m,j) - x_m dN(j))/NT, so W(i) - S(i) dN(j) equals NT times dS(i)/dxi_j;
    // that is why dN appears only once in sum.
    for (int j = 1; j <= R; ++j) {
        CompArray W{}; // W(j, i) = sum over m of nu(m, j) Lambda(i, m)
        for (int i = 1; i <= N; ++i)
            for (int m = 1; m <= N; ++m) W(i) += RNY(m, j) * L(i, m);
        for (int i = 1; i <= N; ++i) {
            double sum = W(i) / S(i) - dN(j);
            for (int m = 1; m <= N; ++m)
                sum += RNY(m, j) * L(m, i) / S(m) -
                       X(m) * L(m, i) * W(m) / (S(m) * S(m));
            // The minus sign comes from ln gamma containing -ln S(i) and -sum; only TAU is read
            // here, not ALPHA.
            DLG(i, j) = -sum / NT;
        }
    }
    keepFiniteDerivatives(N, R, DLG, IRC);
}

void DNRTLKSI(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, double /*T*/, const CompArray& X, double NT,
              CompMatrix& DLG, int& IRC, const AKT_PAR& akt) {
    IRC = 0;
    const int N = clampN(KOMP_ZAHL), R = clampN(NRR);
    if (!amountUsable(NT, N, R, DLG, IRC)) return;
    const CompMatrix& tau = akt.TAU;
    const CompMatrix& G = akt.G;
    CompArray C{}, D{};
    for (int i = 1; i <= N; ++i)
        for (int m = 1; m <= N; ++m) {
            C(i) += tau(m, i) * G(m, i) * X(m);
            D(i) += G(m, i) * X(m);
        }
    // CK and DK are C and D with nu(m,j) in place of x_m. Because C/D and x_m/D_m do not change
    // when every x is scaled, the -x dN part of dx/dxi cancels and dN is not needed.
    for (int j = 1; j <= R; ++j) {
        CompArray CK{}, DK{};
        for (int i = 1; i <= N; ++i)
            for (int m = 1; m <= N; ++m) {
                CK(i) += tau(m, i) * G(m, i) * RNY(m, j);
                DK(i) += G(m, i) * RNY(m, j);
            }
        for (int i = 1; i <= N; ++i) {
            double v = (CK(i) * D(i) - C(i) * DK(i)) / (D(i) * D(i));
            for (int m = 1; m <= N; ++m) {
                const double Dm = D(m);
                v += G(i, m) / (Dm * Dm) *
                     ((tau(i, m) - C(m) / Dm) * (RNY(m, j) * Dm - X(m) * DK(m)) -
                      X(m) * (CK(m) - C(m) * DK(m) / Dm));
            }
            DLG(i, j) = v / NT;
        }
    }
    keepFiniteDerivatives(N, R, DLG, IRC);
}

void ZWABL_AKT(int IGL, int /*IGAS*/, const MiRegel& /*Mi_Regel*/, int /*I_PHASE_MOD*/, int KOMP_ZAHL, double T,
               const CompArray& X, CompArray& DLNGT, CompArray& D2LNGT, int& IRC, const WW_PARAM& ww, AKT_PAR& akt,
               const UNIF_PAR& unif) {
    activityModel(IGL).lnGammaDerivT({KOMP_ZAHL, T, X}, DLNGT, D2LNGT, IRC, ww, akt, unif);
}

// ---- The activity models ----

void ActivityModel::atTemperature(int N, double T, int& IRC, const WW_PARAM& ww, AKT_PAR& akt) const {
    // All pair parameters are cleared over n by n first, so a model that does not set ALPHA, TAU
    // or G leaves zeros there and not values from an earlier model. IRC is written only on
    // failure.
    const int n = clampN(N);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) akt.ALPHA(i, j) = akt.TAU(i, j) = akt.G(i, j) = 0.0;
    if (formPairs(n, T, ww, akt) != 0) IRC = failureStatus();
}

void ActivityModel::gamma(const LiquidPoint& at, CompArray& GAMMA, int& IRC, const AKT_PAR& akt,
                          const UNIF_PAR& unif, std::string& MSG) const {
    const int N = clampN(at.N);
    // Starting at 1 means a model whose evaluate writes nothing yields the ideal result.
    for (int i = 1; i <= N; ++i) GAMMA(i) = 1.0;
    if (evaluate({N, at.T, at.x}, GAMMA, akt, unif, MSG) != 0) IRC = failureStatus();
    bool finite = true;
    for (int i = 1; i <= N; ++i)
        if (!std::isfinite(GAMMA(i))) finite = false;
    // IRC is not cleared on entry: a positive value passed in also forces every coefficient to 1
    // below, and a non-finite coefficient overrides only a zero or negative IRC.
    if (!finite && IRC <= 0) IRC = failureStatus();
    // Coefficients below kGammaFloor are replaced individually; after any failure all of them are
    // set to 1.
    for (int i = 1; i <= N; ++i)
        if (IRC > 0 || GAMMA(i) < kGammaFloor) GAMMA(i) = 1.0;
}

int ActivityModel::gamma(const LiquidPoint& at, CompArray& GAMMA, const AKT_PAR& akt, const UNIF_PAR& unif) const {
    int status = 0;
    // the message of a failure is not asked for here; it is formed only where one occurs
    std::string msg;
    gamma(at, GAMMA, status, akt, unif, msg);
    return status;
}

void ActivityModel::lnGammaDerivXi(const LiquidPoint& at, const ExtentSet& r, double NT, CompMatrix& DLG, int& IRC,
                                   const AKT_PAR& akt) const {
    const int N = clampN(at.N), R = clampN(r.NRR);
    // Any nonzero hook result is mapped to the model's own failure status, and the derivatives are
    // zeroed so callers never see partial values.
    IRC = extentDerivatives({N, at.T, at.x}, {R, r.RNY}, NT, DLG, akt) != 0 ? failureStatus() : 0;
    if (IRC != 0) zeroDerivatives(N, R, DLG);
}

// Default for models without analytic extent derivatives (ideal, UNIFAC): the derivatives are zero
// and the status is success.
int ActivityModel::extentDerivatives(const LiquidPoint& at, const ExtentSet& r, double, CompMatrix& DLG,
                                     const AKT_PAR&) const {
    zeroDerivatives(at.N, r.NRR, DLG);
    return 0;
}

void ActivityModel::lnGammaDerivT(const LiquidPoint& at, CompArray& DLNGT, CompArray& D2LNGT, int& IRC,
                                  const WW_PARAM& ww, AKT_PAR& akt, const UNIF_PAR& unif) const {
    const int N = clampN(at.N);
    const double T = at.T;
    if (ideal()) {
        for (int i = 1; i <= N; ++i) DLNGT(i) = D2LNGT(i) = 0.0;
        return;
    }
    // The step is relative to T, e.g. 0.03 K at 300 K. At T = 0 the step is 0, the quotients are
    // not finite, and the status becomes 1.
    const double h = 1e-4 * T;
    int failure = 0;
    auto lnGamma = [&](double Tp, CompArray& f) {
        int st = 0;
        atTemperature(N, Tp, st, ww, akt);
        CompArray g{};
        std::string msg(80, ' ');
        gamma({N, Tp, at.x}, g, st, akt, unif, msg);
        if (st != 0 && failure == 0) failure = st;
        for (int i = 1; i <= N; ++i) f(i) = std::log(g(i));
    };
    // Each evaluation refills akt at its own temperature. f0 is computed last so that akt is left
    // holding the pair parameters at T itself.
    CompArray fm1{}, fm2{}, fp1{}, fp2{}, f0{};
    lnGamma(T - h, fm1);
    lnGamma(T - 2.0 * h, fm2);
    lnGamma(T + h, fp1);
    lnGamma(T + 2.0 * h, fp2);
    lnGamma(T, f0);
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        DLNGT[k] = (fp1[k] - fm1[k]) / (2.0 * h);
        // Equals (f(T+2h) - 2 f0 + f(T-2h)) / (4 h^2), the central second difference with step 2h.
        // Its stencil differs from the one used for DLNGT.
        D2LNGT[k] = ((fp2[k] - f0[k]) / (2.0 * h) - (f0[k] - fm2[k]) / (2.0 * h)) / (2.0 * h);
        if (failure != 0 || !std::isfinite(DLNGT[k]) || !std::isfinite(D2LNGT[k])) failure = failure != 0 ? failure : 1;
    }
    // The first nonzero status from any evaluation is kept; otherwise a non-finite difference
    // gives 1, and all derivatives are zeroed.
    if (failure != 0) {
        IRC = failure;
        for (int i = 1; i <= N; ++i) DLNGT(i) = D2LNGT(i) = 0.0;
    }
}

namespace {

// The status a routine R(..., int& status, ...) leaves, starting from 0.
template <class Routine>
int statusOf(Routine routine) {
    int st = 0;
    routine(st);
    return st;
}

// Uses only the base-class defaults, so gamma stays 1 and lnGammaDerivT returns zeros before any
// evaluation.
class IdealSolution final : public ActivityModel {
public:
    models::Activity code() const override { return models::Activity::Ideal; }
    bool ideal() const override { return true; }
};

// Wilson with the Porter term; its failures report status 1.
class Wilson final : public ActivityModel {
public:
    models::Activity code() const override { return models::Activity::Wilson; }
    bool hasExtentDerivatives() const override { return true; }
    // Nrtl does not override this, so its failures report the base class's status.
    int failureStatus() const override { return 1; }

protected:
    int formPairs(int N, double T, const WW_PARAM& ww, AKT_PAR& akt) const override {
        return statusOf([&](int& st) { WILPAR(N, T, st, ww, akt); });
    }
    int evaluate(const LiquidPoint& at, CompArray& GAMMA, const AKT_PAR& akt, const UNIF_PAR&,
                 std::string&) const override {
        return statusOf([&](int& st) { WILPOR(at.N, at.T, at.x, GAMMA, st, akt); });
    }
    int extentDerivatives(const LiquidPoint& at, const ExtentSet& r, double NT, CompMatrix& DLG,
                          const AKT_PAR& akt) const override {
        return statusOf([&](int& st) { DWILKSI(at.N, r.NRR, r.RNY, at.T, at.x, NT, DLG, st, akt); });
    }
};

// NRTL, with or without the quadratic term.
class Nrtl final : public ActivityModel {
public:
    explicit Nrtl(bool quadratic) : quadratic_(quadratic) {}
    models::Activity code() const override {
        return quadratic_ ? models::Activity::NrtlQuadratic : models::Activity::Nrtl;
    }
    bool hasExtentDerivatives() const override { return true; }

protected:
    int formPairs(int N, double T, const WW_PARAM& ww, AKT_PAR& akt) const override {
        return statusOf([&](int& st) { NRTLPAR(N, T, st, ww, akt); });
    }
    int evaluate(const LiquidPoint& at, CompArray& GAMMA, const AKT_PAR& akt, const UNIF_PAR&,
                 std::string&) const override {
        return statusOf([&](int& st) { NRTL(quadratic_, at.N, at.T, at.x, GAMMA, st, akt); });
    }
    int extentDerivatives(const LiquidPoint& at, const ExtentSet& r, double NT, CompMatrix& DLG,
                          const AKT_PAR& akt) const override {
        return statusOf([&](int& st) { DNRTLKSI(at.N, r.NRR, r.RNY, at.T, at.x, NT, DLG, st, akt); });
    }

private:
    bool quadratic_;
};

// Original or modified UNIFAC on the run's group data.
class Unifac final : public ActivityModel {
public:
    // Unifac overrides no formPairs and no extentDerivatives, so its pair parameters stay cleared
    // and its extent derivatives are zero.
    Unifac(models::Activity code, UnifacRoutine routine) : code_(code), routine_(routine) {}
    models::Activity code() const override { return code_; }

protected:
    int evaluate(const LiquidPoint& at, CompArray& GAMMA, const AKT_PAR&, const UNIF_PAR& unif,
                 std::string& MSG) const override {
        // GAMCAL has already written the text of a negative code into MSG; the model only reduces
        // that code to failure.
        return GAMCAL(routine_, at.T, at.N, at.x, GAMMA, MSG, unif) < 0 ? 1 : 0;
    }

private:
    models::Activity code_;
    UnifacRoutine routine_;
};

} // namespace

// Each model is a function-local static, built once and shared read-only by all callers.
const ActivityModel& activityModel(models::Activity code) {
    static const IdealSolution ideal;
    static const Wilson wilson;
    static const Nrtl nrtl(false), nrtlQuadratic(true);
    static const Unifac unifac(models::Activity::Unifac, &FUNIFAC);
    static const Unifac modifiedUnifac(models::Activity::ModifiedUnifac, &FMUNIFDO);
    // A code not marked as computed in kActivityModels falls back to the ideal solution, and so
    // does any unknown code in the switch.
    if (!models::computed(models::kActivityModels, models::number(code))) return ideal;
    switch (code) {
    case models::Activity::Wilson: return wilson;
    case models::Activity::Nrtl: return nrtl;
    case models::Activity::NrtlQuadratic: return nrtlQuadratic;
    case models::Activity::Unifac: return unifac;
    case models::Activity::ModifiedUnifac: return modifiedUnifac;
    default: return ideal;
    }
}

// The integer is cast without a range check; any value that is not computed or listed reaches the
// ideal solution.
const ActivityModel& activityModel(int IGL) { return activityModel(static_cast<models::Activity>(IGL)); }

} // namespace vestral::thermo
