#pragma once

// The property library's gas-phase models (virial equation, Soave-Redlich-Kwong, Peng-Robinson)
// behind the solver's model interface; the liquid keeps the ideal solution until the activity
// models are bound.

#include "eqsolv/core/models.hpp"

#include <thermo/eos_deriv.hpp>
#include <thermo/eos_param.hpp>

namespace vestral::eqsolv {

class ThermoModels : public PropertyModels {
public:
    // Forms the gas-model constants from the coefficient vectors and the pair parameters at T.
    // Returns 0, or the library's status (the gas is then ideal).
    int setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int N, const thermo::KOEF& koef,
                       const thermo::WW_PARAM& ww, double T);

    int gasFugacity(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, double T, double P,
                    const Vec21& y, GasMixture& out) const override;

    int gasFugacityDerivXi(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, int NRR, double T,
                           double P, const Mat21& RNY, const Vec21& SUM_NY, double SUM_NY_GES, double n,
                           const Vec21& z, const Vec21& w, double& V, Mat21& D1, Mat21& D2, Vec21& D3) const override;

    const thermo::EOS_MIX& eos() const { return eos_; }

private:
    bool ready_ = false; // gas-model parameters formed
    thermo::EOS_MIX eos_;
    mutable thermo::EOS_WORK work_;
    thermo::PairArray TC_IJ_{}, PC_IJ_{}, OMEGA_IJ_{}, AC_IJ_{}, BC_IJ_{};
    thermo::CompArray M_KRIT_{}, M_OMEGA_{}, VC_KRIT_{}, ZC_KRIT_{};
    thermo::B_PR0 bpr0_;
};

} // namespace vestral::eqsolv
