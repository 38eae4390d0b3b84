// Curve store, drawing of the kinds over Xi and of the data-bank kinds, pure-substance marks,
// axis bounds and the function lists of the diagram choice, on a chart model without window.

#include "diagrams/Graphauswahl.hpp"
#include "diagrams/Koordinaten.hpp"
#include "diagrams/Kurvengestaltung.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "diagrams/Kurvenzeichnen.hpp"
#include "diagrams/Reinstoffmarken.hpp"

#include "Testtabelle.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace vestral::diagrams {
namespace {

using platform::rgb;
// Quiet NaN, used as a missing table value alongside projekt::kKeinWert; both must end up as gaps
// in the drawn series.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A chart model as the window's set-up leaves it: 34 series, 34 labels, curves hidden.
platform::Chartmodell leeresChart() {
    // Only slots 1..kMaxKurven are hidden and given their base label text; the series above them
    // (marks, bound series) keep the state a fresh Chartmodell gives them.
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
    while (m.etikettenAnzahl() < kReihenGruppe1) m.etikettHinzufuegen();
    for (int k = 1; k <= kMaxKurven; ++k) {
        m.gruppe(1).reihe(k).gezeigt = false;
        m.etikett(k).text = EtikettGrundtext(k);
        m.etikett(k).sichtbar = true;
    }
    return m;
}

// Element 0 carries the point count in its x; elements 1..n hold (x0 + dx·i, i, 0). For example,
// punkte(3) gives x and y both 1, 2, 3, and punkte(4, 50) gives x 51..54 with y 1..4.
Punktliste punkte(int n, float x0 = 0.0f, float dx = 1.0f) {
    Punktliste l(static_cast<std::size_t>(n) + 1);
    l[0].x = static_cast<float>(n);
    for (int i = 1; i <= n; ++i) l[static_cast<std::size_t>(i)] = {x0 + dx * float(i), float(i), 0.0f};
    return l;
}

// Members are built in declaration order: tausch is bound to the already built ui, and p, g and e
// refer into sitzung. The messages raised by the code under test are read back from
// ui.meldungen().
class Fixture : public ::testing::Test {
protected:
    platform::ScriptedUi ui;
    platform::UiTausch tausch{ui};
    shell::Sitzung sitzung;
    projekt::Projekt& p = sitzung.projekt;
    stand::Grafikstand& g = sitzung.grafik;
    stand::Editorstand& e = sitzung.editor;
    platform::Chartmodell m = leeresChart();
    Kurvenspeicher speicher;

    void SetUp() override {
        // Line break text that the visibility warning embeds; the expected warning text in
        // SichtbarkeitswarnungPunktAufGrenzeIstAussen contains exactly this "\r\n ".
        p.umgebung.Zeilenumbruch = "\r\n ";
        // Default diagram: x from 0 to 1, y from -100 to 100, with axis titles and a chart title.
        g.Diagramm = {0.0f, -100.0f, 1.0f, 100.0f, "Xi / kmol", "y", "Titel"};
    }
    // Fills g with n table rows. In the tests below, row i lies at x = i/6 with y = art·10 + i for
    // each kind.
    void tabelle(int n) { test::TabelleFuellen(g, n); }
    // Selects the kind in g and draws it into m through the store. The default y bounds of ±1000
    // keep every table curve inside the visible range, so no visibility warning is raised unless a
    // test narrows them.
    Zeichnung zeichnen(int art, double ymin = -1000, double ymax = 1000) {
        g.GrafikArt = static_cast<std::int16_t>(art);
        return KurveZeichnen({p.komponenten, p.modelle, p.bedingungen, g, e}, p.umgebung, speicher, m, ymin, ymax);
    }
};

// ---- curve store -------------------------------------------------------------------------

TEST_F(Fixture, FuenfundzwanzigsteKurveAbgewiesenAnzahlBleibt24) {
    // Each new curve takes the next slot in order. After 24 curves every slot is taken.
    for (int k = 1; k <= 24; ++k) ASSERT_EQ(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f), k);
    const platform::Chartmodell vorher = m;
    EXPECT_FALSE(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f).has_value());
    EXPECT_EQ(speicher.KurvenAnzahl(), 24);
    // A rejected curve leaves the chart model untouched, compared member for member with the copy
    // taken before.
    EXPECT_TRUE(m == vorher);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, "WARNUNG");
    EXPECT_EQ(ui.meldungen()[0].text, "Maximal  24 Kurven möglich\n\rLöschen Sie vorhandene Kurven");
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Ausruf);
    // a freed slot is the next one taken, with its number as legend text
    speicher.freigeben(3);
    EXPECT_EQ(speicher.KurvenAnzahl(), 23);
    EXPECT_EQ(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f), 3);
    EXPECT_EQ(m.gruppe(1).reihe(3).legendenText, "3");
}

