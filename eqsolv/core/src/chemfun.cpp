#include "eqsolv/core/chemfun.hpp"

#include "eqsolv/core/vle.hpp"

#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vestral::eqsolv {

namespace {

bool condensed(const CompIntArray& I_Cp, int i) { return runcodes::ownPurePhase(I_Cp(i)); }
} // namespace

namespace {
// Factors of the split, vapour-liquid runs only; on the heap, as above.
struct SplitTerms {
    CompArray fV, fL, s;
};

// Without reactions a one-phase call forms the conditions of the N_UNBEK reactions.
int reactionCount(const ChemfunIn& inCall) {
    int NRR = inCall.NRR;
    if (inCall.IVLE <= 2 && NRR == 0) NRR = inCall.N_UNBEK;
    return NRR;
}

// The mixed phase changes only by its own components: the composition derivatives (Jacobian,
// fugacity and activity derivatives) take the coefficients of the pure condensed components
// as 0 and the fluid sums of the coefficients. The residuals are the same either way. The
// coefficients go to the work storage w, set before in points to them.
void useFluidCoefficients(const ChemfunIn& inCall, int N, int NRR, ChemfunWork& w, ChemfunIn& in) {
    const CompIntArray& I_Cp = *inCall.I_Cp;
    bool condensedReacts = false;
    for (int i = 1; i <= N && !condensedReacts; ++i)
        if (condensed(I_Cp, i))
            for (int j = 1; j <= NRR; ++j)
                if ((*inCall.RNY)(i, j) != 0.0) condensedReacts = true;
    if (condensedReacts) {
        if (!w.fluid) w.fluid = std::make_unique<FluidCoefficients>();
        FluidCoefficients& fluid = *w.fluid;
        fluid.nu = *inCall.RNY;
        fluid.sum = CompArray{};
        CompMatrix& nu = fluid.nu;
        double total = 0.0;
        for (int j = 1; j <= NRR; ++j) {
            double sum = 0.0;
            for (int i = 1; i <= N; ++i) {
                if (condensed(I_Cp, i)) nu(i, j) = 0.0;
                sum += nu(i, j);
            }
            fluid.sum(j) = sum;
            total += sum;
        }
        in.RNY = &nu;
        in.SUM_NY = &fluid.sum;
        in.SUM_NY_GES = total;
    }
}

// Fluid amount and the fluid mole fractions z (0 for the pure condensed components).
double fluidComposition(const ChemfunIn& in, const ChemfunOut& out, int N) {
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& RN = *in.RN;
    double nF = 0.0;
    for (int i = 1; i <= N; ++i)
        if (!condensed(I_Cp, i)) nF += RN(i);
    *out.N_FL = nF;
    CompArray& z = *out.X_MF2;
    // Without a fluid phase (only pure condensed components) there is nothing to divide by.
    const double invNF = nF > 0.0 ? 1.0 / nF : 0.0;
    for (int i = 1; i <= N; ++i) z(i) = condensed(I_Cp, i) ? 0.0 : RN(i) * invNF;
    return nF;
}

// Gas phase: fugacity coefficients, their derivatives and ln c_i. Returns whether the model has
// composition derivatives (false: D is then neither set nor read).
bool gasCoefficients(const ChemfunIn& in, const ChemfunOut& out, const PropertyModels& models, int NRR, double nF,
                     GasMixture& gm, CompArray& lnc) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& z = *out.X_MF2;
    CompMatrix& D = *out.DLNF_DKSI;
    bool derivXi = true;
    // The work storage's (clearing it cost more than an ideal gas's evaluation): the models write
    // places 1..N and the totals, and take the volume from a fresh start.
    gm.V = 0.0;
    const int irc = models.gasFugacity(N, in.T, in.P, z, gm);
    if (irc > 0) *out.IRC_MODELL |= 1;
    for (int i = 1; i <= N; ++i) {
        if (condensed(I_Cp, i)) {
            (*out.V_V_I)(i) = (*in.V0_V)(i);
            (*out.PHIS_V)(i) = 1.0;
            (*out.DLN_PHS_DT)(i) = 0.0;
            (*out.D2LN_PHS_DT2)(i) = 0.0;
            (*out.DLN_PHS_DP)(i) = 0.0;
        } else {
            (*out.PHIS_V)(i) = gm.PHI(i);
            (*out.DLN_PHS_DT)(i) = gm.DLNPHI_DT(i);
            (*out.DLN_PHS_DP)(i) = gm.DLNPHI_DP(i);
            (*out.V_V_I)(i) = gm.VI(i);
        }
    }
    *out.DV_DT = gm.DV_DT;
    *out.DP_DT_V = gm.DV_DT / gm.DV_DP;
    double V = gm.V;
    if (models.gasDerivXiZero()) {
        derivXi = false;
        idealPressureDerivXi(NRR, in.T, *in.SUM_NY, nF, V, *out.DP_DKSI);
        *out.IRC_DFUZUKSI = 0;
    } else {
        CompArray w;
        w.fill(1.0);
        *out.IRC_DFUZUKSI = models.gasFugacityDerivXi({NRR, *in.RNY, *in.SUM_NY, in.SUM_NY_GES},
                                                      {N, in.T, in.P, nF, z, w, V}, {D, *out.DVI_DKSI, *out.DP_DKSI});
        for (int i = 1; i <= N; ++i)
            if (condensed(I_Cp, i))
                for (int j = 1; j <= NRR; ++j) D(i, j) = 0.0;
    }
    for (int i = 1; i <= N; ++i) {
        const double phi = (*out.PHIS_V)(i);
        if (phi <= kZero) {
            lnc.fill(0.0);
            *out.IRC_MODELL |= 1;
            break;
        }
        lnc(i) = phi == 1.0 ? 0.0 : std::log(phi);
    }
    return derivXi;
}

