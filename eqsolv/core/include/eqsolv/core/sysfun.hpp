#pragma once

// System functions of one reacting phase at one extent of the single reaction: G, H, S, A, U,
// V, the heat capacities, the reaction values along the extent, their derivatives for each of
// the six held pairs, the second derivative of G and the stoichiometric product.

#include "eqsolv/core/state.hpp"
#include "eqsolv/core/variation.hpp"

#include <array>

namespace vestral::eqsolv {

// One point of the course.
struct ExtentPoint {
    CompArray n;          // amounts, kmol (each at least 1e-10)
    CompArray x;          // mole fractions of the phase (1e-10 for condensed components)
    double N = 0.0;   // amount of the phase (components with I_Cp <= 2)
    double xi = 0.0;  // extent, kmol
    double T = 0.0, p = 0.0;
    double delta = 0.0; // pressure correction of the gas standard values, ln(p / P) for (T, V)
};

// Columns of the six held pairs: DRG, DRA, DRH, DRU, DRS, DRV, DRP, DRT.
enum PairColumn { kDRG, kDRA, kDRH, kDRU, kDRS, kDRV, kDRP, kDRT };

struct ExtentFunctions {
    double G = 0, A = 0, H = 0, U = 0, S = 0, V = 0, Cp = 0, Cv = 0;  // kJ, kJ/K, m3
    double dg = 0, dh = 0, ds = 0, dv = 0, dcp = 0, dcv = 0;         // per kmol of extent
    double D2 = 0;    // second derivative of G along the extent, kJ/kmol^2
    double Pxi = 0;   // dp/dxi at constant T and V, kPa/kmol
    std::array<std::array<double, 8>, 6> pair{}; // [held pair 1..6 at 0..5][column]
    double DRZ_CHA = 0;
    double lnPi = 0;  // ln of the stoichiometric product
    double DPDT = 0, DVDT = 0, DSP_SV = 0, DHP_UV = 0;
};

// Cross critical constants of the gas model, formed once per course.
struct CourseCrit {
    thermo::CritTables crit;
};

// With reaction data given (a typed equilibrium constant) the reaction's standard Gibbs energy is
// the given one, moved from the run file's pressure to the point's as the solver moves it, not
// the sum over the components' standard values: their difference as a multiple of R T at the
// point, added to the reaction's Gibbs energy and taken from its entropy (its enthalpy stays),
// and to the system's for each kmol of extent; 0 for reaction data from the bank.
double givenConstantShift(const GLGEWBER_STATE& s, const ExtentPoint& pt);

// Evaluates the point for the phase of the run (IVLE 1 gas, 2 liquid). Divisions by a vanishing
// volume derivative or heat capacity give values that are not numbers (written as missing).
void pointFunctions(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& crit, int held, const ExtentPoint& pt,
                    ExtentFunctions& out);

} // namespace vestral::eqsolv
