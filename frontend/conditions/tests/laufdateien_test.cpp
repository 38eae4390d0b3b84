// Run files TO_DAL1.DAT and TO_DAL2.DAT against golden files composed by hand from the record
// tables (CR LF), in the C locale and in a locale with a decimal comma.

#include "conditions/LaufDateien.hpp"

#include "TestProjekt.hpp"
#include "platform/ScriptedUi.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

namespace vestral::conditions {
namespace {

namespace fs = std::filesystem;
using test::basisProjekt;
using test::dateiInhalt;
using test::golden;
using test::TempOrdner;
using test::Testprojekt;

// Splits text at each CR LF into lines without the terminator; a final piece that lacks CR LF gets
// the marker appended, so a missing or stray terminator shows up in a line-by-line diff. For
// example, "a\r\nb" gives {"a", "b<ohne CR LF>"}, "a\r\nb\r\n" gives {"a", "b"}, and empty text
// gives no lines.
std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto e = text.find("\r\n", pos);
        if (e == std::string::npos) {
            z.push_back(text.substr(pos) + "<ohne CR LF>");
            break;
        }
        z.push_back(text.substr(pos, e - pos));
        pos = e + 2;
    }
    return z;
}

// A decimal comma for the C++ streams, whatever locales the machine has.
struct KommaPunkt : std::numpunct<char> {
    // Overriding only these three numpunct hooks gives a comma decimal point and a dot thousands
    // separator in groups of three, so 1.5 prints as "1,5", independent of which named locales are
    // installed.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Runs the body in the C locale and again with a decimal comma: the C++ global locale always,
// the C library's locale when a German one is installed.
void inBeidenLocales(const std::function<void()>& pruefen) {
    // The first pass runs in whatever locale is active on entry, normally the C locale of a test
    // process.
    pruefen();
    // The returned name is copied at once, because the buffer behind the pointer may be
    // overwritten by the following setlocale calls.
    const char* alt = std::setlocale(LC_ALL, nullptr);
    const std::string altText = alt ? alt : "C";
    bool cLocale = false;
    // Tries the usual spellings of a German locale name and stops at the first one the C library
    // accepts; when none exists, only the C++ side gets the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"})
        if (std::setlocale(LC_ALL, name)) {
            cLocale = true;
            break;
        }
    // The new global locale owns the KommaPunkt facet; the previous global is kept so it can be
    // restored afterwards.
    const std::locale altGlobal = std::locale::global(std::locale(std::locale::classic(), new KommaPunkt));
    std::ostringstream probe;
    // Checks that a freshly built stream really picks up the comma, so a pass that silently ran
    // with a dot cannot count as a decimal-comma run.
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");
    if (cLocale) {
        EXPECT_EQ(*std::localeconv()->decimal_point, ',');
    }
    {
        SCOPED_TRACE(cLocale ? "decimal comma (C and C++ locale)" : "decimal comma (C++ locale)");
        pruefen();
    }
    // Both locales are restored in reverse order of setting them; an ASSERT failing inside pruefen
    // only leaves the lambda, so these lines still run.
    std::locale::global(altGlobal);
    std::setlocale(LC_ALL, altText.c_str());
}

// One golden case: a trace name, the golden file to compare against, and a change applied to the
// base project before writing.
struct GoldenFall {
    const char* name;
    const char* datei;
    std::function<void(projekt::Projekt&)> aendern;
};

const std::vector<GoldenFall>& goldenFaelle() {
    // Built once on first use and shared by every locale pass.
    static const std::vector<GoldenFall> faelle = {
        {"ideal", "to_dal2_ideal.dat", [](projekt::Projekt&) {}},
        {"PengRobinson", "to_dal2_pengrobinson.dat",
         [](projekt::Projekt& p) {
             p.modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
             p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaalsMitKij;
             p.modelle.WWParameter(7, 1, 2) = 0.0125f;
             p.modelle.WWParameter(8, 1, 2) = -1.5f;
             p.modelle.WWParameter(7, 2, 1) = 0.0125f;
         }},
        {"Wilson", "to_dal2_wilson.dat",
         [](projekt::Projekt& p) {
             p.modelle.GEModell = projekt::Aktivitaetsmodell::Wilson;
             p.modelle.GEParEinheit = projekt::GEParameterEinheit::JouleProMol;
             p.modelle.WilsonVolOption = true;
             p.komponenten.Stoffe.at(1).WilsonVolumen = 0.018069;
             p.komponenten.Stoffe.at(2).WilsonVolumen = 0.040727;
             p.modelle.WWParameter(1, 1, 2) = 1500.25f;
             p.modelle.WWParameter(1, 2, 1) = -300.5f;
         }},
        {"Extents", "to_dal2_extents.dat",
         [](projekt::Projekt& p) {
             p.bedingungen.XiEndeVorgabe = true;
             p.reaktionen.XiAnfang[1] = 0.25;
         }},
        {"Mode3", "to_dal2_mode3.dat", [](projekt::Projekt& p) { p.bedingungen.ProzessModus = 3; }},
        {"Mode7", "to_dal2_mode7.dat",
         [](projekt::Projekt& p) {
             p.bedingungen.ProzessModus = 7;
             p.bedingungen.XiEndeVorgabe = true;
             p.reaktionen.XiAnfang[1] = 0.0;
         }},
        {"Henry", "to_dal2_henry.dat",
         [](projekt::Projekt& p) {
             p.komponenten.Stoffe.at(2).DampfdruckGl = 5;
             p.komponenten.Stoffe.at(2).HenryKonst = true;
             p.komponenten.Stoffe.at(2).DampfdruckT = 5.5e6;
         }},
    };
    return faelle;
}

TEST(GleichgewichtEingabe, GoldenFilesByteForByteInBothLocales) {
    inBeidenLocales([] {
        // Each case starts from a fresh base project and temporary folder, so the change made by
        // one case never leaks into the next.
        for (const auto& f : goldenFaelle()) {
            SCOPED_TRACE(f.name);
            Testprojekt p;
            basisProjekt(p);
            f.aendern(p);
            TempOrdner ordner;
            const auto e = GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, ordner.pfad());
            ASSERT_TRUE(e) << e.meldung;
            const std::string erwartet = golden(f.datei);
            // Guards against a missing golden file being read as empty text.
            ASSERT_FALSE(erwartet.empty());
            const std::string ist = dateiInhalt((ordner.pfad() / "TO_DAL2.DAT").string());
            // The line-wise comparison comes first because it gives a readable diff; the byte
            // comparison that follows is the actual requirement.
            EXPECT_EQ(zeilen(ist), zeilen(erwartet));
            EXPECT_EQ(ist, erwartet);
        }
    });
}

