// Runs whose equilibrium exists end with it, as processes on their run files: a determinant of
// the value section beyond its field's range is written at the field's bound and named, the run
// keeps its status; small start amounts are amounts like any other.

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// Amounts n(1..N) of a plain value section with R reactions.
std::vector<double> amounts(const std::vector<std::string>& lines, std::size_t reactions, std::size_t n) {
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(num(lines.at(9 + reactions + i)));
    return out;
}

// One element X in X, X2, ..., X6 (reactions k X = Xk), 1 kmol of X2 at 101.325 kPa, reaction
// data without bank. X2 is favoured (dRg/RT = -30); X3 to X6 lie far above (600 + 50 k), so by
// hand y(X) = exp(-15) and ln y(Xk) = -(600 + 50 k) - 15 k: from 1e-345 (X3) to 1e-430 (X6).
// The determinant of the vapour's Gibbs-energy matrix grows as the product of 1/n over these
// traces, beyond 1E+999.
TEST(FoundEquilibrium, DeterminantBeyondItsFieldKeepsTheStatus) {
    RunFile r;
    r.IDAT = 2;
    r.T = 800.0;
    r.P = kStandardPressure;
    const double RT = kGasConstant * r.T;
    for (int k = 1; k <= 6; ++k) {
        Component c;
        c.nameD = "X" + std::to_string(k);
        c.n0 = k == 2 ? 1.0 : 0.0;
        r.comps.push_back(c);
    }
    for (int k = 2; k <= 6; ++k) {
        std::vector<double> nu(6, 0.0);
        nu[0] = -k;
        nu[static_cast<std::size_t>(k - 1)] = 1.0;
        r.nu.push_back(nu);
        r.drg0.push_back((k == 2 ? -30.0 : 600.0 + 50.0 * k) * RT);
    }
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(runEqsolv(dir.path()));
    const std::string error = testing::internal::GetCapturedStderr();
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(std::atoi(lines[0].c_str()), 0) << error;

    // X and X2 meet 2 X = X2 and the balance of X; the traces lie far below every amount that
    // counts.
    const auto n = amounts(lines, 5, 6);
    double total = 0.0, atoms = 0.0;
    for (std::size_t k = 0; k < 6; ++k) total += n[k], atoms += static_cast<double>(k + 1) * n[k];
    EXPECT_NEAR(atoms, 2.0, 1e-6);
    EXPECT_NEAR(std::log(n[1] / total) - 2.0 * std::log(n[0] / total), 30.0, 1e-5);
    for (std::size_t k = 2; k < 6; ++k) EXPECT_LT(n[k], 1e-250) << "X" << k + 1;

    // The determinant's record holds the field's largest value and is named.
    const std::string head = "EQSOLV: FROM_DL2.DAT, Satz ";
    ASSERT_EQ(error.rfind(head, 0), 0u) << error;
    const std::size_t record = std::strtoul(error.c_str() + head.size(), nullptr, 10);
    EXPECT_NE(error.find("(DET_G(hom_V)): Wert jenseits des Feldbereichs, an dessen Grenze geschrieben\n"),
              std::string::npos) << error;
    ASSERT_GE(record, 1u);
    EXPECT_EQ(lines.at(record - 1), "0.9999999+999");
}

}  // namespace
}  // namespace vestral::eqsolv::test
