#include "eqsolv/core/liquid_split.hpp"

#include "substitution.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vestral::eqsolv {

namespace {

// Substitutions from one trial liquid, and the change of every mole fraction they end below.
constexpr int kSubstitutions = 200;
constexpr double kSettled = 1e-12;
// Share of the trial liquid's rich component left to the others at its start.
constexpr double kTrialRest = 1e-3;
// tpd below this is a split; above it, rounding of a trial liquid that returned to x.
constexpr double kBelowPlane = 1e-7;
// Distance of every mole fraction from the tested liquid's at which a trial has returned to it:
// there tpd is a second-order small quantity, below the plane only where the liquid itself is
// unstable, which drives the substitution away from it.
constexpr double kReturned = 1e-5;

// The test's liquid: its components, mu_i = ln(x_i gamma_i(x)) of each.
struct Liquid {
    const PropertyModels& models;
    int N;
    double T;
    std::vector<int> present;
    CompArray mu;
    // The tested liquid's own mole fractions, where the test is of a liquid: a trial that comes
    // within kReturned of them goes back to that liquid (tpd 0 there), which lies on its plane.
    const CompArray* own = nullptr;

    // ln gamma at w; false where the model fails.
    bool lnGamma(const CompArray& w, CompArray& out) const {
        CompArray gamma;
        if (models.activity(N, T, w, gamma) > 0) return false;
        for (int i : present) {
            if (!(gamma(i) > 0.0)) return false;
            out(i) = std::log(gamma(i));
        }
        return true;
    }

    // tpd at w, whose ln gamma are lnG.
    double distance(const CompArray& w, const CompArray& lnG) const {
        double d = 0.0;
        for (int i : present)
            if (w(i) > 0.0) d += w(i) * (std::log(w(i)) + lnG(i) - mu(i));
        return d;
    }

    // The substitution caught in a cycle of two passes: w back at `before`, two passes earlier.
    bool cycles(const CompArray& w, const CompArray& before) const {
        for (int i : present)
            if (!(std::fabs(w(i) - before(i)) < kSettled)) return false;
        return true;
    }

    bool returned(const CompArray& w) const {
        for (int i : present)
            if (!(std::fabs(w(i) - (*own)(i)) < kReturned)) return false;
        return true;
    }

    // The stationary point of tpd reached from w by successive substitution, every fifth step
    // moved on along its changes; false where the model fails on the way. tpd there in `tpd`.
    bool settle(CompArray& w, double& tpd) const {
        CompArray lnG;
        detail::SubstitutionHistory history;
        for (int k = 0; k < kSubstitutions; ++k) {
            if (!lnGamma(w, lnG)) return false;
            CompArray next;
            double sum = 0.0;
            for (int i : present) sum += next(i) = std::exp(mu(i) - lnG(i));
            if (!(sum > 0.0) || !std::isfinite(sum)) return false;
            double change = 0.0;
            for (int i : present) {
                next(i) /= sum;
                change = std::max(change, std::fabs(next(i) - w(i)));
            }
            w = next;
            if (change < kSettled) break;
            if (k >= 2 && cycles(w, history.before)) {
                // It would alternate between the two to its last pass: end on that pass's point.
                if ((kSubstitutions - 1 - k) % 2 != 0) w = history.last;
                break;
            }
            history.movedOn(N, k + 1, w);
            if (own != nullptr && returned(w)) {
                tpd = 0.0;
                return true;
            }
        }
        if (!lnGamma(w, lnG)) return false;
        tpd = distance(w, lnG);
        return std::isfinite(tpd);
    }
};

} // namespace

