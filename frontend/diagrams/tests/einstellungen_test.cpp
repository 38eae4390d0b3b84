// Diagram settings without the window: grid kind and pattern, frame type codes, the colour
// schemes against their table, and the edges and margins of the tab "Ränder".

#include "diagrams/Diagrammeinrichtung.hpp"
#include "diagrams/Diagrammeinstellungen.hpp"

#include <gtest/gtest.h>

namespace vestral::diagrams {
namespace {

using platform::AchsenId;
using platform::rgb;

TEST(Diagrammeinstellungen, GitterArtMalMuster) {
    struct Fall {
        int art, option, x, y;
    };
    const Fall faelle[] = {{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 4}, {1, 1, 1, 2},
                           {2, 0, 4, 1}, {2, 1, 2, 1}, {3, 0, 4, 4}, {3, 1, 2, 2}};
    for (const Fall& f : faelle) {
        platform::Chartmodell m;
        GitterSetzen(m, f.art, GitterMusterAusOption(f.option));
        EXPECT_EQ(m.achse(AchsenId::X).gitterMuster, f.x) << f.art << " " << f.option;
        EXPECT_EQ(m.achse(AchsenId::Y).gitterMuster, f.y) << f.art << " " << f.option;
    }
}

TEST(Diagrammeinstellungen, RahmenArtCodes) {
    EXPECT_EQ(RahmenArtCode(0), 0);
    EXPECT_EQ(RahmenArtCode(1), 1);
    EXPECT_EQ(RahmenArtCode(2), 4);
    EXPECT_EQ(RahmenArtCode(3), 9);
}

TEST(Diagrammeinstellungen, FarbschemataNachTabelle) {
    struct Erwartet {
        platform::Farbe rand, kopfText, bereichText, flaeche, gitter, legendeText;
    };
    const platform::Farbe vorher = rgb(1, 2, 3);
    auto ausgang = [&] {
        platform::Chartmodell m;
        m.bereich.vordergrund = vorher;
        m.flaeche.hintergrund = vorher;
        m.legende.vordergrund = vorher;
        m.legende.hintergrund = vorher;
        for (auto id : {AchsenId::X, AchsenId::Y}) m.achse(id).gitterFarbe = vorher;
        return m;
    };
    struct Fall {
        void (*schema)(platform::Chartmodell&);
        Erwartet e;
        platform::Farbe legendeHintergrund;
    };
    const Fall faelle[] = {
        // 4 "Gesamtrand grau": text colours of area and legend, plot area and grid unchanged
        {FarbschemaGrau, {rgb(210, 210, 210), platform::kSchwarz, vorher, vorher, vorher, vorher}, platform::kTransparent},
        // 5 "Gesamtblatt weiß"
        {FarbschemaWeiss, {platform::kWeiss, platform::kSchwarz, platform::kSchwarz, platform::kWeiss, rgb(143, 143, 143), platform::kSchwarz}, platform::kTransparent},
        // 6 "Gesamtblatt schwarz"
        {FarbschemaSchwarz, {platform::kSchwarz, platform::kWeiss, platform::kWeiss, platform::kSchwarz, rgb(150, 150, 150), platform::kWeiss}, platform::kTransparent},
        // 3 "PA  hellgrau": the white sheet with a (251, 251, 251) plot area and a white legend
        {FarbschemaHellgrau, {platform::kWeiss, platform::kSchwarz, platform::kSchwarz, rgb(251, 251, 251), rgb(143, 143, 143), platform::kSchwarz}, platform::kWeiss},
    };
    for (const Fall& f : faelle) {
        platform::Chartmodell m = ausgang();
        f.schema(m);
        EXPECT_EQ(m.steuerflaeche.hintergrund, f.e.rand);
        EXPECT_EQ(m.bereich.hintergrund, f.e.rand);
        EXPECT_EQ(m.kopf.hintergrund, f.e.rand);
        EXPECT_EQ(m.fuss.hintergrund, f.e.rand);
        EXPECT_EQ(m.kopf.vordergrund, f.e.kopfText);
        EXPECT_EQ(m.fuss.vordergrund, f.e.kopfText);
        EXPECT_EQ(m.bereich.vordergrund, f.e.bereichText);
        EXPECT_EQ(m.flaeche.hintergrund, f.e.flaeche);
        EXPECT_EQ(m.achse(AchsenId::X).gitterFarbe, f.e.gitter);
        EXPECT_EQ(m.achse(AchsenId::Y).gitterFarbe, f.e.gitter);
        EXPECT_EQ(m.legende.vordergrund, f.e.legendeText);
        EXPECT_EQ(m.legende.hintergrund, f.legendeHintergrund);
    }
}

TEST(Diagrammeinstellungen, KantenBehaltenDieGegenkante) {
    platform::Chartmodell m;
    m.bereich.lage = {{10, false}, {20, false}, {600, false}, {400, false}};
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::BereichLinks, 13), 13);
    EXPECT_EQ(m.bereich.lage.links.wert, 13);
    EXPECT_EQ(m.bereich.lage.breite.wert, 597);  // right edge stays at 610
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::BereichOben, 0), 0);
    EXPECT_EQ(m.bereich.lage.hoehe.wert, 420);  // bottom edge stays at 420
    // values pulled into the range
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::BereichBreite, 100), 500);
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::BereichHoehe, 5000), 1000);
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::RandUnten, 0), 30);
    EXPECT_EQ(RandleisteAnwenden(m, Randleiste::RandOben, 150), 100);
    EXPECT_EQ(m.flaeche.randOben.wert, 100);
    EXPECT_FALSE(m.flaeche.randOben.automatisch);
    RandleisteAnwenden(m, Randleiste::RandLinks, 40);
    RaenderAutomatisch(m);
    for (const platform::Autowert* r : {&m.flaeche.randLinks, &m.flaeche.randOben, &m.flaeche.randRechts, &m.flaeche.randUnten})
        EXPECT_TRUE(r->automatisch);
}

}  // namespace
}  // namespace vestral::diagrams
