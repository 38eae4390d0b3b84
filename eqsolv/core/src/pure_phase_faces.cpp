// The equilibrium of a run with pure condensed phases on the faces of the admissible amounts: sets
// of phases (or the fluid phase) held at the floor, the rest solved, and the held ones' affinities.

#include "potential_start.hpp"
#include "solver_parts.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vestral::eqsolv::detail {

// Sets of m amounts at most that the mean of a face's vertices tries, and sweeps of the extents
// that look for a face's start.
constexpr double kMaxVertexSets = 20000.0;
constexpr int kStartSweeps = 8;

// What a face holds at the floor: a species, or the fluid phase as a whole (the sum of the fluid
// amounts).
struct FaceItem {
    enum class Kind { Species, FluidPhase };
    Kind kind = Kind::Species;
    int species = 0; // the species' number (Kind::Species)
    bool fluidPhase() const { return kind == Kind::FluidPhase; }
    bool operator==(const FaceItem&) const = default;
};

constexpr FaceItem kFluidPhase{FaceItem::Kind::FluidPhase, 0};

bool heldIn(const RunInput& p, FaceItem item, int i) {
    return item.fluidPhase() ? !condensed(p.I_Cp, i) : i == item.species;
}

// The held item's coefficient in reaction j of RNY; its amount in n.
double heldCoefficient(const RunInput& p, const CompMatrix& RNY, FaceItem item, int j) {
    if (!item.fluidPhase()) return RNY(item.species, j);
    double sum = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, item, i)) sum += RNY(i, j);
    return sum;
}

double heldAmount(const RunInput& p, const CompArray& n, FaceItem item) {
    if (!item.fluidPhase()) return n(item.species);
    double sum = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, item, i)) sum += n(i);
    return sum;
}

// The held fluid phase's total made `smallest` to the last place: the rounding of its shift goes
// to the species that the pivot reaction moves most.
void settlePhaseTotal(const RunInput& p, const CompMatrix& RNY, int piv, double smallest, CompArray& n) {
    int most = 0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, kFluidPhase, i) && (most == 0 || std::fabs(RNY(i, piv)) > std::fabs(RNY(most, piv)))) most = i;
    n(most) += smallest - heldAmount(p, n, kFluidPhase);
}

// The reactions on a face of the admissible amounts: the items `absent` held at the amount
// `smallest`. Each absent item takes the remaining reaction with its largest coefficient as
// pivot, which the other reactions are combined with so that they leave that item as it is.
// The extents of the full reaction set are XI0 + C eta for the extents eta of the m reduced
// reactions. With the fluid phase held, its species only need to stay positive: fluidLow is
// their bound on the way to the face's start. `rounding` bounds what the moves onto the face
// leave in the last places of each amount of RN0: an amount that no reaction of the face moves
// may lie at the bound by the balances alone (the held amounts sum to it), below it by that much.
struct Face : CombinedReactions {
    int m = 0;
    CompArray RN0, XI0, rounding;
    double fluidLow = 0.0;
};

// Lowest amount of species i at the face's start, `smallest` but for a species of a held fluid
// phase; less the rounding of the moves onto the face where no reaction of the face moves it.
double faceLow(const GLGEWBER_STATE& s, const Face& f, int i, double smallest) {
    return (f.fluidLow > 0.0 && !condensed(s.inp.I_Cp, i) ? f.fluidLow : smallest) - f.rounding(i);
}

