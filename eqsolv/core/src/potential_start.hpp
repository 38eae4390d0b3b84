#pragma once

// Start extents of an ideal one-phase fluid run from the potentials of its conserved quantities.

#include "eqsolv/core/arrays.hpp"

namespace vestral::eqsolv::detail {

// The reactions (K components, R reactions, nu(i, j), reaction terms DRG0) and the start amounts n0.
struct IdealReactions {
    int K = 0;
    int R = 0;
    const CompMatrix& nu;
    const CompArray& DRG0;
    const CompArray& n0;
};

// Conserved quantities: the columns of A (K x E, E = K - R) span the vectors a with
// sum_i a_i nu_ij = 0 for every reaction, from the reduced row echelon form of nu^T. False when
// the reactions are dependent.
bool conservedBasis(const IdealReactions& rx, CompMatrix& A, int& E);

// Extents whose amounts come nearest to n, each difference relative to its weight d: they
// minimise sum_i (n0_i + (nu xi)_i - n_i)^2 / d_i (normal equations by their Cholesky factor).
// Weights d = n move every amount by about the same fraction; unit weights fit the extents to the
// large amounts, which carry them. False (xi unchanged) when the reactions are dependent.
bool extentsOf(const IdealReactions& rx, const CompArray& n, const CompArray& d, CompArray& xi);

// Extents xi whose amounts n0 + nu xi meet the mass-action law of an ideal mixture,
// sum_i nu_ij ln x_i + DRG0_j = 0, to the few last places the steps reach. Every amount is at
// least `smallest`. False (xi unchanged) when the reactions are dependent, the steps do not
// converge or an amount would fall below smallest.
bool potentialStart(const IdealReactions& rx, double smallest, CompArray& xi);

// The Gibbs-energy minimum of the ideal mixture that potentialStart starts from: amounts n, each
// at least `floor` (so that none below the range of a double is 0), and the extents xi nearest
// them, an amount below `smallest` weighed as if it were `smallest`. False when the reactions are
// dependent or the steps do not converge.
bool potentialMinimum(const IdealReactions& rx, double smallest, double floor, CompArray& n, CompArray& xi);

// The Gibbs-energy minimum of an ideal gas beside pure phases: the amounts n (0 for an absent
// phase); where the phases take up the gas whole, gasUsedUp and the gas's mole fractions in n.
struct PhasesMinimum {
    CompArray n;
    bool gasUsedUp = false;
};

// That minimum (pure(i) != 0 for a pure phase) over the conserved quantities of the start
// amounts, from the potentials of those quantities, with the set of phases present. False when no
// set of at most 256 meets every condition or the reactions are dependent.
bool gasBesidePhasesMinimum(const IdealReactions& rx, const CompIntArray& pure, PhasesMinimum& m);

} // namespace vestral::eqsolv::detail