// Liquid phase: activity coefficients, their derivatives and ln c_i. Returns whether the model
// has composition derivatives.
bool liquidCoefficients(const ChemfunIn& in, const ChemfunOut& out, const PropertyModels& models, int NRR, double nF,
                        CompArray& lnc) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& z = *out.X_MF2;
    CompMatrix& D = *out.DLNF_DKSI;
    CompArray& gamma = *out.GAMMA_L;
    const int irc = models.activity(N, in.T, z, gamma);
    if (irc > 0) *out.IRC_MODELL |= 2;
    const bool derivXi = !models.activityDerivXiZero();
    if (derivXi && models.activityDerivXi(N, NRR, *in.RNY, in.T, z, nF, D) > 0) *out.IRC_MODELL |= 2;
    const bool derivT = out.DLN_F_DT != nullptr && out.D2LN_F_DT2 != nullptr;
    if (derivT) models.activityDerivT(N, in.T, z, *out.DLN_F_DT, *out.D2LN_F_DT2);
    for (int i = 1; i <= N; ++i) {
        if (!condensed(I_Cp, i)) continue;
        gamma(i) = 1.0;
        if (derivT) (*out.DLN_F_DT)(i) = (*out.D2LN_F_DT2)(i) = 0.0;
        if (derivXi)
            for (int j = 1; j <= NRR; ++j) D(i, j) = 0.0;
    }
    for (int i = 1; i <= N; ++i) {
        if (gamma(i) < kZero) {
            lnc.fill(0.0);
            *out.IRC_MODELL |= 2;
            break;
        }
        lnc(i) = gamma(i) == 1.0 ? 0.0 : std::log(gamma(i));
    }
    return derivXi;
}

// Vapour-liquid run (Newton form): coefficients of both phases at the vapour fraction eta,
// vapour factor fV_i = y_i / z_i, liquid factor fL_i = x_i / z_i and split term s_i.
std::unique_ptr<SplitTerms> splitFactors(const ChemfunIn& in, const ChemfunOut& out, const PropertyModels& models,
                                         int NRR, double nF, CompArray& lnc) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& z = *out.X_MF2;
    const double eta = (*in.XI)(NRR + 1);
    auto splitTerms = std::make_unique<SplitTerms>();
    VLEIT(in, nF, z, out, models);
    for (int i = 1; i <= N; ++i) {
        const double phi = (*out.PHIS_V)(i);
        lnc(i) = phi > kZero ? std::log(phi) : 0.0;
        if (condensed(I_Cp, i)) continue;
        const double a = (*in.PO_LV)(i) * (*out.GAMMA_L)(i);
        const double b = in.P * (*out.EPS)(i);
        const double d = a - b;
        const double q = d * eta + b;
        CompArray& fV = splitTerms->fV;
        CompArray& fL = splitTerms->fL;
        fV(i) = a / q;
        fL(i) = b / q;
        if (fV(i) < 1e-20) fV(i) = 1.0;
        if (fL(i) < 1e-20) fL(i) = 1.0;
        splitTerms->s(i) = d / q;
    }
    return splitTerms;
}

