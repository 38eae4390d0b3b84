#include "labtool/Atome.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vestral::labtool;

namespace {

struct Ergebnis {
    std::string text;
    bool fehler;
};

Ergebnis rechne(std::string formel) {
    const auto e = MolmasseAusFormel(formel);
    return {e.Fehler ? std::string() : MolmasseText(e.Molmasse), e.Fehler};
}

TEST(Atome, TableHoldsTheElementsByAtomicNumber) {
    EXPECT_EQ(Atome().size(), 120u);
    EXPECT_EQ(Atom(-1).Symbol, "D");
    EXPECT_EQ(Atom(0).Symbol, "T");
    EXPECT_EQ(Atom(1).Name, "Wasserstoff");
    EXPECT_EQ(Atom(6).Molmasse, "12.0107");
    EXPECT_EQ(Atom(42).Name, "Molybdän");
    EXPECT_EQ(Atom(114).Name, "Flerovoium");
    EXPECT_EQ(Atom(118).Symbol, "Og");
    for (const auto& a : Atome()) {
        EXPECT_TRUE(a.Symbol.size() == 1 || a.Symbol.size() == 2) << a.Symbol;
        EXPECT_GT(std::stod(std::string(a.Molmasse)), 0.0) << a.Symbol;
    }
}

// Shown texts; hand sums with the table's masses (H 1.00794, C 12.0107, O 15.9994, ...).
TEST(Molmasse, ShownValues) {
    struct Fall {
        const char* formel;
        const char* text;
    } const faelle[] = {
        {"H2O", " 18.01528"},          // 2*1.00794 + 15.9994
        {"C2H6O", " 46.06844"},        // 2*12.0107 + 6*1.00794 + 15.9994
        {"C2H5OH", " 46.06844"},
        {"CH3-CH2-OH", " 46.06844"},
        {"C6H12O6", " 180.1559"},      // 72.0642 + 12.09528 + 95.9964
        {"KMnO4", " 158.034"},         // 39.0983 + 54.938045 + 63.9976
        {"Ca3P2O8", " 310.1767"},      // 120.234 + 61.947524 + 127.9952
        {"C1000", " 12010.7"},         // counts of any length
        {"NaCl", " 58.44277"},
        {"CO", " 28.0101"},
        {"Co", " 58.93319"},
        {"O=C=O", " 44.0095"},         // "=" passed over: CO2
        {"CH2=CH2", " 28.05316"},
        {"H2 O", " 18.01528"},         // inner blank
        {"C60", " 720.642"},
        {"C100", " 1201.07"},
        {"D2O", " 20.0276"},           // 2*2.01410178 + 15.9994 (nuclide mass of D)
        {"T2O", " 22.0315"},            // 2*3.01604928 + 15.9994
        {"", " 0"},
        {"   ", " 0"},
        {"-.-", " 0"},
        {"=", " 0"},
    };
    for (const auto& f : faelle) {
        const auto e = rechne(f.formel);
        EXPECT_FALSE(e.fehler) << f.formel;
        EXPECT_EQ(e.text, f.text) << f.formel;
    }
}

TEST(Molmasse, FlaggedFormulas) {
    const char* faelle[] = {
        "CL",            // L is no element
        "h2o",           // small letter after a digit ... and first symbol h
        "C o",           // small letter after a blank
        "C =o",          // "=" counts as a blank
        "2H2O",          // first entry is the digit 2
        "CuSO4.5H2O",    // hydrate point between digits
        "C1.5",
        "C2-3H4",
        "Caa",           // count text that is no number
        "Xx",
        "5",
        "H2O+",
        "C(CH3)4",
        "H\xc3\xa4",     // "Hä"
        "C99999999999999999999999999999999999999999",  // beyond single precision
    };
    for (const char* f : faelle) EXPECT_TRUE(rechne(f).fehler) << f;
}

TEST(Molmasse, FiftyCharactersAtMost) {
    const std::string fuenfzig(50, 'C');
    const std::string einundfuenfzig(51, 'C');
    EXPECT_FALSE(rechne(fuenfzig).fehler);
    EXPECT_EQ(rechne(fuenfzig).text, " 600.535");  // 50 * 12.0107
    EXPECT_TRUE(rechne(einundfuenfzig).fehler);
    EXPECT_TRUE(rechne("  " + einundfuenfzig + "  ").fehler);
    EXPECT_FALSE(rechne("  " + fuenfzig + "  ").fehler);
}

TEST(Molmasse, CleanedFormulaIsWrittenBack) {
    std::string f = "  CH3-CH2-OH. ";
    MolmasseAusFormel(f);
    EXPECT_EQ(f, "CH3CH2OH");
    f = "O=C=O";
    MolmasseAusFormel(f);
    EXPECT_EQ(f, "O=C=O");
}

// Standard atomic weights, IUPAC 2021 (CIAAW, Pure Appl. Chem. 2022): conventional values.
TEST(Molmasse, AgreesWithIupac2021) {
    const double H = 1.008, C = 12.011, N = 14.007, O = 15.999, S = 32.06, Cl = 35.45, Ca = 40.078;
    struct Fall {
        const char* formel;
        double iupac;
    } const faelle[] = {
        {"H2SO4", 2 * H + S + 4 * O},        {"CaCl2", Ca + 2 * Cl},
        {"NH4Cl", N + 4 * H + Cl},           {"C6H12O6", 6 * C + 12 * H + 6 * O},
        {"CaCO3", Ca + C + 3 * O},           {"HNO3", H + N + 3 * O},
        {"CH2Cl2", C + 2 * H + 2 * Cl},      {"CaSO4H4O2", Ca + S + 6 * O + 4 * H},
        {"C8H10N4O2", 8 * C + 10 * H + 4 * N + 2 * O},
    };
    for (const auto& f : faelle) {
        std::string formel = f.formel;
        const auto e = MolmasseAusFormel(formel);
        ASSERT_FALSE(e.Fehler) << f.formel;
        EXPECT_NEAR(e.Molmasse / f.iupac, 1.0, 1e-4) << f.formel;
    }
}

TEST(Atome, TableText) {
    const std::string t = AtomtabelleText();
    std::vector<std::string> zeilen;
    std::size_t a = 0;
    for (std::size_t p; (p = t.find("\r\n", a)) != std::string::npos; a = p + 2)
        zeilen.push_back(t.substr(a, p - a));
    zeilen.push_back(t.substr(a));
    ASSERT_EQ(zeilen.size(), 32u);
    EXPECT_EQ(zeilen[0], "");
    EXPECT_EQ(zeilen[1], "            D   Deuterium    2.01410178 "
                         "            T   Tritium      3.01604928 ");
    EXPECT_EQ(zeilen[2].substr(0, 40), "      (1)   H   Wasserstoff  1.00794    ");
    EXPECT_EQ(zeilen[31], "      (117) Ts  Tennessine   294        "
                          "      (118) Og  Oganesson    294        ");
    auto zeichen = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (std::size_t i = 2; i < 31; ++i) EXPECT_EQ(zeichen(zeilen[i]), 160u) << i;
    EXPECT_NE(t.find("(42)  Mo  Molybdän     95.96      "), std::string::npos);
}

}  // namespace
