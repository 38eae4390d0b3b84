// Readers of FROM_DL1.DAT and FROM_DL2.DAT on small hand-made files: every number form the
// console programs write, early ends and bad fields, and the project state left alone then.

#include "runs/Ergebnisdateien.hpp"
#include "runs/Statustexte.hpp"
#include "Laufprojekt.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::runs {
namespace {

namespace fs = std::filesystem;

// The start amounts and stoichiometric numbers the FROM_DL2.DAT files below are made for: 2 and
// 3 kmol; every reaction turns substance 1 into substance 2, so n = (2 - sum xi, 3 + sum xi).
constexpr double kN0[] = {0.0, 2.0, 3.0};

void bilanzSetzen(test::Laufprojekt& p) {
    for (int i = 1; i <= 2; ++i) {
        p.komponenten.Stoffe.at(i).Anfangsmenge = kN0[i];
        for (int j = 1; j <= projekt::kMaxReaktionen; ++j)
            p.reaktionen.ArbeitsMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = i == 1 ? -1.0 : 1.0;
    }
}

class Ergebnisdateien : public ::testing::Test {
protected:
    void SetUp() override {
        test::dimensionieren(p, 2, 1, 1);
        bilanzSetzen(p);
        datei = fs::temp_directory_path() / ("vestral_runs_erg_" + std::to_string(::getpid()) + ".DAT");
    }
    void TearDown() override { fs::remove(datei); }
    void schreiben(const std::vector<std::string>& saetze) {
        std::ofstream o(datei, std::ios::binary);
        for (const auto& s : saetze) o << s << "\r\n";
    }

    test::Laufprojekt p;
    fs::path datei;
};

// FROM_DL1.DAT of two substances and one reaction, in the forms PUREFN writes: integers, D and
// E exponents, a three-digit exponent without its letter, three values joined by commas.
std::vector<std::string> dl1(const std::string& status) {
    std::vector<std::string> s{status, "  0", "  4"};
    for (int b = 0; b < 7; ++b) {
        s.push_back("-.1000000000000" + std::to_string(b) + "D+04");
        s.push_back("0.2000000E+01");
    }
    s.insert(s.end(), {"0.54150350531155D+05", "0.7000000E+03", "0.1013250E+03",
                       "0.1000000E+01,0.2000000E+01,0.3000000E+01", "0.1000000-100,0.5000000+029,-.2500000E+00"});
    return s;
}

TEST_F(Ergebnisdateien, PureSubstanceValuesInEveryNumberForm) {
    schreiben(dl1("103"));
    const ReinstoffAntwort a = ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei);
    EXPECT_EQ(a.status, 103);
    EXPECT_EQ(a.codes, (std::vector<std::int16_t>{0, 0, 4}));
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.G0Rein[1], -1000.0000000000);
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.G0iG[1], -1000.0000000001);
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.Cp0L[2], 2.0);
    EXPECT_DOUBLE_EQ(p.reaktionen.DeltaRG0[1], 54150.350531155);
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.ErgDeltaRG0[1], 54150.350531155);
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, 700.0);
    EXPECT_DOUBLE_EQ(p.bedingungen.pSystem, 101.325);
    EXPECT_DOUBLE_EQ(a.a[2], 0.1e-100);
    EXPECT_DOUBLE_EQ(a.b[2], 0.5e29);
    EXPECT_DOUBLE_EQ(a.c[2], -0.25);
}

// The note of a found T outside the heat-capacity data: read whole, with its codes.
TEST_F(Ergebnisdateien, PureSubstanceNoteOfAFoundTemperatureOutsideTheData) {
    auto saetze = dl1("141");
    saetze[1] = "  8";
    saetze[2] = "  8";
    schreiben(saetze);
    const ReinstoffAntwort a = ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei);
    EXPECT_EQ(a.status, 141);
    EXPECT_EQ(a.codes, (std::vector<std::int16_t>{0, 8, 8}));
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, 700.0);
}

TEST_F(Ergebnisdateien, PureSubstanceErrorReadsOnlyTheCodes) {
    p.laeufe.Reinstofflauf.G0Rein[1] = 7.0;
    schreiben({" 11", "  1", "  0"});
    const ReinstoffAntwort a = ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei);
    EXPECT_EQ(a.status, 11);
    EXPECT_EQ(a.codes, (std::vector<std::int16_t>{0, 1, 0}));
    EXPECT_EQ(p.laeufe.Reinstofflauf.G0Rein[1], 7.0);
}