// False when the absent items' rows of RNY are dependent.
bool buildFace(const GLGEWBER_STATE& s, const std::vector<FaceItem>& absent, double smallest, Face& f) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL, R = p.NRR;
    int m = R;
    f.reset(s, R);
    f.RN0 = s.der.RN0_START;
    f.XI0 = CompArray{};
    f.rounding = CompArray{};
    f.fluidLow = 0.0;
    // Each absent item's pivot reaction moves the start onto the face and leaves the set.
    for (FaceItem k : absent) {
        CompArray nu;
        for (int j = 1; j <= m; ++j) nu(j) = heldCoefficient(p, f.RNY, k, j);
        const int piv = largestCoefficient(nu, m);
        if (piv == 0 || !(std::fabs(nu(piv)) > 1e-12)) return false;
        const double nuK = nu(piv);
        const double t = (smallest - heldAmount(p, f.RN0, k)) / nuK;
        for (int i = 1; i <= K; ++i) {
            f.rounding(i) += 2.0 * std::numeric_limits<double>::epsilon() * (std::fabs(f.RN0(i)) + std::fabs(f.RNY(i, piv) * t));
            f.RN0(i) += f.RNY(i, piv) * t;
        }
        if (!k.fluidPhase()) f.RN0(k.species) = smallest;
        else settlePhaseTotal(p, f.RNY, piv, smallest, f.RN0);
        for (int j = 1; j <= R; ++j) f.XI0(j) += f.C(j, piv) * t;
        f.eliminate(K, R, m, piv, nu, k.fluidPhase() ? 0 : k.species);
        // The last reaction takes the pivot's place.
        for (int i = 1; i <= K; ++i) f.RNY(i, piv) = f.RNY(i, m);
        for (int j = 1; j <= R; ++j) f.C(j, piv) = f.C(j, m);
        f.DRG0(piv) = f.DRG0(m);
        --m;
    }
    f.m = m;
    // The rounding counts only for the amounts that no reaction of the face moves.
    for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= m; ++j)
            if (f.RNY(i, j) != 0.0) f.rounding(i) = 0.0;
    // Half the held total shared out: every fluid species of the phase fits above it at once.
    if (std::find(absent.begin(), absent.end(), kFluidPhase) != absent.end()) {
        int fluids = 0;
        for (int i = 1; i <= K; ++i) fluids += heldIn(p, kFluidPhase, i) ? 1 : 0;
        f.fluidLow = 0.5 * smallest / fluids;
    }
    return true;
}

// Mean of the vertices of the face's extents where every amount (every fluid amount, with the
// pure phases free) is at least kZero (faceLow), each vertex where m of them are there: a point
// inside that region. False when it has no vertex, or too many sets of m amounts to try.
bool faceVertexMean(const GLGEWBER_STATE& s, const Face& f, CompArray& eta) {
    const int K = s.inp.KOMP_ZAHL, m = f.m;
    std::vector<int> rows;
    for (int i = 1; i <= K; ++i) {
        if (!bounded(s, i)) continue;
        bool moves = false;
        for (int j = 1; j <= m; ++j) moves = moves || f.RNY(i, j) != 0.0;
        if (moves) rows.push_back(i);
        else if (!(f.RN0(i) >= faceLow(s, f, i, kZero))) return false;
    }
    const int M = static_cast<int>(rows.size());
    if (m == 0 || m > M) return false;
    double sets = 1.0;
    for (int u = 0; u < m; ++u) sets = sets * (M - u) / (u + 1);
    if (sets > kMaxVertexSets) return false;
    CompArray sum;
    int vertices = 0;
    std::vector<int> at(static_cast<std::size_t>(m));
    for (int u = 0; u < m; ++u) at[static_cast<std::size_t>(u)] = u;
    for (;;) {
        CompMatrix A;
        CompArray x;
        double rowNorms = 1.0;
        for (int u = 1; u <= m; ++u) {
            const int i = rows[static_cast<std::size_t>(at[static_cast<std::size_t>(u - 1)])];
            double norm = 0.0;
            for (int j = 1; j <= m; ++j) {
                A(u, j) = f.RNY(i, j);
                norm += A(u, j) * A(u, j);
            }
            rowNorms *= std::sqrt(norm);
            x(u) = faceLow(s, f, i, kZero) - f.RN0(i);
        }
        // The determinant from the same factors that solve for the vertex.
        CompIntArray INDX;
        double det = 0.0;
        int irc = 0;
        LUDCMP(A, m, INDX, det, irc);
        for (int j = 1; j <= m && irc == 0; ++j) det *= A(j, j);
        if (irc == 0 && std::fabs(det) > 1e-12 * rowNorms) {
            LUBKSB(A, m, INDX, x);
            bool inside = true;
            for (int i : rows) {
                double v = f.RN0(i), mag = std::fabs(f.RN0(i));
                for (int j = 1; j <= m; ++j) {
                    v += f.RNY(i, j) * x(j);
                    mag += std::fabs(f.RNY(i, j) * x(j));
                }
                inside = inside && std::isfinite(v) && v >= faceLow(s, f, i, kZero) - 1e-14 * mag;
            }
            if (inside) {
                for (int j = 1; j <= m; ++j) sum(j) += x(j);
                ++vertices;
            }
        }
        if (!nextSubset(at, M)) break;
    }
    if (vertices == 0) return false;
    for (int j = 1; j <= m; ++j) eta(j) = sum(j) / vertices;
    return true;
}

