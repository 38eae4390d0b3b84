// The one rule for a temperature outside a heat-capacity set's range, and the line that names
// a substance outside it.

#include "thermo/cp_range.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vestral::thermo {
namespace {

// The bank's limits are whole kelvins: half a kelvin beyond one is still inside, anything more
// is outside by its full distance; a missing limit (0, or the bank's stored zero) bounds nothing.
TEST(CpRange, ExcessBeyondTheLimits) {
    const struct {
        CpRange r;
        double T, excess;
    } rows[] = {
        {{298, 1500}, 1000.0, 0.0},   {{298, 1500}, 1500.5, 0.0},  {{298, 1500}, 1501.0, 1.0},
        {{298, 1500}, 297.5, 0.0},    {{298, 1500}, 3.15, 294.85}, {{298, 1500}, 23113.0, 21613.0},
        {{0, 1500}, 3.15, 0.0},       {{1000, 0}, 700.0, 300.0},   {{1000, 0}, 1e5, 0.0},
        {{1e-37, 1e-37}, 544.6, 0.0}, {{0, 0}, 1e5, 0.0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(cpRangeExcess(row.r, row.T), row.excess, 1e-9) << row.r.lo << ".." << row.r.hi << " at " << row.T;
    EXPECT_GT(cpRangeExcess({298, 1500}, std::nan("")), 0.0);
    EXPECT_EQ(cpRangeExcess({0, 0}, std::nan("")), 0.0);
}

// The set by phase code: REC 67, 68 of the polynomial, 75, 76 of the sinh/cosh form, 116, 117 of
// the solid and 83, 84 of the liquid, in KOEF slots 98..107.
TEST(CpRange, TheSetOfThePhaseCodeAndTheComponentsOutside) {
    KOEF k;
    CompIntArray iCp{};
    const double limits[][8] = {{200, 1000, 298, 3000, 0, 0, 0, 0}, {0, 0, 0, 0, 273, 600, 100, 273}};
    for (int i = 1; i <= 2; ++i) {
        const int first[] = {KOEF::CP_IG_TLO, KOEF::CP_IG_HYP_TLO, KOEF::CP_L_TLO, KOEF::CP_S_TLO};
        for (int s = 0; s < 4; ++s)
            for (int e = 0; e < 2; ++e) k(first[s] + e, i) = limits[i - 1][2 * s + e];
    }
    EXPECT_EQ(cpRangeOf(k, 1, 1).hi, 1000.0);
    EXPECT_EQ(cpRangeOf(k, 1, 2).hi, 3000.0);
    EXPECT_EQ(cpRangeOf(k, 2, 4).lo, 273.0);
    EXPECT_EQ(cpRangeOf(k, 2, 3).hi, 273.0);
    EXPECT_EQ(cpRangeOf(k, 1, 0).hi, 0.0);
    iCp(1) = 1, iCp(2) = 3;  // gas polynomial 200..1000 K, solid 100..273 K
    auto named = [&](double T) {
        std::string s;
        for (const CpRangeLeft& l : componentsOutsideCpRange(2, iCp, k, T)) s += std::to_string(l.i);
        return s;
    };
    EXPECT_EQ(named(250.0), "");
    EXPECT_EQ(named(500.0), "2");
    EXPECT_EQ(named(150.0), "1");
    EXPECT_EQ(named(2000.0), "12");
    iCp(1) = 2;  // the sinh/cosh form up to 3000 K
    EXPECT_EQ(named(2000.0), "2");
}

TEST(CpRange, TheLineThatNamesTheSubstance) {
    EXPECT_EQ(cpRangeLine({3, {298, 1500}}, "Distickstofftetroxid", 3.1549),
              "Stoff 3 (Distickstofftetroxid): T = 3.15 K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)");
    EXPECT_EQ(cpRangeLine({1, {1000, 0}}, "  Wasserstoff        ", 700.0),
              "Stoff 1 (Wasserstoff): T = 700.00 K außerhalb des Bereichs der Wärmekapazität (ab 1000 K)");
    EXPECT_EQ(cpRangeLine({2, {0, 1500}}, "                    ", 23113.004),
              "Stoff 2: T = 23113.00 K außerhalb des Bereichs der Wärmekapazität (bis 1500 K)");
    EXPECT_EQ(cpRangeLine({4, {50, 1000}}, "N2", 0.0018356),
              "Stoff 4 (N2): T = 0.00184 K außerhalb des Bereichs der Wärmekapazität (50 bis 1000 K)");
}

}  // namespace
}  // namespace vestral::thermo
