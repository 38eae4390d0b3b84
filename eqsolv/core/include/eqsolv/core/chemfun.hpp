#pragma once

// Equilibrium conditions of the reacting system at given component amounts.

#include "eqsolv/core/arrays.hpp"
#include "eqsolv/core/evaluation_budget.hpp"
#include "eqsolv/core/models.hpp"

#include <array>
#include <memory>
#include <ostream>

namespace vestral::eqsolv {

// Work storage of CHEMFUN that no result keeps: the fluid coefficients where a pure condensed
// component reacts, the gas model's outputs and the chemical potentials. Each call sets every
// place it reads; the run keeps one, so that no call clears or copies whole matrices.
struct FluidCoefficients {
    CompMatrix nu; // coefficients with those of the pure condensed components 0
    CompArray sum; // their sums per reaction
};

struct ChemfunWork {
    std::unique_ptr<FluidCoefficients> fluid; // made when a pure condensed component first reacts
    GasMixture gas;
    CompArray mu, g, inv; // chemical potentials, g_i = mu_i + G0_i, 1 / n_i
};

struct ChemfunIn {
    const CompArray* XI = nullptr; // unknowns; only the vapour fraction (NRR + 1) is read
    int KOMP_ZAHL = 0;
    int NRR = 0;
    int N_UNBEK = 0;
    int I_BER_METH = 1; // |1| residuals and Jacobian, |2| chemical potentials
    int NK_KOND = 0;
    const CompIntArray* I_Cp = nullptr;
    int IVLE = 1;
    int IGL = 0;
    int IGAS = 0;
    std::array<int, 4> Mi_Regel{};
    int I_PHASE_MOD = 0;
    const CompMatrix* RNY = nullptr;
    const CompArray* SUM_NY = nullptr;
    double SUM_NY_GES = 0.0;
    double T = 0.0;
    const CompArray* G0 = nullptr;
    const CompArray* DRG0 = nullptr;
    double P = 0.0;
    const CompArray* PO_LV = nullptr;
    const CompArray* VO_L = nullptr;
    const CompArray* PHI0S = nullptr;
    const CompArray* V0_V = nullptr;
    const CompArray* RN = nullptr; // amounts, every fluid amount above zero
    EvaluationBudget* budget = nullptr; // the run's, drawn from by each evaluation
    ChemfunWork* work = nullptr;        // the run's work storage; without it a call takes its own
};

struct ChemfunOut {
    CompArray* DRG = nullptr;        // residuals (Newton) or g_i per component (Naphtali)
    CompMatrix* D2G_DKSI2 = nullptr;  // Jacobian over the unknowns
    double* G_RT = nullptr;
    double* N_FL = nullptr;
    CompArray* GAMMA_L = nullptr;
    // The liquid's temperature derivatives of ln gamma (by differences): not formed where null, as
    // an evaluation whose caller keeps none of them leaves them.
    CompArray* DLN_F_DT = nullptr;
    CompArray* D2LN_F_DT2 = nullptr;
    CompArray* PHIS_V = nullptr;
    CompArray* DLN_PHS_DT = nullptr;
    CompArray* D2LN_PHS_DT2 = nullptr;
    CompArray* DLN_PHS_DP = nullptr;
    CompArray* EPS = nullptr;
    CompArray* V_V_I = nullptr;
    CompMatrix* DLNF_DKSI = nullptr;
    CompMatrix* DVI_DKSI = nullptr;
    double* DV_DT = nullptr;
    CompArray* DP_DKSI = nullptr;
    double* DP_DT_V = nullptr;
    int* IRC_CHEMFUN = nullptr;
    CompArray* X_MF1 = nullptr;
    CompArray* X_MF2 = nullptr;
    CompArray* X_L = nullptr;
    int* IRC_DFUZUKSI = nullptr;
    int* IRC_MODELL = nullptr; // bit 1: gas model fell back to ideal, bit 2: liquid model
};

// One evaluation for a gas (IVLE 1) or liquid (IVLE 2) phase, or, in the Newton form, for a
// vapour-liquid run (IVLE 3) at the vapour fraction XI(NRR + 1): reaction conditions in the vapour
// and the split condition. Trace lines of the Newton method (I_BER_METH = -1) go to `trace` when
// it is given.
void CHEMFUN(const ChemfunIn& in, const ChemfunOut& out, const PropertyModels& models,
             std::ostream* trace = nullptr);

} // namespace vestral::eqsolv