// Moves the face's start to a point where every amount is at least `smallest` (faceLow; every
// fluid amount, with the pure phases free): the middle of the admissible range of each reduced extent
// in turn, a few sweeps. False when none is found.
bool faceStart(const GLGEWBER_STATE& s, Face& f, double smallest) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    CompArray eta, n = f.RN0;
    auto admissible = [&] {
        for (int i = 1; i <= K; ++i)
            if (bounded(s, i) && !(n(i) >= faceLow(s, f, i, smallest))) return false;
        return true;
    };
    for (int sweep = 0; sweep < kStartSweeps && f.m > 0; ++sweep) {
        for (int j = 1; j <= f.m; ++j) {
            double lo = -HUGE_VAL, hi = HUGE_VAL;
            for (int i = 1; i <= K; ++i) {
                if (!bounded(s, i)) continue;
                const double b = f.RNY(i, j);
                const double a = n(i) - b * eta(j), low = faceLow(s, f, i, smallest);
                if (b > 0.0) lo = std::max(lo, (low - a) / b);
                if (b < 0.0) hi = std::min(hi, (low - a) / b);
            }
            if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) continue;
            const double next = 0.5 * (lo + hi);
            for (int i = 1; i <= K; ++i) n(i) += f.RNY(i, j) * (next - eta(j));
            eta(j) = next;
        }
        if (admissible()) break;
    }
    if (!admissible()) {
        // Extents that only change an amount together with others: the mean of the region's vertices.
        if (!faceVertexMean(s, f, eta)) return false;
        n = f.RN0;
        for (int i = 1; i <= K; ++i)
            for (int j = 1; j <= f.m; ++j) n(i) += f.RNY(i, j) * eta(j);
        if (!admissible()) return false;
    }
    f.RN0 = n;
    for (int jj = 1; jj <= p.NRR; ++jj)
        for (int j = 1; j <= f.m; ++j) f.XI0(jj) += f.C(jj, j) * eta(j);
    return true;
}

// The reduced problem of a face as a state of its own: its m reactions with their terms, its
// start amounts scaled by `scale`, and a solution from the zero extents of the run's R reactions.
// It works in the run's work storage and draws from the run's budget (endSubSolve hands them back).
GLGEWBER_STATE faceState(GLGEWBER_STATE& s, const Face& f, int R, double scale) {
    GLGEWBER_STATE face = subSolveState(s);
    RunInput& p = face.inp;
    p.NRR = f.m;
    p.RNY = f.RNY;
    face.pass.DRG0 = f.DRG0;
    coefficientSums(p.KOMP_ZAHL, f.m, f.RNY, face.der.SUM_NY, face.der.SUM_NY_GES);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) face.der.RN0_START(i) = f.RN0(i) * scale;
    face.der.N_UNBEK = f.m;
    Solution& r = face.sol;
    for (int j = 1; j <= R; ++j) r.XI(j) = r.XI_START(j) = 0.0;
    r.IT_GGW = 0; // not the count of the attempt that failed before the face
    r.USED_UP_COMP = 0; // the face's own law test runs on the whole face
    return face;
}