TEST_F(Ergebnisdateien, IncompletePureSubstanceFileLeavesTheProjectAlone) {
    p.bedingungen.TSystem = 350.0;
    p.reaktionen.DeltaRG0[1] = 5.0;
    auto kurz = dl1("  0");
    kurz.pop_back();  // the last per-substance record missing
    schreiben(kurz);
    EXPECT_EQ(ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei).status, 99);
    auto sterne = dl1("  0");
    sterne[20] = "*************";
    schreiben(sterne);
    EXPECT_EQ(ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei).status, 99);
    EXPECT_EQ(p.bedingungen.TSystem, 350.0);
    EXPECT_EQ(p.reaktionen.DeltaRG0[1], 5.0);
    EXPECT_EQ(p.laeufe.Reinstofflauf.G0Rein[1], 0.0);
    fs::remove(datei);
    EXPECT_EQ(ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei).status, 100);
}

// The value section and protocol block of FROM_DL2.DAT for two substances and r reactions: the
// extents 0.1 + j, the amounts n(i) they give from kN0, every other value k + its position, the
// product records of reaction j given.
std::vector<std::string> dl2(int status, int r, const std::vector<std::array<double, 8>>& prod) {
    std::vector<std::string> s{std::to_string(status), " 0", " 1"};
    int k = 0;
    auto wert = [&](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.7E", v);
        s.push_back(b);
        ++k;
    };
    wert(700.0);
    wert(101.325);
    double summeXi = 0.0;
    for (int j = 0; j < r; ++j) {
        wert(0.1 + j);
        summeXi += 0.1 + j;
    }
    for (int i = 0; i < 4; ++i) wert(1000.0 + k);
    wert(kN0[1] - summeXi);
    wert(kN0[2] + summeXi);
    for (int i = 0; i < 4 * 2 + 9 + 2 + 6 * 3 + 2 + 6 + r + 1; ++i) wert(1000.0 + k);
    s[static_cast<std::size_t>(6 + r)] = "0.5000000E+00";  // the vapour fraction lies within 0..1
    for (int j = 0; j < r; ++j)
        for (double v : prod[static_cast<std::size_t>(j)]) wert(v);
    for (int i = 0; i < 2 * 2 + 1 + 6 + 11; ++i) wert(2000.0 + k);
    s.push_back(" .");
    s.push_back(" *********************************************");
    return s;
}

TEST_F(Ergebnisdateien, SolverValuesProductSumAndProtocol) {
    test::dimensionieren(p, 2, 2, 2);
    bilanzSetzen(p);
    p.bedingungen.PhasenZustand = 0;
    schreiben(dl2(0, 2, {{1, 2.0, 3, 3.0, 5, 6, 7, 8}, {1, -1.0, 3, 4.0, 5, 6, 7, 8}}));
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgT, 700.0);
    EXPECT_EQ(p.laeufe.Ergebnis.ErgP, 101.325);  // the number of its text, not a single widened
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgXi[2].toDouble(), 1.1);
    EXPECT_EQ(p.laeufe.Ergebnis.ErgIVLE, 1);
    EXPECT_EQ(p.bedingungen.PhasenZustand, 1);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgKpSumme.toDouble(), 6.0 + 4.0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgProd3[2].toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgProd8[1].toDouble(), 8.0);
    // G(oS,oL) = G(glob) - (G(L) + G(V)): G(V), G(L), G(glob) are items 10, 12 and 13 after the
    // T, p, the two extents, the four of zeta, etaV, pLV, pVL and the ten amounts.
    const double gV = 1000.0 + 2 + 2 + 4 + 10 + 4, gL = gV + 2, gGlob = gV + 4;
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgG_V, gV);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgG_oSoL, gGlob - (gL + gV));
    EXPECT_GT(p.laeufe.Ergebnis.ErgProtokollWerte[10], 2000.0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgProtokollWerte[10] - p.laeufe.Ergebnis.ErgProtokollWerte[0], 10.0);
}

