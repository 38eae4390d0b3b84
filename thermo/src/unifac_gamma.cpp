#include "thermo/unifac_gamma.hpp"

#include <cmath>

#include "thermo/unifac_data.hpp"

namespace thermo {

namespace {

constexpr int kCodeDivisor = 1000;
constexpr double kHalfZ = 5.0;          // half the lattice coordination number
constexpr double kModExponent = 0.75;
const double kModLogGuard = static_cast<double>(1e-11f);

// Work tables of one call; only the parts in use are written (slot rows are cleared when a slot
// is created), so nothing is cleared in bulk.
struct Work {
    int NG = 0;                                   // distinct subgroups
    std::array<int, kUnifMaxSlots> JG;            // subgroup of each slot
    std::array<int, kUnifMaxSlots> MG;            // index of its main group in `mains`
    std::array<std::array<int, kMaxComp>, kUnifMaxSlots> NU;
    int NM = 0;                                   // distinct main groups
    std::array<int, kUnifMaxSlots> mains;
    std::array<std::array<double, kUnifMaxSlots>, kUnifMaxSlots> psiMain; // [m][k] by main-group index
    std::array<std::array<double, kMaxComp>, kUnifMaxSlots> TT;
};

} // namespace

int unifacGamma(bool modified, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T, const CompArray& X,
                CompArray& GAMMA) {
    if (N < 1 || N > kMaxComp || rows == nullptr) return kUnifBadStructure;
    Work w;
    for (int i = 0; i < N; ++i) {
        const GroupCodeRow& row = rows[i];
        const int ng = row[0];
        if (ng < 0 || ng > kUnifGroupsPerComp) return kUnifBadStructure;
        for (int g = 1; g <= ng; ++g) {
            const int code = row[static_cast<std::size_t>(g)];
            const int count = code / kCodeDivisor;
            const int sub = code - kCodeDivisor * count;
            if (sub == kUnifUnknownSubgroup) return kUnifSubgroupUnknown;
            if (sub < 1 || sub > kUnifSubgroups || count < 0) return kUnifBadStructure;
            int s = 0;
            while (s < w.NG && w.JG[static_cast<std::size_t>(s)] != sub) ++s;
            if (s == w.NG) {
                if (w.NG == kUnifMaxSlots) return kUnifBadStructure;
                w.JG[static_cast<std::size_t>(s)] = sub;
                w.NU[static_cast<std::size_t>(s)].fill(0);
                const int mg = par.MAINGR[static_cast<std::size_t>(sub - 1)];
                if (mg < 1 || mg > kUnifMainGroups) return kUnifBadStructure;
                int m = 0;
                while (m < w.NM && w.mains[static_cast<std::size_t>(m)] != mg) ++m;
                if (m == w.NM) w.mains[static_cast<std::size_t>(w.NM++)] = mg;
                w.MG[static_cast<std::size_t>(s)] = m;
                ++w.NG;
            }
            w.NU[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] = count;
        }
    }
    // Interaction of every ordered pair of main groups present.
    for (int m = 0; m < w.NM; ++m)
        for (int k = 0; k < w.NM; ++k)
            if (par.a(w.mains[static_cast<std::size_t>(m)], w.mains[static_cast<std::size_t>(k)]) > kUnifMissingLimit)
                return kUnifUnknownInteraction;
    if (!(T > 1e-11) || !std::isfinite(T)) return kUnifNoSolution;

    for (int m = 0; m < w.NM; ++m)
        for (int k = 0; k < w.NM; ++k) {
            const int a = w.mains[static_cast<std::size_t>(m)], b = w.mains[static_cast<std::size_t>(k)];
            const double e = modified ? -(par.a(a, b) / T + par.b(a, b) + par.c(a, b) * T) : -par.a(a, b) / T;
            w.psiMain[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)] = std::exp(e);
        }

    std::array<double, kUnifMaxSlots> Q{};
    for (int s = 0; s < w.NG; ++s) Q[static_cast<std::size_t>(s)] = par.QK[static_cast<std::size_t>(w.JG[static_cast<std::size_t>(s)] - 1)];