namespace {

// A trial liquid over the present components: each the share `rich` of the named ones, the rest
// kTrialRest spread evenly over the others (where no others are, over all).
CompArray trialStart(const std::vector<int>& present, const std::vector<int>& rich) {
    CompArray w;
    const auto m = static_cast<double>(present.size()), k = static_cast<double>(rich.size());
    const double rest = m > k ? kTrialRest : 0.0;
    for (int i : present) w(i) = rest / (m - k > 0.0 ? m - k : 1.0);
    for (int i : rich) w(i) = (1.0 - rest) / k;
    return w;
}

// Trial liquids rich in each component.
std::vector<CompArray> richStarts(const std::vector<int>& present) {
    std::vector<CompArray> starts;
    for (int i : present) starts.push_back(trialStart(present, {i}));
    return starts;
}

// Further trial liquids: rich in each pair of components (where two components that each mix with
// a third split from each other, the liquid below the plane is rich in two), lean in each (rich in
// all the others), and the starts given (the other phase of a tested state).
std::vector<CompArray> furtherStarts(const std::vector<int>& present, const std::vector<CompArray>& given) {
    std::vector<CompArray> starts;
    for (std::size_t a = 0; a < present.size(); ++a)
        for (std::size_t b = a + 1; b < present.size(); ++b)
            starts.push_back(trialStart(present, {present[a], present[b]}));
    if (present.size() > 3)
        for (int lean : present) {
            std::vector<int> others;
            for (int i : present)
                if (i != lean) others.push_back(i);
            starts.push_back(trialStart(present, others));
        }
    for (const CompArray& g : given) {
        CompArray w;
        double sum = 0.0;
        for (int i : present) sum += w(i) = std::max(g(i), 0.0);
        if (!(sum > 0.0)) continue;
        for (int i : present) w(i) /= sum;
        starts.push_back(w);
    }
    return starts;
}

// The stationary points below the plane from the starts rich in one component, and where none
// lies below from the further starts; only the first where `first`.
std::vector<LiquidSplitTrial> trialsOf(const Liquid& liquid, const std::vector<CompArray>& given, bool first = false) {
    std::vector<LiquidSplitTrial> found;
    if (liquid.present.size() < 2) return found;
    for (const bool further : {false, true}) {
        if (!found.empty()) break;
        for (CompArray w : further ? furtherStarts(liquid.present, given) : richStarts(liquid.present)) {
            double tpd = 0.0;
            if (liquid.settle(w, tpd) && tpd < -kBelowPlane) found.push_back({tpd, w});
            if (first && !found.empty()) break;
        }
    }
    return found;
}

} // namespace

std::vector<LiquidSplitTrial> liquidTrialsAgainst(const PropertyModels& models, int N, double T, const CompArray& mu,
                                                  const std::vector<int>& present, const std::vector<CompArray>& others,
                                                  bool first) {
    return trialsOf(Liquid{models, N, T, present, mu, nullptr}, others, first);
}

std::vector<LiquidSplitTrial> liquidSplitTrials(const PropertyModels& models, int N, double T, const CompArray& x,
                                                const std::vector<CompArray>& others, bool first) {
    Liquid liquid{models, N, T, {}, {}, &x};
    for (int i = 1; i <= N; ++i)
        if (x(i) > 0.0) liquid.present.push_back(i);
    CompArray lnG;
    if (liquid.present.size() < 2 || !liquid.lnGamma(x, lnG)) return {};
    for (int i : liquid.present) liquid.mu(i) = std::log(x(i)) + lnG(i);
    return trialsOf(liquid, others, first);
}

bool liquidFailsTest(const PropertyModels& models, int N, double T, const CompArray& x,
                     const std::vector<CompArray>& others) {
    return !liquidSplitTrials(models, N, T, x, others, true).empty();
}

bool liquidMaySplit(const PropertyModels& models, int N, double T, const CompArray& x, LiquidSplitTrial& lowest,
                    const std::vector<CompArray>& others) {
    const std::vector<LiquidSplitTrial> found = liquidSplitTrials(models, N, T, x, others);
    if (found.empty()) return false;
    lowest = *std::min_element(found.begin(), found.end(),
                               [](const LiquidSplitTrial& a, const LiquidSplitTrial& b) { return a.tpd < b.tpd; });
    return true;
}

} // namespace vestral::eqsolv