// Mass-action products and constants beyond the range of a double, as the solver writes them for
// a trace species with a large stoichiometric number, are read in full, and so is a Kp product
// beyond it: 1E+10 * 8.697284E+304 = 8.697284E+314.
TEST_F(Ergebnisdateien, ProductsBeyondTheDoubleRangeRead) {
    auto saetze = dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    // records 60 to 67 are the eight products of the reaction
    saetze[59] = ".7482365E+322";
    saetze[60] = ".1000000E+011";
    saetze[61] = ".7482365E+332";
    saetze[62] = ".8697284E+305";
    saetze[66] = ".1000000E-329";
    schreiben(saetze);
    std::string grund;
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund), 0)
        << grund;
    const stand::ErgebnisSatz& e = p.laeufe.Ergebnis;
    EXPECT_EQ(e.ErgProd1[1], WideReal(7.482365, 321));
    EXPECT_EQ(e.ErgProd3[1], WideReal(7.482365, 331));
    EXPECT_EQ(e.ErgProd4[1], WideReal(8.697284e304));  // within the range: the double itself
    EXPECT_EQ(e.ErgProd8[1], WideReal(1.0, -330));
    EXPECT_EQ(e.ErgProd5[1], WideReal(5.0));  // the records between them as before
    EXPECT_EQ(e.ErgKpSumme.exponent10(), 314);
    EXPECT_NEAR(e.ErgKpSumme.significand(), 8.697284, 1e-12);
}

// Stability determinants beyond the range of a double, in the E13.7 form of a three-digit
// exponent, are read past: the Gibbs energies around them keep their values.
TEST_F(Ergebnisdateien, DeterminantsBeyondTheDoubleRangeRead) {
    auto saetze = dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    // after the header, T, p, the extent, the four of zeta to pVL and the ten amounts (records 1
    // to 20): G(hom_V) is record 21, the determinants records 22, 24, 26, 28 and 30
    saetze[21] = "0.1200000+400";
    saetze[23] = "-.2930000+350";
    saetze[25] = "0.1200000+400";
    saetze[27] = "0.5000000-330";
    saetze[29] = "0.1200000+400";
    schreiben(saetze);
    std::string grund;
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund), 0)
        << grund;
    const stand::ErgebnisSatz& e = p.laeufe.Ergebnis;
    EXPECT_DOUBLE_EQ(e.ErgG_HomV, 1000.0 + 2 + 1 + 4 + 10);
    EXPECT_DOUBLE_EQ(e.ErgG_L, 1000.0 + 2 + 1 + 4 + 10 + 6);
    EXPECT_DOUBLE_EQ(e.ErgG_Glob, 1000.0 + 2 + 1 + 4 + 10 + 8);
    EXPECT_DOUBLE_EQ(e.ErgH_Glob, 1000.0 + 2 + 1 + 4 + 10 + 15);
}

TEST_F(Ergebnisdateien, SolverErrorAndShortFilesChangeNothing) {
    p.laeufe.Ergebnis.ErgT = 5.0;
    p.bedingungen.PhasenZustand = 0;
    schreiben({"   5"});
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 5);
    schreiben({"   0"});
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 99);
    auto ohneProtokoll = dl2(101, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    ohneProtokoll.erase(ohneProtokoll.end() - 5, ohneProtokoll.end() - 2);
    schreiben(ohneProtokoll);
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 99);
    auto sterne = dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    sterne[8] = "*************";
    schreiben(sterne);
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 99);
    EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 5.0);
    EXPECT_EQ(p.bedingungen.PhasenZustand, 0);
    fs::remove(datei);
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 100);
}

// Warnings, notes and a variation that did not converge (62-65, worded as warnings 162-165) are
// read whole: the windows show that run's values.
TEST_F(Ergebnisdateien, WarningAndNoteStatusesAreReadWhole) {
    for (int s : {1, 62, 63, 64, 65, 101, 214, 216}) {
        p.laeufe.Ergebnis.ErgT = 0.0;
        schreiben(dl2(s, 1, {{1, 2, 3, 4, 5, 6, 7, 8}}));
        EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), s);
        EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgT, 700.0) << s;
    }
}

// Damaged result files: each is a read failure (99) whose reason names the record, the message
// the launch shows carries it, and the project keeps its values.
struct Schaden {
    const char* fall;
    bool reinstoff;    // FROM_DL1.DAT, else FROM_DL2.DAT
    std::size_t satz;  // 0-based record replaced
    const char* text;
};

