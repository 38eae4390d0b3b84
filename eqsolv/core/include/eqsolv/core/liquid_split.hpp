#pragma once

// The tangent-plane test of a liquid: whether a liquid of another composition, formed from it,
// would lower G. At the liquid's mole fractions x, with mu_i = ln(x_i gamma_i(x)), a trial liquid
// w lies below the tangent plane of G where
//   tpd(w) = sum_i w_i (ln(w_i gamma_i(w)) - mu_i) < 0,
// and then the liquid splits into two liquids of lower total G.

#include "eqsolv/core/models.hpp"

#include <vector>

namespace vestral::eqsolv {

// The lowest tangent-plane distance the test found and the trial liquid's mole fractions there.
struct LiquidSplitTrial {
    double tpd = 0.0;
    CompArray w;
};

// The test of the liquid of mole fractions x (the components with x_i > 0) at T by the model's
// activity coefficients: from trial liquids rich in each component, and where none of those
// finds one below the plane, rich in each pair of components, lean in each (of four components or
// more) and at the mole fractions `others` (the other phase beside the liquid), the stationary
// points of tpd by successive substitution, w_i proportional to x_i gamma_i(x) / gamma_i(w). True, with the lowest in `lowest`, where one lies below the
// tangent plane by more than rounding: the liquid may split.
bool liquidMaySplit(const PropertyModels& models, int N, double T, const CompArray& x, LiquidSplitTrial& lowest,
                    const std::vector<CompArray>& others = {});
// Whether the liquid fails that test: the trials up to the first below the plane.
bool liquidFailsTest(const PropertyModels& models, int N, double T, const CompArray& x,
                     const std::vector<CompArray>& others = {});
// Every stationary point of that test below the tangent plane, one from each trial start that
// reaches one (the same point may come from several starts); only the first where `first`.
std::vector<LiquidSplitTrial> liquidSplitTrials(const PropertyModels& models, int N, double T, const CompArray& x,
                                                const std::vector<CompArray>& others = {}, bool first = false);
// The same stationary points for a phase whose potentials, in the liquid's terms, are mu over the
// components `present`: a liquid's mu_i = ln(x_i gamma_i(x)); a vapour's ln(y_i phi_i) less the
// liquid's standard value over the vapour's, so that tpd(w) < 0 shows a liquid w that condenses.
std::vector<LiquidSplitTrial> liquidTrialsAgainst(const PropertyModels& models, int N, double T, const CompArray& mu,
                                                  const std::vector<int>& present,
                                                  const std::vector<CompArray>& others = {}, bool first = false);

} // namespace vestral::eqsolv