TEST_F(Fixture, EtikettPunkteBeiHundertPunktenLinksVonXMax) {
    // 100 points at x = 1..100 left of x(max) = 100.5, then 20 beyond
    const Punktliste l = punkte(120);
    for (int k = 1; k <= 24; ++k) {
        ASSERT_EQ(speicher.NeueKurveAnlegen(m, l, 100.5f), k);
        // j / 1.2 - 0.03 j k with j = 100: 83.33 - 3 k
        EXPECT_EQ(m.etikett(k).punkt, static_cast<int>(std::lround(100 / 1.2 - 3.0 * k))) << k;
    }
    // Worked values: k = 1 gives 83.33 − 3 = 80.33, rounded to 80; k = 2 gives 77.33, rounded to
    // 77; k = 24 gives 83.33 − 72 = 11.33, rounded to 11.
    EXPECT_EQ(m.etikett(1).punkt, 80);
    EXPECT_EQ(m.etikett(2).punkt, 77);
    EXPECT_EQ(m.etikett(24).punkt, 11);
    // no point left of x(max): point 0
    speicher.freigeben(5);
    // punkte(4, 50) puts all x values at 51..54, which is beyond x(max) = 10, so no point lies to
    // its left and the label point becomes 0.
    speicher.NeueKurveAnlegen(m, punkte(4, 50.0f), 10.0f);
    EXPECT_EQ(m.etikett(5).punkt, 0);
}

TEST_F(Fixture, KurvenpunkteMitLueckenUndFarbe) {
    // With VorwahlGewaehlt set, the preset colour replaces the palette colour for both the line
    // and the symbols.
    speicher.VorwahlFarbe = rgb(1, 2, 3);
    speicher.VorwahlGewaehlt = true;
    Punktliste l = punkte(3);
    // A NaN y value at point 2 must come out as a gap in the series, not as a plotted value.
    l[2].y = std::numeric_limits<float>::quiet_NaN();
    const int k = *speicher.NeueKurveAnlegen(m, l, 10.0f);
    Kurvenspeicher::KurvenpunkteSetzen(m, k, l);
    const auto& r = m.gruppe(1).reihe(k);
    EXPECT_TRUE(r.gezeigt);
    EXPECT_TRUE(m.etikett(k).sichtbar);
    ASSERT_EQ(r.anzahl(), 3);
    EXPECT_TRUE(platform::istLuecke(r.y(2)));
    EXPECT_EQ(r.y(3), 3.0);
    EXPECT_EQ(r.stil.linienFarbe, rgb(1, 2, 3));
    EXPECT_EQ(r.stil.symbolFarbe, rgb(1, 2, 3));
    // a count beyond the list is held to the list
    Punktliste kurz = punkte(2);
    // The count in element 0 claims 50 points while the list holds only 2; Punktzahl takes the
    // smaller of the two.
    kurz[0].x = 50;
    EXPECT_EQ(Punktzahl(kurz), 2);
}

// Grey value of a colour as a greyscale print renders it (ITU-R BT.601 weights).
double grauwert(platform::Farbe f) { return 0.299 * (f & 255) + 0.587 * ((f >> 8) & 255) + 0.114 * ((f >> 16) & 255); }

TEST(Kurvenfarben, UnterscheidbarInFarbeUndGrau) {
    for (int a = 1; a <= 7; ++a) {
        EXPECT_LT(grauwert(KurvenFarbe(a)), 200) << a;  // none too pale on white paper
        EXPECT_NE(KurvenFarbe(a), kDunkelgruen) << a;  // nor the colour of the marks
        // The inner loop runs up to b = 7. The grey check below also compares a = 7 with
        // KurvenFarbe(8), which is the same colour as curve 1 because the palette repeats after 7.
        for (int b = a + 1; b <= 7; ++b) EXPECT_NE(KurvenFarbe(a), KurvenFarbe(b)) << a << " " << b;
        // neighbouring curves differ in grey as well, the first three clearly
        EXPECT_GE(std::abs(grauwert(KurvenFarbe(a)) - grauwert(KurvenFarbe(a + 1))), 30) << a;
    }
    for (auto [a, b] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}})
        EXPECT_GE(std::abs(grauwert(KurvenFarbe(a)) - grauwert(KurvenFarbe(b))), 60) << a << " " << b;
    // The palette has 7 entries: slot 8 repeats slot 1, and slot 24 repeats slot 3 (24 = 3·7 + 3).
    EXPECT_EQ(KurvenFarbe(8), KurvenFarbe(1));
    EXPECT_EQ(KurvenFarbe(24), KurvenFarbe(3));
}

// 24 curves drawn: no two alike in colour and line. Slots 1-7 solid (pattern 2), 8-14 dashed
// (3), 15-21 dash-dot (7), 22-24 dotted (4), each with a line and no symbol; a slot last shown
// as points only gets its line back with a new curve.
TEST_F(Fixture, VierundzwanzigKurvenUnterscheidbar) {
    // Slot 8 is set to points only before any curve exists; after its curve is created it must
    // carry the dashed pattern 3 again.
    KurvenstilSetzen(m, 8, 0);  // "nur Einzelpunkte" on a free slot
    for (int k = 1; k <= 24; ++k) ASSERT_EQ(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f), k);
    std::set<std::pair<platform::Farbe, int>> gesehen;
    for (int k = 1; k <= 24; ++k) {
        const platform::Reihenstil& s = m.gruppe(1).reihe(k).stil;
        // Colours repeat every 7 slots while the line pattern changes every 7 slots, so each
        // (colour, pattern) pair occurs once among the 24 curves.
        const int soll = k <= 7 ? 2 : k <= 14 ? 3 : k <= 21 ? 7 : 4;
        EXPECT_EQ(s.linienMuster, soll) << k;
        EXPECT_EQ(s.symbolForm, 1) << k;
        // set::insert returns false in .second when the same colour and pattern were already seen,
        // which flags a duplicate.
        EXPECT_TRUE(gesehen.insert({s.linienFarbe, s.linienMuster}).second) << "curve " << k << " like an earlier one";
    }
}