TEST_F(Ergebnisdateien, DamagedRecordsAreRefusedWithTheirLineNamed) {
    const Schaden faelle[] = {
        {"two numbers in the value of G0(2)", true, 4, " 1 2 "},
        {"two numbers in a code", true, 1, "  0  4"},
        {"status no program writes", true, 0, "  -1"},
        {"status no program writes (warning range)", true, 0, " 107"},
        {"a fourth value in a substance record", true, 20, "0.1E+01,0.2E+01,0.3E+01,0.4E+01"},
        {"two values where one stands", true, 17, "0.7000000E+03,0.1E+01"},
        {"two numbers in p", false, 4, "  101 325  "},
        {"two numbers in a protocol value", false, 80, "0.1E+01 0.2E+01"},
        {"status no program writes", false, 0, "  -1"},
        {"status the front end sets itself", false, 0, " 162"},
        {"p beyond single precision", false, 4, "0.1000000+309"},
        {"extent in E form beyond double range", false, 5, "0.1000000+999"},
        {"two values where one stands", false, 6, "0.1E+01,0.2E+01"},
        {"phase situation 0", false, 2, " 0"},
        {"phase situation 4 (pure condensed phases, another layout)", false, 2, " 4"},
        {"phase situation 7", false, 2, " 7"},
        {"phase situation 99", false, 2, "99"},
        // values no run can mean
        {"G0_iG of 1e308", true, 6, "0.1000000+309"},
        {"G0_iG of -1e30", true, 6, "-.1000000E+31"},
        {"T of zero", true, 18, "0.0000000E+00"},
        {"p above 1e8 kPa", true, 19, "0.1000001E+09"},
        {"T of 1e308", false, 3, "0.1000000+309"},
        {"T of 3.4e38", false, 3, "0.3402823E+39"},
        {"T of -1", false, 3, "-.1000000E+01"},
        {"T above 1e5 K", false, 3, "0.1000001E+06"},
        {"p of the largest single", false, 4, "0.3402823E+39"},
        {"p of zero", false, 4, "0.0000000E+00"},
        {"extent of 1e308", false, 5, "0.1000000+309"},
        {"extent of -1e30", false, 5, "-.1000000E+31"},
        {"amount of 1e30", false, 10, "0.1000000E+31"},
        {"amount n(1) of -1", false, 10, "-.1000000E+01"},
        {"vapour amount n_V(1) of -1", false, 12, "-.1000000E+01"},
        {"liquid amount n_L(2) of -1e-6", false, 15, "-.1000000E-05"},
        {"vapour fraction of -1", false, 7, "-.1000000E+01"},
        {"vapour fraction of 2", false, 7, "0.2000000E+01"},
        {"vapour fraction of 1e308", false, 7, "0.1000000+309"},
        // every further value line of FROM_DL2.DAT: energies, entropies, volumes, differences and
        // protocol values below 1e30 in magnitude; pressures, amounts, fugacities and activities
        // not below 0; T(mean) a temperature of a run
        {"zeta of 1e308", false, 6, "0.1000000E+309"},
        {"bubble pressure of -1", false, 8, "-.1000000E+01"},
        {"dew pressure of -1", false, 9, "-.1000000E+01"},
        {"bubble pressure of 1e308", false, 8, "0.1000000E+309"},
        {"homogeneous vapour amount of -1", false, 16, "-.1000000E+01"},
        {"homogeneous liquid amount of 1e308", false, 19, "0.1000000E+309"},
        {"G(hom_V) of 1e308", false, 20, "0.1000000E+309"},
        {"G(V) of -1e30", false, 24, "-.1000000E+31"},
        {"G(glob)(beg) of 1e308", false, 30, "0.1000000E+309"},
        {"H(glob) of 1e308", false, 35, "0.1000000E+309"},
        {"S(glob) of -1e308", false, 41, "-.1000000E+309"},
        {"V(glob)(beg) of 1e308", false, 48, "0.1000000E+309"},
        {"U(beg)(0) of 1e308", false, 56, "0.1000000E+309"},
        {"reaction Gibbs energy of 1e308", false, 57, "0.1000000E+309"},
        {"X_FU(LV) of 1e308", false, 58, "0.1000000E+309"},
        {"fugacity of 1e308", false, 67, "0.1000000E+309"},
        {"fugacity of -1", false, 68, "-.1000000E+01"},
        {"activity of -1", false, 69, "-.1000000E+01"},
        {"activity of 1e308", false, 70, "0.1000000E+309"},
        {"T(mean) of 1e308", false, 71, "0.1000000E+309"},
        {"T(mean) of -1", false, 71, "-.1000000E+01"},
        {"G(e) - G(b) of 1e308", false, 72, "0.1000000E+309"},
        {"U(e) - U(b) of -1e30", false, 77, "-.1000000E+31"},
        {"first protocol value of 1e308", false, 78, "0.1000000E+309"},
        {"last protocol value of 1e308", false, 88, "0.1000000E+309"},
    };
    for (const Schaden& f : faelle) {
        auto saetze = f.reinstoff ? dl1("  0") : dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
        ASSERT_LT(f.satz, saetze.size()) << f.fall;
        saetze[f.satz] = f.text;
        schreiben(saetze);
        p.bedingungen.TSystem = 350.0;
        p.laeufe.Ergebnis.ErgT = 5.0;
        const std::string zeile = "Zeile " + std::to_string(f.satz + 1) + " (\"" + f.text + "\")";
        if (f.reinstoff) {
            const ReinstoffAntwort a =
                ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei);
            EXPECT_EQ(a.status, 99) << f.fall;
            EXPECT_NE(a.leseFehler.find("FROM_DL1.DAT, " + zeile), std::string::npos) << f.fall << ": " << a.leseFehler;
            const Meldung m = ReinstoffFehlerMeldung(a.status, a.codes, a.leseFehler);
            EXPECT_EQ(m.text.rfind("Fehler beim Lesen von FROM_DL1.DAT\r\n\r\n", 0), 0u) << m.text;
            EXPECT_NE(m.text.find(zeile), std::string::npos) << f.fall;
            EXPECT_EQ(p.bedingungen.TSystem, 350.0) << f.fall;
        } else {
            std::string grund;
            const auto status =
                GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund);
            EXPECT_EQ(status, 99) << f.fall;
            EXPECT_NE(grund.find("FROM_DL2.DAT, " + zeile), std::string::npos) << f.fall << ": " << grund;
            const Meldung m = GleichgewichtMeldung(status, p.komponenten, p.reaktionen, p.laeufe.Ergebnis, grund);
            EXPECT_EQ(m.text.rfind("Lesefehler FROM_DL2.DAT\r\n\r\n", 0), 0u) << m.text;
            EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 5.0) << f.fall;
        }
    }
}

