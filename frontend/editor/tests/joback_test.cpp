// Group-contribution estimation without the window. Expected values are written out from the
// published equations (Joback & Reid, Chem. Eng. Comm. 57 (1987) 233; Lee & Kesler, AIChE J. 21
// (1975) 510; worked examples as in Poling, Prausnitz, O'Connell, "The Properties of Gases and
// Liquids", 5th ed.) with the group increments of the method typed in here.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "common/number_text.hpp"
#include "editor/JobackRechnung.hpp"

using namespace vestral;
using namespace vestral::editor;

namespace {

InkrementTexte Texte(const std::map<int, std::string>& belegt) {
    InkrementTexte t;
    t.fill(" 0");
    for (const auto& [i, s] : belegt) t[static_cast<std::size_t>(i)] = s;
    return t;
}

InkrementTexte Zahlen(const std::map<int, int>& n) {
    std::map<int, std::string> s;
    for (const auto& [i, k] : n) s[i] = std::to_string(k);
    return Texte(s);
}

// Increment sums of a molecule, written out term by term in each case below.
struct Molekuel {
    const char* name;
    std::map<int, int> n;
    double Tsiede;  // T(LV) typed into the input box, K
    double M, SdfH, SdfG, Sa, Sb, Sc, Sd;
    int NA;
    double STc, Spc, SVc, STb, STf;
};

// Joback: dfH = 68.29 + S(dfH) kJ/mol, dfG = 53.88 + S(dfG) kJ/mol; cp = (S(a) - 37.93) + (S(b) + 0.21) T
// + (S(c) - 3.91E-4) T^2 + (S(d) + 2.06E-7) T^3 J/(mol K); Tb = 198 + S(Tb); Tf = 122 + S(Tf);
// Tc = Tb / (0.584 + 0.965 S(Tc) - S(Tc)^2); pc = (0.113 + 0.0032 nA - S(pc))^-2 bar; Vc = 17.5 + S(Vc) cm^3/mol.
const Molekuel kMolekuele[] = {
    // 2 -CH3, 1 >CH-, 1 -OH (alcohol)
    {"propan-2-ol", {{0, 2}, {2, 1}, {19, 1}}, 359.78,
     2 * 15.03494 + 13.01905 + 17.00738, 2 * -76.45 + 29.89 - 208.04, 2 * -43.96 + 58.36 - 189.2,
     2 * 19.5 - 23 + 25.7, 2 * -0.00808 + 0.204 - 0.0691, 2 * 1.53E-04 - 2.65E-04 + 1.77E-04,
     2 * -9.67E-08 + 1.2E-07 - 9.88E-08, 2 * 4 + 2 + 2, 2 * 0.0141 + 0.0164 + 0.0741, 2 * -0.0012 + 0.002 + 0.0112,
     2 * 65 + 41 + 28, 2 * 23.58 + 21.74 + 92.88, 2 * -5.1 + 12.64 + 44.45},
    // 2 -CH3, 1 >C=O (nonring)
    {"acetone", {{0, 2}, {23, 1}}, 322.11,
     2 * 15.03494 + 28.01053, 2 * -76.45 - 133.22, 2 * -43.96 - 120.5, 2 * 19.5 + 6.45, 2 * -0.00808 + 0.067,
     2 * 1.53E-04 - 3.57E-05, 2 * -9.67E-08 + 2.86E-09, 2 * 4 + 2, 2 * 0.0141 + 0.038, 2 * -0.0012 + 0.0031,
     2 * 65 + 62, 2 * 23.58 + 76.75, 2 * -5.1 + 61.2},
    // 6 ring =CH-
    {"benzene", {{13, 6}}, 353.2, 6 * 13.01905, 6 * 2.09, 6 * 11.3, 6 * -2.14, 6 * 0.0574, 6 * -1.64E-06,
     6 * -1.59E-08, 6 * 2, 6 * 0.0082, 6 * 0.0011, 6 * 41, 6 * 26.73, 6 * 8.13},
    // chloroethane: -CH3, -CH2-, -Cl
    {"chloroethane", {{0, 1}, {1, 1}, {16, 1}}, 285.5, 15.03494 + 14.02699 + 35.45279, -76.45 - 20.64 - 71.55,
     -43.96 + 8.42 - 64.31, 19.5 - 0.909 + 33.3, -0.00808 + 0.095 - 0.0963, 1.53E-04 - 5.44E-05 + 1.87E-04,
     -9.67E-08 + 1.19E-08 - 9.96E-08, 4 + 3 + 1, 0.0141 + 0.0189 + 0.0105, -0.0012 + 0 - 0.0049, 65 + 56 + 58,
     23.58 + 22.88 + 38.13, -5.1 + 11.27 + 13.55},
    // pyridine: 5 ring =CH-, 1 -N= (ring)
    {"pyridine", {{13, 5}, {34, 1}}, 388.4, 5 * 13.01905 + 14.00675, 5 * 2.09 + 55.52, 5 * 11.3 + 79.93,
     5 * -2.14 + 8.83, 5 * 0.0574 - 0.00384, 5 * -1.64E-06 + 4.35E-05, 5 * -1.59E-08 - 2.6E-08, 5 * 2 + 1,
     5 * 0.0082 + 0.0085, 5 * 0.0011 + 0.0076, 5 * 41 + 34, 5 * 26.73 + 57.55, 5 * 8.13 + 68.4},
    // ethanethiol: -CH3, -CH2-, -SH
    {"ethanethiol", {{0, 1}, {1, 1}, {38, 1}}, 308.2, 15.03494 + 14.02699 + 33.07455, -76.45 - 20.64 - 17.33,
     -43.96 + 8.42 - 22.99, 19.5 - 0.909 + 35.3, -0.00808 + 0.095 - 0.0758, 1.53E-04 - 5.44E-05 + 1.85E-04,
     -9.67E-08 + 1.19E-08 - 1.03E-07, 4 + 3 + 2, 0.0141 + 0.0189 + 0.0031, -0.0012 + 0 + 0.0084, 65 + 56 + 63,
     23.58 + 22.88 + 63.56, -5.1 + 11.27 + 20.09},
};

}  // namespace