TEST_F(Fixture, NeueKurvenInPalettenfarbenBisDieVorwahlGewaehltIst) {
    // Without a chosen preset, slots 1 and 2 take their palette colours, and these colours differ.
    for (int k : {1, 2}) {
        ASSERT_EQ(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f), k);
        EXPECT_EQ(m.gruppe(1).reihe(k).stil.linienFarbe, KurvenFarbe(k));
        EXPECT_EQ(m.gruppe(1).reihe(k).stil.symbolFarbe, KurvenFarbe(k));
    }
    EXPECT_NE(m.gruppe(1).reihe(1).stil.linienFarbe, m.gruppe(1).reihe(2).stil.linienFarbe);
    speicher.VorwahlFarbe = rgb(200, 0, 0);
    speicher.VorwahlGewaehlt = true;  // the user's own choice wins
    ASSERT_EQ(speicher.NeueKurveAnlegen(m, punkte(3), 10.0f), 3);
    EXPECT_EQ(m.gruppe(1).reihe(3).stil.linienFarbe, rgb(200, 0, 0));
}

// ---- kinds over Xi -----------------------------------------------------------------------

TEST_F(Fixture, ArtenDreiBisSechsundzwanzigAusDerTabelle) {
    // Five rows are read. Kinds 3..26 are drawn in ascending order, so each takes the next slot
    // (slot = kind − 2), and all 24 slots are full at the end.
    tabelle(5);
    struct Fall {
        int art;
        const char* name;
    };
    const Fall faelle[] = {{3, "T"}, {4, "p"}, {5, "V"}, {6, "S"}, {7, "T*S"}, {8, "G"}, {9, "A"}, {10, "H"},
                           {11, "U"}, {12, "d(R)z"}, {13, "ln des stöch. Produktes der Aktivitäten"},
                           {14, "d(R)g"}, {15, "d(R)a"}, {16, "d(R)h"}, {17, "d(R)u"}, {18, "d(R)s"},
                           {19, "(dV/dXi)"}, {20, "(dp/dXi)"}, {21, "(dT/dXi)"}, {22, "(d2G/dXi^2)"},
                           {23, "cp"}, {24, "cv"}, {25, "d(R)cp"}, {26, "d(R)cV"}};
    // Phase state 2 selects the activity wording for kind 13. Kurzname gives the fugacity wording
    // for states 1 and 3 and an empty name for state 4.
    p.bedingungen.PhasenZustand = 2;
    p.bedingungen.AnfangsEndDefinition = 1;
    for (const Fall& f : faelle) {
        const Zeichnung z = zeichnen(f.art);
        ASSERT_EQ(z.kurve, f.art - 2) << f.art;
        const auto& r = m.gruppe(1).reihe(z.kurve);
        ASSERT_EQ(r.anzahl(), 5);
        for (int i = 1; i <= 5; ++i) {
            // Row i lies at x = i/6; the comparison is made in float because the series stores
            // doubles derived from the table.
            EXPECT_FLOAT_EQ(float(r.x(i)), float(i / 6.0));
            EXPECT_EQ(r.y(i), f.art * 10 + i);
        }
        EXPECT_EQ(r.legendenText.toStdString(), f.name);  // the legend names the curve as its label
        EXPECT_EQ(m.etikett(z.kurve).text.toStdString(), f.name);
        EXPECT_FALSE(z.warnung);
    }
    // Drawing kinds 3..26 filled every slot without raising any message, so no warning came from
    // the store or from visibility.
    EXPECT_EQ(speicher.KurvenAnzahl(), 24);
    EXPECT_TRUE(ui.meldungen().empty());
    EXPECT_EQ(Kurzname(13, 1), "ln des stöch. Produktes der Fugazitäten");
    EXPECT_EQ(Kurzname(13, 3), "ln des stöch. Produktes der Fugazitäten");
    EXPECT_EQ(Kurzname(13, 4), "");
}

TEST_F(Fixture, MarkenNachAnfangsEndDefinition) {
    tabelle(3);
    struct Fall {
        int definition, art;
        bool start, ende;
    };
    // Definition 0 sets both marks, 1 sets none, 2 sets only the start and 3 only the end. Kinds
    // 12 and 23 get no marks even under definition 0.
    const Fall faelle[] = {{0, 3, true, true},  {1, 3, false, false}, {2, 11, true, false},
                           {3, 8, false, true}, {0, 12, false, false}, {0, 23, false, false}};
    for (const Fall& f : faelle) {
        p.bedingungen.AnfangsEndDefinition = static_cast<std::int16_t>(f.definition);
        const Zeichnung z = zeichnen(f.art);
        EXPECT_EQ(z.markeStart, f.start) << f.definition << " " << f.art;
        EXPECT_EQ(z.markeEnde, f.ende) << f.definition << " " << f.art;
    }
}

TEST_F(Fixture, TabelleOhneZeilenGibtDenSlotStillZurueck) {
    // With no rows, the slot taken for the curve (slot 2, since slot 1 is occupied) is handed back
    // without any message, and the count stays at 1.
    tabelle(0);
    speicher.NeueKurveAnlegen(m, punkte(2), 10.0f);
    const Zeichnung z = zeichnen(3);
    EXPECT_TRUE(z.zurueckgegeben);
    EXPECT_EQ(speicher.KurvenAnzahl(), 1);
    EXPECT_TRUE(speicher.KurveFrei(2));
    EXPECT_TRUE(ui.meldungen().empty());
}

