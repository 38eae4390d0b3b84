#include "status_cause.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

// Reactions over five species A, B, C, Y, Z fed A only: whether the cause line says no reaction
// can run, decided by hand from the reactions' coefficients.
TEST(DegenerateRun, NoReactionCanRunOnlyWhereNoCombinationMovesTheAbsentSpecies) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> nu; // nu[j][i] over A, B, C, Y, Z
        const char* record;                  // the start amount the line names, or none
    };
    const Case cases[] = {
        // A + Z = B: Z must be formed first, and nothing forms it.
        {"one reaction with an absent reactant", {{-1, 1, 0, 0, -1}}, "(RN0(2))"},
        // A + Z = B + Y and A + Y = Z + C: Z and Y cancel in the sum, 2 A = B + C runs.
        {"a sum in which the absent reactants cancel", {{-1, 1, 0, 1, -1}, {-1, 0, 1, -1, 1}}, nullptr},
        // A + Z = B and B + Y = C: B is formed only where the first runs, which needs Z; once the
        // second is shown to stand (Y), the first stands too (Z, B).
        {"a chain that stands from its end", {{-1, 1, 0, 0, -1}, {0, -1, 1, -1, 0}}, "(RN0(2))"},
        // A + Z = B and 2 A = Z + C: the second forms Z from A, so the first can run after it.
        {"an absent reactant that another reaction forms", {{-1, 1, 0, 0, -1}, {-2, 0, 1, 0, 1}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunInput p;
        p.KOMP_ZAHL = 5;
        p.NRR = static_cast<int>(c.nu.size());
        p.IVLE = 1;
        p.RN0(1) = 1.0;
        for (int j = 1; j <= p.NRR; ++j)
            for (int i = 1; i <= 5; ++i) p.RNY(i, j) = c.nu[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
        const std::string why = degenerateRun(p);
        if (c.record == nullptr) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.record), std::string::npos) << why;
            EXPECT_NE(why.find(": Anfangsmenge 0, keine Reaktion kann ablaufen"), std::string::npos) << why;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
