// The module's services as the shell calls them: the UNIFAC check shows its warning.

#include "reaction/FensterDienste.hpp"

#include "UnifacFixture.hpp"
#include "platform/ScriptedUi.hpp"

#include <gtest/gtest.h>

namespace vestral::reaction::test {
namespace {

TEST_F(UnifacOrdner, DieUnifacPruefungZeigtFehlendeDateienAlsWarnung) {
    const std::string aceton = Struktur({1001, 1018});
    projekt::Projekt p = Projekt({{aceton, aceton}, {aceton, aceton}});
    p.modelle.ModUnifacDatei = kUnifacDateiFehlt;
    p.modelle.OUnifacDatei = kUnifacDateiFehlt;
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    ReaktionsDienste dienste(p.komponenten, p.reaktionen, p.modelle);

    dienste.UnifacPruefen();
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("Warnung"));
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Ausruf);
    EXPECT_EQ(ui.meldungen()[0].text.toStdString(),
              "Modified-UNIFAC-Parameterfile fehlt\r\nOriginal-UNIFAC-Parameterfile fehlt\r\n");
    EXPECT_FALSE(p.modelle.UnifacBefund.ModUnifacAnwendbar);

    // files named but not in the folder: the findings say so, no box
    p.modelle.ModUnifacDatei = kModUnifacStandardDatei;
    p.modelle.OUnifacDatei = kOUnifacDatei;
    dienste.UnifacPruefen();
    EXPECT_EQ(ui.meldungen().size(), 1u);
    EXPECT_FALSE(p.modelle.UnifacBefund.OUnifacParameterKomplett);
}

}  // namespace
}  // namespace vestral::reaction::test
