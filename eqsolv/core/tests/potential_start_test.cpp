// Several reactions in an ideal gas start from the minimum of G under the feed's conserved
// quantities: the Newton iteration on the extents then ends at once.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vestral::eqsolv {
namespace {

struct StartCase {
    const char* name;
    std::vector<double> g; // G0/RT at 101.325 kPa
    std::vector<std::vector<double>> nu;
    std::vector<double> nEq; // hand calculation below
};

// A = B, A = C with K1 = 2, K2 = 3 from 1 kmol A: n_B = 2 n_A, n_C = 3 n_A, n_A = 1/6.
// 2 A = B, A = C with K1 = 8, K2 = 1 at 101.325 kPa from 1 kmol A: x_B = 8 x_A^2, x_C = x_A;
// x_A = 1/4 gives x = (1/4, 1/2, 1/4), and n_A + 2 n_B + n_C = 1.5 N = 1, N = 2/3.
const StartCase kCases[] = {
    {"isomers", {0.0, -std::log(2.0), -std::log(3.0)}, {{-1, 1, 0}, {-1, 0, 1}}, {1.0 / 6, 1.0 / 3, 1.0 / 2}},
    {"dimer", {0.0, -std::log(8.0), 0.0}, {{-2, 1, 0}, {-1, 0, 1}}, {1.0 / 6, 1.0 / 3, 1.0 / 6}},
};

TEST(PotentialStart, SeveralIdealReactionsEndInTheFirstNewtonIterations) {
    for (const StartCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<testing::Species> sp;
        for (std::size_t i = 0; i < c.g.size(); ++i) sp.push_back({c.g[i], i == 0 ? 1.0 : 0.0});
        GLGEWBER_STATE s = testing::makeRun(1, sp, c.nu, 500.0, kStandardPressure, 1);
        ASSERT_EQ(testing::solveLikeMain(s), 0);
        EXPECT_LE(s.sol.IT_GGW, 2);
        // The products start at the floor of 1e-10 kmol, which the balance carries along.
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.sol.RN.asDouble(i), c.nEq[static_cast<std::size_t>(i - 1)], 1e-9) << i;
    }
}

} // namespace
} // namespace vestral::eqsolv
