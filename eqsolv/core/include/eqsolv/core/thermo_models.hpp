#pragma once

// The property library's models behind the solver's model interface: gas mixtures by the
// virial equation, Soave-Redlich-Kwong or Peng-Robinson, liquids by Wilson, NRTL, UNIFAC or
// modified UNIFAC. The shared areas belong to the caller (the run's model set-up fills them);
// every evaluation returns its own status.

#include "eqsolv/core/models.hpp"

#include <thermo/eos_deriv.hpp>
#include <thermo/koefinp.hpp>

#include <memory>

namespace vestral::eqsolv {

class ThermoModels : public PropertyModels {
public:
    // With shared areas of its own.
    ThermoModels();
    // On the run's shared areas.
    explicit ThermoModels(thermo::ModelAreas& areas) : a_(&areas) {}

    thermo::ModelAreas& areas() { return *a_; }

    // Forms the gas-model parameters (KRITIJ, ZUSTPAR) and the activity-model parameters (AKTPAR)
    // at T from the interaction parameters in areas().ww, as the set-up does for a run.
    // Returns 0 or the first failing status.
    int setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int IGL, int N, const thermo::KOEF& koef,
                       double T);
    // The gas model alone, after copying `ww` into the areas.
    int setTemperature(int IGAS, const std::array<int, 4>& Mi_Regel, int N, const thermo::KOEF& koef,
                       const thermo::WW_PARAM& ww, double T);

    int gasFugacity(int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, double T, double P,
                    const CompArray& y, GasMixture& out) const override;
    int gasFugacityDerivXi(const GasModel& model, const ExtentReactions& reactions, const GasAmounts& mix,
                           GasDerivXi out) const override;
    int activity(int IGL, int N, double T, const CompArray& x, CompArray& GAMMA) const override;
    int activityDerivXi(int IGL, int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                        CompMatrix& D) const override;
    void activityDerivT(int IGL, int IGAS, const std::array<int, 4>& Mi_Regel, int I_PHASE_MOD, int N, double T,
                        const CompArray& x, CompArray& DLNG_DT, CompArray& D2LNG_DT2) const override;
    bool gasDerivXiZero(int IGAS) const override;
    bool activityDerivXiZero(int IGL) const override;

private:
    std::unique_ptr<thermo::ModelAreas> own_;
    thermo::ModelAreas* a_;
    mutable thermo::EOS_WORK work_;
    thermo::CritTables crit_;
};

} // namespace vestral::eqsolv