// A record written twice shifts every later value by one: the reader counts the records and
// names the line where one too many stands.
TEST_F(Ergebnisdateien, DoubledRecordIsRefusedWithTheLineOneTooMany) {
    struct Doppelt {
        bool reinstoff;
        std::size_t satz;       // 0-based record written twice
        std::size_t gemeldet;   // 1-based line named
    };
    // FROM_DL1.DAT ends after its 22 records, FROM_DL2.DAT's 89 values are followed by " .";
    // a doubled G0_iG moves p into the first substance record of three values.
    for (const Doppelt& d : {Doppelt{true, 21, 23}, Doppelt{true, 5, 21}, Doppelt{false, 30, 90}, Doppelt{false, 88, 90}}) {
        auto saetze = d.reinstoff ? dl1("  0") : dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
        saetze.insert(saetze.begin() + static_cast<std::ptrdiff_t>(d.satz), saetze[d.satz]);
        schreiben(saetze);
        p.bedingungen.TSystem = 350.0;
        p.laeufe.Ergebnis.ErgT = 5.0;
        const std::string zeile = "Zeile " + std::to_string(d.gemeldet) + " (\"" + saetze[d.gemeldet - 1] + "\")";
        std::string grund;
        if (d.reinstoff) {
            const auto a = ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei);
            EXPECT_EQ(a.status, 99) << d.satz;
            grund = a.leseFehler;
            EXPECT_EQ(p.bedingungen.TSystem, 350.0);
        } else {
            EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund),
                      99) << d.satz;
            EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 5.0);
        }
        EXPECT_NE(grund.find(zeile), std::string::npos) << d.satz << ": " << grund;
    }
}

