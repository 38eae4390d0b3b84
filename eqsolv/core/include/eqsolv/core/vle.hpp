#pragma once

// Vapour-liquid equilibrium of the fluid part of a mixture: bubble and dew pressure test with
// the isothermal flash (VLETEST), the split iteration at a given vapour fraction (VLEIT) and the
// evaluation of a converged vapour-liquid state (VLEDAT). Liquid fugacity p0_i gamma_i against
// vapour fugacity p eps_i, eps_i the vapour-side correction (fugacity and Poynting factors).

#include "eqsolv/core/arrays.hpp"
#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/models.hpp"
#include "eqsolv/core/state.hpp"

#include <common/thresholds.hpp>

#include <array>

namespace vestral::eqsolv {

// Status of VLETEST.
enum VleTestStatus : int {
    kVleTwoPhase = 0,     // flash solved at P
    kVleNoPressure = 1,   // bubble or dew pressure iteration did not settle
    kVleNoSplit = 2,      // the vapour fraction was not found
    kVleNoComposition = 3, // a composition loop did not settle
    kVleLiquidOnly = 4,   // P above the bubble pressure
    kVleVapourOnly = 5,   // P below the dew pressure
    kVleNoData = 6,       // no fluid component, or a fluid component without vapour pressure
};

// Smallest vapour pressure that counts, kPa.
inline constexpr double kVleMinPressure = kZero;

struct VleTestIn {
    int KOMP_ZAHL = 0;
    int IGL = 0;
    const CompIntArray* I_Cp = nullptr;
    int IGAS = 0;
    std::array<int, 4> Mi_Regel{};
    int I_PHASE_MOD = 0;
    double T = 0.0;
    const CompArray* PO_LV = nullptr;
    const CompArray* VO_L = nullptr;
    const CompArray* PHI0S = nullptr;
    const CompArray* V0_V = nullptr;
    const CompArray* RN = nullptr;
    EvaluationBudget* budget = nullptr; // the run's, drawn from by each model evaluation
    // The test ends with the placement of the pressure: a mixture between the bubble and the dew
    // pressure is two-phase without its flash (ETAV as given, the dew point's phases in the
    // output), for a caller that needs the pressures alone.
    bool pressuresOnly = false;
};

struct VleTestOut {
    CompArray GAMMA_L, PHIS_V, DLN_PHS_DT, DLN_PHS_DP, EPS, V_V_I;
    CompArray X_MF2; // z of the fluid
    CompArray X_MF1; // vapour
    CompArray X_L;   // liquid
    double PLV = 0.0, PVL = 0.0; // bubble and dew pressure, kPa
    bool bubbleSettled = false;  // PLV is the bubble pressure (the test may fail after it)
    double SUM_Y = 0.0, SUM_X = 0.0, SU_D_LVX = 0.0;
    int IRC_MODELL = 0; // bit 1 gas model, bit 2 liquid model fell back to ideal values
};

// Bubble and dew pressure of the fluid mixture RN at T; when P lies between them (P is moved
// onto either when within 1e-9 relative), the flash: vapour fraction ETAV in [0, 1] (its entry
// value is the start when strictly inside) and both compositions. Returns a VleTestStatus.
int VLETEST(const VleTestIn& in, double& P, double& ETAV, VleTestOut& out, const PropertyModels& models);

// Coefficients of both phases at the vapour fraction in.XI(NRR + 1) for the fluid composition z
// (amount N_FL): gamma of the liquid, phi, eps and partial volumes of the vapour, and
// d ln phi / d xi of the vapour into out.DLNF_DKSI. Returns 1 when the compositions did not
// settle within 200 passes (the last values stay), else the status of the extent derivatives.
int VLEIT(const ChemfunIn& in, double N_FL, const CompArray& z, const ChemfunOut& out, const PropertyModels& models);

// Phase amounts, phase and system functions, reaction terms of the vapour, bubble and dew
// pressure and the determinants of both phases of the converged vapour-liquid state in `s`
// (vapour fraction in s.vle.ETAV). Returns 0, or 1 when the pressure lies outside the
// two-phase range of the mixture (or the mixture has no vapour-liquid data).
int VLEDAT(GLGEWBER_STATE& s, const PropertyModels& models = idealModels());

// Index of the first fluid component without a vapour pressure, 0 when all have one.
int missingVapourPressure(int KOMP_ZAHL, const CompIntArray& I_Cp, const CompArray& PO_LV);

} // namespace vestral::eqsolv