    std::array<double, kMaxComp> r{}, q{}, rp{};
    for (int i = 0; i < N; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        for (int s = 0; s < w.NG; ++s) {
            const auto su = static_cast<std::size_t>(s);
            const int nu = w.NU[su][iu];
            if (nu == 0) continue;
            r[iu] += nu * par.RK[static_cast<std::size_t>(w.JG[su] - 1)];
            q[iu] += nu * Q[su];
        }
        if (modified) rp[iu] = std::pow(r[iu], kModExponent);
        // Pure-component sums over the groups of component i.
        for (int k = 0; k < w.NG; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            double t = 0.0;
            for (int m = 0; m < w.NG; ++m) {
                const auto mu = static_cast<std::size_t>(m);
                const int nu = w.NU[mu][iu];
                if (nu != 0) t += nu * Q[mu] * w.psiMain[static_cast<std::size_t>(w.MG[mu])][static_cast<std::size_t>(w.MG[ku])];
            }
            w.TT[ku][iu] = t;
        }
    }

    double SR = 0.0, SQ = 0.0, SRP = 0.0;
    for (int i = 0; i < N; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        SR += r[iu] * X[iu];
        SQ += q[iu] * X[iu];
        SRP += rp[iu] * X[iu];
    }
    if (!(SR > 0.0) || !(SQ > 0.0) || (modified && !(SRP > 0.0))) return kUnifNoSolution;

    std::array<double, kUnifMaxSlots> S{}, ETA{};
    for (int k = 0; k < w.NG; ++k) {
        const auto ku = static_cast<std::size_t>(k);
        double s = 0.0, eta = 0.0;
        for (int i = 0; i < N; ++i) {
            const auto iu = static_cast<std::size_t>(i);
            s += w.NU[ku][iu] * X[iu];
            eta += X[iu] * w.TT[ku][iu];
        }
        S[ku] = s;
        ETA[ku] = eta;
    }

    CompArray lng{};
    for (int i = 0; i < N; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        double res = 0.0;
        for (int k = 0; k < w.NG; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            const double tt = w.TT[ku][iu];
            double term = S[ku] * tt / ETA[ku];
            const int nu = w.NU[ku][iu];
            if (nu != 0) {
                const double lnTerm = (modified && tt * ETA[ku] <= kModLogGuard) ? 1.0 : std::log(tt / ETA[ku]);
                term -= nu * lnTerm;
            }
            res += Q[ku] * term;
        }
        const double W = (SQ * r[iu]) / (SR * q[iu]);
        const double V = modified ? rp[iu] / SRP : r[iu] / SR;
        const double value = 1.0 - V + std::log(V) + q[iu] * (1.0 - std::log(q[iu] / SQ)) -
                             kHalfZ * q[iu] * (1.0 - W + std::log(W)) - res;
        if (!std::isfinite(value)) return kUnifNoSolution;
        lng[iu] = value;
    }
    for (int i = 0; i < N; ++i) {
        const double g = std::exp(lng[static_cast<std::size_t>(i)]);
        if (!std::isfinite(g)) return kUnifNoSolution;
        lng[static_cast<std::size_t>(i)] = g;
    }
    for (int i = 0; i < N; ++i) GAMMA[static_cast<std::size_t>(i)] = lng[static_cast<std::size_t>(i)];
    return 0;
}

int FUNIFAC(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par) {
    if (N < 1 || N > kUnifComponents) return kUnifBadStructure;
    return unifacGamma(false, par, par.GRPCODE.data(), N, T, X, GAMMA);
}

int FMUNIFDO(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par) {
    if (N < 1 || N > kUnifComponents) return kUnifBadStructure;
    return unifacGamma(true, par, par.GRPCODE.data(), N, T, X, GAMMA);
}

int GAMCAL(UnifacRoutine ROUTINE, double T, int N, const CompArray& X, CompArray& GAMMA, std::string& MSG,
           const UNIF_PAR& par) {
    const int result = ROUTINE(T, N, X, GAMMA, par);
    if (result < 0) ERROR(result, MSG);
    return result;
}

} // namespace thermo
