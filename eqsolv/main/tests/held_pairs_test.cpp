// Held pairs whose state lies far from where the run file starts the loop: EQSOLV runs as a
// process on the run file and project bank as the front end writes them, and the end state is
// checked against the equilibrium computed here by hand from the bank's data.

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

namespace vestral::eqsolv::test {
namespace {

constexpr double kR = kGasConstant;
constexpr double kT0 = kReferenceTemperature;

// A substance of BEISPIEL.Z07 as the bank stores it: formation enthalpy and Gibbs energy at
// 298.15 K (kJ/kmol) and the ideal-gas cp = a + b T + c T^2 + d T^3 + e T^4 (kJ/(kmol K)).
struct BankGas {
    double Hf, Gf;
    std::array<double, 5> cp;
};

// g/RT at T and p0: h = Hf + int cp dT, s = (Hf - Gf)/T0 + int cp/T dT.
double gOverRT(const BankGas& b, double T) {
    double h = b.Hf, s = (b.Hf - b.Gf) / kT0 + b.cp[0] * std::log(T / kT0);
    for (std::size_t k = 0; k < 5; ++k) {
        const double e = static_cast<double>(k) + 1.0;
        h += b.cp[k] * (std::pow(T, e) - std::pow(kT0, e)) / e;
        if (k > 0) s += b.cp[k] * (std::pow(T, e - 1.0) - std::pow(kT0, e - 1.0)) / (e - 1.0);
    }
    return (h - T * s) / (kR * T);
}

const BankGas kN2O4{10770.0, 99393.640625,
                    {25.109899520874023, 0.24602900445461273, -0.0002505499869585037, 1.1836500135586903e-07,
                     -2.0295600269837344e-11}};
const BankGas kNO2{34017.0, 52124.28515625,
                   {32.792598724365234, -0.013182399794459343, 0.00013850099639967084, -1.702420036053809e-07,
                    6.514409844893265e-11}};

// N2O4 = 2 NO2 with O2 and N2 at T = 311 K in V = 1000 m3, from N2O4 1, O2 0.2, N2 0.8 kmol; the
// run file starts the pressure at 101.325 kPa, fourteen times the pressure of the state. At fixed
// T and V each partial pressure is n R T / V, so with c = R T / (V p0) and the extent x:
//   K = (2 x c)^2 / ((1 - x) c)  =>  4 c x^2 + K x - K = 0,  x = (sqrt(K^2 + 16 c K) - K) / (8 c),
// and p = (n_N2O4 + n_NO2 + 1) R T / V. Both methods of the solver.
TEST(HeldPairRuns, TemperatureAndVolumeFarBelowTheStartPressure) {
    const double T = 311.0, V = 1000.0;
    const double K = std::exp(gOverRT(kN2O4, T) - 2.0 * gOverRT(kNO2, T));
    const double c = kR * T / (V * kStandardPressure);
    const double x = (std::sqrt(K * K + 16.0 * c * K) - K) / (8.0 * c);
    const std::array<double, 4> expected{1.0 - x, 2.0 * x, 0.2, 0.8};
    const double p = (1.0 + x + 1.0) * kR * T / V;
    const std::string folder = vestral::test::sourcePath("eqsolv/main/tests/data/held-pairs/volume-low-pressure/");
    for (const char* method : {" 1 ", " 2 "}) {
        TempDir dir;
        std::filesystem::copy_file(folder + "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
        std::ifstream in(folder + "TO_DAL2.DAT", std::ios::binary);
        std::stringstream run;
        run << in.rdbuf();
        dir.write("TO_DAL2.DAT", withRecord(run.str(), 63, method)); // I_BER_METH
        ASSERT_TRUE(runEqsolv(dir.path())) << method;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GE(lines.size(), 14u);
        EXPECT_EQ(lines[0], "   0") << "method" << method;
        EXPECT_NEAR(num(lines[3]), T, 5e-7 * T);
        EXPECT_NEAR(num(lines[4]), p, 1e-6 * p) << "method" << method;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(num(lines[10 + i]), expected[i], 1e-6 * expected[i]) << "method" << method << ", amount " << i + 1;
    }
}

} // namespace
} // namespace vestral::eqsolv::test
