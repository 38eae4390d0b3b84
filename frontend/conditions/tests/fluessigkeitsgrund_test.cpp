// The reasons of the bank's sources table for a liquid it leaves out, as the user reads them.

#include "conditions/Fluessigkeitsgrund.hpp"

#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace vestral::conditions {
namespace {

using F = FluessigkeitFehlt;

// Rows as the generator writes them (notes shortened where the reader needs no more); the
// last field may hold commas and doubled quotes inside its quotes.
const char* const kTabelle =
    "CAS,substance,quantity,value,unit,source,transformation,note\n"
    "107-21-1,Ethylene glycol,Hf_real_298,,kJ/kmol,none,\"stored as 0, which the readers take as not present\","
    "\"the liquid derived from the record's gas and vapour-pressure data has H -454891 kJ/kmol, 5109 kJ/kmol from the "
    "nearest published liquid value (CRC Handbook, Standard Thermodynamic Properties of Chemical Substances -460000), "
    "more than 4000: no liquid meets both\"\r\n"
    "107-21-1,Ethylene glycol,M,62.06784,kg/kmol,ChemSep,none,\"no liquid at 298.15 K: solid, \"\"said\"\" none\"\n"
    "6163-64-0,Methyl t-butyl sulfide,Hf_real_298,,kJ/kmol,none,x,\"the liquid derived from the record's gas and "
    "vapour-pressure data has G 383 kJ/kmol, 11885 kJ/kmol from the nearest published liquid value (CRC (its H and "
    "S) 12268), more than 4000: no liquid meets both\"\n"
    "10102-44-0,Nitrogen dioxide,Hf_real_298,,kJ/kmol,none,x,\"no route to the liquid: the vapour is the reacting "
    "mixture 2 NO2 = N2O4 and the liquid N2O4; the record's vapour pressure is the mixture's\"\n"
    "79-10-7,Acrylic acid,Hf_real_298,,kJ/kmol,none,x,\"no route to the liquid: the saturated vapour is largely "
    "dimer, and the CRC table gives the liquid's H alone\"\n"
    "124-38-9,Carbon dioxide,Hf_real_298,,kJ/kmol,none,x,\"the record's heat of vaporisation at 298.15 K (5246 "
    "kJ/kmol, less the vapour's residual enthalpy -2753) and what its vapour-pressure set asks for (R T^2 d ln "
    "f_sat/dT 14102 kJ/kmol, over the range 7998 kJ/kmol) differ by up to -43.3 %, more than 10 %: no liquid that "
    "meets both (a state near the critical point)\"\n"
    "7440-37-1,Argon,Hf_real_298,,kJ/kmol,none,x,no liquid at 298.15 K: critical temperature 150.86 K below it\n"
    "108-95-2,Phenol,Hf_real_298,,kJ/kmol,none,x,solid at 298.15 K (Tm above it); no public value for the solid\n"
    "111-01-3,Squalane,Hf_real_298,,kJ/kmol,none,x,no vapour-pressure set whose range holds 298.15 K\n"
    "108-20-3,Diisopropyl ether,formation_left_out,,,none,x,\"the source's H, G and S disagree and no published S "
    "or Gf of gas or liquid confirms the G they give\"\n"
    "108-20-3,Diisopropyl ether,Hf_real_298,,kJ/kmol,none,x,no vapour-pressure set whose range holds 298.15 K\n"
    "64-19-7,Acetic acid,Hf_real_298,-484300,kJ/kmol,CRC,none,published liquid\n";

// Feeds the sample table to the reader and checks each listed registry number against its expected
// kind, a fragment of the German message and the mixture flag. The English notes come back
// reworded in German: the -43.3 % of 124-38-9 must appear as "43,3 %", with a decimal comma and no
// sign. 108-20-3 has both a formation_left_out row and a later Hf_real_298 row, and the expected
// kind is BildungFehlt, so the formation row decides.
TEST(Fluessigkeitsgrund, ReasonOfEachKindFromItsRow) {
    const struct {
        const char* cas;
        F art;
        const char* text;  // a piece the message holds
        // Expected result of AuchInMischungVerworfen for the kind: true for QuellenWidersprechen
        // and KeinWeg, false for every other kind listed.
        bool mischung;     // refused in a liquid mixture too
    } faelle[] = {
        {"107-21-1", F::QuellenWidersprechen, "in der Bildungsenthalpie um 5109 kJ/kmol neben dem nächsten "
                                              "veröffentlichten Wert der Flüssigkeit (zulässig 4000 kJ/kmol)", true},
        {"6163-64-0", F::QuellenWidersprechen, "in der Gibbs-Bildungsenergie um 11885 kJ/kmol", true},
        {"10102-44-0", F::KeinWeg, "der gesättigte Dampf ist ein reagierendes Gemisch", true},
        {"79-10-7", F::KeinWeg, "der gesättigte Dampf ist überwiegend Dimer", true},
        {"124-38-9", F::DatenUnstimmig, "um bis zu 43,3 % voneinander ab", false},
        {"7440-37-1", F::KeineFluessigkeit298, "die kritische Temperatur liegt darunter", false},
        {"108-95-2", F::KeineFluessigkeit298, "fest", false},
        {"111-01-3", F::DatenFehlen, "Kein Dampfdruck bei 298,15 K", false},
        {"108-20-3", F::BildungFehlt, "keine Bildungsgrößen", false},
    };
    std::vector<std::string> cas;
    for (const auto& f : faelle) cas.push_back(std::string("  ") + f.cas + "   ");
    cas.push_back("64-19-7");  // a liquid the table keeps
    std::istringstream in(kTabelle);
    const auto gruende = FluessigkeitsgruendeLesen(in, cas);
    EXPECT_EQ(gruende.count("64-19-7"), 0u);
    // 107-21-1's first row ends in \r\n and holds commas and doubled quotes inside quotes; its
    // second row is quantity M, which must not replace the Hf_real_298 reason.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.cas);
        ASSERT_EQ(gruende.count(f.cas), 1u);
        const Fluessigkeitsgrund& g = gruende.at(f.cas);
        EXPECT_EQ(g.art, f.art);
        EXPECT_NE(g.text.find(f.text), std::string::npos) << g.text;
        EXPECT_EQ(AuchInMischungVerworfen(g.art), f.mischung);
    }
    // Only the registry numbers asked for.
    std::istringstream nochmal(kTabelle);
    // The table holds more liquids without a reason, but asking for one registry number yields
    // exactly one entry.
    EXPECT_EQ(FluessigkeitsgruendeLesen(nochmal, {"7440-37-1"}).size(), 1u);
}

