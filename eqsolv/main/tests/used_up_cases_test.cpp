// Run files with pure solids (iron oxides with CO and CO2, carbon with steam and methane; the
// reaction data given per reaction) whose equilibrium has every gas far above the floor of the
// amounts: EQSOLV runs on each as a process and ends with status 0, or 215 where a solid is used
// up. The expected amounts are the minimum of G from an independent convex minimisation over the
// extents (a solid at 1e-16 or below there is used up).

#include "harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

struct UsedUpCase {
    const char* folder;
    std::size_t reactions;
    int status;
    std::vector<double> amounts; // kmol, in the order of the run file; 0 for a used-up solid
};

const UsedUpCase kUsedUpCases[] = {
    // Fe3O4, FeO, Fe, CO, CO2, N2 at 989.9 K and 1079.309 kPa: Fe3O4 used up; N2, inert and fed at
    // 0, stays 0.
    {"two-reactions-one-used-up", 2, 215, {0.0, 0.1581439, 0.1075461, 0.04453393, 0.02653607, 0.0}},
    // Fe2O3, Fe3O4, FeO, Fe, CO, CO2 at 957.29 K and 1526.769 kPa, Fe2O3 and CO2 starting at
    // the floor: Fe2O3 and Fe3O4 used up.
    {"three-reactions-two-used-up", 3, 215, {0.0, 0.0, 0.1761575, 0.1449425, 0.1904975, 0.06232254}},
    // Fe3O4, FeO, Fe, CO, CO2 at 629.41 K and 1.75107 kPa: Fe3O4 used up, CO 1.7e-5 kmol.
    {"two-reactions-low-pressure", 2, 215, {0.0, 0.07623893, 0.01497230, 1.673450e-05, 0.04218107}},
    // C, H2O, CO, H2, CO2, CH4 at 1236.83 K and 1276.138 kPa: carbon present.
    {"three-reactions-carbon-present", 3, 0, {0.131079, 0.1652971, 0.8752007, 0.6379945, 0.1743261, 0.3660342}},
};

// The result records of EQSOLV run as a process on the run file of `folder`; none when it did not end.
std::vector<std::string> runCase(const std::string& folder) {
    TempDir dir;
    std::filesystem::copy_file(
        vestral::test::sourcePath("eqsolv/main/tests/data/used-up-solids/") + folder + "/TO_DAL2.DAT",
        dir.path() / "TO_DAL2.DAT");
    if (!runEqsolv(dir.path())) return {};
    return splitLines(dir.read("FROM_DL2.DAT"));
}

TEST(UsedUpCases, EquilibriumAboveTheFloorIsFound) {
    for (const UsedUpCase& c : kUsedUpCases) {
        const auto lines = runCase(c.folder);
        ASSERT_GE(lines.size(), 9 + c.reactions + c.amounts.size()) << c.folder;
        EXPECT_EQ(std::stoi(lines[0]), c.status) << c.folder;
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            const double n = num(lines[9 + c.reactions + i]), e = c.amounts[i];
            // Seven printed digits on both sides; a used-up solid is absent, written 0.
            if (e == 0.0)
                EXPECT_EQ(n, 0.0) << c.folder << " amount " << i + 1;
            else
                EXPECT_NEAR(n, e, 1e-6 * e) << c.folder << " amount " << i + 1;
        }
        // The report's "It nr (equilib.)  = k  (max it nr = m)": the count is that of the
        // iteration its limit bounds, also where the pure-phase search ran several rounds.
        int count = -1, limit = -1;
        for (const std::string& l : lines)
            if (l.rfind("It nr (equilib.)", 0) == 0) {
                ASSERT_EQ(std::sscanf(l.c_str(), "It nr (equilib.)  = %d  (max it nr = %d)", &count, &limit), 2) << l;
            }
        ASSERT_GT(limit, 0) << c.folder;
        EXPECT_GE(count, 1) << c.folder;
        EXPECT_LE(count, limit) << c.folder;
    }
}

