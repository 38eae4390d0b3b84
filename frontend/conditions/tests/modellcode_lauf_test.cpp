// Model codes between the front end's run-file writer and EQSOLV as a process: a code the
// programs do not compute is not written, and EQSOLV refuses it in a run file, naming the record
// on standard error, instead of running the case with another model.

#include "conditions/LaufDateien.hpp"

#include "TestProjekt.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::conditions {
namespace {

namespace fs = std::filesystem;
using test::TempOrdner;
using test::Testprojekt;

constexpr std::size_t kIglSatz = 9;  // the tenth record of TO_DAL2.DAT

// A gas-phase run A = B without bank (delta(R)g0 given) whose project carries binary parameters.
void projekt(Testprojekt& p, projekt::Aktivitaetsmodell ge) {
    test::basisProjekt(p);
    p.status.OhneDatenbank = true;
    p.optionen.ManuellK = true;
    p.reaktionen.DeltaRG0[1] = -2000.0;
    p.modelle.GEModell = ge;
    p.modelle.WilsonVolOption = true;
    p.komponenten.Stoffe.at(1).WilsonVolumen = 0.018069;
    p.komponenten.Stoffe.at(2).WilsonVolumen = 0.040727;
    p.modelle.WWParameter(1, 1, 2) = 1500.25f;
    p.modelle.WWParameter(1, 2, 1) = -300.5f;
}

std::vector<std::string> saetze(const std::string& text) {
    std::vector<std::string> z;
    for (std::size_t von = 0, bis; (bis = text.find("\r\n", von)) != std::string::npos; von = bis + 2)
        z.push_back(text.substr(von, bis - von));
    return z;
}

struct Lauf {
    std::string status;  // first record of FROM_DL2.DAT
    std::string fehler;  // standard error
};

// EQSOLV on the written run file with record kIglSatz replaced by `igl` (unchanged when empty).
Lauf rechnen(const Testprojekt& p, const std::string& igl) {
    std::string text;
    const auto e = GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text);
    EXPECT_TRUE(e) << e.meldung;
    auto z = saetze(text);
    if (!igl.empty()) z.at(kIglSatz) = igl;
    TempOrdner ordner;
    {
        std::ofstream f(ordner.pfad() / "TO_DAL2.DAT", std::ios::binary);
        for (const auto& s : z) f << s << "\r\n";
    }
    const auto r = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", ordner.pfad());
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(fs::exists(ordner.pfad() / "WRITEEND.END"));
    std::ifstream in(ordner.pfad() / "FROM_DL2.DAT", std::ios::binary);
    std::string erste;
    std::getline(in, erste);
    if (!erste.empty() && erste.back() == '\r') erste.pop_back();
    return {erste, r.errors};
}

}  // namespace

// The codes the programs compute run; every other one ends with status 90 and the record named.
TEST(ModellcodeLauf, EqsolvVerweigertNichtBerechneteAktivitaetsmodelle) {
    using A = projekt::Aktivitaetsmodell;
    struct Berechnet {
        A modell;
        const char* satz;  // record 10 as changed, or empty
    };
    for (const Berechnet& b : {Berechnet{A::IdealeMischung, ""}, Berechnet{A::Wilson, ""}, Berechnet{A::NRTL, ""},
                               Berechnet{A::NRTL, " 10"}}) {
        SCOPED_TRACE(testing::Message() << "code " << projekt::Kennzahl(b.modell) << " " << b.satz);
        Testprojekt p;
        projekt(p, b.modell);
        const Lauf l = rechnen(p, b.satz);
        EXPECT_EQ(l.status, "   0");
        EXPECT_EQ(l.fehler, "");
    }
    for (const char* satz : {"  3", "  4", "  7", "  8", "  9", " -9", " 11", " 99"}) {
        SCOPED_TRACE(satz);
        Testprojekt p;
        projekt(p, A::Wilson);
        const Lauf l = rechnen(p, satz);
        EXPECT_EQ(l.status, "  90");
        std::string wert(satz);
        wert.erase(0, wert.find_first_not_of(' '));
        EXPECT_EQ(l.fehler, "EQSOLV: TO_DAL2.DAT, Satz 10 (IGL(L)): Wert \"" + wert + "\" nicht zulässig\n");
    }
}

// The writer does not hand the programs a model they do not compute; no file is left.
TEST(ModellcodeLauf, SchreiberVerweigertNichtBerechneteModelle) {
    using A = projekt::Aktivitaetsmodell;
    using D = projekt::Dampfphasenmodell;
    struct Fall {
        A ge;
        D dampf;
        const char* meldung;
    };
    for (const Fall& f : {Fall{A::Uniquac, D::Idealgas, "Aktivitätskoeffizienten-Modell 9 wird nicht berechnet"},
                          Fall{A::RedlichKister, D::Idealgas, "Aktivitätskoeffizienten-Modell 4 wird nicht berechnet"},
                          Fall{A::Wilson, D::KeinModell, "Dampfphasenmodell -1 wird nicht berechnet"}}) {
        SCOPED_TRACE(f.meldung);
        Testprojekt p;
        projekt(p, f.ge);
        p.modelle.DampfModell = f.dampf;
        TempOrdner ordner;
        const auto gleich = GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, ordner.pfad());
        EXPECT_EQ(gleich.status, LaufDateiStatus::Modellcode);
        EXPECT_EQ(gleich.meldung, f.meldung);
        const auto rein = ReinstoffEingabeSchreiben(p, ordner.pfad());
        EXPECT_EQ(rein.status, LaufDateiStatus::Modellcode);
        EXPECT_TRUE(fs::is_empty(ordner.pfad()));
    }
}

}  // namespace vestral::conditions
