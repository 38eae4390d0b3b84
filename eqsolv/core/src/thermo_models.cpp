#include "eqsolv/core/thermo_models.hpp"

#include <algorithm>

namespace vestral::eqsolv {

namespace {

bool gasModel(int IGAS) { return IGAS >= 1 && IGAS <= 5; }
bool liquidModel(int IGL) { return IGL == 1 || IGL == 2 || IGL == 5 || IGL == 6 || IGL == 10; }

thermo::PairArray toPairs(const Mat21& m, int rows, int cols) {
    thermo::PairArray p{};
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) p[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = m(i, j);
    return p;
}

void fromPairs(const thermo::PairArray& p, int rows, int cols, Mat21& m) {
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) m(i, j) = p[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
}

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
                              double P, const Vec21& y, GasMixture& out) const {
    if (!gasModel(IGAS)) return PropertyModels::gasFugacity(IGAS, Mi_Regel, I_PHASE_MOD, N, T, P, y, out);
    double p = P;
    int status = 0;
    // FUGKI writes places 1..N of its arrays before it reads any; only those are copied back.
    thermo::MixFugacities f;
    f.V = out.V;
    thermo::FUGKI(IGAS, Mi_Regel, I_PHASE_MOD, N, T, p, y.a, f, status, a_->eos, work_, a_->routines);
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(N, 0)); ++k) {
        out.PHI.a[k] = f.phi[k], out.DLNPHI_DT.a[k] = f.dlnphi_dT[k];
        out.DLNPHI_DP.a[k] = f.dlnphi_dp[k], out.VI.a[k] = f.VPV[k];
    }
    out.V = f.V, out.DV_DT = f.dV_dT, out.DV_DP = f.dV_dp;
    return status;
}

int ThermoModels::gasFugacityDerivXi(const GasModel& model, const ExtentReactions& reactions, const GasAmounts& mix,
                                     GasDerivXi out) const {
    if (!gasModel(model.IGAS)) return PropertyModels::gasFugacityDerivXi(model, reactions, mix, out);
    const int N = mix.N, NRR = reactions.NRR;
    thermo::ExtentDerivatives d;
    d.dp_dxi = out.D3.a;
    int status = 0;
    const thermo::PairArray nu = toPairs(reactions.RNY, N, NRR);
    thermo::DFUZUKSI(model.IGAS, model.Mi_Regel, model.I_PHASE_MOD, N, {NRR, nu, reactions.SUM_NY.a}, mix.T, mix.P,
                     mix.n, mix.z.a, mix.w.a, mix.V, d, status, a_->eos);
    out.D3.a = d.dp_dxi;
    fromPairs(d.dlnphi_dxi, N, NRR, out.D1);
    fromPairs(d.dv_dxi, N, NRR, out.D2);
    return status;
}

int ThermoModels::activity(int IGL, int N, double T, const Vec21& x, Vec21& GAMMA) const {
    if (!liquidModel(IGL)) return PropertyModels::activity(IGL, N, T, x, GAMMA);
    int status = 0; // fresh for every evaluation
    thermo::AKTKI(IGL, N, T, x.a, GAMMA.a, status, a_->akt, a_->unif);
    return status;
}

int ThermoModels::activityDerivXi(int IGL, int N, int NRR, const Mat21& RNY, double T, const Vec21& x, double n,
                                  Mat21& D) const {
    if (!liquidModel(IGL)) return PropertyModels::activityDerivXi(IGL, N, NRR, RNY, T, x, n, D);
    thermo::PairArray d{};
    int status = 0;
    thermo::DAKTKSI(IGL, N, NRR, toPairs(RNY, N, NRR), T, x.a, n, d, status, a_->akt);
    fromPairs(d, N, NRR, D);
    return status;
}

void ThermoModels::activityDerivT(int IGL, int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N,
                                  double T, const Vec21& x, Vec21& DLNG_DT, Vec21& D2LNG_DT2) const {
    if (!liquidModel(IGL)) {
        PropertyModels::activityDerivT(IGL, IGAS, Mi_Regel, I_PHASE_MOD, N, T, x, DLNG_DT, D2LNG_DT2);
        return;
    }
    int status = 0;
    thermo::ZWABL_AKT(IGL, IGAS, Mi_Regel, I_PHASE_MOD, N, T, x.a, DLNG_DT.a, D2LNG_DT2.a, status, a_->ww, a_->akt,
                      a_->unif);
}

bool ThermoModels::gasDerivXiZero(int IGAS) const { return !gasModel(IGAS); }

bool ThermoModels::activityDerivXiZero(int IGL) const { return !liquidModel(IGL); }

} // namespace vestral::eqsolv
