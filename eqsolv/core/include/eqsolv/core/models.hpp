#pragma once

// What the solver core needs of the property models: fugacity coefficients of the gas
// mixture, activity coefficients of the liquid, and their derivatives. The base class gives
// the ideal values (ideal gas, ideal solution); a binding to the property library, made with
// the run's models, overrides the members it serves. Each call returns its own status: 0, or above 0 when the model
// failed and the outputs hold the ideal values.

#include "eqsolv/core/arrays.hpp"

#include <array>

namespace vestral::eqsolv {

// Outputs of one evaluation of the gas mixture.
struct GasMixture {
    CompArray PHI;       // fugacity coefficients
    CompArray DLNPHI_DT; // d ln phi / dT, 1/K
    CompArray DLNPHI_DP; // d ln phi / dp, 1/kPa
    CompArray VI;        // partial molar volumes, m3/kmol
    double V = 0.0;  // molar volume of the mixture
    double DV_DT = 0.0;
    double DV_DP = 0.0;
};

// Reactions as the extent derivatives take them: the coefficients, their sum per reaction and
// the sum over all reactions.
struct ExtentReactions {
    int NRR = 0;
    const CompMatrix& RNY;
    const CompArray& SUM_NY;
    double SUM_NY_GES = 0.0;
};

// A vapour mixture at T, P: N components of amounts w_i z_i, total amount n, molar volume V
// (the virial model renews V).
struct GasAmounts {
    int N = 0;
    double T = 0.0, P = 0.0, n = 0.0;
    const CompArray& z;
    const CompArray& w;
    double& V;
};

// Derivatives along the reaction extents: D1(i, j) = d ln phi_i / d xi_j and D2(i, j) of the
// partial volumes at constant T, p; D3(j) = dp/d xi_j at constant T and volume.
struct GasDerivXi {
    CompMatrix& D1;
    CompMatrix& D2;
    CompArray& D3;
};

class PropertyModels {
public:
    virtual ~PropertyModels() = default;

    // Gas mixture of composition y at T, P.
    virtual int gasFugacity(int N, double T, double P, const CompArray& y, GasMixture& out) const;

    // Derivatives of the gas mixture along the reaction extents.
    virtual int gasFugacityDerivXi(const ExtentReactions& reactions, const GasAmounts& mix, GasDerivXi out) const;

    // Activity coefficients of a liquid of composition x at T.
    virtual int activity(int N, double T, const CompArray& x, CompArray& GAMMA) const;

    // D(i, j) = d ln gamma_i / d xi_j of the liquid of composition x and amount n.
    virtual int activityDerivXi(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                                CompMatrix& D) const;

    // Temperature derivatives of ln gamma.
    virtual void activityDerivT(int N, double T, const CompArray& x, CompArray& DLNG_DT, CompArray& D2LNG_DT2) const;

    // True when gasFugacityDerivXi gives D1 = D2 = 0 (the ideal gas); its D3 is then
    // idealPressureDerivXi's.
    virtual bool gasDerivXiZero() const;
    // True when activityDerivXi gives D = 0 (the ideal solution).
    virtual bool activityDerivXiZero() const;
    // True when, at the temperature last set, G of the gas model over the compositions of the
    // components marked in `inGas` may have several minima: where it may take its volume from one
    // of three roots (its largest root changes branch), or where a pair's interaction parameters
    // weaken its attraction or widen its co-volume.
    virtual bool gasMayHaveSeveralMinima(int N, const thermo::CompVector<bool>& inGas) const;
};

// dp/d xi_j at constant T and volume of the ideal gas: R T SUM_NY(j) / (n V).
void idealPressureDerivXi(int NRR, double T, const CompArray& SUM_NY, double n, double V, CompArray& D3);

// Ideal gas and ideal solution.
const PropertyModels& idealModels();

} // namespace vestral::eqsolv