// The chemical potentials in the work storage's arrays, and G.
struct Potentials {
    CompArray &mu, &g, &inv;
    double G = 0.0;
};

// Dimensionless chemical potentials: mu_i = ln(fV_i z_i) + ln c_i of the fluid components.
void chemicalPotentials(const ChemfunIn& in, const CompArray& z, const CompArray& lnc, const SplitTerms* split,
                        Potentials& p) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    const CompArray& RN = *in.RN;
    const CompArray& G0 = *in.G0;
    for (int i = 1; i <= N; ++i) {
        if (condensed(I_Cp, i)) {
            p.mu(i) = 0.0;
            p.inv(i) = 0.0;
            p.g(i) = G0(i);
        } else {
            p.mu(i) = std::log(z(i)) + lnc(i);
            p.inv(i) = 1.0 / RN(i);
            p.g(i) = p.mu(i) + G0(i);
            if (split) p.mu(i) += std::log(split->fV(i));
        }
        p.G += RN(i) * p.g(i);
    }
}

// Jacobian of the reaction conditions over the extents and their residuals.
void reactionJacobian(const ChemfunIn& in, const ChemfunOut& out, int NRR, double invNF, bool derivXi,
                      const Potentials& p) {
    const int N = in.KOMP_ZAHL;
    const CompMatrix& RNY = *in.RNY;
    const CompArray& S = *in.SUM_NY;
    const CompMatrix& D = *out.DLNF_DKSI;
    const CompArray& inv = p.inv;
    CompMatrix& J = *out.D2G_DKSI2;
    // Ideal part: sum over the fluid components of nu_ij nu_ik / n_i (pure condensed
    // components have inv = 0), symmetric in j and k.
    bool nonIdeal = false;
    if (derivXi)
        for (int k = 1; k <= NRR && !nonIdeal; ++k)
            for (int i = 1; i <= N; ++i)
                if (inv(i) != 0.0 && D(i, k) != 0.0) nonIdeal = true;
    for (int k = 1; k <= NRR; ++k) {
        // The fluid components of reaction k and their nu_ik / n_i; the others add nothing.
        int comp[kMaxComp];
        double w[kMaxComp];
        int m = 0;
        for (int i = 1; i <= N; ++i) {
            const double v = RNY(i, k) * inv(i);
            if (v == 0.0) continue;
            comp[m] = i;
            w[m++] = v;
        }
        for (int j = 1; j <= k; ++j) {
            double sum = 0.0;
            for (int q = 0; q < m; ++q) sum += RNY(comp[q], j) * w[q];
            J(j, k) = J(k, j) = sum - S(j) * S(k) * invNF;
        }
    }
    // Composition derivatives of the coefficients of the fluid components.
    if (nonIdeal)
        for (int k = 1; k <= NRR; ++k)
            for (int j = 1; j <= NRR; ++j) {
                double sum = 0.0;
                for (int i = 1; i <= N; ++i)
                    if (inv(i) != 0.0) sum += RNY(i, j) * D(i, k);
                J(j, k) += sum;
            }
    for (int j = 1; j <= NRR; ++j) {
        double F = (*in.DRG0)(j);
        for (int i = 1; i <= N; ++i) F += RNY(i, j) * p.mu(i);
        (*out.DRG)(j) = F;
    }
}