// CaCO3, CaO, C, CO, CO2 at 631.4645 K and 9.253283 kPa (CaCO3 + C = CaO + 2 CO and
// C + CO2 = 2 CO, their Gibbs energies of reaction given; start 0, 0.2013678, 1.296091e-6,
// 0.05905959 and 0 kmol, the zeros raised to the floor of 1e-10). With the three solids present
// the reactions ask for y(CO)^2 = exp(-21.8343) and y(CO)^2 / y(CO2) = exp(-9.14748), that is
// y(CO) = 1.8e-5 and y(CO2) = 3.1e-6: they sum to far below 1, so no gas can stand beside the
// solids, and the minimum of G takes the gas up whole. The solids then follow from the balances
// of Ca, C and O alone: CaCO3 = (O - Ca) / 2 = (0.05905959 + 4e-10) / 2 = 0.02952980,
// CaO = Ca - CaCO3 = 0.2013678001 - 0.0295297952 = 0.1718380, C = C(total) - CaCO3 =
// 0.0590608862 - 0.0295297952 = 0.02953109 kmol. The gas kept at the floor has the composition
// of the reactions that leave its total as it is: (C + CO2 = 2 CO) - (CaCO3 + C = CaO + 2 CO) / 2,
// so y(CO) / y(CO2) = exp(-9.14748 + 21.8343 / 2) = 5.8686.
TEST(UsedUpCases, GasTakenUpWholeByTheSolids) {
    const auto lines = runCase("gas-taken-up");
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(std::stoi(lines[0]), 215);
    const double solids[] = {0.02952980, 0.1718380, 0.02953109};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(num(lines[11 + i]), solids[i], 6e-7 * solids[i]) << "solid " << i + 1;
    const double co = num(lines[14]), co2 = num(lines[15]);
    EXPECT_LE(co + co2, 1e-10);
    EXPECT_NEAR(co / co2, std::exp(-9.147477332647702 + 21.834304157384945 / 2.0), 1e-5 * 5.8686);
}

// CaCO3, CaO, C, CO, CO2, O2, N2 at 865.5943 K and 109.7218 kPa: CaCO3 = CaO + CO2, C + CO2 =
// 2 CO, 2 CO + O2 = 2 CO2 with ln K = -6.204880, -2.721242, 57.693584 (the given Gibbs energies of
// reaction over R T); start 0.9255836, 1.490001, 6.629227e-7, 0, 0, 1e-10, 0.7475715 kmol. Both
// calcium solids present fix y(CO2) = K1; carbon then forms CO until it is used up (written 0),
// since y(CO)^2 / y(CO2) = 1.6e-9 stays far below K2 = 0.0658, and O2 falls to its own law y(O2) =
// y(CO2)^2 / (y(CO)^2 K3), 8.575e-20 kmol. By the balances over the start amounts as given
// (O - Ca - 2 C leaves -CO): n(CO) = 2 (6.629227e-7 - 1e-10) = 1.325645e-6, n(CO2) = K1 (N2 + CO)
// / (1 - K1) = 1.512816e-3, CaCO3 = C(total) - CO - CO2 = 0.9240701, CaO = Ca - CaCO3 = 1.491514
// kmol.
TEST(UsedUpCases, CarbonUsedUpBesideATraceOfOxygen) {
    const auto lines = runCase("carbon-used-up-oxygen-trace");
    ASSERT_GE(lines.size(), 19u);
    EXPECT_EQ(std::stoi(lines[0]), 215);
    const double RT = vestral::kGasConstant * 865.5943;
    const double K1 = std::exp(-44656.478144667 / RT), K3 = std::exp(415220.28788520 / RT);
    const double N2 = 0.7475715, Ca = 0.9255836 + 1.490001, C = 0.9255836 + 6.629227e-7;
    const double CO = 2.0 * (6.629227e-7 - 1e-10), CO2 = K1 * (N2 + CO) / (1.0 - K1);
    const double CaCO3 = C - CO - CO2, gas = N2 + CO + CO2;
    const double O2 = (CO2 / gas) * (CO2 / gas) / ((CO / gas) * (CO / gas) * K3) * gas;
    const double expected[] = {CaCO3, Ca - CaCO3, 0.0, CO, CO2, O2, N2};
    for (std::size_t i = 0; i < 7; ++i) {
        const double n = num(lines[12 + i]);
        if (expected[i] == 0.0)
            EXPECT_EQ(n, 0.0) << "amount " << i + 1;
        else
            EXPECT_NEAR(n, expected[i], 1e-6 * expected[i]) << "amount " << i + 1;
    }
}

} // namespace
} // namespace vestral::eqsolv::test
