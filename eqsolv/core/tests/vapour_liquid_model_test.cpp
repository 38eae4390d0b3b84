// G of the vapour + one-liquid model that the search for a lower two-phase state compares, with a
// real vapour: propane = n-pentane (a made-up reaction) at 330 K and 1500 kPa over an ideal liquid,
// vapour pressures and liquid volumes given, each vapour model against its equation written out
// here apart from the property library:
//   - the virial equation with the Lewis rule, ln phi_i = B_i p / (R T), B_i = R Tc_i / pc_i (B0 +
//     w_i B1) of Pitzer and Curl, J. Am. Chem. Soc. 79 (1957) 2369;
//   - Soave-Redlich-Kwong and Peng-Robinson (peng_robinson_formula.hpp).
// With the liquid amounts l and the vapour v = n - l, less terms fixed by the amounts n,
//   G/RT = sum_L l_i (ln x_i + ln(p0_i phi0_i / p) + (p - p0_i) vL_i / (R T)) + sum_V v_i ln(y_i phi_i),
// phi0_i the pure gas's fugacity coefficient at its vapour pressure by the same equation. Two
// splits of the same amounts differ by that formula's difference (to 1e-7: the library forms the
// cubics' constants from their critical condition), the constant drops out.

#include "fixtures.hpp"
#include "peng_robinson_formula.hpp"

#include "eqsolv/core/thermo_models.hpp"
#include "eqsolv/core/vapour_liquid_model.hpp"

#include <common/constants.hpp>
#include <common/model_codes.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

constexpr testing::GasData kPropane{44.097, 369.89, 4251.2, 220.485, 0.1521};
constexpr testing::GasData kPentane{72.15, 469.7, 3370.0, 232.0, 0.251};

// ln phi of a pure gas or mixture at y and p, by the vapour model `code`.
std::vector<long double> lnPhi(int code, const std::vector<long double>& y, double T, double p) {
    const testing::GasData g[2] = {kPropane, kPentane};
    if (code == models::number(models::Vapour::Virial)) {
        std::vector<long double> out;
        for (const testing::GasData& d : g) {
            const long double Tr = T / d.Tc;
            const long double B0 = 0.1445L - 0.330L / Tr - 0.1385L / (Tr * Tr) - 0.0121L / (Tr * Tr * Tr);
            const long double B1 =
                0.073L + 0.46L / Tr - 0.50L / (Tr * Tr) - 0.097L / (Tr * Tr * Tr) - 0.0073L / std::pow(Tr, 8.0L);
            out.push_back(kGasConstant * d.Tc / d.pc * (B0 + d.omega * B1) * p / (kGasConstant * T));
        }
        return out;
    }
    testing::CubicGasFormula f{{{g[0].Tc, g[0].pc, g[0].omega}, {g[1].Tc, g[1].pc, g[1].omega}}, T, p};
    f.equation = code == models::number(models::Vapour::PengRobinson) ? testing::CubicGasFormula::Equation::PengRobinson
                                                                        : testing::CubicGasFormula::Equation::SoaveRedlichKwong;
    return f.at(y).lnPhi;
}

TEST(VapourLiquidModel, GibbsOfTwoSplitsTakesEachVapourModelsFugacities) {
    const double T = 330.0, P = 1500.0, RT = kGasConstant * T;
    const std::array<double, 2> p0{1800.0, 240.0}, vL{0.09, 0.12};
    const CompArray xi{}; // both splits at the feed: the reaction term drops out
    CompArray n;
    n(1) = 0.8;
    n(2) = 1.2;
    // Liquid amounts of the two splits.
    const std::array<std::array<double, 2>, 2> liquids{{{0.2, 0.9}, {0.5, 0.3}}};
    for (const int code : {models::number(models::Vapour::Virial), models::number(models::Vapour::SoaveRedlichKwong),
                           models::number(models::Vapour::PengRobinson)}) {
        GLGEWBER_STATE s = testing::gasPairRun(kPropane, kPentane, T, P, 0.3, n(1), 1);
        s.inp.IVLE = 3;
        s.inp.IGAS = code;
        for (int i = 1; i <= 2; ++i) {
            s.inp.PO_LV(i) = p0[static_cast<std::size_t>(i - 1)];
            s.inp.VO_L(i) = vL[static_cast<std::size_t>(i - 1)];
            std::vector<long double> pure{0.0L, 0.0L};
            pure[static_cast<std::size_t>(i - 1)] = 1.0L;
            s.pure.PHI0S(i) = double(std::exp(lnPhi(code, pure, T, s.inp.PO_LV(i))[static_cast<std::size_t>(i - 1)]));
        }
        ThermoModels m({s.inp.IGAS, s.inp.Mi_Regel, 0});
        ASSERT_EQ(m.setGasTemperature(2, s.bank.KOEF, s.ww, T), 0);
        // The formula's G of each split, and the model's.
        std::array<long double, 2> formula{}, model{};
        for (std::size_t k = 0; k < 2; ++k) {
            const std::array<double, 2>& l = liquids[k];
            const long double L = l[0] + l[1], V = n(1) + n(2) - L;
            const std::vector<long double> y{(n(1) - l[0]) / V, (n(2) - l[1]) / V};
            const std::vector<long double> phi = lnPhi(code, y, T, P);
            for (std::size_t i = 0; i < 2; ++i) {
                const int c = static_cast<int>(i) + 1;
                formula[k] += l[i] * (std::log(l[i] / L) + std::log(p0[i] * s.pure.PHI0S(c) / P) + (P - p0[i]) * vL[i] / RT);
                formula[k] += (V * y[i]) * (std::log(y[i]) + phi[i]);
            }
            CompArray liquid;
            liquid(1) = l[0];
            liquid(2) = l[1];
            double G = 0.0;
            ASSERT_TRUE(vapourLiquidGibbs(s, m, xi, n, liquid, G)) << code;
            model[k] = G;
        }
        // A real vapour: its fugacity coefficients move G by far more than the tolerance.
        EXPECT_GT(std::fabs(double(lnPhi(code, {0.5L, 0.5L}, T, P)[1])), 0.05) << code;
        EXPECT_NEAR(double(model[1] - model[0]), double(formula[1] - formula[0]), 1e-7) << "vapour model " << code;
    }
}

} // namespace
} // namespace vestral::eqsolv
