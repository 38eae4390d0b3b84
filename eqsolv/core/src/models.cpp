/*
 * Default PropertyModels behaviour for an ideal gas and an ideal liquid: unit fugacity and
 * activity coefficients with zero temperature and extent derivatives, molar volume RT/P, and a
 * pressure derivative from the change in moles. Each int-returning method returns 0, which callers
 * treat as no failure. idealModels hands out one shared default instance.
 */
#include "eqsolv/core/models.hpp"

#include <common/constants.hpp>

namespace vestral::eqsolv {

int PropertyModels::gasFugacity(int N, double T, double P, const CompArray&, GasMixture& out) const {
    // With v = RT/P, dv/dT = R/P and dv/dP = −RT/P² = −v/P. Every component's partial volume
    // equals v.
    const double v = kGasConstant * T / P;
    for (int i = 1; i <= N; ++i) {
        out.PHI(i) = 1.0;
        out.DLNPHI_DT(i) = 0.0;
        out.DLNPHI_DP(i) = 0.0;
        out.VI(i) = v;
    }
    out.V = v;
    out.DV_DT = kGasConstant / P;
    out.DV_DP = -v / P;
    return 0;
}

int PropertyModels::gasFugacityDerivXi(const ExtentReactions& reactions, const GasAmounts& mix, GasDerivXi out) const {
    for (int j = 1; j <= reactions.NRR; ++j)
        for (int i = 1; i <= mix.N; ++i) {
            out.D1(i, j) = 0.0;
            out.D2(i, j) = 0.0;
        }
    idealPressureDerivXi(reactions.NRR, mix.T, reactions.SUM_NY, mix.n, mix.V, out.D3);
    return 0;
}

void idealPressureDerivXi(int NRR, double T, const CompArray& SUM_NY, double n, double V, CompArray& D3) {
    // Each reaction's term is RT times its net change in moles, divided by n·V.
    for (int j = 1; j <= NRR; ++j) D3(j) = kGasConstant * T * SUM_NY(j) / (n * V);
}

bool PropertyModels::gasDerivXiZero() const { return true; }
bool PropertyModels::activityDerivXiZero() const { return true; }
bool PropertyModels::gasMayHaveSeveralMinima(int, const thermo::CompVector<bool>&) const { return false; }

int PropertyModels::activity(int N, double, const CompArray&, CompArray& GAMMA) const {
    for (int i = 1; i <= N; ++i) GAMMA(i) = 1.0;
    return 0;
}

int PropertyModels::activityDerivXi(int N, int NRR, const CompMatrix&, double, const CompArray&, double,
                                    CompMatrix& D) const {
    for (int j = 1; j <= NRR; ++j)
        for (int i = 1; i <= N; ++i) D(i, j) = 0.0;
    return 0;
}

void PropertyModels::activityDerivT(int N, double, const CompArray&, CompArray& DLNG_DT,
                                    CompArray& D2LNG_DT2) const {
    for (int i = 1; i <= N; ++i) {
        DLNG_DT(i) = 0.0;
        D2LNG_DT2(i) = 0.0;
    }
}

const PropertyModels& idealModels() {
    // A function-local static, built once on the first call and shared by every caller.
    static const PropertyModels ideal;
    return ideal;
}

} // namespace vestral::eqsolv