// Every frame of groups is used by one of the molecules; all thirteen results follow the equations.
TEST(JobackRechnung, MolekuelTabelle) {
    for (const Molekuel& m : kMolekuele) {
        SCOPED_TRACE(m.name);
        JobackRechner r;
        const InkrementTexte t = Zahlen(m.n);
        ASSERT_TRUE(r.Bildung(t).ok());
        ASSERT_TRUE(r.Cp(t).ok());
        const KritVorlauf v = r.KritVorbereiten(t);
        ASSERT_TRUE(v.Schritt.ok());
        EXPECT_EQ(v.NA, m.NA);
        EXPECT_NEAR(v.TsiedeGeschaetzt, 198 + m.STb, 1e-9);
        const KritErgebnis k = r.KritBerechnen(v, m.Tsiede);
        ASSERT_TRUE(k.Fehler.empty()) << k.Fehler;

        const JobackWerte& w = r.Werte();
        EXPECT_NEAR(w.Molmasse, m.M, 1e-9);
        EXPECT_NEAR(w.BildungH, 1000 * (68.29 + m.SdfH), 1e-6);
        EXPECT_NEAR(w.BildungG, 1000 * (53.88 + m.SdfG), 1e-6);
        EXPECT_NEAR(w.C0, m.Sa - 37.93, 1e-9);
        EXPECT_NEAR(w.C1, m.Sb + 0.21, 1e-12);
        EXPECT_NEAR(w.C2, m.Sc - 3.91E-4, 1e-15);
        EXPECT_NEAR(w.C3, m.Sd + 2.06E-7, 1e-18);
        const double x = 0.113 + 0.0032 * m.NA - m.Spc;
        EXPECT_NEAR(w.pkrit, 100 / (x * x), 1e-6);  // bar -> kPa
        EXPECT_NEAR(w.Tkrit, m.Tsiede / (0.584 + 0.965 * m.STc - m.STc * m.STc), 1e-9);
        EXPECT_NEAR(w.Vkrit, (17.5 + m.SVc) / 1000, 1e-12);  // cm^3/mol -> m^3/kmol
        EXPECT_NEAR(w.RhoKrit, m.M / ((17.5 + m.SVc) / 1000), 1e-6);
        EXPECT_NEAR(w.Tschmelz, 122 + m.STf, 1e-9);
        EXPECT_NEAR(w.TsiedeGeschaetzt, 198 + m.STb, 1e-9);
    }
}