TEST_F(Fixture, FehlendeWerteWerdenLuecken) {
    tabelle(4);
    // Both the sentinel kKeinWert and NaN in rows 2 and 3 must become gaps; neither may appear in
    // the series as a number.
    g.GrafikFunktion[2][8] = projekt::kKeinWert;
    g.GrafikFunktion[3][8] = kNaN;
    const Zeichnung z = zeichnen(8);
    const auto& r = m.gruppe(1).reihe(z.kurve);
    ASSERT_EQ(r.anzahl(), 4);
    EXPECT_TRUE(platform::istLuecke(r.y(2)));
    EXPECT_TRUE(platform::istLuecke(r.y(3)));
    // Row 4 of kind 8 is 8·10 + 4 = 84.
    EXPECT_EQ(r.y(4), 84);
    for (int i = 1; i <= 4; ++i) EXPECT_NE(r.y(i), projekt::kKeinWert);
}

TEST_F(Fixture, SichtbarkeitswarnungPunktAufGrenzeIstAussen) {
    // one row at x = 0.5, y = 30 + 1 = 31 (kind 3)
    tabelle(1);
    struct Fall {
        float xmin, xmax;
        double ymin, ymax;
        bool warnung;
    };
    // The single point (0.5, 31) counts as outside whenever it lies exactly on any bound: x min
    // 0.5, x max 0.5, y min 31 or y max 31. In the last case it lies below y min 40. Only the
    // first case, 0..1 by 0..100, leaves it inside.
    const Fall faelle[] = {{0.0f, 1.0f, 0, 100, false},  {0.5f, 1.0f, 0, 100, true}, {0.0f, 0.5f, 0, 100, true},
                           {0.0f, 1.0f, 31, 100, true},  {0.0f, 1.0f, 0, 31, true},  {0.0f, 1.0f, 40, 100, true}};
    for (const Fall& f : faelle) {
        ui.leeren();
        g.Diagramm.XMin = f.xmin;
        g.Diagramm.XMax = f.xmax;
        const Zeichnung z = zeichnen(3, f.ymin, f.ymax);
        EXPECT_EQ(z.warnung, f.warnung);
        ASSERT_EQ(ui.meldungen().size(), f.warnung ? 1u : 0u);
        if (f.warnung) {
            EXPECT_EQ(ui.meldungen()[0].titel, "Warnung");
            EXPECT_EQ(ui.meldungen()[0].text,
                      "     Diese Kurve befindet sich nicht im aktuellen Koordinatenbereich.\r\n Ändern Sie die "
                      "Diagramm-Koordinaten, um diese Kurve sichtbar zu machen. ");
        }
        // Freeing the slot after each case lets every case draw into slot 1 again.
        speicher.freigeben(z.kurve);
    }
}

// ---- data-bank kinds ---------------------------------------------------------------------

class Bankkurven : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Dimensions the project with the counts 2, 1, 1 before the substance records are
        // accessed; Stoffe.at(1) below relies on this.
        projekt::ProjektDimensionieren(p, 2, 1, 1);
        e.EditSaetze.resize(3);
        // The editor sets (EditSaetze) and the substance record (Stoffe) are filled separately.
        // The liquid cp range differs: 300..400 K in the editor and 300..350 K in the substance
        // record, which the Ulich test depends on.
        e.EditStoffIndex = 1;
        p.modelle.CpDipprGrenze = 1e6f;  // liquid and solid sets in the polynomial form
        // cp = 20 + 0.1 T valid 300..600 K (polynomial); sinh/cosh set with C1 = C3 = 0: cp = 30
        e.EditSaetze[1].CpSatzIGPoly = {20, 0.1f, 0, 0, 0, 300, 600};
        e.EditSaetze[1].CpSatzIGSinh = {30, 0, 100, 0, 100, 400, 800};
        e.EditSaetze[1].CpSatzL = {50, 0.2f, 0, 0, 0, 300, 400};
        p.komponenten.Stoffe.at(1).CpSatzL = {50, 0.2f, 0, 0, 0, 300, 350};
        // Temperature axis 250..700 K and value axis 0..200, so each drawn part can be checked
        // against these bounds.
        g.Diagramm.XMin = 250;
        g.Diagramm.XMax = 700;
        g.Diagramm.YMin = 0;
        g.Diagramm.YMax = 200;
    }
    // Points of part k as (T, y).
    std::vector<std::pair<double, double>> teil(int k) const {
        const auto& r = m.gruppe(1).reihe(k);
        std::vector<std::pair<double, double>> v;
        for (int i = 1; i <= r.anzahl(); ++i) v.push_back({r.x(i), r.y(i)});
        return v;
    }
};