// Amounts n on a face next to its equilibrium, and the face's extents eta nearest them.
struct FaceStart {
    CompArray n, eta;
};

// The reactions of a face solved in its own state (with the other pure phases free on the way
// when the run state lets them pass), on to a minimum where G falls along the face; the result
// counts where it passes the law test on the face's reactions and amounts (every law in
// logarithms, every conserved quantity of the face, the held items' among them, to its carriers'
// precision). A face that the Newton iteration misses is left to the next one (the second round
// lets the pure phases pass on the way), not the path of standard values.
bool solveFaceReactions(GLGEWBER_STATE& face, int limit, int itMaxEntry, const PropertyModels& models,
                        double smallest, const FaceStart* from) {
    const RunInput& p = face.inp;
    Solution& r = face.sol;
    const int m = p.NRR;
    PassOutcome pass;
    if (from != nullptr) {
        // The trace iteration alone, from amounts next to the face's equilibrium.
        for (int j = 1; j <= m; ++j) r.XI(j) = from->eta(j);
        if (m > 0 && !traceEquilibrium(face, m, itMaxEntry, models, pass, &from->n)) return false;
    } else if (m > 0 && solvePass(face, limit, m, itMaxEntry, models, SolverIo{}, pass, false) != 0 &&
               !traceEquilibrium(face, m, itMaxEntry, models, pass)) {
        return false;
    }
    if (!pass.ownAmounts) {
        // A face without reactions keeps the amounts faceStart admitted.
        CompArray n = face.der.RN0_START;
        if (m > 0 && !amountsAt(p.KOMP_ZAHL, m, p.RNY, face.der.RN0_START, r.XI, n, smallest)) return false;
        r.RN.setAll(n);
        if (!refineAtAmounts(face, models, smallest)) return false;
    }
    const Curvature c = m > 0 ? curvatureAt(face, models, m) : Curvature{};
    if (c.negative && !settleOnMinimum(face, models, m, c, [&] { return curvatureAt(face, models, m); })) return false;
    return lawsMet(face, models);
}