// The texts of the boxes for the two worked examples and benzene.
TEST(JobackRechnung, BeispielTexte) {
    JobackRechner r;
    const InkrementTexte propanol = Zahlen({{0, 2}, {2, 1}, {19, 1}});
    ASSERT_TRUE(r.Bildung(propanol).ok());
    EXPECT_EQ(patternText(r.Werte().BildungH, kMusterGanz), "-262760");
    EXPECT_EQ(patternText(r.Werte().BildungG, kMusterGanz), "-164880");
    EXPECT_EQ(patternText(r.Werte().Molmasse, kMusterMolmasse), "60.096");
    ASSERT_TRUE(r.Cp(propanol).ok());
    EXPECT_EQ(printNumber(r.Werte().C0), " 3.77");
    EXPECT_EQ(printNumber(r.Werte().C1), " .32874");
    EXPECT_EQ(printNumber(r.Werte().C2), "-.000173");  // -1.73E-04
    EXPECT_EQ(printNumber(r.Werte().C3), " 3.38E-08");
    const KritVorlauf v = r.KritVorbereiten(propanol);
    EXPECT_EQ(patternText(v.TsiedeGeschaetzt, kMusterTemperatur), "359.8");
    const KritErgebnis k = r.KritBerechnen(v, leadingNumber(patternText(v.TsiedeGeschaetzt, kMusterTemperatur)));
    EXPECT_EQ(patternText(k.Tkrit, kMusterTemperatur), "525.7");
    EXPECT_EQ(JobackDruckText(k.pkrit), " 5059");
    EXPECT_EQ(patternText(k.Vkrit, kMusterVolumen), "0.2165");
    EXPECT_EQ(patternText(k.RhoKrit, kMusterDichte), "277.6");
    EXPECT_EQ(patternText(k.Tschmelz, kMusterTemperatur), "168.9");

    const InkrementTexte aceton = Zahlen({{0, 2}, {23, 1}});
    ASSERT_TRUE(r.Bildung(aceton).ok());
    EXPECT_EQ(patternText(r.Werte().BildungH, kMusterGanz), "-217830");
    EXPECT_EQ(patternText(r.Werte().BildungG, kMusterGanz), "-154540");
    ASSERT_TRUE(r.Cp(aceton).ok());
    EXPECT_EQ(printNumber(r.Werte().C0), " 7.52");
    EXPECT_EQ(printNumber(r.Werte().C1), " .26084");
    EXPECT_EQ(printNumber(r.Werte().C2), "-.0001207");  // -1.207E-04
    EXPECT_EQ(printNumber(r.Werte().C3), " 1.546E-08");
    const KritErgebnis a = r.KritBerechnen(r.KritVorbereiten(aceton), 322.11);
    EXPECT_EQ(JobackDruckText(a.pkrit), " 4802");  // 48.025 bar
    EXPECT_EQ(patternText(a.Vkrit, kMusterVolumen), "0.2095");
    EXPECT_EQ(patternText(a.Tkrit, kMusterTemperatur), "500.6");

    ASSERT_TRUE(r.Bildung(Zahlen({{13, 6}})).ok());
    EXPECT_EQ(patternText(r.Werte().BildungH, kMusterGanz), "80830");
    EXPECT_EQ(patternText(r.Werte().BildungG, kMusterGanz), "121680");
}