TEST_F(Bankkurven, PolynomTeileFarbenUndWerte) {
    // Kind 101 gives three parts: below the validity range in red, inside it in green, and above
    // it in red again. None of the parts gets a legend or label text.
    const Zeichnung z = zeichnen(101, 0, 200);
    EXPECT_FALSE(z.warnung);
    EXPECT_EQ(speicher.KurvenAnzahl(), 3);
    const platform::Farbe farben[] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(255, 0, 0)};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(m.gruppe(1).reihe(k).stil.linienFarbe, farben[k - 1]) << k;
        EXPECT_EQ(m.gruppe(1).reihe(k).legendenText, "");
        EXPECT_EQ(m.etikett(k).text, "");
    }
    // dT = 450 / 150 = 3 K: part 1 from 250 to 300 (17 points), part 2 from 300 to 600 (101)
    const auto t1 = teil(1), t2 = teil(2), t3 = teil(3);
    // From 250 K with 3 K steps, part 1 reaches 298 K: 250 + 16·3, giving 17 points. Part 3 runs
    // from 600 K to 699 K: 600 + 33·3, giving 34 points.
    ASSERT_EQ(t1.size(), 17u);
    ASSERT_EQ(t2.size(), 101u);
    ASSERT_EQ(t3.size(), 34u);
    EXPECT_NEAR(t2.front().second, 20 + 0.1 * 300, 1e-4);
    EXPECT_NEAR(t2.back().first, 600, 1e-3);
    EXPECT_NEAR(t2.back().second, 20 + 0.1 * 600, 1e-3);
    // After drawing, the store's preset colour is left at red.
    EXPECT_EQ(speicher.VorwahlFarbe, rgb(255, 0, 0));
}

TEST_F(Bankkurven, Art103SechsTeileMitEtiketten) {
    // Kind 103 draws both the polynomial and the sinh/cosh set, three parts each. Only parts 2 and
    // 6 carry a label naming their set.
    zeichnen(103, 0, 200);
    EXPECT_EQ(speicher.KurvenAnzahl(), 6);
    const platform::Farbe farben[] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(255, 0, 0),
                                      rgb(255, 0, 0), rgb(0, 0, 128), rgb(255, 0, 0)};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m.gruppe(1).reihe(k).stil.linienFarbe, farben[k - 1]) << k;
    EXPECT_EQ(m.etikett(2).text, "Polynom-Fu.");
    EXPECT_EQ(m.etikett(6).text, "sinh/cosh-Fu.");
    EXPECT_EQ(m.etikett(5).text, "");
    // sinh/cosh part: cp = 30 + 0 (C1 = C3 = 0), from 400 to 700 - 100 K beyond? valid to 800 K:
    // part 6 runs from 800 K on and is empty inside the range up to 700 K
    EXPECT_EQ(m.gruppe(1).reihe(6).anzahl(), 0);
    // With C1 = C3 = 0 the sinh/cosh form reduces to the constant 30, so the first point of the
    // blue part 5 (from 400 K) is 30.
    EXPECT_NEAR(teil(5).front().second, 30.0, 1e-5);
}

TEST_F(Bankkurven, UlichOptionFuenfFlachAbObererGrenze) {
    // Under this option cp is held at its value at the upper bound of the substance record (350 K)
    // while the editor range runs on to 400 K. For example, at 380 K the expected value is 50 +
    // 0.2·350 = 120, not 126.
    p.modelle.UlichOption = projekt::UlichNaeherung::CpFunktionenSpezial;
    zeichnen(105, 0, 200);
    for (const auto& [T, cp] : teil(2)) {  // editor range 300..400, calculation set to 350 K
        const double erwartet = 50 + 0.2 * std::min(T, 350.0);
        EXPECT_NEAR(cp, erwartet, 1e-3) << T;
    }
    // With the first approximation, the last point of part 2 follows the linear form again.
    p.modelle.UlichOption = projekt::UlichNaeherung::ErsteNaeherung;
    zeichnen(105, 0, 200);
    EXPECT_NEAR(teil(2).back().second, 50 + 0.2 * teil(2).back().first, 1e-3);
}

TEST_F(Bankkurven, PunkteOhneWertFehlenUndBankKurveLeertDenSpeicher) {
    // five curves over Xi first: a bank curve empties and hides series 1..24
    tabelle(3);
    // Five kind-3 drawings occupy slots 1..5 first. The bank curve below must clear them, leave
    // only its own three parts and hide series 4..24.
    for (int k = 0; k < 5; ++k) zeichnen(3);
    // enthalpy of vaporisation: no value above Tc = 500 K
    e.EditSaetze[1].HLVSatz.K = {0, 40000, 0, 0.4f, 0, 0, 0};
    e.EditSaetze[1].HLVSatz.K7 = 500;
    p.komponenten.Stoffe.at(1).HLVSatz.TLo = 300;
    p.komponenten.Stoffe.at(1).HLVSatz.THi = 450;
    zeichnen(108, 0, 50000);
    EXPECT_EQ(speicher.KurvenAnzahl(), 3);
    for (int k = 4; k <= 24; ++k) {
        EXPECT_EQ(m.gruppe(1).reihe(k).anzahl(), 0) << k;
        EXPECT_FALSE(m.gruppe(1).reihe(k).gezeigt) << k;
    }
    const auto t3 = teil(3);  // 450 K .. 700 K, values only to 500 K
    ASSERT_FALSE(t3.empty());
    // Part 3 starts at the substance record's upper bound of 450 K but ends at or below 500 K,
    // because points without a value are dropped instead of being stored as kKeinWert.
    EXPECT_LE(t3.back().first, 500.0);
    for (const auto& [T, h] : t3) EXPECT_NE(h, projekt::kKeinWert);
    // 40000 (1 - Tr)^0.4 at 450 K
    EXPECT_NEAR(teil(2).back().second, 40000 * std::pow(1 - 450.0 / 500.0, 0.4), 0.05);
}