TEST(GleichgewichtEingabe, LineCountFollowsTheFormula) {
    // 31 + 12 N + 2 R + N R (+ N with Wilson) (+ 21 N (N - 1) / 2 with the pair block).
    struct Fall {
        int n, r, ge, dampf;
    };
    // Worked case: N=2, R=1 with both models at 0 gives 31 + 24 + 2 + 2 = 59 lines; N=12, R=12,
    // vapour model 4 adds the pair block, 21 * 66 = 1386, for 1729 lines.
    for (const Fall f : {Fall{2, 1, 0, 0}, Fall{12, 12, 0, 4}, Fall{12, 3, 1, 0}, Fall{5, 2, 5, 0},
                         Fall{5, 2, 6, 1}, Fall{3, 0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "N=" << f.n << " R=" << f.r << " GE=" << f.ge);
        Testprojekt p;
        basisProjekt(p);
        p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(f.n);
        p.reaktionen.AnzahlReaktionenAktiv = static_cast<std::int16_t>(f.r);
        // Every array is resized to the new N and R; otherwise the size check before writing would
        // refuse the project with Groessen.
        projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, f.n);
        projekt::ReaktionsFelderDimensionieren(p.reaktionen, f.r);
        stand::StoffErgebnisseDimensionieren(p.laeufe, f.n);
        stand::ReinstoffReaktionenDimensionieren(p.laeufe, f.r);
        p.modelle.WWParameter.dimensionieren(f.n);
        p.modelle.GEModell = projekt::AusKennzahl<projekt::Aktivitaetsmodell>(static_cast<std::int16_t>(f.ge));
        p.modelle.DampfModell = projekt::AusKennzahl<projekt::Dampfphasenmodell>(static_cast<std::int16_t>(f.dampf));
        std::string text;
        ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
        // The pair block is expected for any GE model code other than 0, 5 and 6, or for any
        // non-zero vapour model code.
        const bool block = (f.ge > 0 && f.ge != 5 && f.ge != 6) || f.dampf > 0;
        // Only GE code 1 adds the extra N lines counted for Wilson in the formula above.
        const int erwartet = 31 + 12 * f.n + 2 * f.r + f.n * f.r + (f.ge == 1 ? f.n : 0) +
                             (block ? 21 * f.n * (f.n - 1) / 2 : 0);
        EXPECT_EQ(static_cast<int>(zeilen(text).size()), erwartet);
    }
}

