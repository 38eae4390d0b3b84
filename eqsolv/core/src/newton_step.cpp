// The Newton step over a Jacobian and the measure of the reaction conditions, which both
// iterations of the solver take.

#include "newton_step.hpp"

#include "solver_parts.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv::detail {

bool symmetric(const CompMatrix& J, int N) {
    for (int k = 2; k <= N; ++k)
        for (int j = 1; j < k; ++j)
            if (J(j, k) != J(k, j)) return false;
    return true;
}

void newtonStep(CompMatrix& J, int N, bool reactionsOnly, CompIntArray& INDX, double& D, CompArray& F) {
    if (reactionsOnly && symmetric(J, N) && CHOLDC(J, N)) {
        CHOLSL(J, N, F);
        D = 1.0;
        return;
    }
    int irc = 0;
    LUDCMP(J, N, INDX, D, irc);
    LUBKSB(J, N, INDX, F);
}

double largestCondition(const CompArray& F, int R) {
    double worst = 0.0;
    for (int j = 1; j <= R; ++j) worst = std::max(worst, std::isfinite(F(j)) ? std::fabs(F(j)) : HUGE_VAL);
    return worst;
}

double lawError(GLGEWBER_STATE& s, const PropertyModels& models) {
    Solution& r = s.sol;
    // The run's work storage (clearing its matrices cost more than the evaluation); only F is
    // read, which CHEMFUN sets.
    EvaluationScratch& w = s.work->lawCheck;
    w.modelStatus = 0;
    ChemfunBinding cb(s, r.XI, r.RN.evaluated());
    w.bind(cb);
    CHEMFUN(cb.in, cb.out, models);
    return largestCondition(w.DRG, s.inp.NRR);
}

} // namespace vestral::eqsolv::detail
