#include "reaction/Unifac.hpp"

#include "UnifacFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vestral::reaction::test {
namespace {

const std::string kAceton = Struktur({1001, 1018});
const std::string kPentan = Struktur({2001, 3002});

// ---- group strings ----------------------------------------------------------------------

TEST(GruppenCodes, FelderNachDerFuehrendenZahl) {
    struct F {
        std::string text;
        bool summieren;
        std::vector<int> codes;  // expected, without the count
        bool ok = true;
    };
    const std::string blankFeld = "01001,     ,02002";
    const std::vector<F> faelle = {
        {"02001", false, {2001}},                         // two groups of subgroup 1
        {"01001 02002", false, {1001, 2002}},             // any separator character
        {blankFeld, false, {1001, 2002}},                 // a blank field is skipped
        {blankFeld, true, {1001, 2002}},
        {"01001,02001", false, {2001}},                   // repeated subgroup: the later count
        {"01001,02001", true, {3001}},                    // ... or both counts
        {"01018x,0", false, {1018}},                      // a letter ends the number
        {"", false, {}},
        {"-1001,01002", false, {1002}},                   // code 0 or less holds no group
        {"40001", false, {}, false},                      // beyond the 16-bit codes
        {"30001,03001", true, {}, false},                 // ... also when counts add up
    };
    for (const auto& f : faelle) {
        thermo::GroupCodeRow row{};
        EXPECT_EQ(GruppenCodesLesen(shell::FesterText(f.text, 41), f.summieren, row), f.ok) << f.text;
        if (!f.ok) continue;
        ASSERT_EQ(row[0], static_cast<int>(f.codes.size())) << f.text;
        for (std::size_t k = 0; k < f.codes.size(); ++k) EXPECT_EQ(row[k + 1], f.codes[k]) << f.text;
    }
    EXPECT_TRUE(HatGruppen(kAceton));
    EXPECT_FALSE(HatGruppen(shell::FesterText("      01001", 41)));
}

// ---- original UNIFAC ----------------------------------------------------------------------

// Acetone(1)/n-pentane(2) at 307 K, x1 = 0.047: gamma1 = 4.992, gamma2 = 1.005 (worked UNIFAC
// example of Smith, Van Ness, Abbott, Introduction to Chemical Engineering Thermodynamics, 7th
// ed., Example H.1; the same groups and parameters as the shipped file).
TEST_F(UnifacOrdner, OriginalAcetonPentanVeroeffentlichtesBeispiel) {
    Ausgeliefert("OUNIF1.PAR");
    shell::Projekt p = Projekt({{kAceton, kAceton}, {kPentan, kPentan}});
    std::vector<std::string> gruppen = {"", kAceton, kPentan};
    std::vector<double> x = {0, 0.047, 0.953}, g(3, 0.0);
    bool fehler = true;
    OUnifacGamma(gruppen, 307.0f, x, g, fehler, p);
    ASSERT_FALSE(fehler);
    EXPECT_NEAR(g[1], 4.992, 0.002);
    EXPECT_NEAR(g[2], 1.005, 0.001);
}

}  // namespace
}  // namespace vestral::reaction::test