TEST(GleichgewichtEingabe, DerivedRecords) {
    Testprojekt p;
    basisProjekt(p);
    std::string text;

    // Wilson without the volume option: N zero lines after the VO_L lines.
    p.modelle.GEModell = projekt::Aktivitaetsmodell::Wilson;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    auto z = zeilen(text);
    // Indices are zero-based lines; with the two base components the zero lines sit at 23 and 24,
    // written in the same mantissa format as other reals.
    EXPECT_EQ(z[23], ".0000000E+00");
    EXPECT_EQ(z[24], ".0000000E+00");
    p.modelle.GEModell = projekt::Aktivitaetsmodell::IdealeMischung;

    // Virial equation: IGAS from the mixing rule.
    for (auto [regel, igas] : {std::pair{1, " 1 "}, {2, " 2 "}, {3, " 3 "}, {4, " 1 "}}) {
        p.modelle.DampfModell = projekt::Dampfphasenmodell::Virialgleichung;
        p.modelle.MischRegel = projekt::AusKennzahl<projekt::Mischungsregel>(static_cast<std::int16_t>(regel));
        ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
        EXPECT_EQ(zeilen(text)[4], igas);
    }
    p.modelle.DampfModell = projekt::Dampfphasenmodell::Idealgas;
    p.modelle.MischRegel = projekt::Mischungsregel::Lewis;

    // Points per curve only with one matrix reaction and no two-phase state.
    p.reaktionen.AnzahlReaktionen = 2;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    EXPECT_EQ(zeilen(text)[57], "0");
    p.reaktionen.AnzahlReaktionen = 1;
    p.bedingungen.PhasenZustand = 3;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    EXPECT_EQ(zeilen(text)[57], "0");
    EXPECT_EQ(zeilen(text)[2], " 3 ");
    p.bedingungen.PhasenZustand = 1;

    // IDAT and I_Cp: without data bank from the marks, with K given by the user 1.
    p.optionen.ManuellK = true;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    EXPECT_EQ(zeilen(text)[33], " 1 ");
    p.status.OhneDatenbank = true;
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    z = zeilen(text);
    EXPECT_EQ(z[33], " 2 ");
    EXPECT_EQ(z[11], " 3 ");
    EXPECT_EQ(z[12], " 0 ");
    p.komponenten.Stoffe.at(1).ReinphaseS = false;
    p.komponenten.Stoffe.at(2).ReinphaseL = true;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    EXPECT_EQ(zeilen(text)[12], " 4 ");

    // Own extent range of the diagrams.
    p.optionen.XiBereichStandard = false;
    p.optionen.XiAnfangWahl = -0.5;
    p.optionen.XiEndeWahl = 1.25;
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    // Reals are written as a seven-digit mantissa below one without the leading zero: -0.5 becomes
    // "-.5000000E+00" and 1.25 becomes ".1250000E+01".
    EXPECT_EQ(zeilen(text)[55], "-.5000000E+00");
    EXPECT_EQ(zeilen(text)[56], ".1250000E+01");
}

