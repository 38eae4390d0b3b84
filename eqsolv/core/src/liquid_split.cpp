#include "eqsolv/core/liquid_split.hpp"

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

// The test's liquid: its components, mu_i = ln(x_i gamma_i(x)) of each.
struct Liquid {
    const PropertyModels& models;
    int N;
    double T;
    std::vector<int> present;
    CompArray mu;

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

    // The stationary point of tpd reached from w by successive substitution; false where the
    // model fails on the way. tpd there in `tpd`.
    bool settle(CompArray& w, double& tpd) const {
        CompArray lnG;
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
        }
        if (!lnGamma(w, lnG)) return false;
        tpd = distance(w, lnG);
        return std::isfinite(tpd);
    }
};

} // namespace

std::vector<LiquidSplitTrial> liquidTrialsAgainst(const PropertyModels& models, int N, double T, const CompArray& mu,
                                                  const std::vector<int>& present) {
    std::vector<LiquidSplitTrial> found;
    Liquid liquid{models, N, T, present, mu};
    const int m = static_cast<int>(present.size());
    if (m < 2) return found;
    for (int rich : present) {
        CompArray w;
        for (int i : present) w(i) = i == rich ? 1.0 - kTrialRest : kTrialRest / (m - 1);
        double tpd = 0.0;
        if (liquid.settle(w, tpd) && tpd < -kBelowPlane) found.push_back({tpd, w});
    }
    return found;
}

std::vector<LiquidSplitTrial> liquidSplitTrials(const PropertyModels& models, int N, double T, const CompArray& x) {
    Liquid liquid{models, N, T, {}, {}};
    for (int i = 1; i <= N; ++i)
        if (x(i) > 0.0) liquid.present.push_back(i);
    CompArray lnG;
    if (liquid.present.size() < 2 || !liquid.lnGamma(x, lnG)) return {};
    for (int i : liquid.present) liquid.mu(i) = std::log(x(i)) + lnG(i);
    return liquidTrialsAgainst(models, N, T, liquid.mu, liquid.present);
}

bool liquidMaySplit(const PropertyModels& models, int N, double T, const CompArray& x, LiquidSplitTrial& lowest) {
    const std::vector<LiquidSplitTrial> found = liquidSplitTrials(models, N, T, x);
    if (found.empty()) return false;
    lowest = *std::min_element(found.begin(), found.end(),
                               [](const LiquidSplitTrial& a, const LiquidSplitTrial& b) { return a.tpd < b.tpd; });
    return true;
}

} // namespace vestral::eqsolv
