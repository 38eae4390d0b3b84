// One reaction in the ideal gas fed in proportion to its reactant coefficients: every reactant
// runs out at the same extent, so at the equilibrium each reactant i is a trace |nu_i| eps, all of
// them below the range of a double, and the product holds nearly everything. With the product at
// its balance n_p = n0_p + nu_p (f - eps) and the total n the majors' amount (eps lies hundreds of
// decades below their last places), the law
//   sum_i nu_i (g_i + ln(n_i / n) + ln(P / p0)) = 0
// gives with a = sum over the reactants of |nu_i|
//   ln eps = (sum_i nu_i g_i + sum_r nu_r ln|nu_r| + nu_p ln n_p - dnu ln(n p0 / P)) / a,
// dnu = sum_i nu_i, evaluated here in long double apart from the solver.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

struct UsedUpTogether {
    const char* name;
    double T, P;
    std::vector<double> nu, g, n0; // the product has nu > 0; an inert species nu 0
};

// Runs of a random ideal-gas family (reactants fed at nu f in doubles: within a unit in their
// last place of the same f).
const std::vector<UsedUpTogether> kRuns = {
    {"2A + 3B + 3C = 3D, eps near 1e-287", 1082.913709681475, 101.62071813705623, {-2, -3, -3, 3},
     {2.8723105304665486, -0.83497892503772375, 1.9304558993542109, -1782.6864769523947},
     {1.1867044391739305, 1.7800566587608957, 1.7800566587608957, 0.0}},
    {"A + B + 2C = 2D beside an inert species", 2351.0725948378995, 43.165894477239156, {-1, -1, -2, 2, 0},
     {1.6666764591500973, 0.05340051980550875, -0.81802771318761414, -2895.3581162962673, 2.3555573270932904},
     {15.77653860065768, 15.77653860065768, 31.553077201315361, 22.480270344579861, 0.00011819138950402083}},
    {"A + 3B = 2C from 1e-2 kmol", 2203.7629506735775, 203.29737826716601, {-1, -3, 2},
     {0.95192413845992929, -0.68779025595897103, -1320.7110044435128},
     {0.0024968258665532647, 0.0074904775996597946, 0.00045415451692266674}},
    {"3A + 2B + 2C = 2D at 4.8 MPa", 1413.7472416607488, 4843.5828487092358, {-3, -2, -2, 2},
     {-2.7371548521224156, -2.3742755059940794, -2.7681698303566593, -4273.9871656730975},
     {45.760740858952481, 30.507160572634987, 30.507160572634987, 20.260709449105054}},
};

// ln eps of the closed form above and the product's amount, which the run holds to the precision
// of its balances (128 units in the last place of the amounts that carry them). A species fed at 0
// starts at the floor of 1e-10 kmol.
struct Reference {
    long double lnEps = 0.0L, product = 0.0L;
};

Reference reference(const UsedUpTogether& c) {
    const std::size_t K = c.nu.size();
    std::size_t first = K, product = K;
    for (std::size_t i = 0; i < K; ++i) {
        if (c.nu[i] < 0.0 && first == K) first = i;
        if (c.nu[i] > 0.0) product = i;
    }
    auto fed = [&](std::size_t i) { return static_cast<long double>(c.n0[i] > 0.0 ? c.n0[i] : 1e-10); };
    const long double f = fed(first) / -c.nu[first];
    Reference r;
    r.product = fed(product) + c.nu[product] * f;
    long double total = 0.0L, a = 0.0L, dnu = 0.0L, sum = 0.0L;
    for (std::size_t i = 0; i < K; ++i) {
        const long double nu = c.nu[i];
        dnu += nu;
        sum += nu * c.g[i];
        if (nu < 0.0L) {
            a -= nu;
            sum += nu * std::log(-nu);
        } else {
            total += nu > 0.0L ? r.product : fed(i);
        }
    }
    sum += c.nu[product] * std::log(r.product) - dnu * std::log(total * kStandardPressure / c.P);
    r.lnEps = sum / a;
    return r;
}

TEST(ReactantsUsedUpTogether, EachReactantEndsAtItsCoefficientTimesTheClosedFormTrace) {
    for (const UsedUpTogether& c : kRuns) {
        const Reference ref = reference(c);
        for (int method : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(method));
            std::vector<testing::Species> sp;
            for (std::size_t i = 0; i < c.nu.size(); ++i) sp.push_back({c.g[i], c.n0[i]});
            GLGEWBER_STATE s = testing::makeRun(1, sp, {c.nu}, c.T, c.P, method);
            const int status = testing::solveLikeMain(s);
            EXPECT_EQ(status, 0);
            if (status != 0) continue;
            for (std::size_t i = 0; i < c.nu.size(); ++i) {
                const int k = static_cast<int>(i) + 1;
                if (c.nu[i] < 0.0) {
                    const long double expected = ref.lnEps + std::log(static_cast<long double>(-c.nu[i]));
                    EXPECT_LT(expected, std::log(1e-280L)) << "reactant " << k;
                    EXPECT_NEAR(s.sol.RN.lnAmount(k), static_cast<double>(expected), 1e-9) << "reactant " << k;
                } else if (c.nu[i] > 0.0) {
                    EXPECT_NEAR(s.sol.RN.asDouble(k), static_cast<double>(ref.product), 1e-13 * ref.product);
                } else {
                    EXPECT_EQ(s.sol.RN.asDouble(k), c.n0[i]) << "inert " << k;
                }
            }
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
