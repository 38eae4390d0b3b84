// Mouse and templates without the window: number forms of the position display and of the
// delete question, deleting one curve point, what a loaded chart holds, and refused files.

#include "diagrams/Diagrammvorlage.hpp"
#include "diagrams/Mausauskunft.hpp"

#include "platform/ChartVorlage.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace vestral::diagrams {
namespace {

using platform::kLuecke;

TEST(Mausauskunft, AnzeigeZahlSiebenStellen) {
    // up to 7 significant digits of the value, zero before the point; a trace below a single's range
    const std::pair<double, const char*> faelle[] = {
        {0.5, "0.5"},        {-1.25, "-1.25"},    {0.1, "0.1"},          {1.0 / 3.0, "0.3333333"},
        {123456789.0, "1.234568E+08"}, {1e20, "1E+20"}, {2.5e-7, "2.5E-07"}, {0.0, "0"}, {298.15, "298.15"},
        {3.75e-60, "3.75E-60"}, {1e-300, "1E-300"}, {1e39, "1E+39"}};
    for (const auto& [v, soll] : faelle) EXPECT_EQ(AnzeigeZahl(v).toStdString(), soll) << v;
}

TEST(Mausauskunft, LoeschFrage) {
    // x one half without a zero before the point; y straight after "=" with its sign
    EXPECT_EQ(LoeschFrage(0.5, -2.0).toStdString(),
              "(Hinweis: Rechts-Klick auf eine Kurve\r\n"
              "öffnet Kurven-Bearbeitungsfenster)\r\n\r\n\r\n"
              "Punkt x = .5,  y =-2\r\n"
              "wirklich löschen?\r\n\r\n");
    EXPECT_NE(LoeschFrage(1.0 / 3.0, 0.25).indexOf(QStringLiteral("Punkt x = .3333333,  y = .25\r\n")), -1);
    EXPECT_NE(LoeschFrage(0.6, 3.75e-60).indexOf(QStringLiteral("Punkt x = .6,  y = 3.75E-60\r\n")), -1);
    EXPECT_EQ(LoeschHilfe().count(QStringLiteral("\r\n")), 4);
}

struct Loeschfall {
    const char* name;
    std::vector<double> x, y;
    int punkt;
    std::vector<double> restX, restY;
};

TEST(Mausauskunft, PunktEntfernenBehaeltDoppelteGenauigkeitUndLuecken) {
    const double a = 0.1 + 1e-12, b = 1.0 / 3.0, c = 1e-300;
    const Loeschfall faelle[] = {
        {"erster", {a, b, c}, {b, kLuecke, a}, 1, {b, c}, {kLuecke, a}},
        {"letzter", {a, b, c}, {b, kLuecke, a}, 3, {a, b}, {b, kLuecke}},
        {"mittlerer", {a, b, c}, {b, 2.0, kLuecke}, 2, {a, c}, {b, kLuecke}},
        {"einziger", {a}, {b}, 1, {}, {}},
    };
    for (const Loeschfall& f : faelle) {
        platform::Chartmodell m;
        m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
        for (int k = 1; k <= kReihenGruppe1; ++k) m.etikettHinzufuegen();
        platform::Datenreihe& r = m.gruppe(1).reihe(24);
        r.punkteSetzen(f.x, f.y);
        r.gezeigt = false;
        ASSERT_TRUE(KurvenpunktEntfernen(m, 24, f.punkt)) << f.name;
        EXPECT_EQ(r.xWerte(), f.restX) << f.name;
        EXPECT_EQ(r.yWerte(), f.restY) << f.name;
        EXPECT_TRUE(r.gezeigt) << f.name;
        EXPECT_TRUE(m.etikett(24).sichtbar) << f.name;
    }
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(1);
    m.gruppe(1).reihe(1).punkteSetzen({1}, {2});
    EXPECT_FALSE(KurvenpunktEntfernen(m, 1, 2));
    EXPECT_FALSE(KurvenpunktEntfernen(m, 2, 1));
    EXPECT_EQ(m.gruppe(1).reihe(1).anzahl(), 1);
}

platform::Chartmodell fensterModell() {
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
    m.gruppe(2).reihenAnzahlSetzen(1);
    for (int k = 1; k <= kReihenGruppe1; ++k) m.etikettHinzufuegen();
    return m;
}

TEST(Diagrammvorlage, StandZaehltNurKurvenUndJedeMarke) {
    platform::Chartmodell m = fensterModell();
    for (int k : {1, 2, 5, 25, 28, 34}) m.gruppe(1).reihe(k).punkteSetzen({0, 1}, {0, 1});
    m.achse(platform::AchsenId::X).grenzenSetzen(0.1, 2.5);
    m.achse(platform::AchsenId::Y).grenzenSetzen(-5, 1.0 / 3.0);
    Vorlagenstand s = VorlagenstandLesen(m);
    EXPECT_EQ(s.kurven(), 3);
    for (int k = 1; k <= kMaxKurven; ++k) EXPECT_EQ(s.kurve[std::size_t(k)], k == 1 || k == 2 || k == 5) << k;
    for (int k = kErsteMarkenreihe; k <= kReihenGruppe1; ++k) EXPECT_EQ(s.markeGezeichnet(k), k == 28 || k == 34) << k;
    EXPECT_FALSE(s.messpunkte);
    EXPECT_EQ(s.xMin, 0.1);
    EXPECT_EQ(s.xMax, 2.5);
    EXPECT_EQ(s.yMin, -5.0);
    EXPECT_EQ(s.yMax, 1.0 / 3.0);

    m.gruppe(2).reihe(1).punkteSetzen({1}, {1});
    for (int k : {28, 34}) m.gruppe(1).reihe(k).anzahlSetzen(0);
    s = VorlagenstandLesen(m);
    EXPECT_TRUE(s.messpunkte);
    EXPECT_FALSE(s.irgendeineMarke());
}

TEST(Diagrammvorlage, OrdnerDerGewaehltenDatei) {
    EXPECT_EQ(VorlagenOrdner(QStringLiteral("/tmp/a b/vorlage.oc2")), "/tmp/a b/");
    EXPECT_EQ(VorlagenOrdner(QStringLiteral("/vorlage.oc2")), "/");
}

TEST(Diagrammvorlage, SpeichernUndLadenUndAbgewieseneDateien) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::Chartmodell m = fensterModell();
    m.gruppe(1).reihe(3).punkteSetzen({0.1, 0.2}, {1.0 / 3.0, kLuecke});
    const QString gut = dir.filePath(QStringLiteral("neu.oc2"));
    ASSERT_FALSE(VorlageSpeichern(m, gut).has_value());
    const VorlageGeladen g = VorlageLaden(gut);
    ASSERT_TRUE(g.modell.has_value()) << g.meldung.toStdString();
    EXPECT_TRUE(*g.modell == m);

