#include "thermo/unifac_gamma.hpp"

#include "common/thresholds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "thermo/unifac_data.hpp"

namespace vestral::thermo {

namespace {

constexpr int kCodeDivisor = 1000;
constexpr double kHalfZ = 5.0;          // half the lattice coordination number
constexpr double kModExponent = 0.75;
const double kModLogGuard = static_cast<double>(1e-11f);

// What one mixture at one temperature holds apart from its mole fractions: the slots of its
// distinct subgroups (at most 7 N), their surfaces, the pure-component sizes and sums. Kept
// between the calls of a thread with the inputs it was formed from (the parameter values it read
// included), so that a call allocates nothing once the tables have grown to the size a mixture
// needs, and a call at the same inputs takes it as it is.
struct Work {
    void reset() {
        formed = false;
        JG.clear();
        MG.clear();
        NU.clear();
        mains.clear();
    }
    int NG() const { return static_cast<int>(JG.size()); }
    int NM() const { return static_cast<int>(mains.size()); }
    std::vector<int> JG;                         // subgroup of each slot
    std::vector<int> MG;                         // index of its main group in `mains`
    std::vector<std::array<int, kMaxComp>> NU;   // [slot][component]
    std::vector<int> mains;                      // distinct main groups
    std::vector<double> psiMain;                 // [m * NM + k] by main-group index
    std::vector<double> Q;                       // surface of each slot's subgroup
    std::vector<std::array<double, kMaxComp>> TT; // pure-component sums [slot][component]
    std::vector<double> S, ETA;                  // mixture sums of each slot
    std::array<double, kMaxComp> r{}, q{}, rp{};  // component sizes and surfaces
    // The inputs the tables were formed from.
    bool formed = false;
    UnifacModel model;
    const UNIF_PAR* par = nullptr;
    int N = 0, subgroups = 0, mainGroups = 0;
    double T = 0.0;
    std::array<GroupCodeRow, kMaxComp> rows{};
    std::vector<double> read;                    // every parameter value read, in reading order
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Slots of the distinct subgroups of the mixture, in order of first appearance.
int decompose(const UNIF_PAR& par, const GroupCodeRow* rows, int N, Work& w) {
    for (int i = 0; i < N; ++i) {
        const GroupCodeRow& row = rows[i];
        const int ng = row[0];
        if (ng < 0 || ng > kUnifGroupsPerComp) return kUnifBadStructure;
        for (int g = 1; g <= ng; ++g) {
            const int code = row[at(g)];
            const int count = code / kCodeDivisor;
            const int sub = code - kCodeDivisor * count;
            if (sub == kUnifUnknownSubgroup) return kUnifSubgroupUnknown;
            if (sub < 1 || sub > par.subgroups() || count < 0) return kUnifBadStructure;
            int s = 0;
            while (s < w.NG() && w.JG[at(s)] != sub) ++s;
            if (s == w.NG()) {
                const int mg = par.MAINGR[at(sub - 1)];
                if (mg < 1 || mg > par.mainGroups()) return kUnifBadStructure;
                int m = 0;
                while (m < w.NM() && w.mains[at(m)] != mg) ++m;
                if (m == w.NM()) w.mains.push_back(mg);
                w.JG.push_back(sub);
                w.MG.push_back(m);
                w.NU.push_back({});
            }
            w.NU[at(s)][at(i)] = count;
        }
    }
    return 0;
}

bool missing(const UnifacModel& model, const UNIF_PAR& par, int m, int n) {
    const double a = par.a(m, n);
    if (a > kUnifMissingLimit) return true;
    if (!model.zeroIsMissing || a != 0.0 || m == n) return false;
    const auto pair = [m, n](int p, int q) { return (m == p && n == q) || (m == q && n == p); };
    return !pair(7, 31) && !pair(22, 23);
}

} // namespace

std::string unlistedSubgroup(const UNIF_PAR& par, const GroupCodeRow* rows, int N, std::string_view file) {
    for (int i = 0; i < N; ++i) {
        const int ng = std::clamp(static_cast<int>(rows[i][0]), 0, kUnifGroupsPerComp);
        for (int g = 1; g <= ng; ++g) {
            const int sub = rows[i][at(g)] % kCodeDivisor;
            if (sub >= 1 && sub <= par.subgroups() && par.RK[at(sub - 1)] > 0.0) continue;
            return std::string(file) + ": Untergruppe " + std::to_string(sub) + " (Stoff " + std::to_string(i + 1) +
                   ") fehlt";
        }
    }
    return {};
}

namespace {

// The parameter values the tables of w rest on, in a fixed order: per slot its main group, R and
// Q; per pair of main groups a, b and c.
void readValues(const UNIF_PAR& par, const Work& w, std::vector<double>& out) {
    out.clear();
    for (int s = 0; s < w.NG(); ++s) {
        const auto k = at(w.JG[at(s)] - 1);
        out.insert(out.end(), {static_cast<double>(par.MAINGR[k]), par.RK[k], par.QK[k]});
    }
    for (int m : w.mains)
        for (int n : w.mains) out.insert(out.end(), {par.a(m, n), par.b(m, n), par.c(m, n)});
}

// Whether w was formed from these inputs.
bool formedFrom(const Work& w, const UnifacModel& model, const UNIF_PAR& par, const GroupCodeRow* rows, int N,
                double T) {
    if (!w.formed || w.model.modified != model.modified || w.model.zeroIsMissing != model.zeroIsMissing ||
        w.par != &par || w.N != N || w.T != T || w.subgroups != par.subgroups() || w.mainGroups != par.mainGroups())
        return false;
    for (int i = 0; i < N; ++i)
        if (w.rows[at(i)] != rows[i]) return false;
    std::size_t v = 0;
    for (int s = 0; s < w.NG(); ++s) {
        const auto k = at(w.JG[at(s)] - 1);
        if (w.read[v++] != par.MAINGR[k] || w.read[v++] != par.RK[k] || w.read[v++] != par.QK[k]) return false;
    }
    for (int m : w.mains)
        for (int n : w.mains)
            if (w.read[v++] != par.a(m, n) || w.read[v++] != par.b(m, n) || w.read[v++] != par.c(m, n)) return false;
    return true;
}

// The tables of the mixture of components 1..N at T into w.
int formMixture(const UnifacModel& model, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T, Work& w) {
    const bool modified = model.modified;
    w.reset();
    if (const int r = decompose(par, rows, N, w); r != 0) return r;
    const int NG = w.NG(), NM = w.NM();
    // Interaction of every ordered pair of main groups present.
    for (int m = 0; m < NM; ++m)
        for (int k = 0; k < NM; ++k)
            if (missing(model, par, w.mains[at(m)], w.mains[at(k)])) return kUnifUnknownInteraction;
    if (!(T > kZero) || !std::isfinite(T)) return kUnifNoSolution;

    w.psiMain.resize(at(NM * NM));
    for (int m = 0; m < NM; ++m)
        for (int k = 0; k < NM; ++k) {
            const int a = w.mains[at(m)], b = w.mains[at(k)];
            const double e = modified ? -(par.a(a, b) / T + par.b(a, b) + par.c(a, b) * T) : -par.a(a, b) / T;
            w.psiMain[at(m * NM + k)] = std::exp(e);
        }
    auto psi = [&w, NM](int m, int k) { return w.psiMain[at(w.MG[at(m)] * NM + w.MG[at(k)])]; };

    std::vector<double>& Q = w.Q;
    Q.resize(at(NG));
    for (int s = 0; s < NG; ++s) Q[at(s)] = par.QK[at(w.JG[at(s)] - 1)];

    w.r.fill(0.0);
    w.q.fill(0.0);
    w.rp.fill(0.0);
    w.TT.resize(at(NG));
    for (int i = 0; i < N; ++i) {
        const auto iu = at(i);
        for (int s = 0; s < NG; ++s) {
            const int nu = w.NU[at(s)][iu];
            if (nu == 0) continue;
            w.r[iu] += nu * par.RK[at(w.JG[at(s)] - 1)];
            w.q[iu] += nu * Q[at(s)];
        }
        if (modified) w.rp[iu] = std::pow(w.r[iu], kModExponent);
        // Pure-component sums over the groups of component i.
        for (int k = 0; k < NG; ++k) {
            double t = 0.0;
            for (int m = 0; m < NG; ++m) {
                const int nu = w.NU[at(m)][iu];
                if (nu != 0) t += nu * Q[at(m)] * psi(m, k);
            }
            w.TT[at(k)][iu] = t;
        }
    }
    w.formed = true;
    w.model = model;
    w.par = &par;
    w.N = N;
    w.T = T;
    w.subgroups = par.subgroups();
    w.mainGroups = par.mainGroups();
    std::copy(rows, rows + N, w.rows.begin());
    readValues(par, w, w.read);
    return 0;
}

} // namespace

int unifacGamma(const UnifacModel& model, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T,
                const CompArray& X, CompArray& GAMMA) {
    if (N < 1 || N > kMaxComp || rows == nullptr) return kUnifBadStructure;
    const bool modified = model.modified;
    thread_local Work kept;
    Work& w = kept;
    if (!formedFrom(w, model, par, rows, N, T))
        if (const int r = formMixture(model, par, rows, N, T, w); r != 0) return r;
    const int NG = w.NG();
    const std::vector<double>& Q = w.Q;
    const std::array<double, kMaxComp>&r = w.r, &q = w.q, &rp = w.rp;

    double SR = 0.0, SQ = 0.0, SRP = 0.0;
    for (int i = 0; i < N; ++i) {
        const auto iu = at(i);
        SR += r[iu] * X[iu];
        SQ += q[iu] * X[iu];
        SRP += rp[iu] * X[iu];
    }
    if (!(SR > 0.0) || !(SQ > 0.0) || (modified && !(SRP > 0.0))) return kUnifNoSolution;

    std::vector<double>& S = w.S;
    std::vector<double>& ETA = w.ETA;
    S.resize(at(NG));
    ETA.resize(at(NG));
    for (int k = 0; k < NG; ++k) {
        double s = 0.0, eta = 0.0;
        for (int i = 0; i < N; ++i) {
            s += w.NU[at(k)][at(i)] * X[at(i)];
            eta += X[at(i)] * w.TT[at(k)][at(i)];
        }
        S[at(k)] = s;
        ETA[at(k)] = eta;
    }

    CompArray lng{};
    for (int i = 0; i < N; ++i) {
        const auto iu = at(i);
        double res = 0.0;
        for (int k = 0; k < NG; ++k) {
            const auto ku = at(k);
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
        const double g = std::exp(lng[at(i)]);
        if (!std::isfinite(g)) return kUnifNoSolution;
        lng[at(i)] = g;
    }
    for (int i = 0; i < N; ++i) GAMMA[at(i)] = lng[at(i)];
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

} // namespace vestral::thermo