// The amounts of a found equilibrium are those its extents give from the start amounts: with
// n0 = (2, 3) kmol and A -> B, an extent of 0.1 gives (1.9, 3.1). Records 6 (the extent) and
// 11, 12 (the amounts) are changed.
TEST_F(Ergebnisdateien, AmountsFollowTheExtents) {
    struct Fall {
        const char* fall;
        int status;
        const char* xi;
        const char* n1;
        const char* n2;
        int erwartet;  // status read, 99 for a refusal naming line 11 or 12
        int zeile;
    };
    const Fall faelle[] = {
        {"as written", 0, "0.1000000E+00", "0.1900000E+01", "0.3100000E+01", 0, 0},
        {"extent -1 beside the start amounts", 0, "-.1000000E+01", "0.2000000E+01", "0.3000000E+01", 99, 11},
        {"extent -1 beside amounts of extent 0.1", 0, "-.1000000E+01", "0.1900000E+01", "0.3100000E+01", 99, 11},
        {"second amount off by 1e-4 kmol", 0, "0.1000000E+00", "0.1900000E+01", "0.3100100E+01", 99, 12},
        {"rounded to seven digits", 0, "0.1234567E+00", "0.1876543E+01", "0.3123457E+01", 0, 0},
        // substance 1 used up to 1E-999 kmol at an extent of 2
        {"used up to 1E-999", 0, "0.2000000E+01", "0.1000000-998", "0.5000000E+01", 0, 0},
        {"a note on the start state", 212, "-.1000000E+01", "0.2000000E+01", "0.3000000E+01", 99, 11},
        {"the note of an end state outside the data", 216, "-.1000000E+01", "0.2000000E+01", "0.3000000E+01", 99, 11},
        // no equilibrium composition: the extents are not those of the last step's amounts
        {"status 1", 1, "0.0000000E+00", "0.1500000E+01", "0.3500000E+01", 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        auto saetze = dl2(f.status, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
        saetze[5] = f.xi;
        saetze[10] = f.n1;
        saetze[11] = f.n2;
        schreiben(saetze);
        p.laeufe.Ergebnis.ErgT = 5.0;
        std::string grund;
        EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund),
                  f.erwartet)
            << grund;
        if (f.erwartet == 99) {
            const std::string zeile = "Zeile " + std::to_string(f.zeile) + " (\"" + saetze[static_cast<std::size_t>(f.zeile - 1)];
            EXPECT_NE(grund.find(zeile), std::string::npos) << grund;
            EXPECT_NE(grund.find("weicht von Anfangsmenge und Reaktionslaufzahlen ab"), std::string::npos) << grund;
            EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 5.0);
        } else {
            EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 700.0);
        }
    }
}

// Unchanged files of the same shapes still read: the table above fails for its damage only.
TEST_F(Ergebnisdateien, UndamagedFilesOfTheTableRead) {
    schreiben(dl1("  0"));
    EXPECT_EQ(ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Reinstofflauf, datei).status, 0);
    schreiben(dl2(0, 1, {{1, 2, 3, 4, 5, 6, 7, 8}}));
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 0);
    // the highest state a run may ask for, and equilibrium constants beyond 1e30 (K = exp(-dG/RT))
    auto gross = dl2(0, 1, {{1, 2.0e300, 3, 4, 5, 6, 7, 1.0e200}});
    gross[3] = "0.1000000E+06";
    gross[4] = "0.1000000E+09";
    schreiben(gross);
    EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei), 0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgT, 1e5);
    EXPECT_FLOAT_EQ(p.laeufe.Ergebnis.ErgP, 1e8f);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgProd2[1].toDouble(), 2.0e300);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgProd8[1].toDouble(), 1.0e200);
    // the ends of the vapour fraction, an amount rounded below 0 within the solver's 1e-10 kmol,
    // and the amounts of a run without equilibrium composition as its last step left them
    struct Fall {
        int status;
        std::size_t satz;
        const char* text;
    };
    // values at the ends of their fields: amounts, fugacities, products down to 1E-999 and
    // determinants and products at the largest magnitude the field holds, either sign
    for (const Fall& f : {Fall{0, 7, "0.0000000E+00"}, Fall{0, 7, "0.1000000E+01"}, Fall{0, 12, "-.4440892E-15"},
                          Fall{1, 12, "-.1000000E+01"}, Fall{1, 7, "0.2000000E+01"}, Fall{1, 8, "-.1000000E+01"},
                          Fall{1, 69, "-.1000000E+01"}, Fall{0, 12, "0.1000000-998"}, Fall{0, 13, ".1000000E-998"},
                          Fall{0, 17, "0.1000000-998"}, Fall{0, 67, "0.1000000-998"}, Fall{0, 21, "0.9999999+999"},
                          Fall{0, 29, "-.9999999+999"}, Fall{0, 59, ".9999999E+999"}, Fall{0, 62, ".1000000E-998"},
                          Fall{0, 8, "0.0000000E+00"}, Fall{0, 20, "-.9999999E+29"}}) {
        auto saetze = dl2(f.status, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
        saetze[f.satz] = f.text;
        schreiben(saetze);
        std::string grund;
        EXPECT_EQ(GleichgewichtErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, datei, &grund),
                  f.status)
            << f.text << ": " << grund;
    }
}

}  // namespace
}  // namespace vestral::runs
