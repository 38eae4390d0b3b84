#pragma once

// The property library's models behind the solver's model interface: the run's vapour model
// (virial equation, Soave-Redlich-Kwong or Peng-Robinson) and activity model (Wilson, NRTL,
// UNIFAC or modified UNIFAC), taken once from the run's codes. The shared areas belong to the
// caller (the run's model set-up fills them); every evaluation returns its own status.

#include "eqsolv/core/models.hpp"

#include <thermo/eos_deriv.hpp>
#include <thermo/koefinp.hpp>
#include <thermo/mixture_models.hpp>

#include <memory>

namespace vestral::eqsolv {

// The model codes of a run.
struct ModelChoice {
    int IGAS = 0;                   // vapour model
    std::array<int, 4> Mi_Regel{};  // mixing rules
    int IGL = 0;                    // activity model
};

class ThermoModels : public PropertyModels {
public:
    // With shared areas of its own.
    explicit ThermoModels(const ModelChoice& choice);
    // On the run's shared areas.
    ThermoModels(thermo::ModelAreas& areas, const ModelChoice& choice);

    thermo::ModelAreas& areas() { return *a_; }
    const thermo::VapourModel& vapour() const { return gas_; }
    const thermo::ActivityModel& liquid() const { return liquid_; }
    const std::array<int, 4>& mixingRules() const { return Mi_Regel_; }

    // Forms the gas-model parameters (critical constants, parameters at T) and the activity-model
    // parameters at T from the interaction parameters in areas().ww, as the set-up does for a
    // run. Returns 0 or the first failing status.
    int setTemperature(int N, const thermo::KOEF& koef, double T);
    // The gas model alone, after copying `ww` into the areas.
    int setGasTemperature(int N, const thermo::KOEF& koef, const thermo::WW_PARAM& ww, double T);

    int gasFugacity(int N, double T, double P, const CompArray& y, GasMixture& out) const override;
    int gasFugacityDerivXi(const ExtentReactions& reactions, const GasAmounts& mix, GasDerivXi out) const override;
    int activity(int N, double T, const CompArray& x, CompArray& GAMMA) const override;
    int activityDerivXi(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                        CompMatrix& D) const override;
    void activityDerivT(int N, double T, const CompArray& x, CompArray& DLNG_DT, CompArray& D2LNG_DT2) const override;
    bool gasDerivXiZero() const override;
    bool activityDerivXiZero() const override;
    bool gasMayHaveSeveralMinima(int N, const thermo::CompVector<bool>& inGas) const override;

    // Where a model gives no values of its own, with the parameters of the last temperature set:
    // the first component of the vapour y that the gas model leaves ideal at (T, P) (its ln phi
    // above the limit; the first present one when the model fails there), 0 when none; whether
    // the liquid model gives the ideal solution at x in place of its own coefficients.
    int gasLeftIdeal(int N, double T, double P, const CompArray& y) const;
    bool liquidLeftIdeal(int N, double T, const CompArray& x) const;

private:
    int gasAtTemperature(int N, const thermo::KOEF& koef, double T);
    // The extent derivatives of ln gamma by differences along each reaction's change of x, for
    // a model that gives none of its own (UNIFAC): without them the Newton iteration converges
    // only linearly, and hardly at all where G curves far less than the ideal solution's.
    int activityDifferences(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                            CompMatrix& D) const;

    std::unique_ptr<thermo::ModelAreas> own_;
    thermo::ModelAreas* a_;
    const thermo::VapourModel& gas_;
    const thermo::ActivityModel& liquid_;
    std::array<int, 4> Mi_Regel_;
    mutable thermo::EOS_WORK work_;
    thermo::CritTables crit_;
};

} // namespace vestral::eqsolv
