#include "eqsolv/core/thermo_models.hpp"

namespace vestral::eqsolv {

int ThermoModels::setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int N, const thermo::KOEF& koef,
                                 const thermo::WW_PARAM& ww, double T) {
    ready_ = false;
    if (IGAS <= 0 || IGAS > 5) return 0;
    int status = 0;
    thermo::KRITIJ(N, IGAS, Mi_Regel, koef, TC_IJ_, PC_IJ_, OMEGA_IJ_, M_KRIT_, M_OMEGA_, VC_KRIT_, ZC_KRIT_, AC_IJ_,
                   BC_IJ_, status);
    if (status != 0) return status;
    thermo::ZUSTPAR(IGAS, Mi_Regel, N, M_OMEGA_, TC_IJ_, PC_IJ_, OMEGA_IJ_, AC_IJ_, BC_IJ_, T, status, eos_, ww, bpr0_);
    ready_ = status == 0;
    return status;
}

int ThermoModels::gasFugacity(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, double T,
                              double P, const Vec21& y, GasMixture& out) const {
    if (!ready_ || IGAS <= 0) return PropertyModels::gasFugacity(IGAS, Mi_Regel, I_PHASE_MOD, N, T, P, y, out);
    double p = P;
    thermo::CompArray zero{};
    int status = 0;
    thermo::FUGKI(IGAS, Mi_Regel, I_PHASE_MOD, N, T, p, y.a, out.PHI.a, out.DLNPHI_DT.a, out.DLNPHI_DP.a, out.VI.a,
                  out.V, out.DV_DT, out.DV_DP, zero, status, eos_, work_);
    return status;
}

int ThermoModels::gasFugacityDerivXi(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, int NRR,
                                     double T, double P, const Mat21& RNY, const Vec21& SUM_NY, double SUM_NY_GES,
                                     double n, const Vec21& z, const Vec21& w, double& V, Mat21& D1, Mat21& D2,
                                     Vec21& D3) const {
    if (!ready_ || IGAS <= 0)
        return PropertyModels::gasFugacityDerivXi(IGAS, Mi_Regel, I_PHASE_MOD, N, NRR, T, P, RNY, SUM_NY, SUM_NY_GES,
                                                  n, z, w, V, D1, D2, D3);
    thermo::PairArray nu{}, d1{}, d2{};
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= NRR; ++j) nu[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = RNY(i, j);
    int status = 0;
    thermo::DFUZUKSI(IGAS, Mi_Regel, I_PHASE_MOD, N, NRR, T, P, nu, SUM_NY.a, SUM_NY_GES, n, z.a, w.a, V, d1, d2, D3.a,
                     status, eos_);
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= NRR; ++j) {
            D1(i, j) = d1[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            D2(i, j) = d2[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        }
    return status;
}

} // namespace vestral::eqsolv
