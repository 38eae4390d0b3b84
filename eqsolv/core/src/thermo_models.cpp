#include "eqsolv/core/thermo_models.hpp"

#include <common/model_codes.hpp>

namespace vestral::eqsolv {

namespace {

// The models the property library computes; the ideal ones stay with the base class.
bool gasModel(int IGAS) { return models::realGas(IGAS); }
bool liquidModel(int IGL) { return models::nonIdealActivity(IGL); }

} // namespace

ThermoModels::ThermoModels() : own_(std::make_unique<thermo::ModelAreas>()), a_(own_.get()) {}

int ThermoModels::setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int N, const thermo::KOEF& koef,
                                 const thermo::WW_PARAM& ww, double T) {
    a_->ww = ww;
    return setTemperature(IGAS, Mi_Regel, 0, N, koef, T);
}

int ThermoModels::setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int IGL, int N,
                                 const thermo::KOEF& koef, double T) {
    int status = 0;
    if (gasModel(IGAS)) {
        thermo::CritTables& c = crit_;
        thermo::KRITIJ(N, IGAS, Mi_Regel, koef, c, status, a_->eos.leftOut);
        if (status != 0) return status;
        thermo::ZUSTPAR(IGAS, Mi_Regel, N, c.M_OMEGA, c.TC_IJ, c.PC_IJ, c.OMEGA_IJ, c.AC_IJ, c.BC_IJ, T, status,
                        a_->eos, a_->ww, a_->bpr0);
        if (status != 0) return status;
    }
    if (liquidModel(IGL)) thermo::AKTPAR(IGL, IGAS, Mi_Regel, N, T, status, a_->ww, a_->akt);
    return status;
}

int ThermoModels::gasFugacity(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, double T,
                              double P, const CompArray& y, GasMixture& out) const {
    if (!gasModel(IGAS)) return PropertyModels::gasFugacity(IGAS, Mi_Regel, I_PHASE_MOD, N, T, P, y, out);
    double p = P;
    int status = 0;
    // FUGKI writes places 1..N of its arrays before it reads any; only those are copied back.
    thermo::MixFugacities f;
    f.V = out.V;
    thermo::FUGKI(IGAS, Mi_Regel, I_PHASE_MOD, N, T, p, y, f, status, a_->eos, work_, a_->routines);
    for (int i = 1; i <= N; ++i) {
        out.PHI(i) = f.phi(i), out.DLNPHI_DT(i) = f.dlnphi_dT(i);
        out.DLNPHI_DP(i) = f.dlnphi_dp(i), out.VI(i) = f.VPV(i);
    }
    out.V = f.V, out.DV_DT = f.dV_dT, out.DV_DP = f.dV_dp;
    return status;
}

int ThermoModels::gasFugacityDerivXi(const GasModel& model, const ExtentReactions& reactions, const GasAmounts& mix,
                                     GasDerivXi out) const {
    if (!gasModel(model.IGAS)) return PropertyModels::gasFugacityDerivXi(model, reactions, mix, out);
    // DFUZUKSI writes only places 1..N x 1..NRR; the rest of D1 and D2 stays as it was.
    thermo::ExtentDerivatives d{out.D1, out.D2, out.D3};
    int status = 0;
    thermo::DFUZUKSI(model.IGAS, model.Mi_Regel, model.I_PHASE_MOD, mix.N, {reactions.NRR, reactions.RNY, reactions.SUM_NY},
                     mix.T, mix.P, mix.n, mix.z, mix.w, mix.V, d, status, a_->eos);
    out.D1 = d.dlnphi_dxi, out.D2 = d.dv_dxi, out.D3 = d.dp_dxi;
    return status;
}

int ThermoModels::activity(int IGL, int N, double T, const CompArray& x, CompArray& GAMMA) const {
    if (!liquidModel(IGL)) return PropertyModels::activity(IGL, N, T, x, GAMMA);
    int status = 0; // fresh for every evaluation
    thermo::AKTKI(IGL, N, T, x, GAMMA, status, a_->akt, a_->unif);
    return status;
}

int ThermoModels::activityDerivXi(int IGL, int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x,
                                  double n, CompMatrix& D) const {
    if (!liquidModel(IGL)) return PropertyModels::activityDerivXi(IGL, N, NRR, RNY, T, x, n, D);
    // DAKTKSI writes places 1..N x 1..NRR of D before it reads any, and no others.
    int status = 0;
    thermo::DAKTKSI(IGL, N, NRR, RNY, T, x, n, D, status, a_->akt);
    return status;
}

void ThermoModels::activityDerivT(int IGL, int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N,
                                  double T, const CompArray& x, CompArray& DLNG_DT, CompArray& D2LNG_DT2) const {
    if (!liquidModel(IGL)) {
        PropertyModels::activityDerivT(IGL, IGAS, Mi_Regel, I_PHASE_MOD, N, T, x, DLNG_DT, D2LNG_DT2);
        return;
    }
    int status = 0;
    thermo::ZWABL_AKT(IGL, IGAS, Mi_Regel, I_PHASE_MOD, N, T, x, DLNG_DT, D2LNG_DT2, status, a_->ww, a_->akt,
                      a_->unif);
}

bool ThermoModels::gasDerivXiZero(int IGAS) const { return !gasModel(IGAS); }

bool ThermoModels::activityDerivXiZero(int IGL) const { return !liquidModel(IGL); }

} // namespace vestral::eqsolv