// The equilibrium on a face: the reduced reactions solved (with the other pure phases free on
// the way when the run state lets them pass, each present at the end), then the affinity of each absent
// item, lambda in F = sum_k lambda_k nu_k. (F the reaction conditions of the whole run, nu_k. the
// item's coefficients), which must forbid forming it (lambda_k >= 0). True with XI and RN of the
// run set.
bool solveFace(GLGEWBER_STATE& s, const Face& f, const std::vector<FaceItem>& absent, int limit, int itMaxEntry,
               const PropertyModels& models, double smallest, const FaceStart* from = nullptr) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int K = p.KOMP_ZAHL, R = p.NRR, m = f.m;
    // A held fluid phase's total lies at the smallest amount that counts, below which its
    // composition, all that enters the face's laws, cannot be resolved: the face is solved as its
    // copy scaled by a power of two that brings that total to 1 to 2 kmol (exact in binary floating
    // point), and its amounts and extents are scaled back.
    const bool fluidHeld = std::find(absent.begin(), absent.end(), kFluidPhase) != absent.end();
    const double scale = fluidHeld ? amountScale(heldAmount(p, f.RN0, kFluidPhase)) : 1.0;
    GLGEWBER_STATE face = faceState(s, f, R, scale);
    FaceStart scaledFrom;
    if (from != nullptr) {
        for (int i = 1; i <= K; ++i) scaledFrom.n(i) = from->n(i) * scale;
        for (int j = 1; j <= m; ++j) scaledFrom.eta(j) = from->eta(j) * scale;
    }
    const bool solved = solveFaceReactions(face, limit, itMaxEntry, models, smallest, from ? &scaledFrom : nullptr);
    endSubSolve(s, face);
    if (!solved) return false;
    const Amounts& faceN = face.sol.RN;
    CompArray faceRN = faceN.evaluated(), faceXI = face.sol.XI;
    for (int i = 1; i <= K; ++i) faceRN(i) /= scale;
    for (int j = 1; j <= m; ++j) faceXI(j) /= scale;
    // Fluid amounts the pass formed may lie below the smallest that counts; every pure phase
    // present at the end.
    for (int i = 1; i <= K; ++i)
        if (condensed(p.I_Cp, i) && !(faceRN(i) >= smallest)) return false;
    CompArray XI = f.XI0;
    for (int jj = 1; jj <= R; ++jj)
        for (int j = 1; j <= m; ++j) XI(jj) += f.C(jj, j) * faceXI(j);
    const Solution keep = r;
    r.XI = XI;
    r.RN.setAll(faceRN);
    // The amounts held by their logarithms, and those that the scaling back takes below the
    // evaluation floor, by their logarithms.
    for (int i = 1; i <= K; ++i) {
        const double lnN = faceN.lnAmount(i) - std::log(scale);
        if (!condensed(p.I_Cp, i) && (faceN.belowFloor(i) || lnN < std::log(kEvaluationFloor)))
            r.RN.setFromLog(i, lnN);
    }
    CompArray F;
    {
        ChemfunBinding cb(s, r.XI, r.RN.evaluated());
        cb.out.DRG = &F;
        CHEMFUN(cb.in, cb.out, models);
    }
    // The laws at the amounts themselves, not at the stand-ins of those below the evaluation floor.
    if (r.RN.anyBelowFloor()) lawsAtLogAmounts(p, r.RN.lnAmounts(), F);
    // Normal equations of the affinities, over the absent items' coefficients (rows 1..a).
    const int a = static_cast<int>(absent.size());
    CompMatrix nu;
    std::vector<int> rows;
    CompArray lambda;
    for (int u = 1; u <= a; ++u) {
        rows.push_back(u);
        for (int j = 1; j <= R; ++j) {
            nu(u, j) = heldCoefficient(p, p.RNY, absent[static_cast<std::size_t>(u - 1)], j);
            lambda(u) += nu(u, j) * F(j);
        }
    }
    bool forbidden = solveOverRows(nu, R, rows, lambda);
    for (int u = 1; u <= a && forbidden; ++u) forbidden = std::isfinite(lambda(u)) && lambda(u) >= -kLawTolerance;
    if (!forbidden) {
        r = keep;
        return false;
    }
    // The count of the face's iteration, which gave the result.
    r.IT_GGW = face.sol.IT_GGW;
    return true;
}

// The fluid species with the largest amount in n.
int largestFluid(const RunInput& p, const CompArray& n) {
    int k = 0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!condensed(p.I_Cp, i) && (k == 0 || n(i) > n(k))) k = i;
    return k;
}