TEST(GleichgewichtEingabe, NumbersOutsideTheFormAreRefusedTinyOnesWrittenAsZero) {
    struct Fall {
        double t;
        bool ok;
        const char* zeile;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The cases pin the rounding edge: 9.99999996e98 rounds up to .1000000E+100, whose three-digit
    // exponent does not fit, so it is refused, while 9.9999994e98 still rounds to .9999999E+99.
    // 1e-100 fits as .1000000E-99, but 9e-101 would need exponent -100 and is written as zero, as
    // is -1e-300, without a sign.
    for (const Fall f : {Fall{nan, false, ""}, Fall{inf, false, ""}, Fall{-inf, false, ""},
                         Fall{1e99, false, ""}, Fall{9.99999996e98, false, ""},
                         Fall{9.9999994e98, true, ".9999999E+99"}, Fall{1e-100, true, ".1000000E-99"},
                         Fall{9e-101, true, ".0000000E+00"}, Fall{-1e-300, true, ".0000000E+00"}}) {
        SCOPED_TRACE(f.t);
        Testprojekt p;
        basisProjekt(p);
        p.bedingungen.TSystem = f.t;
        TempOrdner ordner;
        const auto e = GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, ordner.pfad());
        EXPECT_EQ(static_cast<bool>(e), f.ok) << e.meldung;
        if (f.ok) {
            // The system temperature lands on line index 35 of TO_DAL2.DAT.
            EXPECT_EQ(zeilen(dateiInhalt((ordner.pfad() / "TO_DAL2.DAT").string()))[35], f.zeile);
        } else {
            EXPECT_EQ(e.status, LaufDateiStatus::UngueltigeZahl);
            EXPECT_FALSE(fs::exists(ordner.pfad() / "TO_DAL2.DAT"));
            // A refused number must leave the folder empty, which also rules out a leftover
            // temporary file.
            EXPECT_TRUE(fs::is_empty(ordner.pfad()));  // no temporary left behind
        }
    }
    // Long reals have the same bounds.
    Testprojekt p;
    basisProjekt(p);
    // A NaN in the long-real pure-component data is refused in the same way, and the output string
    // stays empty rather than half filled.
    p.laeufe.Reinstofflauf.G0Rein[2] = std::numeric_limits<double>::quiet_NaN();
    std::string text;
    EXPECT_EQ(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text).status, LaufDateiStatus::UngueltigeZahl);
    EXPECT_TRUE(text.empty());
}

TEST(GleichgewichtEingabe, FailedWriteKeepsNoPartialFileAndReportsIt) {
    TempOrdner ordner;
    // A folder that cannot exist: its parent is an ordinary file.
    const fs::path datei = ordner.pfad() / "keinOrdner";
    { std::ofstream(datei) << "x"; }
    Testprojekt p;
    basisProjekt(p);
    // The target folder sits below an ordinary file, so it cannot be created; the result must be a
    // write error with a non-empty message.
    const auto e = GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, datei / "bin");
    EXPECT_EQ(e.status, LaufDateiStatus::Schreibfehler);
    EXPECT_FALSE(e.meldung.empty());

    // An older file stays as it was when the new one cannot be written.
    { std::ofstream(ordner.pfad() / "TO_DAL2.DAT", std::ios::binary) << "alt"; }
    // The infinite pressure is refused before anything is replaced, so the earlier "alt" content
    // must survive unchanged.
    p.bedingungen.pSystem = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, ordner.pfad()));
    EXPECT_EQ(dateiInhalt((ordner.pfad() / "TO_DAL2.DAT").string()), "alt");
}

TEST(GleichgewichtEingabe, ProgramFormShowsTheErrorAndReportsFalse) {
    // ScriptedUi records the messages the program forms would show; tausch routes the program's UI
    // calls to it for this test.
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    TempOrdner ordner;
    const auto vorher = fs::current_path();
    // The overloads without a folder write into the current directory, so the test switches it to
    // the temporary folder.
    fs::current_path(ordner.pfad());
    Testprojekt p;
    basisProjekt(p);
    // On success these forms behave like the folder variants, produce the same golden bytes, and
    // show no message.
    EXPECT_TRUE(GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf));
    EXPECT_TRUE(ReinstoffEingabeSchreiben(p));
    EXPECT_TRUE(ui.meldungen().empty());
    EXPECT_EQ(dateiInhalt("TO_DAL2.DAT"), golden("to_dal2_ideal.dat"));
    EXPECT_EQ(dateiInhalt("TO_DAL1.DAT"), golden("to_dal1_2stoffe.dat"));

    // One NaN temperature makes both files fail, and each failure yields exactly one message whose
    // title names its file.
    p.bedingungen.TSystem = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf));
    EXPECT_FALSE(ReinstoffEingabeSchreiben(p));
    ASSERT_EQ(ui.meldungen().size(), 2u);
    EXPECT_EQ(ui.meldungen()[0].titel, "error to_DAL2");
    EXPECT_EQ(ui.meldungen()[1].titel, "error to_DAL1");
    fs::current_path(vorher);
}

