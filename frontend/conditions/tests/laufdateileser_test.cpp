// The solver's run-file reader on every combination of codes the front end's writer produces:
// each file is read to its end (no status 90) and the codes arrive as written.

#include "conditions/LaufDateien.hpp"
#include "eqsolv/core/runfile.hpp"

#include "TestProjekt.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::conditions {
namespace {

using projekt::Projekt;
using test::TempOrdner;

// Holds both outputs of INFILE, the run input and the interaction parameters, so one check can
// reach codes from either; I_WW_EINH, for example, is read from ww.
struct Gelesen {
    eqsolv::RunInput in;
    eqsolv::WwParam ww;
};

// TO_DAL2.DAT as the front end writes it, read by the solver's reader.
Gelesen schreibenUndLesen(const test::Testprojekt& p, const TempOrdner& ordner) {
    // Writes the run file for the pure-substance run into the folder that INFILE reads just below.
    // In the first test, every variant writes to and reads from the same folder.
    const auto e = GleichgewichtEingabeSchreiben(p, p.laeufe.Reinstofflauf, ordner.pfad());
    EXPECT_TRUE(e) << e.meldung;
    Gelesen g;
    // An empty BankData is handed to the reader. The tests look only at the codes read and at the
    // reader's status.
    const eqsolv::BankData bank{};
    // INFILE returns nothing the tests use. Its outcome shows in in.IRC_INFILE (0 when the file
    // was read to its end) and in the text in in.REFUSAL.
    eqsolv::INFILE(g.in, g.ww, bank, ordner.pfad());
    return g;
}

// One setting of the project and a description for the failure message.
struct Variante {
    std::string name;
    // Applied to a project already filled by dreiStoffe. A variant changes only its own fields, so
    // everything else keeps the three-substance setting.
    std::function<void(Projekt&)> setzen;
};

// The blocks below add up as follows: 480 model variants, 168 condition variants, 16 Cp variants
// and 18 without a bank. Then come 5 Ulich, 4 evaporation, 4 exergy and 2 normalisation variants,
// plus 3 single cases, for 700 in all.
std::vector<Variante> kombinationen() {
    std::vector<Variante> v;
    // vapour model x mixing rule x activity model x unit of its parameters
    for (int dampf : {0, 1, 4, 5})
        for (int regel = 1; regel <= 5; ++regel)
            for (int ge : {0, 1, 2, 5, 6})
                for (int einheit = 0; einheit <= 3; ++einheit)
                    for (bool wilsonVol : {false, true}) {
                        // The true branch is kept only for GE code 1. That adds 4 × 5 × 4 = 80
                        // variants to the 400, giving 480 in this block.
                        if (wilsonVol && ge != 1) continue;
                        std::ostringstream n;
                        n << "Dampf " << dampf << " Regel " << regel << " GE " << ge << " Einheit " << einheit
                          << (wilsonVol ? " Wilson-Volumina" : "");
                        v.push_back(
                            {n.str(), [=](Projekt& p) {
                                 p.modelle.DampfModell =
                                     projekt::AusKennzahl<projekt::Dampfphasenmodell>(static_cast<std::int16_t>(dampf));
                                 p.modelle.MischRegel =
                                     projekt::AusKennzahl<projekt::Mischungsregel>(static_cast<std::int16_t>(regel));
                                 p.modelle.GEModell =
                                     projekt::AusKennzahl<projekt::Aktivitaetsmodell>(static_cast<std::int16_t>(ge));
                                 p.modelle.GEParEinheit = projekt::AusKennzahl<projekt::GEParameterEinheit>(
                                     static_cast<std::int16_t>(einheit));
                                 p.modelle.WilsonVolOption = wilsonVol;
                                 // The init-statement starts i at 1 and advances it per value:
                                 // substances 1, 2 and 3 get 0.018, 0.058 and 0.04. at() throws if
                                 // the project holds fewer than three substances.
                                 for (int i = 1; const double v : {0.018, 0.058, 0.04})
                                     p.komponenten.Stoffe.at(i++).WilsonVolumen = v;
                             }});
                    }
    // phase state x held pair x method x start/end definition
    for (int phasen = 1; phasen <= 3; ++phasen)
        for (int modus = 1; modus <= 7; ++modus)
            for (int methode = 1; methode <= 2; ++methode)
                for (int def = 0; def <= 3; ++def) {
                    std::ostringstream n;
                    n << "Phasen " << phasen << " Modus " << modus << " Methode " << methode << " Definition " << def;
                    v.push_back({n.str(), [=](Projekt& p) {
                                     // These two are stored as raw int16 codes, without
                                     // AusKennzahl. The test checks them as IVLE and ISO_TPVS.
                                     p.bedingungen.PhasenZustand = static_cast<std::int16_t>(phasen);
                                     p.bedingungen.ProzessModus = static_cast<std::int16_t>(modus);
                                     p.modelle.GMinMethode = projekt::AusKennzahl<projekt::GMinVerfahren>(
                                         static_cast<std::int16_t>(methode));
                                     p.bedingungen.AnfangsEndDefinition = static_cast<std::int16_t>(def);
                                 }});
                }
    // heat-capacity and phase codes with a bank: each code for each substance
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b)
            v.push_back({"CpGl " + std::to_string(a) + " " + std::to_string(b), [=](Projekt& p) {
                             // Only substances 1 and 2 go through codes 1..4. Substance 3 keeps
                             // its setting, which gives 4 × 4 = 16 variants.
                             p.komponenten.Stoffe.at(1).CpGl = static_cast<std::int16_t>(a);
                             p.komponenten.Stoffe.at(2).CpGl = static_cast<std::int16_t>(b);
                         }});
    // without a bank: fluid, pure solid or pure liquid for each substance, own K or not
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (bool manuell : {false, true})
                v.push_back({"ohne Bank " + std::to_string(a) + " " + std::to_string(b) + (manuell ? " K" : ""),
                             [=](Projekt& p) {
                                 // Without a bank, IDAT is expected to be 2 whatever ManuellK
                                 // holds; see the check on IDAT below.
                                 p.status.OhneDatenbank = true;
                                 p.optionen.ManuellK = manuell;
                                 for (int i = 1; i <= 3; ++i) {
                                     // Substance 3 always gets 0. Code 1 makes a pure solid, code
                                     // 2 a pure liquid and code 0 neither. Example: a = 2, b = 1
                                     // makes substance 1 a pure liquid and substance 2 a pure
                                     // solid.
                                     const int art = i == 1 ? a : i == 2 ? b : 0;
                                     p.komponenten.Stoffe.at(i).ReinphaseS = art == 1;
                                     p.komponenten.Stoffe.at(i).ReinphaseL = art == 2;
                                 }
                             }});
    // the further options, each over its values
    for (int ulich = 0; ulich <= 4; ++ulich)
        v.push_back({"Ulich " + std::to_string(ulich), [=](Projekt& p) {
                         p.modelle.UlichOption =
                             projekt::AusKennzahl<projekt::UlichNaeherung>(static_cast<std::int16_t>(ulich));
                     }});
    for (int verdampfung = 1; verdampfung <= 4; ++verdampfung)
        v.push_back({"Verdampfung " + std::to_string(verdampfung), [=](Projekt& p) {
                         p.modelle.VerdampfungsModell = projekt::AusKennzahl<projekt::Verdampfungsenthalpie>(
                             static_cast<std::int16_t>(verdampfung));
                     }});
    for (int tabelle = 0; tabelle <= 3; ++tabelle)
        v.push_back({"Exergie " + std::to_string(tabelle),
                     [=](Projekt& p) { p.optionen.ExergieTabelle = static_cast<std::int16_t>(tabelle); }});
    for (int normierung = 1; normierung <= 2; ++normierung)
        v.push_back({"Normierung " + std::to_string(normierung), [=](Projekt& p) {
                         p.modelle.Normierung =
                             projekt::AusKennzahl<projekt::Normierungsart>(static_cast<std::int16_t>(normierung));
                     }});
    // Marks substance 2 as a Henry component and gives it vapour-pressure equation 5.
    v.push_back({"Henry", [](Projekt& p) {
                     p.komponenten.Stoffe.at(2).HenryKonst = true;
                     p.komponenten.Stoffe.at(2).DampfdruckGl = 5;
                 }});
    // Gives a start value for reaction 1 together with a chosen range of -0.5 to 0.75 instead of
    // the standard one.
    v.push_back({"Xi vorgegeben, eigener Bereich", [](Projekt& p) {
                     p.bedingungen.XiEndeVorgabe = true;
                     p.reaktionen.XiAnfang[1] = 0.25;
                     p.optionen.XiBereichStandard = false;
                     p.optionen.XiAnfangWahl = -0.5;
                     p.optionen.XiEndeWahl = 0.75;
                 }});
    // Two reactions are declared, while the run still uses the pure-substance run of dreiStoffe.
    v.push_back({"zwei Reaktionen, eine gewaehlt", [](Projekt& p) { p.reaktionen.AnzahlReaktionen = 2; }});
    return v;
}

