#include "labtool/Gemischprotokoll.hpp"

#include "labtool/Gemische.hpp"

#include "WasserEthanolProtokoll.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vestral::labtool;

namespace {

// A 13-character column.
std::string f13(std::string s) {
    s.resize(13, ' ');
    return s;
}

TEST(Gemischprotokoll, OneConversionAndOneRecipeAsComposedByHand) {
    DexilZustand z;
    SchreibProtKopf(z, 7, 3, 2026);
    z.GemischFormel = {"", "H2O", "C2H5OH"};
    z.GemischMolmasse = {0, 18.01528f, 46.06844f};
    z.GemischDichte = {0, 0.998f, 0.789f};

    // task 1, x = 30 / 70 percent, as the window runs it after opening
    z.GemischModus = 1;
    SchreibProtAufgabe(z);
    bool kopf = true;
    z.VorgabeStoffmengenanteile = {0, 30, 70};
    ASSERT_EQ(MassenanteileAusStoffmengenanteilen(z, {0, 30, 70}), GemischFehler::Keiner);
    SchreibProtMolmassen(z);
    SchreibProtTabelle(z, kopf);
    EXPECT_FALSE(kopf);

    // task 4, w = 50 / 50 percent, V = 100
    z.GemischModus = 4;
    SchreibProtAufgabe(z);
    kopf = true;
    ASSERT_EQ(RezepturAusMassenanteilen(z, {0, 50, 50}), GemischFehler::Keiner);
    SchreibProtMolmassen(z);
    SchreibProtTabelle(z, kopf);

    EXPECT_EQ(z.ProtokollText, WasserEthanolProtokoll("07.03.26"));
}

TEST(Gemischprotokoll, FractionLabelsTaskThreeAndNoHeadingTwice) {
    DexilZustand z;
    z.AnzahlKomponenten = 3;
    z.GemischModus = 3;
    z.ProzentModus = false;
    z.VorgabeWerte = {0, 1, 2, 3};
    z.Massenanteile = {0, 0.25f, 0.5f, 0.25f};
    z.Stoffmengenanteile = {0, 0.5f, 0.25f, 0.25f};
    bool kopf = false;  // no heading due
    SchreibProtTabelle(z, kopf);
    const std::string nz = "\r\n        ";
    EXPECT_EQ(z.ProtokollText, "Einwaagen m/g   |" + f13(" 1") + "|" + f13(" 2") + "|" + f13(" 3") + nz +
                                   "Massenanteil    |" + f13(" .25") + "|" + f13(" .5") + "|" + f13(" .25") + nz +
                                   "Stoffm.-anteil  |" + f13(" .5") + "|" + f13(" .25") + "|" + f13(" .25") + nz +
                                   std::string(58, '-') + nz);
    z.GemischModus = 0;
    z.ProtokollText.clear();
    SchreibProtAufgabe(z);
    EXPECT_EQ(z.ProtokollText, "");
}

}  // namespace