TEST(GleichgewichtEingabe, CountsAndArraysAreCheckedBeforeWriting) {
    std::string text;
    Testprojekt p;
    basisProjekt(p);
    // Thirteen components exceed the largest count the writers accept; twelve still pass, as the
    // TO_DAL1 golden case shows.
    p.komponenten.AnzahlStoffe = 13;
    EXPECT_EQ(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text).status, LaufDateiStatus::Groessen);
    basisProjekt(p);
    p.komponenten.AnzahlStoffe = 3;  // arrays sized for 2
    EXPECT_EQ(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text).status, LaufDateiStatus::Groessen);
    EXPECT_EQ(ReinstoffEingabeText(p, text).status, LaufDateiStatus::Groessen);
    basisProjekt(p);
    p.reaktionen.AnzahlReaktionenAktiv = 2;  // DeltaRG0 sized for 1
    EXPECT_EQ(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text).status, LaufDateiStatus::Groessen);
    basisProjekt(p);
    // An SRK vapour model needs pair parameters for both components, so a table sized for one is
    // refused before any text is produced.
    p.modelle.DampfModell = projekt::Dampfphasenmodell::SoaveRedlichKwong;
    p.modelle.WWParameter.dimensionieren(1);
    EXPECT_EQ(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text).status, LaufDateiStatus::Groessen);
}

// ---- TO_DAL1.DAT -------------------------------------------------------------------------

void zwoelfStoffe(projekt::Projekt& p) {
    // Builds the largest case: twelve components and twelve active reactions, with every
    // size-dependent array resized to match.
    basisProjekt(p);
    p.komponenten.AnzahlStoffe = 12;
    p.reaktionen.AnzahlReaktionen = 12;
    p.reaktionen.AnzahlReaktionenAktiv = 12;
    projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, 12);
    projekt::ReaktionsFelderDimensionieren(p.reaktionen, 12);
    p.modelle.Normierung = projekt::Normierungsart::Konventionell;
    p.modelle.DampfModell = projekt::Dampfphasenmodell::Virialgleichung;
    p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaalsMitKij;
    p.modelle.VerdampfungsModell = projekt::Verdampfungsenthalpie::Datenbankfunktion;
    p.bedingungen.TSystem = 500.0;
    p.bedingungen.pSystem = 1000.0;
    for (int i = 1; i <= 12; ++i) {
        p.komponenten.Stoffe.at(i).CpGl = 1;
        p.komponenten.Stoffe.at(i).DampfdruckT = 100.0;
        p.komponenten.Stoffe.at(i).DampfdruckGl = 1;
        p.komponenten.Stoffe.at(i).MolvolumenL = 0.05;
    }
    // Only the last component differs: it uses vapour pressure equation 2 with the Henry flag set.
    p.komponenten.Stoffe.at(12).DampfdruckGl = 2;
    p.komponenten.Stoffe.at(12).HenryKonst = true;
    // The matrix is cleared first so that only the cyclic pattern below remains.
    p.reaktionen.ArbeitsMatrix = {};
    for (int j = 1; j <= 12; ++j) {  // A(j) -> A(j + 1), the last one back to A(1)
        p.reaktionen.ArbeitsMatrix[j][j] = -1;
        // Column j has -1 at row j and +1 at row j % 12 + 1, so reaction 12 gives back component
        // 1, as 12 % 12 + 1 = 1.
        p.reaktionen.ArbeitsMatrix[j % 12 + 1][j] = 1;
    }
}

TEST(ReinstoffEingabe, GoldenFilesByteForByteInBothLocales) {
    inBeidenLocales([] {
        for (int n : {2, 12}) {
            SCOPED_TRACE(n);
            projekt::Projekt p;
            if (n == 2)
                basisProjekt(p);
            else
                zwoelfStoffe(p);
            TempOrdner ordner;
            const auto e = ReinstoffEingabeSchreiben(p, ordner.pfad());
            ASSERT_TRUE(e) << e.meldung;
            const std::string erwartet = golden(n == 2 ? "to_dal1_2stoffe.dat" : "to_dal1_12stoffe.dat");
            ASSERT_FALSE(erwartet.empty());
            const std::string ist = dateiInhalt((ordner.pfad() / "TO_DAL1.DAT").string());
            EXPECT_EQ(zeilen(ist), zeilen(erwartet));
            EXPECT_EQ(ist, erwartet);
        }
    });
}

TEST(ReinstoffEingabe, InvalidValueRefused) {
    Testprojekt p;
    basisProjekt(p);
    // An infinite liquid molar volume must be refused for TO_DAL1.DAT as well, again leaving
    // nothing in the folder.
    p.komponenten.Stoffe.at(2).MolvolumenL = std::numeric_limits<double>::infinity();
    TempOrdner ordner;
    EXPECT_EQ(ReinstoffEingabeSchreiben(p, ordner.pfad()).status, LaufDateiStatus::UngueltigeZahl);
    EXPECT_TRUE(fs::is_empty(ordner.pfad()));
}

}  // namespace
}  // namespace vestral::conditions