TEST(LaufdateiUndLeser, EveryCodeTheWriterProducesIsRead) {
    TempOrdner ordner;
    const auto liste = kombinationen();
    // Guards against blocks being dropped from kombinationen; it currently yields 700.
    ASSERT_GT(liste.size(), 600u);
    int gelesen = 0;
    for (const Variante& var : liste) {
        // A new project for each variant, so no setting carries over from the previous one.
        test::Testprojekt p;
        test::dreiStoffe(p);
        var.setzen(p);
        const Gelesen g = schreibenUndLesen(p, ordner);
        // The first refusal stops the whole test. The variant name and the reader's refusal text
        // say which code was not accepted.
        ASSERT_EQ(g.in.IRC_INFILE, 0) << var.name << ": " << g.in.REFUSAL;
        // the codes arrive as written
        EXPECT_EQ(g.in.IGL, projekt::Kennzahl(p.modelle.GEModell)) << var.name;
        EXPECT_EQ(g.in.IVLE, p.bedingungen.PhasenZustand) << var.name;
        // The mode arrives negated, with mode 7 as -1. For example, modus 3 gives -3 and modus 7
        // gives -1.
        EXPECT_EQ(g.in.ISO_TPVS, p.bedingungen.ProzessModus == 7 ? -1 : -p.bedingungen.ProzessModus) << var.name;
        EXPECT_EQ(g.in.I_BER_METH, projekt::Kennzahl(p.modelle.GMinMethode)) << var.name;
        // IDAT: 2 without a bank, otherwise 1 with the user's own K and 0 without it.
        EXPECT_EQ(g.in.IDAT, p.status.OhneDatenbank ? 2 : (p.optionen.ManuellK ? 1 : 0)) << var.name;
        EXPECT_EQ(g.ww.I_WW_EINH, projekt::Kennzahl(p.modelle.GEParEinheit)) << var.name;
        // ICpCode forms the expected code from the substances and the bank status. The same check
        // therefore covers the Cp variants and the variants without a bank.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.in.I_Cp(i), ICpCode(p.komponenten, p.status, i)) << var.name << " substance " << i;
        ++gelesen;
    }
    EXPECT_EQ(gelesen, static_cast<int>(liste.size()));
}