    QFile f(gut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    f.close();
    platform::Chartmodell klein;
    klein.gruppe(1).reihenAnzahlSetzen(3);
    QByteArray neuer = inhalt;
    neuer.replace("\"version\":1", "\"version\":7");
    ASSERT_NE(neuer, inhalt);
    const std::pair<const char*, QByteArray> faelle[] = {
        {"abgeschnitten", inhalt.left(inhalt.size() / 2)},
        {"beschaedigt", QByteArray(inhalt).replace("\"reihen\"", "\"reihe_\"")},
        {"fremd binaer", QByteArray::fromHex("d0cf11e0a1b11ae1000000000000000000000000000000003e000300feff0900")},
        {"neuer", neuer},
        {"leer", QByteArray()},
        {"zu wenig Reihen", platform::vorlageAlsJson(klein)},
    };
    for (const auto& [name, daten] : faelle) {
        const QString pfad = dir.filePath(QString::fromUtf8(name));
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(daten);
        d.close();
        const VorlageGeladen b = VorlageLaden(pfad);
        EXPECT_FALSE(b.modell.has_value()) << name;
        EXPECT_TRUE(b.meldung.startsWith(QStringLiteral("Vorlage konnte nicht gelesen werden: "))) << name;
        EXPECT_GT(b.meldung.size(), 40) << name << ": " << b.meldung.toStdString();
    }
    EXPECT_TRUE(VorlageLaden(dir.filePath(QStringLiteral("fehlt.oc2"))).meldung.startsWith(QStringLiteral("Vorlage konnte nicht gelesen werden: ")));
    const auto fehler = VorlageSpeichern(m, dir.filePath(QStringLiteral("kein/ordner.oc2")));
    ASSERT_TRUE(fehler.has_value());
    EXPECT_TRUE(fehler->startsWith(QStringLiteral("Vorlage konnte nicht gespeichert werden: ")));
}

}  // namespace
}  // namespace vestral::diagrams