// Count texts: one whole number (a comma read as a point), halves to even; the bold label
// follows it. A text that is no number is refused naming the group.
TEST(JobackRechnung, Zaehlung) {
    struct Fall {
        const char* text;
        int n;
        bool fett;
    };
    const Fall faelle[] = {{"1.5", 2, true},  {"2.5", 2, true}, {"0.4", 0, true},  {"", 0, false},
                           {" 0", 0, false},   {"1,5", 2, true}, {"-3", -3, true}, {"2E1", 20, true},
                           {"32767", 32767, true}, {"-0.4", 0, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Zaehlung z = InkrementeZaehlen(Texte({{5, f.text}}));
        ASSERT_TRUE(z.Fehler.empty());
        EXPECT_EQ(z.n[5], f.n);
        EXPECT_EQ(InkrementFuehrend(f.text) != 0, f.fett);
    }
    for (const char* keine : {"abc", "1.5.7", "2x"}) {
        SCOPED_TRACE(keine);
        const Zaehlung z = InkrementeZaehlen(Texte({{5, keine}}));
        EXPECT_NE(z.Fehler.find("\" ist keine Zahl."), std::string::npos) << z.Fehler;
        EXPECT_FALSE(InkrementFuehrend(keine) != 0);
    }
    for (const char* zuViel : {"40000", "-32769", "1E300", "1E999"}) {
        SCOPED_TRACE(zuViel);
        JobackRechner r;
        const JobackSchritt s = r.Bildung(Texte({{0, "2"}, {7, zuViel}}));
        EXPECT_NE(s.Fehler.find("\"=C=\""), std::string::npos) << s.Fehler;
        EXPECT_EQ(r.Werte().Molmasse, 0);  // nothing stored
        EXPECT_FALSE(r.BildungHNeu());
    }
}

// Nothing is calculated when no count is positive; only M is replaced.
TEST(JobackRechnung, NurNegativeOderBruchteile) {
    JobackRechner r;
    ASSERT_TRUE(r.Bildung(Zahlen({{0, 2}, {23, 1}})).ok());
    const double h = r.Werte().BildungH;
    for (const auto& t : {Zahlen({{0, -2}, {19, -1}}), Texte({{0, "0.4"}})}) {
        EXPECT_TRUE(r.Bildung(t).Leer);
        EXPECT_TRUE(r.Cp(t).Leer);
        EXPECT_TRUE(r.KritVorbereiten(t).Schritt.Leer);
        EXPECT_EQ(r.Werte().BildungH, h);
    }
    EXPECT_EQ(r.Werte().Molmasse, 0);  // "0.4" counts 0
}

// "=NH" is refused by the critical data only; "-N= (nonring)" keeps dfG, cp, V(cr), T(SL) back.
TEST(JobackRechnung, StickstoffSonderfaelle) {
    JobackRechner r;
    const InkrementTexte imin = Zahlen({{0, 2}, {6, 1}, {35, 1}});  // (CH3)2C=NH
    EXPECT_TRUE(r.Bildung(imin).ok());
    EXPECT_NEAR(r.Werte().BildungH, 1000 * (68.29 + 2 * -76.45 + 83.99 + 93.7), 1e-6);
    EXPECT_TRUE(r.Cp(imin).ok());
    const KritVorlauf v = r.KritVorbereiten(imin);
    EXPECT_TRUE(v.NHGezaehlt);
    EXPECT_FALSE(r.KritBerechnen(v, 300).Fehler.empty());
    EXPECT_EQ(r.Werte().Tkrit, 0);
    EXPECT_NEAR(r.Werte().Molmasse, 2 * 15.03494 + 12.0111 + 15.01469, 1e-9);
    // A leading number below one half counts 0 but still marks the group.
    EXPECT_TRUE(r.KritVorbereiten(Texte({{0, "2"}, {35, "0.4"}})).NHGezaehlt);

    JobackRechner s;
    const InkrementTexte azin = Texte({{0, "1"}, {5, "1"}, {33, "0.4"}});
    EXPECT_TRUE(s.Bildung(azin).ok());
    EXPECT_TRUE(s.BildungHNeu());
    EXPECT_FALSE(s.BildungGNeu());
    EXPECT_TRUE(s.Cp(azin).ok());
    EXPECT_FALSE(s.CpNeu());
    const KritVorlauf k = s.KritVorbereiten(azin);
    EXPECT_TRUE(k.NKette);
    EXPECT_TRUE(s.KritBerechnen(k, 300).Fehler.empty());
    s.Zuruecksetzen();
    EXPECT_FALSE(s.BildungHNeu());
    EXPECT_NE(s.Werte().BildungH, 0);  // the values outlive a reset
}

// Beyond the 16-bit sums or a zero denominator: a message, nothing stored, no arithmetic fault.
TEST(JobackRechnung, GrenzenDerArithmetik) {
    JobackRechner r;
    KritVorlauf v = r.KritVorbereiten(Zahlen({{0, 600}}));  // 600 x 65 cm^3/mol
    EXPECT_NE(v.Schritt.Fehler.find("kritischen Volumen"), std::string::npos);
    v = r.KritVorbereiten(Zahlen({{33, 32767}, {0, 1}}));  // NA = 32767 + 4
    EXPECT_NE(v.Schritt.Fehler.find("Atomzahl"), std::string::npos);
    EXPECT_EQ(r.Werte().Molmasse, 0);
    EXPECT_EQ(r.Werte().TsiedeGeschaetzt, 0);

    KritVorlauf x0;  // x = 0.113 + 0.0032 * 0 - 0.113
    x0.SummePkrit = 0.113;
    x0.Molmasse = 50;
    EXPECT_NE(r.KritBerechnen(x0, 300).Fehler.find("Druck"), std::string::npos);
    KritVorlauf n0;  // 0.584 + 0.965 s - s^2 = 0 exactly for this double
    n0.SummeTkrit = 1.3862733399475777;
    EXPECT_NE(r.KritBerechnen(n0, 300).Fehler.find("Temperatur"), std::string::npos);
    EXPECT_FALSE(r.KritBerechnen(KritVorlauf{}, 0).Fehler.empty());
    EXPECT_FALSE(r.KritBerechnen(KritVorlauf{}, -5).Fehler.empty());
    EXPECT_EQ(r.Werte().Tkrit, 0);
    EXPECT_EQ(r.Werte().pkrit, 0);
}

// Lee & Kesler: omega = A / B with theta = Tb / Tc and pc in atm.
TEST(JobackRechnung, LeeKesler) {
    const auto omega = [](double Tc, double pcKPa, double Tb) {
        const double p = pcKPa / 101.325, th = Tb / Tc;
        const double A = -std::log(p) - 5.92714 + 6.09648 / th + 1.28862 * std::log(th) - 0.169347 * std::pow(th, 6);
        const double B = 15.2518 - 15.6875 / th - 13.4721 * std::log(th) + 0.43577 * std::pow(th, 6);
        return A / B;
    };
    const OmegaErgebnis hexan = LeeKeslerOmega(507.6, 3025, 341.9);
    ASSERT_TRUE(hexan.Fehler.empty());
    EXPECT_NEAR(hexan.omega, omega(507.6, 3025, 341.9), 1e-6);
    EXPECT_EQ(JobackOmegaText(hexan.omega), "0.298");
    // propan-2-ol from the texts the window shows
    const OmegaErgebnis propanol = LeeKeslerOmega(leadingNumber("525.7"), leadingNumber(" 5059"), leadingNumber("359.8"));
    EXPECT_EQ(JobackOmegaText(propanol.omega), "0.571");

    EXPECT_TRUE(LeeKeslerOmega(0, 0, 0).Leer);          // empty boxes
    EXPECT_TRUE(LeeKeslerOmega(500, -3000, 300).Leer);  // T(cr) p(cr) negative
    EXPECT_FALSE(LeeKeslerOmega(500, 3000, 0).Fehler.empty());
    EXPECT_FALSE(LeeKeslerOmega(500, 3000, -10).Fehler.empty());
    EXPECT_FALSE(LeeKeslerOmega(-500, -3000, 300).Fehler.empty());  // ln of a negative pressure
}