// A refused value is named by its record, label and value; the file was found, so the
// description says which line to look at.
TEST(LaufdateiUndLeser, ARefusedCodeIsNamed) {
    TempOrdner ordner;
    test::Testprojekt p;
    test::dreiStoffe(p);
    // 7 lies outside the codes 1..4 used in kombinationen. The writer still writes it, and the
    // reader must refuse it.
    p.komponenten.Stoffe.at(2).CpGl = 7;
    const Gelesen g = schreibenUndLesen(p, ordner);
    // 90 is the status of a refused or unreadable record.
    EXPECT_EQ(g.in.IRC_INFILE, 90);
    // records 1..11 hold the sizes and model codes, then I_Cp(1), I_Cp(2)
    EXPECT_EQ(g.in.REFUSAL, "TO_DAL2.DAT, Satz 13 (I_Cp(2)): Wert \"7\" nicht zulässig");

    std::string text;
    test::dreiStoffe(p);
    ASSERT_TRUE(GleichgewichtEingabeText(p, p.laeufe.Reinstofflauf, text));
    // The 12-character value is replaced by a text of the same length, so every record keeps its
    // place and only record 16 becomes unreadable. If the value is not found, find gives npos and
    // replace throws.
    text.replace(text.find(".2981500E+03"), 12, ".29815x0E+03");  // T(cp, IUL=4), record 16
    TempOrdner zweiter;
    // Binary mode keeps the "\r\n" record ends as in the text. The temporary stream is flushed and
    // closed at the end of the statement, before INFILE opens the file.
    std::ofstream(zweiter.pfad() / "TO_DAL2.DAT", std::ios::binary) << text;
    Gelesen h;
    eqsolv::INFILE(h.in, h.ww, eqsolv::BankData{}, zweiter.pfad());
    EXPECT_EQ(h.in.IRC_INFILE, 90);
    EXPECT_EQ(h.in.REFUSAL, "TO_DAL2.DAT, Satz 16 (T(cp, IUL=4)): Wert \".29815x0E+03\" nicht lesbar");

    // Keeps only the first record with its "\r\n" (find + 2). The ofstream truncates the altered
    // file, so the reader runs out at record 2.
    std::ofstream(zweiter.pfad() / "TO_DAL2.DAT", std::ios::binary) << text.substr(0, text.find("\r\n") + 2);
    eqsolv::INFILE(h.in, h.ww, eqsolv::BankData{}, zweiter.pfad());
    EXPECT_EQ(h.in.IRC_INFILE, 90);
    EXPECT_EQ(h.in.REFUSAL, "TO_DAL2.DAT, Satz 2 (KOMP_ZAHL): fehlt (Datei zu kurz)");
}

}  // namespace
}  // namespace vestral::conditions