// The equilibrium of a run with pure condensed phases whose Newton iteration failed. The sets of
// absent items (held at the smallest amount that counts at any scale) are tried by size, one
// first, up to as many as there are reactions: the reactions that keep the absent items there
// solved on their own, every other amount admissible, and each absent item's affinity forbidding
// it to form. The items are the reacting pure phases; with `fluidPhase` (after every search
// without it failed) the fluid phase as well, in every set: a fluid phase that the pure phases
// take up whole, of which the law gives the composition but not the amount. A first round keeps
// every amount admissible on the way; a second lets the present pure phases pass below the floor
// on the way (a phase that the iteration uses up may be present at the equilibrium) and starts
// from the empty set. True when a set gives the equilibrium; usedUp takes the largest species of
// a used-up fluid phase, else the first absent phase, 0 for none.
bool purePhaseEquilibrium(GLGEWBER_STATE& s, int limit, int itMaxEntry, const PropertyModels& models,
                          double smallest, int& usedUp, bool fluidPhase) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL, R = p.NRR;
    usedUp = 0;
    if (limit <= 1 || R == 0) return false;
    std::vector<FaceItem> items;
    for (int k = 1; k <= K; ++k) {
        if (!condensed(p.I_Cp, k)) continue;
        bool reacts = false;
        for (int j = 1; j <= R; ++j) reacts = reacts || p.RNY(k, j) != 0.0;
        if (reacts) items.push_back({FaceItem::Kind::Species, k});
    }
    if (fluidPhase) items.push_back(kFluidPhase);
    const int P = static_cast<int>(items.size());
    constexpr int kFaceLimit = 256; // faces tried at most in a round
    for (const bool free : {false, true}) {
        const ScopedSetting mode(s.der.PURE_PHASES_FREE, free);
        int tried = 0;
        for (int size = free && !fluidPhase ? 0 : 1; size <= std::min(R, P); ++size) {
            // Sets of `size` items in lexicographic order of their positions.
            std::vector<int> at(static_cast<std::size_t>(size));
            for (int u = 0; u < size; ++u) at[static_cast<std::size_t>(u)] = u;
            for (;;) {
                std::vector<FaceItem> absent;
                for (int u : at) absent.push_back(items[static_cast<std::size_t>(u)]);
                const bool fluidHeld = !absent.empty() && absent.back() == kFluidPhase;
                Face f;
                if (s.budget.spent()) return false;
                if (fluidHeld == fluidPhase && buildFace(s, absent, kZero, f) && faceStart(s, f, smallest)) {
                    if (++tried > kFaceLimit) break;
                    if (solveFace(s, f, absent, limit, itMaxEntry, models, smallest)) {
                        usedUp = fluidHeld ? largestFluid(p, s.sol.RN.evaluated()) : absent.empty() ? 0 : absent.front().species;
                        return true;
                    }
                }
                if (!nextSubset(at, P)) break;
            }
            if (tried > kFaceLimit) break;
        }
    }
    return false;
}

bool purePhasesAbsentAt(GLGEWBER_STATE& s, const PhasesMinimum& at, int limit, int itMaxEntry,
                        const PropertyModels& models, double smallest, int& usedUp) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    std::vector<FaceItem> absent;
    for (int k = 1; k <= K; ++k) {
        bool reacts = false;
        for (int j = 1; j <= p.NRR; ++j) reacts = reacts || p.RNY(k, j) != 0.0;
        if (condensed(p.I_Cp, k) && reacts && !(at.n(k) > 0.0)) absent.push_back({FaceItem::Kind::Species, k});
    }
    if (at.gasUsedUp) absent.push_back(kFluidPhase);
    Face f;
    if (absent.empty() || !buildFace(s, absent, kZero, f)) return false;
    // The amounts on the face: the absent phases where the face holds them, a used-up gas of its
    // composition at the total the face holds it, no fluid amount below the range floor; the
    // extents nearest them, each amount weighed by itself.
    const double gas = at.gasUsedUp ? heldAmount(p, f.RN0, kFluidPhase) : 1.0;
    FaceStart from;
    CompArray weight;
    for (int i = 1; i <= K; ++i) {
        const bool pure = condensed(p.I_Cp, i);
        from.n(i) = pure && !(at.n(i) > 0.0) ? f.RN0(i) : std::max(pure ? at.n(i) : gas * at.n(i), kRangeFloor);
        weight(i) = std::max(from.n(i), at.gasUsedUp ? f.fluidLow : smallest);
    }
    if (!extentsOf({K, f.m, f.RNY, f.DRG0, f.RN0}, from.n, weight, from.eta)) return false;
    if (!solveFace(s, f, absent, limit, itMaxEntry, models, smallest, &from)) return false;
    usedUp = at.gasUsedUp ? largestFluid(p, s.sol.RN.evaluated()) : absent.front().species;
    return true;
}

} // namespace vestral::eqsolv::detail
