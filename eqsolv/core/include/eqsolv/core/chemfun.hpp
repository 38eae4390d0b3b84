#pragma once

// Equilibrium conditions of the reacting system at given component amounts.

#include "eqsolv/core/arrays.hpp"
#include "eqsolv/core/models.hpp"

#include <array>
#include <ostream>

namespace vestral::eqsolv {

struct ChemfunIn {
    const Vec21* XI = nullptr; // unknowns; only the vapour fraction (NRR + 1) is read
    int KOMP_ZAHL = 0;
    int NRR = 0;
    int N_UNBEK = 0;
    int I_BER_METH = 1; // |1| residuals and Jacobian, |2| chemical potentials
    int NK_KOND = 0;
    const IVec21* I_Cp = nullptr;
    int IVLE = 1;
    int IGL = 0;
    int IGAS = 0;
    std::array<int, 4> Mi_Regel{};
    int I_PHASE_MOD = 0;
    const Mat21* RNY = nullptr;
    const Vec21* SUM_NY = nullptr;
    double SUM_NY_GES = 0.0;
    double T = 0.0;
    const Vec21* G0 = nullptr;
    const Vec21* DRG0 = nullptr;
    double P = 0.0;
    const Vec21* PO_LV = nullptr;
    const Vec21* VO_L = nullptr;
    const Vec21* PHI0S = nullptr;
    const Vec21* V0_V = nullptr;
    const Vec21* RN = nullptr; // amounts, every fluid amount above zero
};

struct ChemfunOut {
    Vec21* DRG = nullptr;        // residuals (Newton) or g_i per component (Naphtali)
    Mat21* D2G_DKSI2 = nullptr;  // Jacobian over the unknowns
    double* G_RT = nullptr;
    double* N_FL = nullptr;
    Vec21* GAMMA_L = nullptr;
    Vec21* DLN_F_DT = nullptr;
    Vec21* D2LN_F_DT2 = nullptr;
    Vec21* PHIS_V = nullptr;
    Vec21* DLN_PHS_DT = nullptr;
    Vec21* D2LN_PHS_DT2 = nullptr;
    Vec21* DLN_PHS_DP = nullptr;
    Vec21* EPS = nullptr;
    Vec21* V_V_I = nullptr;
    Mat21* DLNF_DKSI = nullptr;
    Mat21* DVI_DKSI = nullptr;
    double* DV_DT = nullptr;
    Vec21* DP_DKSI = nullptr;
    double* DP_DT_V = nullptr;
    int* IRC_CHEMFUN = nullptr;
    Vec21* X_MF1 = nullptr;
    Vec21* X_MF2 = nullptr;
    Vec21* X_L = nullptr;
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