// Every liquid the shipped bank leaves out has a reason the user reads: a note the reader does not
// know (a new wording of the generator) fails here, not silently in the message.
TEST(Fluessigkeitsgrund, EveryLiquidTheShippedBankLeavesOutHasAReason) {
    // Opened in binary so the reader gets the file's own line endings, which may be \r\n as in the
    // sample table.
    std::ifstream tabelle(vestral::test::sourcePath("data/stoffbank_quellen.csv"), std::ios::binary);
    ASSERT_TRUE(tabelle);
    std::set<std::string> ohne;
    std::string zeile;
    // Collects the first field, the registry number, of each row whose Hf_real_298 value is empty
    // or which leaves out the formation quantities; the set drops numbers with several such rows.
    while (std::getline(tabelle, zeile))
        if (zeile.find(",Hf_real_298,,") != std::string::npos || zeile.find(",formation_left_out,") != std::string::npos)
            ohne.insert(zeile.substr(0, zeile.find(',')));
    // Keeps the loop below from passing vacuously when a path or format change finds almost no
    // rows.
    ASSERT_GT(ohne.size(), 20u);
    // getline stopped at end of file and left eof set; without clearing it the seek fails and the
    // reader would read nothing.
    tabelle.clear();
    tabelle.seekg(0);
    const auto gruende = FluessigkeitsgruendeLesen(tabelle, {ohne.begin(), ohne.end()});
    for (const std::string& cas : ohne) {
        const auto g = gruende.find(cas);
        ASSERT_NE(g, gruende.end()) << cas;
        // Unbekannt is the kind for a note the reader has no wording for.
        EXPECT_NE(g->second.art, F::Unbekannt) << cas;
        EXPECT_FALSE(g->second.text.empty()) << cas;
    }
}

}  // namespace
}  // namespace vestral::conditions
