// The launch checks one by one on small projects.

#include "runs/Startpruefungen.hpp"
#include "shell/Platz.hpp"

#include "scratch_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace vestral::runs {
namespace {

class Startpruefungen : public ::testing::Test {
protected:
    void SetUp() override {
        projekt::ProjektDimensionieren(p, 3, 1, 1);
        p.bedingungen.TSystem = 300.0;
        p.bedingungen.pSystem = 100.0;
        p.bedingungen.PhasenZustand = 1;
        p.bedingungen.ProzessModus = 1;
        for (int i = 1; i <= 3; ++i) {
            p.komponenten.Stoffe.at(i).Anfangsmenge = 1.0;
            p.komponenten.Stoffe.at(i).CpGl = 1;
            p.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly.THi = 1500;
            p.komponenten.Stoffe.at(i).Komponente.Tkrit = 600.0f;
        }
    }
    projekt::Projekt p;
};

TEST_F(Startpruefungen, ExtentWindowAndTemperaturePressure) {
    EXPECT_EQ(XiFensterPruefen(true)->text, "Schließen Sie bitte das Xi-Engabe-Fenster");
    EXPECT_FALSE(XiFensterPruefen(false));
    EXPECT_FALSE(TundPPruefen(p.bedingungen, false, 1.0));
    p.bedingungen.pSystem = 0.0;
    const auto m = TundPPruefen(p.bedingungen, false, 1.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->stil, kStilFehler);
    EXPECT_EQ(m->titel, "Ausführung nicht möglich");
    EXPECT_EQ(m->text, "Überprüfen Sie die T- und p-Eingabe!");
    // Special case: exactly one of T and p given.
    p.bedingungen.TSystem = 350.0;
    p.bedingungen.pSystem = -1.0;
    EXPECT_FALSE(TundPPruefen(p.bedingungen, true, 0.5));
    p.bedingungen.pSystem = 100.0;
    EXPECT_EQ(TundPPruefen(p.bedingungen, true, 0.5)->text, "Überprüfen Sie die T- und p-Eingabe!");
    EXPECT_EQ(TundPPruefen(p.bedingungen, true, 1e-21)->text,
              "Der aus den Vorgaben berechnete Kx-Wert ist zu klein (Kx = 1E-21).\r\nÄndern Sie die "
              "Vorgabemengen entsprechend.");
}

// A + B = C with M = 10, 20 and 30 kg/kmol balances; A = C (10 against 30) does not.
TEST_F(Startpruefungen, MassBalanceOfTheReactions) {
    projekt::ProjektDimensionieren(p, 3, 2, 2);
    const float m[] = {10.0f, 20.0f, 30.0f};
    const double nu[2][3] = {{-1, -1, 1}, {-1, 0, 1}};
    for (std::size_t i = 1; i <= 3; ++i) {
        p.komponenten.Stoffe.at(static_cast<int>(i)).Komponente.Molmasse = m[i - 1];
        for (std::size_t j = 1; j <= 2; ++j) p.reaktionen.StoechMatrix[i][j] = nu[j - 1][i - 1];
    }
    const std::string sperre = "Die Stöchiometrie von Reaktion 2 stimmt nicht.\r\n\r\n(Diese Blockierung kann im "
                               "Fenster 'Stöchiometrie' oder unter 'Optionen' ausgeschaltet werden.)";
    const std::string warnung = "\r\nfehlerhafte stöchiometrische Matrix\r\n\r\nDie Sperre wurde ausgeschaltet\r\n\r\n"
                                "Weiterrechnen ist nur für bestimmte Testzwecke sinnvoll";
    struct Fall {
        const char* name;
        int reaktionen;  // entered
        bool leer;       // every factor 0
        bool sperreAus;
        std::optional<Meldung> erwartet;
    };
    const Fall faelle[] = {
        {"balanced", 1, false, false, std::nullopt},
        {"unbalanced, lock on", 2, false, false, Meldung{kStilFehler, "Weiterechnen nicht möglich", sperre}},
        {"unbalanced, lock off", 2, false, true, Meldung{kStilWarnung, "WARNUNG", warnung}},
        {"empty, lock off", 2, true, true, Meldung{kStilFehler, "FEHLER", "Stöchiometrische Matrix ausfüllen!"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        projekt::Projekt q = p;
        q.reaktionen.AnzahlReaktionen = static_cast<std::int16_t>(f.reaktionen);
        if (f.leer) q.reaktionen.StoechMatrix = {};
        q.optionen.StoechTestAus = f.sperreAus;
        EXPECT_EQ(StoechiometriePruefen(q), f.erwartet);
    }
}

TEST_F(Startpruefungen, LiquidAtConstantVolume) {
    p.bedingungen.PhasenZustand = 2;
    for (int modus = 1; modus <= 7; ++modus) {
        p.bedingungen.ProzessModus = static_cast<std::int16_t>(modus);
        EXPECT_EQ(LPhaseVolumenPruefen(p.bedingungen).has_value(), modus == 2 || modus == 4 || modus == 6) << modus;
    }
    p.bedingungen.ProzessModus = 2;
    EXPECT_EQ(LPhaseVolumenPruefen(p.bedingungen)->text, "Die Kombination L-Phase und V = const. ist nicht sinnvoll.");
}

TEST_F(Startpruefungen, HeatCapacityRangeWarning) {
    p.komponenten.Stoffe.at(2).CpSatzIGPoly.THi = 1000;
    p.bedingungen.TSystem = 1022.0;
    EXPECT_FALSE(CpBereichPruefen(p));  // 22 K over: listed limit, but below the trigger
    p.bedingungen.TSystem = 1030.0;
    const auto m = CpBereichPruefen(p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->stil, kStilWarnung);
    EXPECT_EQ(m->titel, "Warnung");
    EXPECT_EQ(m->text,
              "Eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im Fall des "
              "Polynomansatzes) kann zu einem erheblichen Fehler bei der Berechnung der "
              "Gleichgewichtskonstante(n) führen.\r\n\r\nFolgende Überschreitung(en) wurde(n) festgestellt:\r\n"
              "Stoff 2: um 30 K   (Polynom !)\r\n\r\n(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor).");
    // The sinh form tolerates 1000 K; listed without the polynomial mark when another triggers.
    p.komponenten.Stoffe.at(2).CpGl = 2;
    p.komponenten.Stoffe.at(2).CpSatzIGSinh.THi = 1000;
    p.bedingungen.TSystem = 1900.0;
    p.komponenten.Stoffe.at(1).CpSatzIGPoly.THi = 1800;
    p.komponenten.Stoffe.at(3).CpSatzIGPoly.THi = 3000;
    const auto s = CpBereichPruefen(p);
    ASSERT_TRUE(s);
    EXPECT_NE(s->text.find("Stoff 1: um 100 K   (Polynom !)\r\nStoff 2: um 900 K\r\n\r\n"), std::string::npos)
        << s->text;
    p.komponenten.Stoffe.at(1).CpGl = 2;
    p.komponenten.Stoffe.at(1).CpSatzIGSinh.THi = 1800;
    EXPECT_FALSE(CpBereichPruefen(p));
    p.komponenten.Stoffe.at(1).CpGl = 1;
    p.optionen.CpWarnungAus = true;
    EXPECT_FALSE(CpBereichPruefen(p));
}

// The end temperature of a run against the sets: substance 2 with cp = 30 - 0.01 T (kJ/(kmol K))
// from 298 to 1500 K, negative above 3000 K; substance 3 with a sinh/cosh set up to 3000 K. A set
// counts as left once T lies more than half a kelvin beyond a limit (the limits are whole
// kelvins), the sinh/cosh form as much as the polynomial, and below a set as well as above it.
TEST_F(Startpruefungen, EndStateBeyondTheHeatCapacitySetsNamesTheSubstance) {
    auto& h2 = p.komponenten.Stoffe.mitVorschau(2);
    h2.Komponente.Name = "Wasserstoff";
    h2.CpSatzIGPoly = {30.0f, -0.01f, 0.0f, 0.0f, 0.0f, 298, 1500};
    auto& n2 = p.komponenten.Stoffe.mitVorschau(3);
    n2.CpGl = 2;
    n2.CpSatzIGSinh = {29.1f, 8.05f, 1642.0f, 1.61f, 4113.0f, 298, 3000};
    auto& s1 = p.komponenten.Stoffe.mitVorschau(1);
    s1.CpSatzIGPoly.TLo = 200;
    s1.CpSatzIGPoly.THi = 3200;
    p.bedingungen.ProzessModus = 5;
    const std::string kopf = "Die Wärmekapazitäten im Endzustand (T = ";
    const std::string rumpf =
        " K) sind unsicher: eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im Fall des "
        "Polynomansatzes) kann zu einem erheblichen Fehler im Ergebnis führen.\r\n\r\n";
    const std::string schluss = "\r\n(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor).";
    const std::string poly = " dem Gültigkeitsbereich (298 bis 1500 K)   (Polynom !)\r\n";
    // 3100 K: 1600 K beyond the polynomial, cp = 30 - 31 = -1; the sinh set 100 K beyond its limit.
    auto m = CpEndzustandPruefen(p, 3100.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->stil, kStilWarnung);
    EXPECT_EQ(m->titel, "Warnung");
    EXPECT_EQ(m->text, kopf + "3100.00" + rumpf + "Außerhalb des Gültigkeitsbereichs liegen:\r\n" +
                           "Stoff 2 (Wasserstoff): um 1600 K über" + poly +
                           "Stoff 3: um 100 K über dem Gültigkeitsbereich (298 bis 3000 K)\r\n\r\n" +
                           "Folgende negative Wärmekapazität(en) wurde(n) festgestellt:\r\n" +
                           "Stoff 2 (Wasserstoff): cp = -1.00 kJ/(kmol K)\r\n" + schluss);
    // The limits as the rule takes them: 1501 K is beyond the polynomial, 1500.4 K within its
    // last half kelvin; 3.15 K lies below every set.
    struct Fall {
        double T;
        std::string liste;  // the lines of the substances outside
    };
    const Fall faelle[] = {
        {1501.0, "Stoff 2 (Wasserstoff): um 1 K über" + poly},
        {1500.4, ""},
        {3000.6, "Stoff 2 (Wasserstoff): um 1501 K über" + poly + "Stoff 3: um 1 K über dem Gültigkeitsbereich (298 bis 3000 K)\r\n"},
        {297.6, ""},
        {3.15, "Stoff 1: um 197 K unter dem Gültigkeitsbereich (200 bis 3200 K)   (Polynom !)\r\nStoff 2 (Wasserstoff): um 295 K unter" +
                   poly + "Stoff 3: um 295 K unter dem Gültigkeitsbereich (298 bis 3000 K)\r\n"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(CpBereichVerlassen(p.komponenten, f.T), f.liste) << f.T;
        m = CpEndzustandPruefen(p, f.T);
        EXPECT_EQ(m.has_value(), !f.liste.empty()) << f.T;
        if (m) {
            EXPECT_NE(m->text.find("Außerhalb des Gültigkeitsbereichs liegen:\r\n" + f.liste), std::string::npos) << m->text;
        }
    }
    // Named by the run's note already: the negative heat capacity alone.
    m = CpEndzustandPruefen(p, 3100.0, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, kopf + "3100.00" + rumpf + "Folgende negative Wärmekapazität(en) wurde(n) festgestellt:\r\n" +
                           "Stoff 2 (Wasserstoff): cp = -1.00 kJ/(kmol K)\r\n" + schluss);
    EXPECT_FALSE(CpEndzustandPruefen(p, 2000.0, true));
    // The range warning switched off: the negative heat capacity is still reported.
    p.optionen.CpWarnungAus = true;
    EXPECT_FALSE(CpEndzustandPruefen(p, 2000.0));
    m = CpEndzustandPruefen(p, 3100.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, kopf + "3100.00" + rumpf + "Folgende negative Wärmekapazität(en) wurde(n) festgestellt:\r\n" +
                           "Stoff 2 (Wasserstoff): cp = -1.00 kJ/(kmol K)\r\n" + schluss);
    // Held at its limit (special variant) or not taken as a function of T (Ulich's approximations),
    // the polynomial gives no negative heat capacity.
    p.modelle.UlichOption = projekt::UlichNaeherung::CpFunktionenSpezial;
    EXPECT_FALSE(CpEndzustandPruefen(p, 3100.0));
    p.modelle.UlichOption = projekt::UlichNaeherung::DritteNaeherung;
    EXPECT_FALSE(CpEndzustandPruefen(p, 3100.0));
    // The sets the project uses, within their ranges: nothing to say.
    p.optionen.CpWarnungAus = false;
    p.modelle.UlichOption = projekt::UlichNaeherung::CpFunktionen;
    h2.CpGl = 2;
    h2.CpSatzIGSinh = {29.19f, 14.86f, 2933.0f, -7.02f, 3343.0f, 298, 3000};
    EXPECT_FALSE(CpEndzustandPruefen(p, 2764.23));
    p.status.OhneDatenbank = true;
    h2.CpGl = 1;
    EXPECT_FALSE(CpEndzustandPruefen(p, 3100.0));
}

// Check 7 names each supercritical substance without Henry constant by its name, those of the
// start mixture and those a chosen reaction forms (here CO + H2O = CO2 + H2 from CO and water:
// CO2 and H2 are formed), and leaves out a substance no chosen reaction takes.
TEST_F(Startpruefungen, SupercriticalSubstancesWithALiquid) {
    projekt::ProjektDimensionieren(p, 5, 1, 1);
    const char* namen[] = {"Kohlenmonoxid", "Wasser", "Kohlendioxid", "Wasserstoff", "Argon"};
    const float tkrit[] = {132.9f, 647.1f, 304.2f, 33.2f, 150.7f};
    const double nu[] = {-1, -1, 1, 1, 0};
    for (int i = 1; i <= 5; ++i) {
        auto& s = p.komponenten.Stoffe.at(i);
        s.Komponente.Name = std::string(namen[i - 1]) + std::string(20, ' ');
        s.Komponente.Tkrit = tkrit[i - 1];
        s.Anfangsmenge = i <= 2 ? 1.0 : 0.0;
        p.reaktionen.ArbeitsMatrix[shell::platz(i)][shell::platz(1)] = nu[i - 1];
    }
    p.bedingungen.PhasenZustand = 3;
    p.bedingungen.TSystem = 400.0;
    p.komponenten.Stoffe.at(1).HenryKonst = true;
    const std::string schluss =
        "Es erfolgte keine Einstellung auf \"Henry-Konstante\".\r\n\r\nL-V-Berechnung ist bei dieser Temperatur nur "
        "möglich,\r\nwenn für diese Stoffe Henry-Konstanten statt Dampfdrücken verwendet werden.\r\n\r\nErsetzen Sie "
        "dazu nach der Markierung \"Henry\" im Modell-Fenster \r\nim Stoffdaten-Editor die Dampfdruck-Konstanten "
        "durch Henry-Konstanten.\r\n\r\n\r\nDiese Sperre ist zu Testzwecken abschaltbar unter \"Optionen\".";
    auto m = UeberkritischPruefen(p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->stil, kStilFehler);
    EXPECT_EQ(m->text, "Folgende Stoff(e), vorgelegt oder gebildet, sind überkritisch (T > T(i)(crit)):\r\n"
                       "Stoff 3 (Kohlendioxid)\r\nStoff 4 (Wasserstoff)\r\n" + schluss);
    // a formed substance alone, the one present below its critical temperature
    p.komponenten.Stoffe.at(3).HenryKonst = true;
    m = UeberkritischPruefen(p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text.substr(0, m->text.find("Es erfolgte")),
              "Folgende Stoff(e), vorgelegt oder gebildet, sind überkritisch (T > T(i)(crit)):\r\nStoff 4 (Wasserstoff)\r\n");
    EXPECT_NE(m->text.find("wenn für diesen Stoff die Henry-Konstante statt Dampfdruck verwendet wird."), std::string::npos);
    p.komponenten.Stoffe.at(4).HenryKonst = true;
    EXPECT_FALSE(UeberkritischPruefen(p));
    // every substance present supercritical, Henry or not: each named with its critical temperature
    p.bedingungen.TSystem = 700.0;
    EXPECT_EQ(UeberkritischPruefen(p)->text.substr(0, UeberkritischPruefen(p)->text.find("L-V-Berechnung")),
              "Alle Stoffe mit n0(i) > 0 sind bei T = 700.00 K überkritisch:\r\n"
              "Stoff 1 (Kohlenmonoxid): T(crit) = 132.90 K\r\nStoff 2 (Wasser): T(crit) = 647.10 K\r\n\r\n");
    p.optionen.TkritSperreAus = true;
    EXPECT_FALSE(UeberkritischPruefen(p));
    p.optionen.TkritSperreAus = false;
    p.bedingungen.PhasenZustand = 1;
    EXPECT_FALSE(UeberkritischPruefen(p));
}

// The liquid mixture at 350 K of water (critical temperature 647.1 K) and a third substance beside
// it, none used by the reaction: a substance the bank gives no critical temperature (graphite, the
// bank's empty 1E-37) is not judged, in its own solid phase or in the mixture, and neither is one
// in its own solid phase below its critical temperature (CO2, 304.2 K); CO2 in the mixture is.
TEST_F(Startpruefungen, SupercriticalOnlyWithACriticalTemperatureInTheMixture) {
    projekt::ProjektDimensionieren(p, 2, 1, 1);
    p.bedingungen.PhasenZustand = 2;
    p.bedingungen.TSystem = 350.0;
    auto& wasser = p.komponenten.Stoffe.at(1);
    wasser.Komponente.Name = "Wasser";
    wasser.Komponente.Tkrit = 647.1f;
    wasser.Anfangsmenge = 1.0;
    auto& dritter = p.komponenten.Stoffe.at(2);
    dritter.Anfangsmenge = 1.0;
    struct Fall {
        const char* name;
        float tkrit;
        bool feststoff;
        bool gesperrt;
    };
    const Fall faelle[] = {
        {"Graphit", 1e-37f, true, false},
        {"Graphit", 1e-37f, false, false},
        {"Graphit", 0.0f, false, false},
        {"Kohlendioxid", 304.2f, true, false},
        {"Kohlendioxid", 304.2f, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.feststoff ? ", reine S-Phase" : ""));
        dritter.Komponente.Name = f.name;
        dritter.Komponente.Tkrit = f.tkrit;
        dritter.ReinphaseS = f.feststoff;
        const auto m = UeberkritischPruefen(p);
        ASSERT_EQ(m.has_value(), f.gesperrt) << (m ? m->text : std::string());
        if (m) {
            EXPECT_EQ(m->text.substr(0, m->text.find("Es erfolgte")),
                      "Folgende Stoff(e), vorgelegt oder gebildet, sind überkritisch (T > T(i)(crit)):\r\nStoff 2 (Kohlendioxid)\r\n");
        }
    }
}

// A liquid or vapour-liquid run with a substance whose liquid the bank left out as wrong (its
// sources table in the program folder says why) is refused, naming it with the reason: its liquid
// from gas and vapour pressure would be the one left out. Not refused: a substance left out for
// want of data at 298.15 K, one the bank gives a liquid, one in its own solid phase, by Henry's
// law, neither fed nor formed, a gas run, a project without bank, a folder without the table.
TEST_F(Startpruefungen, LiquidTheBankRejectedIsRefusedInMixtures) {
    vestral::test::ScratchFolder ordner("startpruefungen");
    {
        std::ofstream t(ordner / "stoffbank_quellen.csv", std::ios::binary);
        t << "CAS,substance,quantity,value,unit,source,transformation,note\n"
             "107-21-1,Ethylene glycol,Hf_real_298,,kJ/kmol,none,x,\"the liquid derived from the record's gas and "
             "vapour-pressure data has H -454891 kJ/kmol, 5109 kJ/kmol from the nearest published liquid value (CRC "
             "-460000), more than 4000: no liquid meets both\"\n"
             "111-01-3,Squalane,Hf_real_298,,kJ/kmol,none,x,no vapour-pressure set whose range holds 298.15 K\n";
    }
    const char* namen[] = {"Ethylenglykol", "Squalan", "Wasser"};
    const char* cas[] = {"107-21-1", "111-01-3", "7732-18-5"};
    for (int i = 1; i <= 3; ++i) {
        auto& s = p.komponenten.Stoffe.at(i);
        s.Komponente.Name = std::string(namen[i - 1]) + std::string(12, ' ');
        s.Komponente.CAS = std::string(cas[i - 1]) + std::string(4, ' ');
    }
    auto& wasser = p.komponenten.Stoffe.at(3);
    wasser.HatRealBildung1 = wasser.HatRealBildung2 = true;
    const std::string ordnerText = ordner.path().string();
    auto glykol = [&]() -> projekt::Stoff& { return p.komponenten.Stoffe.at(1); };
    const struct {
        const char* fall;
        int phasen;
        std::function<void()> aendern;
        bool gesperrt;
    } faelle[] = {
        {"liquid", 2, [] {}, true},
        {"vapour and liquid", 3, [] {}, true},
        {"gas", 1, [] {}, false},
        {"Henry", 2, [&] { glykol().HenryKonst = true; }, false},
        {"own solid", 2, [&] { glykol().ReinphaseS = true; }, false},
        {"neither fed nor formed", 2, [&] { glykol().Anfangsmenge = 0.0; }, false},
        {"formed", 2, [&] {
             glykol().Anfangsmenge = 0.0;
             p.reaktionen.AnzahlReaktionenAktiv = 1;
             p.reaktionen.ArbeitsMatrix[shell::platz(1)][shell::platz(1)] = 1.0;
         }, true},
        {"liquid in the bank", 2, [&] { glykol().HatRealBildung1 = glykol().HatRealBildung2 = true; }, false},
        {"no bank", 2, [&] { p.status.OhneDatenbank = true; }, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const projekt::Projekt vorher = p;
        p.bedingungen.PhasenZustand = f.phasen;
        f.aendern();
        const auto m = VerworfeneFluessigkeitPruefen(p, ordnerText);
        ASSERT_EQ(m.has_value(), f.gesperrt) << (m ? m->text : std::string());
        if (m) {
            EXPECT_EQ(m->stil, kStilFehler);
            EXPECT_EQ(m->titel, "Ausführung nicht möglich");
            EXPECT_EQ(m->text.rfind("Die Datenbank lässt die Flüssigkeit folgender Stoffe aus:\r\nStoff 1 "
                                    "(Ethylenglykol): Die Quellen widersprechen sich: die Flüssigkeit aus Gas und "
                                    "Dampfdruck des Datensatzes liegt in der Bildungsenthalpie um 5109 kJ/kmol "
                                    "neben dem nächsten veröffentlichten Wert der Flüssigkeit (zulässig 4000 "
                                    "kJ/kmol).\r\n\r\n", 0), 0u) << m->text;
            EXPECT_EQ(m->text.find("Stoff 2"), std::string::npos);
        }
        p = vorher;
    }
    EXPECT_FALSE(VerworfeneFluessigkeitPruefen(p, (ordner / "leer").string()));
}

TEST_F(Startpruefungen, LiquidDensities) {
    EXPECT_FALSE(DichtePruefen(""));
    EXPECT_EQ(DichtePruefen("1 3 ")->text,
              "Fehler bei der rho(L)-Berechnung, evtl. keine rho(L)-Parameter vorhanden\r\n(Stoff(e) 1 3 )");
}

// The amounts that must be above 0, all named in one message: the pure phases' as typed (substance
// 2, a pure solid, "0" in its box) and, in the one-degree-of-freedom case, the mixed phase's
// (substance 3 at 0 kmol).
TEST_F(Startpruefungen, StartAmountsAreNamedAtOnce) {
    const char* namen[] = {"Calcit", "Calciumoxid", "Kohlendioxid"};
    for (int i = 1; i <= 3; ++i) p.komponenten.Stoffe.at(i).Komponente.Name = namen[i - 1];
    p.komponenten.Stoffe.at(2).ReinphaseS = true;
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
    p.komponenten.Stoffe.at(3).Anfangsmenge = 0.0;
    const std::string gemisch = "In diesem Fall sind nur Stoffmengen- bzw. Massenangaben > 0 zugelassen.\r\n\r\n";
    const std::string rein = "Für jeden Reinstoff wird eine Anfangsstoffmenge > 0 verlangt,\r\nandernfalls sind die "
                             "Bilanzrechnungen nicht korrekt.\r\nAchten Sie darauf, dass die Menge des Reinstoffs für "
                             "vollständigen\r\nUmsatz ausreicht.\r\n\r\n";
    const std::string liste = "Es fehlt eine Angabe > 0 für:";
    struct Fall {
        const char* name;
        std::vector<std::string> texte;  // the boxes 1..3
        bool sonderfall, reinphasen;
        int erster;
        std::string text;  // empty: nothing to say
    };
    const Fall faelle[] = {
        {"special case, both kinds", {"", "1", "0", "0"}, true, true, 2,
         gemisch + rein + liste + "\r\nStoff 2 (Calciumoxid)\r\nStoff 3 (Kohlendioxid)"},
        {"special case without bank", {"", "1", "0", "0"}, true, false, 3, gemisch + liste + "\r\nStoff 3 (Kohlendioxid)"},
        {"pure phase only", {"", "1", "0", "0"}, false, true, 2, rein + liste + "\r\nStoff 2 (Calciumoxid)"},
        // left to the amount check, which names the box
        {"a box without a number", {"", "1", "abc", "0"}, false, true, 0, ""},
        {"an empty box", {"", "1", "", "0"}, false, true, 2, rein + liste + "\r\nStoff 2 (Calciumoxid)"},
        {"the pure phase given", {"", "1", "2.5", "0"}, false, true, 0, ""},
        {"the pure phase given, special case", {"", "1", "2.5", "0"}, true, true, 3, gemisch + liste + "\r\nStoff 3 (Kohlendioxid)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const FehlendeMengen fehlend = FehlendeAnfangsmengen(p.komponenten, f.texte, f.sonderfall, f.reinphasen);
        EXPECT_EQ(fehlend.erster(), f.erster);
        const auto m = AnfangsmengenMeldung(p.komponenten, fehlend);
        ASSERT_EQ(m.has_value(), !f.text.empty());
        if (!m) continue;
        EXPECT_EQ(m->stil, kStilFehler);
        EXPECT_EQ(m->titel, "Ausführung nicht möglich");
        EXPECT_EQ(m->text, f.text);
    }
}

}  // namespace
}  // namespace vestral::runs