TEST_F(Bankkurven, LeererTemperaturbereichAbgewiesenUndHoechstens160Punkte) {
    // A zero-width temperature range is rejected: no part is drawn, and exactly one message is
    // shown.
    g.Diagramm.XMax = g.Diagramm.XMin;
    const Zeichnung z = zeichnen(101, 0, 200);
    EXPECT_TRUE(z.leererBereich);
    EXPECT_EQ(speicher.KurvenAnzahl(), 0);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    // a validity range far wider than the diagram: the part stops at 160 points
    g.Diagramm.XMin = 300;
    g.Diagramm.XMax = 301.5f;
    ui.leeren();
    zeichnen(101, 0, 200);
    EXPECT_EQ(m.gruppe(1).reihe(2).anzahl(), kMaxTeilPunkte);
}

TEST_F(Bankkurven, AlleNeunArtenZeichnenDreiTeile) {
    // Density, enthalpy of vaporisation and Antoine vapour-pressure sets are filled so that each
    // kind from 101 to 109 has data to draw; the y bounds of ±1e9 keep every value in range.
    e.EditSaetze[1].RhoLSatz.K = {0, 1000, -1, 300, 0, 0, 0, 0};
    e.EditSaetze[1].RhoSSatz.K = {0, 2000, 0, 300, 0, 0, 0, 0};
    e.EditSaetze[1].HLVSatz.K = {0, 40000, 0, 0.4f, 0, 0, 0};
    e.EditSaetze[1].HLVSatz.K7 = 800;
    p.komponenten.Stoffe.at(1).DampfdruckGl = 1;
    e.EditSaetze[1].PLVSatzAntoineN = {14.0f, 3000.0f, 0.0f, 300, 500};
    p.komponenten.Stoffe.at(1).PLVSatzAntoineN = {14.0f, 3000.0f, 0.0f, 300, 500};
    for (int art = 101; art <= 109; ++art) {
        const Zeichnung z = zeichnen(art, -1e9, 1e9);
        EXPECT_FALSE(z.leererBereich) << art;
        // Kind 103 draws two sets with three parts each; every other kind draws one set with three
        // parts.
        EXPECT_EQ(speicher.KurvenAnzahl(), art == 103 ? 6 : 3) << art;
        int punkteGesamt = 0;
        for (int k = 1; k <= speicher.KurvenAnzahl(); ++k) punkteGesamt += m.gruppe(1).reihe(k).anzahl();
        EXPECT_GT(punkteGesamt, 100) << art;
    }
}

// ---- pure-substance marks ----------------------------------------------------------------

TEST_F(Fixture, ReinstoffmarkenAnkerUndSymbole) {
    tabelle(2);
    g.GrafikArt = 8;
    struct Fall {
        double w0, w1;
        int anker, startSymbol, endeSymbol;
    };
    // Anchor and symbols depend only on whether the first start value is below the second. The
    // pairs 5,5 and 6,5 give anchor 16 with start symbol 12 and end symbol 4; the pair 4,5 gives
    // anchor 32 with the two symbols swapped.
    const Fall faelle[] = {{5, 5, 16, 12, 4}, {6, 5, 16, 12, 4}, {4, 5, 32, 4, 12}};
    for (const Fall& f : faelle) {
        g.GrafikMarkeWert[0][8] = f.w0;
        g.GrafikMarkeWert[1][8] = f.w1;
        g.GrafikMarkeWert[2][8] = 1;  // the end pair's own order plays no part
        g.GrafikMarkeWert[3][8] = 9;
        // false places the start mark and true places the end mark, both in dark green. Each call
        // returns whether a mark was placed.
        ASSERT_TRUE(ReinstoffMarkeSetzen(m, g, false, rgb(0, 128, 0)));
        ASSERT_TRUE(ReinstoffMarkeSetzen(m, g, true, rgb(0, 128, 0)));
        EXPECT_EQ(m.etikett(31).anker, f.anker);
        EXPECT_EQ(m.etikett(33).anker, f.anker);
        EXPECT_EQ(m.gruppe(1).reihe(32).stil.symbolForm, f.startSymbol);
        EXPECT_EQ(m.gruppe(1).reihe(34).stil.symbolForm, f.endeSymbol);
    }
    // Series 31 and 33 carry the start and end lines, and series 32 and 34 carry their symbols.
    // After the last case, the start line's first point has y = 4, the last start value, and the
    // end label sits at (0.75, 9).
    const auto& start = m.gruppe(1).reihe(31);
    ASSERT_EQ(start.anzahl(), 2);
    EXPECT_EQ(start.x(1), 0.0);
    EXPECT_EQ(start.y(1), 4.0);
    EXPECT_EQ(start.x(2), 0.25);
    EXPECT_EQ(m.etikett(31).text, "Start");
    EXPECT_EQ(m.etikett(33).text, "Ende");
    EXPECT_EQ(m.etikett(33).x, 0.75);
    EXPECT_EQ(m.etikett(33).y, 9.0);
    EXPECT_EQ(m.gruppe(1).reihe(34).x(1), 0.75);
    EXPECT_TRUE(m.etikett(31).sichtbar);
    // Label 32, belonging to the symbol series, stays hidden; only labels 31 and 33 show the texts
    // "Start" and "Ende".
    EXPECT_FALSE(m.etikett(32).sichtbar);
    EXPECT_EQ(m.gruppe(1).reihe(31).stil.linienFarbe, rgb(0, 128, 0));
    EXPECT_EQ(m.gruppe(1).reihe(32).stil.symbolGroesse, 6);
}