// Column and row of the vapour fraction; the split condition sum s_i z_i = 0; both phases' fractions.
void splitRowAndColumn(const ChemfunIn& in, const ChemfunOut& out, int NRR, double nF, double invNF,
                       const SplitTerms& splitTerms) {
    const int N = in.KOMP_ZAHL;
    const CompMatrix& RNY = *in.RNY;
    const CompArray& RN = *in.RN;
    const CompArray& S = *in.SUM_NY;
    const CompArray& z = *out.X_MF2;
    CompMatrix& J = *out.D2G_DKSI2;
    const int U = NRR + 1;
    const CompArray& sSplit = splitTerms.s;
    double Juu = 0.0, F = 0.0;
    for (int i = 1; i <= N; ++i) {
        Juu -= sSplit(i) * sSplit(i) * RN(i) * invNF;
        F += sSplit(i) * z(i);
    }
    for (int j = 1; j <= NRR; ++j) {
        double col = 0.0, row = 0.0;
        for (int i = 1; i <= N; ++i) {
            col -= RNY(i, j) * sSplit(i);
            row += (nF * RNY(i, j) - RN(i) * S(j)) * sSplit(i);
        }
        J(j, U) = col;
        J(U, j) = row * invNF * invNF;
    }
    J(U, U) = Juu;
    (*out.DRG)(U) = F;
    for (int i = 1; i <= N; ++i) {
        (*out.X_MF1)(i) = splitTerms.fV(i) * z(i);
        (*out.X_L)(i) = splitTerms.fL(i) * z(i);
    }
}

// Trace of the Newton method: G and the gas state at the current composition.
void traceGasState(const ChemfunIn& in, const ChemfunOut& out, const PropertyModels& models, double G,
                   std::ostream& trace) {
    const int N = in.KOMP_ZAHL;
    const CompIntArray& I_Cp = *in.I_Cp;
    trace << "\n G = " << formatE(G, 13, 7) << "\n";
    GasMixture gm;
    models.gasFugacity(N, in.T, in.P, *out.X_MF2, gm);
    for (int i = 1; i <= N; ++i) {
        const bool c = condensed(I_Cp, i);
        (*out.PHIS_V)(i) = c ? 1.0 : gm.PHI(i);
        (*out.DLN_PHS_DT)(i) = c ? 0.0 : gm.DLNPHI_DT(i);
        (*out.DLN_PHS_DP)(i) = c ? 0.0 : gm.DLNPHI_DP(i);
        (*out.V_V_I)(i) = c ? (*in.V0_V)(i) : gm.VI(i);
    }
    *out.DV_DT = gm.DV_DT;
}
} // namespace

void CHEMFUN(const ChemfunIn& inCall, const ChemfunOut& out, const PropertyModels& models, std::ostream* trace) {
    if (inCall.budget != nullptr) inCall.budget->draw();
    const int N = inCall.KOMP_ZAHL;
    const int NRR = reactionCount(inCall);
    std::unique_ptr<ChemfunWork> own;
    if (inCall.work == nullptr) own = std::make_unique<ChemfunWork>();
    ChemfunWork& w = inCall.work != nullptr ? *inCall.work : *own;
    ChemfunIn in = inCall;
    useFluidCoefficients(inCall, N, NRR, w, in);

    const double nF = fluidComposition(in, out, N);
    const double invNF = nF > 0.0 ? 1.0 / nF : 0.0;
    CompArray lnc;
    // False when the model has no composition derivatives: D is then neither set nor read.
    bool derivXi = true;
    if (in.IVLE == 1)
        derivXi = gasCoefficients(in, out, models, NRR, nF, w.gas, lnc);
    else if (in.IVLE == 2)
        derivXi = liquidCoefficients(in, out, models, NRR, nF, lnc);
    const bool split = in.IVLE == 3 && std::abs(in.I_BER_METH) == 1;
    std::unique_ptr<SplitTerms> splitTerms;
    if (split) splitTerms = splitFactors(in, out, models, NRR, nF, lnc);

    // In the work storage, as the gas coefficients: places 1..N are set before they are read.
    Potentials p{w.mu, w.g, w.inv};
    chemicalPotentials(in, *out.X_MF2, lnc, splitTerms.get(), p);

    if (std::abs(in.I_BER_METH) == 1) {
        reactionJacobian(in, out, NRR, invNF, derivXi, p);
        if (split) splitRowAndColumn(in, out, NRR, nF, invNF, *splitTerms);
        *out.IRC_CHEMFUN = 0;
        *out.G_RT = p.G;
        if (in.I_BER_METH == -1 && trace != nullptr) traceGasState(in, out, models, p.G, *trace);
    } else if (std::abs(in.I_BER_METH) == 2) {
        for (int i = 1; i <= N; ++i) (*out.DRG)(i) = p.g(i);
        *out.G_RT = p.G;
    }
}

} // namespace vestral::eqsolv
