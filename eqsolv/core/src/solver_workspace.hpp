#pragma once

// Work storage of the solver's evaluations that no result keeps: the run makes one
// (GLGEWBER_STATE::work) and the routines take their parts from it, so that no evaluation clears
// or copies whole matrices and nothing is kept between calls outside the run.

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/state.hpp"

#include <memory>

namespace vestral::eqsolv {

namespace detail {

struct ChemfunBinding;

// Outputs of a CHEMFUN evaluation kept apart from the run state (the run's own stay as they are).
struct EvaluationScratch : EvaluationOutputs {
    int modelStatus = 0;

    // cb's outputs bound to these.
    void bind(ChemfunBinding& cb);
    // cb's outputs bound to these, with the coefficients an evaluation may start from as the
    // solution r holds them.
    void bindFrom(ChemfunBinding& cb, const Solution& r);
};

} // namespace detail

// The held-pair Newton step: the solution's Jacobian on the reactions, and the conserved
// combinations of the amounts (A) with the system of their potentials (S).
struct HeldStepWork {
    CompMatrix extentsJ, conservedA, conservedS;
};

struct SolverWorkspace {
    ChemfunWork chemfun;
    // The Newton iteration's composition derivatives: CHEMFUN sets what it reads, as it does from
    // one iteration to the next.
    CompMatrix newtonDLNF;
    // Evaluations of the reaction conditions at a solution's amounts (only F is read), of the
    // trace iteration, and of the curvature on the trace basis.
    detail::EvaluationScratch lawCheck, traceIteration, traceCurvature;
    // The held-pair Newton step's, made at its first use (a run without a held pair has none).
    HeldStepWork& heldStep();

private:
    std::unique_ptr<HeldStepWork> heldStep_;
};

} // namespace vestral::eqsolv