TEST_F(Fixture, ReinstoffmarkeZweimalEingefuegtBleibtEine) {
    tabelle(2);
    g.GrafikArt = 3;
    ReinstoffMarkeSetzen(m, g, false, rgb(0, 128, 0));
    const platform::Chartmodell einmal = m;
    // Placing the same start mark a second time leaves the model equal to the state after the
    // first placement, so no second copy is added.
    ReinstoffMarkeSetzen(m, g, false, rgb(0, 128, 0));
    EXPECT_TRUE(m == einmal);
    // Deleting the start mark empties both of its series (31 and 32) and hides its label.
    ReinstoffMarkeLoeschen(m, false);
    EXPECT_EQ(m.gruppe(1).reihe(31).anzahl(), 0);
    EXPECT_EQ(m.gruppe(1).reihe(32).anzahl(), 0);
    EXPECT_FALSE(m.etikett(31).sichtbar);
}

TEST_F(Fixture, ReinstoffmarkeOhneWerteWirdIgnoriert) {
    const platform::Chartmodell vorher = m;
    g.GrafikArt = 5;  // no table read
    // Kind 5 without table values places no mark and reports false.
    EXPECT_FALSE(ReinstoffMarkeSetzen(m, g, false, 0));
    tabelle(2);
    // Kinds 12, 13, 26 and 101 get no end mark even with a table, and the model stays as it was
    // before.
    for (int art : {12, 13, 26, 101}) {
        g.GrafikArt = static_cast<std::int16_t>(art);
        EXPECT_FALSE(ReinstoffMarkeSetzen(m, g, true, 0)) << art;
    }
    EXPECT_TRUE(m == vorher);
}

// ---- bounds ------------------------------------------------------------------------------

TEST(Koordinaten, ZahltextInVorzeichenstellenForm) {
    // Non-negative numbers get a leading blank where a minus sign would stand, and there is no
    // zero before the decimal point.
    EXPECT_EQ(KoordinatenText(0.5), " .5");
    EXPECT_EQ(KoordinatenText(-2.25), "-2.25");
    EXPECT_EQ(KoordinatenText(0.0), " 0");
    EXPECT_EQ(KoordinatenText(0.1), " .1");
    // Small magnitudes switch to exponent form with at least two exponent digits. Whole numbers
    // are written in full up to 3.5e12, while 3.5e15 uses the exponent form.
    EXPECT_EQ(KoordinatenText(1e-5), " 1E-05");
    EXPECT_EQ(KoordinatenText(1234567.0), " 1234567");
    EXPECT_EQ(KoordinatenText(-3.5e12), "-3500000000000");
    EXPECT_EQ(KoordinatenText(-3.5e15), "-3.5E+15");
    EXPECT_EQ(KoordinatenText(1e-305), " 1E-305");
    // digits beyond 15 where fewer would give another bound: 1/3 needs 16, 0.1 + 0.2 17
    EXPECT_EQ(KoordinatenText(1.0 / 3.0), " .3333333333333333");
    EXPECT_EQ(KoordinatenText(0.1 + 0.2), " .30000000000000004");
}

TEST(Koordinaten, AnnehmenUndAbweisen) {
    struct Fall {
        std::array<QString, 4> t;
        bool ok;
    };
    // The four texts are the lower and upper bound of the first pair, then the lower and upper
    // bound of the second pair. Each lower bound must be strictly below its upper bound.
    const Fall faelle[] = {
        {{"0", "1", "-5", "5"}, true},
        {{" .5", "2.5E+2", "-1e3", "-999 "}, true},  // each text one number, blanks at the ends aside
        {{" .5", "2.5E+2", "-1e3", "-999x"}, false}, // never the leading number of a text
        {{"1", "0", "0", "1"}, false},               // reversed
        {{"0", "1", "2", "1"}, false},
        {{"1", "1", "0", "1"}, false},               // equal bounds
        {{"0", "1", "3", "3"}, false},
        {{"0", "abc", "0", "1"}, false},             // no number
        {{"", "1", "0", "1"}, false},
        {{"0", "1", "0", "1E39"}, true},             // beyond single precision: a double
        {{"-1E39", "1", "1E-305", "1"}, true},
        {{"0", "1", "0", "1E300"}, false},           // beyond the axes' range
        {{"-1E300", "1", "0", "1"}, false},
        {{"0", "1", "0", "1E400"}, false},           // beyond a double
        {{"0", "1", "1E-400", "1"}, false},          // below a double's range, not 0
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KoordinatenLesen(f.t).has_value(), f.ok) << f.t[0].toStdString() << " " << f.t[1].toStdString() << " "
                                                          << f.t[2].toStdString() << " " << f.t[3].toStdString();
    const auto w = KoordinatenLesen({" .5", "2.5E+2", "-1e3", "-999 "});
    // Accepted texts are returned as doubles, with blanks at the ends removed and exponent letters
    // accepted in either case.
    EXPECT_EQ(*w, (std::array<double, 4>{0.5, 250.0, -1000.0, -999.0}));
}

TEST_F(Fixture, BestaetigenLegtDieGrenzenInBeidenFaellenAb) {
    g.GrafikArt = 8;  // y pair 2
    // Kind 8 keeps its y bounds in pair 2, and the x bounds always go to pair 1. Valid texts
    // update both the diagram and the pairs without raising a message.
    EXPECT_TRUE(KoordinatenBestaetigen(g, {"0.1", "0.9", "-50", "60"}));
    EXPECT_EQ(g.Diagramm.XMin, 0.1);
    EXPECT_EQ(g.Diagramm.YMax, 60.0);
    EXPECT_EQ(g.GrafikBereiche.Paar[1], (std::array<double, 2>{0.1, 0.9}));
    EXPECT_EQ(g.GrafikBereiche.Paar[2], (std::array<double, 2>{-50.0, 60.0}));
    EXPECT_TRUE(ui.meldungen().empty());
    // Pair 2 is cleared before the rejected call. After that call it again holds the diagram's
    // last accepted bounds, -50..60, so the pairs are written even when the input is refused.
    g.GrafikBereiche.Paar[2] = {};
    EXPECT_FALSE(KoordinatenBestaetigen(g, {"0.1", "0.9", "70", "60"}));
    EXPECT_EQ(g.Diagramm.YMin, -50.0);
    EXPECT_EQ(g.GrafikBereiche.Paar[2], (std::array<double, 2>{-50.0, 60.0}));
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, "EINGABE-FEHLER");
    EXPECT_EQ(ui.meldungen()[0].text, "Untere Grenze muß kleiner als obere Grenze sein");
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Fehler);
}

TEST_F(Fixture, GrenzreiheSpanntDieGrenzen) {
    // Bounds x −1.5..3 and y 2..4.5. The hidden bound series spans them from corner to corner.
    g.Diagramm = {-1.5f, 2.0f, 3.0f, 4.5f, "", "", ""};
    DiagrammGrenzenSetzen(m, g.Diagramm);
    const auto& r = m.gruppe(1).reihe(kGrenzReihe);
    EXPECT_EQ(m.gruppe(1).reihenAnzahl(), 34);
    EXPECT_FALSE(r.gezeigt);
    ASSERT_EQ(r.anzahl(), 2);
    EXPECT_EQ(r.x(1), -1.5);
    EXPECT_EQ(r.y(1), 2.0);
    EXPECT_EQ(r.x(2), 3.0);
    EXPECT_EQ(r.y(2), 4.5);
    const auto& x = m.achse(platform::AchsenId::X);
    EXPECT_EQ(x.anzeigeMin.wert, -1.5);
    // The shown axis bounds are fixed to the diagram values instead of being left to automatic
    // scaling.
    EXPECT_FALSE(x.anzeigeMax.automatisch);
    EXPECT_EQ(m.achse(platform::AchsenId::Y).min.wert, 2.0);
    EXPECT_EQ(m.achse(platform::AchsenId::Y).anzeigeMax.wert, 4.5);
}

// ---- lists of the diagram choice ---------------------------------------------------------

TEST(Graphauswahl, ListenNachProzessModusUndPhasenzustand) {
    for (int modus = 1; modus <= 7; ++modus) {
        for (int phase = 1; phase <= 3; ++phase) {
            const auto f = FunktionsListe(modus, phase);
            // Modes 1, 3 and 5 add the cp entry and modes 2, 4 and 6 the cv entry; mode 7 adds
            // neither. Phase states 1 and 2 add kind 13 at the end. For example, mode 1 with phase
            // 1 gives 11 + 1 + 1 = 13 entries.
            const bool cp = modus == 1 || modus == 3 || modus == 5;
            const bool cv = modus == 2 || modus == 4 || modus == 6;
            const std::size_t erwartet = 11 + (cp || cv ? 1 : 0) + (phase < 3 ? 1 : 0);
            ASSERT_EQ(f.size(), erwartet) << modus << " " << phase;
            EXPECT_EQ(f[0].art, ZArt(modus));
            EXPECT_EQ(f[1].art, 12);
            if (cp) { EXPECT_EQ(f[11].art, 23); }
            if (cv) { EXPECT_EQ(f[11].art, 24); }
            if (phase < 3) {
                EXPECT_EQ(f.back().art, 13);
                EXPECT_EQ(f.back().text, phase == 1 ? "ln(Prod[(p*(k)/p(0))^ny(k)])" : "ln(Prod[(a(k)^ny(k)])");
            }
        }
        const auto r = ReaktionsListe(modus);
        // The reaction list has 10 entries in mode 1, 8 in mode 7 and 9 in every other mode. It
        // always begins with kind 14, whose text names the held pair of the mode.
        ASSERT_EQ(r.size(), modus == 7 ? 8u : modus == 1 ? 10u : 9u) << modus;
        EXPECT_EQ(r[0].text, "(dG/dXi) = delta(R)g bei " + HaltePaarText(modus));
        EXPECT_EQ(r[0].art, 14);
    }
    // Modes 1 to 4 map to kinds 8 to 11 (G, A, H, U in the kind table above), and modes 5 and 6
    // both map to kind 6 (S).
    EXPECT_EQ(ZArt(1), 8);
    EXPECT_EQ(ZArt(2), 9);
    EXPECT_EQ(ZArt(3), 10);
    EXPECT_EQ(ZArt(4), 11);
    EXPECT_EQ(ZArt(5), 6);
    EXPECT_EQ(ZArt(6), 6);
    EXPECT_EQ(ZNameText(4), "Innere Energie U");
    EXPECT_EQ(ReaktionsListe(1).back().text, "(d2(g/RT))/dXi^2) bei (T, p)");
    EXPECT_EQ(ReaktionsListe(2)[8].art, 26);
}

}  // namespace
}  // namespace vestral::diagrams
