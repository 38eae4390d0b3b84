// The model-choice window and its two parameter windows under the offscreen platform.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "reaction/FensterDienste.hpp"
#include "shell/Platz.hpp"
#include "reaction/Modellwahl.hpp"
#include "reaction/frmGEInput.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmKijInput.hpp"
#include "projekt/ProjektDatei.hpp"
#include "common/value_limits.hpp"

#include "AufzeichnendesFenster.hpp"
#include "TestSysteme.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/Sitzung.hpp"
#include "shell/mdiVestral.hpp"
#include "shell/Sitzung.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <memory>

using namespace vestral;
using namespace vestral::reaction;

namespace {

using vestral::shell::platz;

QStringList eintraege(const QComboBox* c) {
    QStringList l;
    for (int k = 0; k < c->count(); ++k) l << c->itemText(k).trimmed();
    return l;
}

// Methanol, water and CO2 with all data of the vapour-phase models.
void dreiStoffe(projekt::Projekt& p) {
    reaction::test::systemSetzen(p,
                       {{"Methanol; Methylalkohol", "CH3OH", 32.042f},
                        {"Wasser", "H2O", 18.015f},
                        {"Kohlendioxid", "CO2", 44.009f}},
                       {{0, 0, 0}});
    p.verfuegbar.AlleKritDaten = p.verfuegbar.AlleOmega = true;
    p.modelle.DampfModell = projekt::Dampfphasenmodell::SoaveRedlichKwong;
    p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    p.modelle.GEModell = projekt::Aktivitaetsmodell::IdealeMischung;
    p.modelle.GEParEinheit = projekt::GEParameterEinheit::JouleProMol;
    p.modelle.UlichOption = projekt::UlichNaeherung::CpFunktionen;
    p.modelle.TUlich = 298.15;
    const char* cas[] = {"", "67-56-1", "7732-18-5", "124-38-9"};
    for (int i = 1; i <= 3; ++i) {
        p.komponenten.Stoffe.at(i).Komponente.CAS = projekt::FesterText(cas[i], projekt::kCasLaenge);
        p.komponenten.Stoffe.at(i).HatCpIGPoly = true;
        p.komponenten.Stoffe.at(i).HatCpIGSinh = true;
        p.komponenten.Stoffe.at(i).CpGl = 1;
        p.komponenten.Stoffe.at(i).DampfdruckGlDa = {false, true, true, false, false, false, false};
        p.komponenten.Stoffe.at(i).DampfdruckGl = 1;
    }
}

}  // namespace

class TestFrmKModell : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    std::unique_ptr<QTemporaryDir> ordner;
    reaction::test::AufzeichnendesMatrixfenster stoechio;
    reaction::test::AufzeichnendesFenster bedingungen;
    reaction::test::AufzeichnendesStoffdatenFenster editor;
    reaction::test::Hauptfenster haupt;
    shell::Sitzung sitzung;
    shell::Dienste d_;
    ModellFensterDienst dienst{sitzung.projekt, d_};
    std::string vorher;

    projekt::Projekt& p() { return sitzung.projekt; }
    frmKModell& oeffnen() {
        dienst.entladen();
        QTest::qWait(1);
        dienst.zeigen(false);
        return *dienst.fenster();
    }
    void bild(QWidget* w, const char* name, QSize groesse = {900, 620}) {
        w->resize(groesse);
        QVERIFY(w->grab().save(vestral::platform::Programmpfad("../%1.png").arg(QLatin1String(name))));
    }

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        ordner = std::make_unique<QTemporaryDir>();
        vorher = shell::ProgrammVerzeichnis();
        shell::ProgrammVerzeichnisFestlegen(ordner->path().toStdString());
        bedingungen = {};
        stoechio = {};
        editor = {};
        haupt = {};
        auto& d = d_;
        d = shell::Dienste{};
        d.fenster.frmConditions = &bedingungen;
        d.fenster.frmStoechioMatrix = &stoechio;
        d.fenster.frmBankEdit = &editor;
        d.fenster.frmKModell = &dienst;
        d_.haupt = &haupt;
        sitzung = shell::Sitzung{};
        dreiStoffe(p());
    }
    void cleanup() {
        dienst.entladen();
        QTest::qWait(1);
        d_ = shell::Dienste{};
        shell::ProgrammVerzeichnisFestlegen(vorher);
        tausch.reset();
    }

    void vapourPressureAndHeatCapacityFollowTheData() {
        p().komponenten.Stoffe.at(1).DampfdruckGlDa = {false, true, true, false, false, true, false};  // Antoine both, Wagner
        p().komponenten.Stoffe.at(1).DampfdruckGl = 0;
        p().komponenten.Stoffe.at(2).DampfdruckGlDa = {};                                              // nothing
        p().komponenten.Stoffe.at(2).DampfdruckGl = 0;
        p().komponenten.Stoffe.at(3).DampfdruckGlDa = {false, true, true, false, true, true, false};   // and Frost-Kalkwarf
        p().komponenten.Stoffe.at(3).DampfdruckGl = 0;
        p().komponenten.Stoffe.at(1).CpGl = 0;  // both ideal-gas sets: sinh
        p().komponenten.Stoffe.at(2).HatCpIGPoly = p().komponenten.Stoffe.at(2).HatCpIGSinh = false;
        p().komponenten.Stoffe.at(2).CpGl = 1;  // no ideal-gas set, no own phase: "keine"
        auto& f = oeffnen();
        QCOMPARE(eintraege(f.pKombi[1]), (QStringList{"WAGNER", "ANTOINE niedrig-p", "ANTOINE hoch-p"}));
        QCOMPARE(p().komponenten.Stoffe.at(1).DampfdruckGl, std::int16_t(5));
        QCOMPARE(eintraege(f.pKombi[2]), QStringList{"keine"});
        QCOMPARE(p().komponenten.Stoffe.at(2).DampfdruckGl, std::int16_t(0));
        QCOMPARE(p().komponenten.Stoffe.at(3).DampfdruckGl, std::int16_t(4));
        QCOMPARE(p().komponenten.Stoffe.at(1).CpGl, std::int16_t(2));
        QCOMPARE(f.cpKombi[1]->currentIndex(), 1);
        QCOMPARE(eintraege(f.cpKombi[2]), QStringList{"keine"});
        QCOMPARE(p().komponenten.Stoffe.at(2).CpGl, std::int16_t(0));
        // a polynomial chosen before (as a saved project holds it) stays chosen beside a sinh set
        QCOMPARE(p().komponenten.Stoffe.at(3).CpGl, std::int16_t(1));
        QCOMPARE(f.cpKombi[3]->currentText(), QStringLiteral("cp(iG)-Polynom"));
        QCOMPARE(f.nam[1]->text(), QStringLiteral("Methanol"));

        // a stored equation whose set is gone becomes the first one offered
        p().komponenten.Stoffe.at(1).DampfdruckGl = 2;
        p().komponenten.Stoffe.at(1).DampfdruckGlDa = {false, true, false, false, false, false, false};
        auto& g = oeffnen();
        QCOMPARE(p().komponenten.Stoffe.at(1).DampfdruckGl, std::int16_t(1));
        // a user's choice stores its code
        g.pKombi[3]->setCurrentIndex(2);
        emit g.pKombi[3]->activated(2);
        QCOMPARE(p().komponenten.Stoffe.at(3).DampfdruckGl, std::int16_t(1));
        QTest::mouseClick(g.nam[2], Qt::LeftButton);
        QCOMPARE(editor.stoff, 2);
        QCOMPARE(editor.verlauf, std::vector<std::string>{"zeigen"});
        QVERIFY(p().status.ProjektDefiniert);
    }

    void activityModelsFollowTheUnifacCheck() {
        p().modelle.GEModell = projekt::Aktivitaetsmodell::ModifiedUnifac;
        auto& f = oeffnen();  // no UNIFAC file serves the mixture: Wilson
        QCOMPARE(eintraege(f.GEKombi), (QStringList{"ideale Mischung", "Wilson", "NRTL"}));
        QCOMPARE(p().modelle.GEModell, projekt::Aktivitaetsmodell::Wilson);
        QCOMPARE(f.GEKombi->currentText(), QStringLiteral("Wilson"));
        QVERIFY(f.GEParButton->isEnabled());

        static struct : shell::ReaktionsModul {
            projekt::Projekt* projekt = nullptr;
            void ArbeitsMatrixBilden() override {}
            int Stoechio_Test() override { return 0; }
            void UnifacPruefen() override {
                projekt->modelle.UnifacBefund.OUnifacAnwendbar = false;
                projekt->modelle.UnifacBefund.ModUnifacAnwendbar = true;
            }
        } nurModUnifac;
        nurModUnifac.projekt = &p();
        d_.reaktion = &nurModUnifac;
        p().modelle.GEModell = projekt::Aktivitaetsmodell::ModifiedUnifac;
        auto& g = oeffnen();
        QCOMPARE(eintraege(g.GEKombi).last(), QStringLiteral("Modified UNIFAC (Dortmund)"));
        QCOMPARE(g.GEKombi->currentIndex(), 3);
        QCOMPARE(p().modelle.GEModell, projekt::Aktivitaetsmodell::ModifiedUnifac);
        for (auto* o : g.Option_parEinheit) QVERIFY(!o->isEnabled());
        QVERIFY(!g.GEParButton->isEnabled());
        // ideal mixture: no parameters either; NRTL: units and button back
        g.GEKombi->setCurrentIndex(0);
        emit g.GEKombi->activated(0);
        QCOMPARE(p().modelle.GEModell, projekt::Aktivitaetsmodell::IdealeMischung);
        QVERIFY(!g.GEParButton->isEnabled());
        g.GEKombi->setCurrentIndex(2);
        emit g.GEKombi->activated(2);
        QCOMPARE(p().modelle.GEModell, projekt::Aktivitaetsmodell::NRTL);
        QVERIFY(g.Option_parEinheit[3]->isEnabled());
        g.Option_parEinheit[2]->click();
        QCOMPARE(p().modelle.GEParEinheit, projekt::GEParameterEinheit::Dimensionslos);
        QVERIFY(g.Option_parEinheit[2]->font().bold());
        QVERIFY(!g.Option_parEinheit[0]->font().bold());
    }

    void vapourPhaseListAndMixingRules() {
        p().modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
        p().modelle.MischRegel =
            projekt::Mischungsregel::ChuehMitKij;  // Chueh with k(ij): the load keeps the rule, not the refinement
        auto& f = oeffnen();
        QCOMPARE(eintraege(f.DampfKombi).size(), 4);
        QCOMPARE(f.DampfKombi->currentIndex(), 3);
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::Chueh);
        QCOMPARE(f.cmdKijInput->text(), QStringLiteral("k(ij)-Parameter suchen/eingeben"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Mischungsregel für EOS-Par. A:"));
        bild(&f, "frmKModell");

        // to the virial equation: Chueh becomes Lewis, no k(ij)
        f.DampfKombi->setCurrentIndex(1);
        emit f.DampfKombi->activated(1);
        QCOMPARE(p().modelle.DampfModell, projekt::Dampfphasenmodell::Virialgleichung);
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::Lewis);
        QCOMPARE(f.cmbMixRule->currentText().trimmed(), QStringLiteral("Lewis-Regel"));
        QVERIFY(!f.cmdKijInput->isEnabled());
        f.cmbMixRule->setCurrentIndex(1);
        emit f.cmbMixRule->activated(1);
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaals);
        QVERIFY(f.cmdKijInput->isEnabled());
        f.DampfKombi->setCurrentIndex(0);
        emit f.DampfKombi->activated(0);
        QCOMPARE(p().modelle.DampfModell, projekt::Dampfphasenmodell::Idealgas);
        QVERIFY(!f.cmbMixRule->isVisible());
        QVERIFY(!f.cmdKijInput->isEnabled());

        // opened again on the ideal gas (its mixing rule still van der Waals): no k(ij) either
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaals);
        auto& ideal = oeffnen();
        QCOMPARE(ideal.DampfKombi->currentIndex(), 0);
        QVERIFY(!ideal.cmdKijInput->isEnabled());

        // data for the ideal gas only: it is selected and stored
        p().verfuegbar.AlleOmega = false;
        p().modelle.DampfModell = projekt::Dampfphasenmodell::Virialgleichung;
        auto& g = oeffnen();
        QCOMPARE(eintraege(g.DampfKombi), QStringList{"Idealgasgleichung"});
        QCOMPARE(g.DampfKombi->currentIndex(), 0);
        QCOMPARE(p().modelle.DampfModell, projekt::Dampfphasenmodell::Idealgas);
        QVERIFY(!g.cmbMixRule->isVisible());
        QVERIFY(!g.cmdKijInput->isEnabled());
    }

    void okRefinesTheMixingRuleAndGoesOn() {
        p().modelle.DampfModell = projekt::Dampfphasenmodell::SoaveRedlichKwong;
        p().modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        p().modelle.WWParameter(7, 1, 2) = 0.01f;  // one k(ij)
        auto& f = oeffnen();
        f.chkHenry[3]->setChecked(true);
        f.cmdOKModell->click();
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaalsMitKij);
        QVERIFY(p().komponenten.Stoffe.at(3).HenryKonst);
        QVERIFY(p().status.ProjektKomplett);
        QCOMPARE(bedingungen.verlauf, std::vector<std::string>{"zeigen"});
        QVERIFY(haupt.zuletzt(shell::Arbeitsschritt::Calc));
        QVERIFY(!dienst.geladen());

        // opened again and cancelled: the load's rule stays
        oeffnen().cmdCancel->click();
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaals);
        // k(ij) = a4 ln T alone counts as a k(ij)
        p().modelle.WWParameter(7, 1, 2) = 0.0f;
        p().modelle.WWParameter(9, 1, 2) = 0.002f;
        oeffnen().cmdOKModell->click();
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaalsMitKij);
        p().modelle.WWParameter(9, 1, 2) = 0.0f;
        oeffnen().cmdOKModell->click();
        QCOMPARE(p().modelle.MischRegel, projekt::Mischungsregel::VanDerWaals);
    }

    void wilsonLambdaZeroIsRefused() {
        p().modelle.GEModell = projekt::Aktivitaetsmodell::Wilson;
        p().modelle.GEParEinheit = projekt::GEParameterEinheit::Dimensionslos;
        for (auto [i, j] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
            p().modelle.WWParameter(1, i, j) = 0.5f;
            p().modelle.WWParameter(2, j, i) = 0.7f;
        }
        p().modelle.WWParameter(2, 3, 2) = 0.0f;  // LAMBDA(3, 2) of pair (2, 3)
        auto& f = oeffnen();
        f.cmdOKModell->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("WARNUNG"));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("WILSON-Parameter LAMBDA = 0 unzulässig!\r\n "
                                                         "(Das gilt für alle Subsysteme i - j).\r\n "
                                                         "=> Eingabe GE-Parameter"));
        QVERIFY(dienst.geladen());
        QVERIFY(bedingungen.verlauf.empty());
        // other units: no test
        f.Option_parEinheit[3]->click();
        f.cmdOKModell->click();
        QCOMPARE(bedingungen.verlauf, std::vector<std::string>{"zeigen"});
    }

    void ulichQuestion() {
        auto& f = oeffnen();
        QCOMPARE(f.cmbUlich->currentIndex(), 1);
        ui->eingaben = {QStringLiteral("-5"), QStringLiteral("80,5")};
        f.cmbUlich->setCurrentIndex(5);
        emit f.cmbUlich->activated(5);
        QCOMPARE(ui->von("eingabe").size(), std::size_t(2));
        QCOMPARE(ui->von("eingabe")[0].titel, QStringLiteral("Temperatureingabe für delta(R)cp = const."));
        QCOMPARE(p().modelle.TUlich, 80.5);
        QCOMPARE(p().modelle.UlichOption, projekt::UlichNaeherung::KonstantBeiTUlich);
        ui->eingaben = {QStringLiteral("0")};
        emit f.cmbUlich->activated(5);
        QCOMPARE(p().modelle.TUlich, 0.0);
        QCOMPARE(p().modelle.UlichOption, projekt::UlichNaeherung::ErsteNaeherung);
        f.cmbUlich->setCurrentIndex(0);
        emit f.cmbUlich->activated(0);
        QCOMPARE(p().modelle.UlichOption, projekt::UlichNaeherung::CpFunktionenSpezial);
        f.cmdBack->click();
        QCOMPARE(stoechio.verlauf, std::vector<std::string>{"zeigen"});
    }

    void kijWindowPairsAndSlots() {
        reaction::test::systemSetzen(p(), std::vector<reaction::test::Stoff>(12, reaction::test::Stoff{"Stoff", "X", 1}), {{0}});
        p().modelle.DampfModell = projekt::Dampfphasenmodell::SoaveRedlichKwong;
        p().modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        p().verfuegbar.AlleKritDaten = p().verfuegbar.AlleOmega = true;
        auto& m = oeffnen();
        m.cmdKijInput->click();
        QVERIFY(!m.isEnabled());  // modal: the model window waits
        auto* k = m.kijFenster();
        QVERIFY(k);
        QCOMPARE(int(k->paare().size()), 66);
        QVERIFY(k->Text1->text().contains(QStringLiteral("für 66 binäre")));
        k->vor_rueck[1]->click();  // "System <<" on the first pair
        QCOMPARE(ui->von("piep").size(), std::size_t(1));
        QCOMPARE(k->paarNr(), 1);
        for (int s = 1; s < 11; ++s) k->vor_rueck[0]->click();
        QCOMPARE(k->Rahmen->title(), QStringLiteral("System (1 - 12)"));
        while (k->paarNr() < 65) k->vor_rueck[0]->click();
        QCOMPARE(k->Rahmen->title(), QStringLiteral("System (10 - 12)"));
        const char* werte[] = {"", "0.1", "2e-4", "-3", "4,5", "5"};
        for (int c = 1; c <= 5; ++c) {
            k->k[platz(c)]->selectAll();
            QTest::keyClicks(k->k[platz(c)], QString::fromLatin1(werte[c]));
        }
        QCOMPARE(p().modelle.WWParameter(7, 10, 12), 0.1f);
        QCOMPARE(p().modelle.WWParameter(8, 10, 12), 2e-4f);
        QCOMPARE(p().modelle.WWParameter(7, 12, 10), -3.0f);
        QCOMPARE(p().modelle.WWParameter(8, 12, 10), 4.5f);  // typed comma
        QCOMPARE(p().modelle.WWParameter(9, 10, 12), 5.0f);
        // a pasted comma is read as a point too
        k->k[1]->setText(QStringLiteral("0,25"));
        QCOMPARE(p().modelle.WWParameter(7, 10, 12), 0.25f);
        k->vor_rueck[0]->click();
        QCOMPARE(k->Rahmen->title(), QStringLiteral("System (11 - 12)"));
        k->vor_rueck[0]->click();
        QCOMPARE(ui->von("piep").size(), std::size_t(2));
        QCOMPARE(k->paarNr(), 66);
        // Enter walks the boxes, from a4 back to a0
        k->k[5]->setFocus();
        bild(k, "frmKijInput", {520, 360});
        k->OK->click();
        QTest::qWait(1);
        QVERIFY(m.isEnabled());
    }

    void kijWindowHoldsTheMainWindowUntilOk() {
        shell::mdiVestral w(sitzung, d_);  // its menus and toolbars wait while the k(ij) window is open
        w.show();
        p().modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
        p().modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        auto& m = oeffnen();
        m.cmdKijInput->click();
        QVERIFY(!w.menuBar()->isEnabled());
        QVERIFY(!m.isEnabled());
        m.kijFenster()->OK->click();
        QTest::qWait(1);
        QVERIFY(w.menuBar()->isEnabled());
        QVERIFY(m.isEnabled());
    }

    void kijFileSearch() {
        p().modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
        p().modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        std::ofstream(ordner->filePath("kij_pr.dat").toStdString(), std::ios::binary)
            << "\"7732-18-5\",\"67-56-1\",Water,Methanol\r\n-0.0778,T=298-373K\r\n"
            << "124-38-9 , 7732-18-5,CO2,Water\r\n0.12,x\r\n";
        auto& m = oeffnen();
        m.cmdKijInput->click();
        auto* k = m.kijFenster();
        QVERIFY(k->cmdSucheKij->isVisibleTo(k));
        p().modelle.WWParameter(8, 1, 2) = 0.5f;
        k->vor_rueck[1]->click();  // shows pair 1 again with its a1
        k->cmdSucheKij->click();  // pair (1, 2) = methanol, water: listed the other way round
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("k(ij)-Parameter gefunden und eingetragen"));
        QCOMPARE(p().modelle.WWParameter(7, 1, 2), -0.0778f);
        QCOMPARE(p().modelle.WWParameter(8, 1, 2), 0.5f);
        k->vor_rueck[0]->click();  // (1, 3): not in the file
        k->cmdSucheKij->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Für dieses binäre System keinen k(ij)-Parameter gefunden"));
        QCOMPARE(p().modelle.WWParameter(7, 1, 3), 0.0f);
        k->vor_rueck[0]->click();  // (2, 3)
        k->cmdSucheKij->click();
        QCOMPARE(p().modelle.WWParameter(7, 2, 3), 0.12f);

        // malformed: a warning, nothing changes
        std::ofstream(ordner->filePath("kij_pr.dat").toStdString(), std::ios::binary | std::ios::trunc)
            << "124-38-9,7732-18-5,CO2,Water\r\nkein Wert,x\r\n";
        k->cmdSucheKij->click();
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Warnung"));
        QVERIFY(ui->meldungen().back().text.startsWith(QStringLiteral("Datenfile KIJ_RKS.DAT bzw. KIJ_PR.DAT\r\n")));
        QCOMPARE(p().modelle.WWParameter(7, 2, 3), 0.12f);
        // missing (SRK file): the same warning
        k->OK->click();
        QTest::qWait(1);
        p().modelle.DampfModell = projekt::Dampfphasenmodell::SoaveRedlichKwong;
        auto& m2 = oeffnen();
        m2.cmdKijInput->click();
        m2.kijFenster()->cmdSucheKij->click();
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Warnung"));
        // the virial equation has no file to search
        p().modelle.DampfModell = projekt::Dampfphasenmodell::Virialgleichung;
        auto& m3 = oeffnen();
        m3.cmdKijInput->setEnabled(true);
        m3.cmdKijInput->click();
        QVERIFY(!m3.kijFenster()->cmdSucheKij->isVisibleTo(m3.kijFenster()));
    }

    // The ammonia system with Peng-Robinson in the main window at its real size, searched in the
    // shipped KIJ_PR.DAT: N2-H2 (lines 103-104) is found and entered; with its k(ij) written with
    // a decimal comma ("0,0711", "-0,2552", "-1.000,2552") the search names the file, the line and
    // the text as written, and a0 keeps its value, whichever way the button is pressed.
    void kijSearchOfTheShippedFileRefusesADecimalComma() {
        reaction::test::systemSetzen(p(), {{"Stickstoff", "N2", 28.014f}, {"Wasserstoff", "H2", 2.016f},
                                           {"Ammoniak", "H3N", 17.031f}},
                                     {{-1, -3, 2}});
        const char* cas[] = {"", "7727-37-9", "1333-74-0", "7664-41-7"};
        for (int i = 1; i <= 3; ++i) {
            p().komponenten.Stoffe.at(i).Komponente.CAS = projekt::FesterText(cas[i], projekt::kCasLaenge);
            p().komponenten.Stoffe.at(i).CpGl = 1;
        }
        p().verfuegbar.AlleKritDaten = p().verfuegbar.AlleOmega = true;
        p().modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
        p().modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
        QFile quelle(vestral::platform::Quellpfad("data/KIJ_PR.DAT"));
        QVERIFY(quelle.open(QIODevice::ReadOnly));
        const QByteArray geliefert = quelle.readAll();
        const QByteArray zeile104 = "0.0711,\"T=90-113K;";
        QCOMPARE(geliefert.count(zeile104), 1);
        QVERIFY(geliefert.indexOf(zeile104) > geliefert.indexOf("\"1333-74-0\",\"7727-37-9\""));
        const auto dateiMit = [&](const QByteArray& wert) {
            QByteArray text = geliefert;
            text.replace(zeile104, wert + ",\"T=90-113K;");
            QFile f(ordner->filePath(QStringLiteral("KIJ_PR.DAT")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };

        shell::mdiVestral w(sitzung, d_);
        w.resize(1024, 768);
        w.show();
        auto& m = oeffnen();
        m.cmdKijInput->click();
        auto* k = m.kijFenster();
        QVERIFY(k->cmdSucheKij->isVisibleTo(k));
        QCOMPARE(k->Rahmen->title(), QStringLiteral("System (1 - 2)"));
        p().modelle.WWParameter(7, 1, 2) = 0.5f;
        k->vor_rueck[1]->click();  // shows pair 1 again with its a0
        for (const char* wert : {"0,0711", "-0,2552", "-1.000,2552"}) {
            dateiMit(wert);
            ui->leeren();
            k->cmdSucheKij->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Warnung"));
            QCOMPARE(ui->meldungen().back().text, QStringLiteral("Datenfile KIJ_RKS.DAT bzw. KIJ_PR.DAT\r\n") +
                                                      QStringLiteral("Zahl erwartet (KIJ_PR.DAT, Zeile 104: \"") +
                                                      QString::fromLatin1(wert) + QStringLiteral("\")"));
            QCOMPARE(p().modelle.WWParameter(7, 1, 2), 0.5f);
            QCOMPARE(k->k[1]->text(), QStringLiteral(" .5"));  // the box form of 0.5
        }
        dateiMit("0.0711");
        k->cmdSucheKij->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("k(ij)-Parameter gefunden und eingetragen"));
        QCOMPARE(p().modelle.WWParameter(7, 1, 2), 0.0711f);
        k->OK->click();
        QTest::qWait(1);
    }

    void geWindowSlotsAndEnterRules() {
        p().modelle.GEModell = projekt::Aktivitaetsmodell::NRTL;  // NRTL, J/mol
        p().modelle.GEParEinheit = projekt::GEParameterEinheit::JouleProMol;
        auto& m = oeffnen();
        m.GEParButton->click();
        auto* g = m.geFenster();
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QStringLiteral("Parametereingabe für das NRTL-Modell"));
        for (int k = 1; k <= 12; ++k) QCOMPARE(g->par[platz(k)]->isVisibleTo(g), k <= 9);
        QCOMPARE(g->ra3->text(), QStringLiteral("Par(1 - 2)/J/mol"));
        QCOMPARE(g->text3->text(), QStringLiteral("1 = Methanol; Methylalkohol"));
        g->vor_rueck[0]->click();  // (1, 3)
        QCOMPARE(g->Ra1->title(), QStringLiteral("System (1 - 3)"));
        QCOMPARE(g->ra4->text(), QStringLiteral("Par2(3 - 1)/J/mol"));
        g->par[4]->selectAll();
        QTest::keyClicks(g->par[4], QStringLiteral("1,5"));
        QCOMPARE(p().modelle.WWParameter(2, 3, 1), 1.5f);
        g->par_Enter(9);  // after the last box in use back to box 1
        QCOMPARE(g->focusWidget(), g->par[1]);
        g->par_Enter(4);
        QCOMPARE(g->focusWidget(), g->par[5]);
        bild(g, "frmGEInput", {640, 420});
        g->OK_GE->click();
        QTest::qWait(1);

        // Wilson, dimensionless
        p().modelle.GEModell = projekt::Aktivitaetsmodell::Wilson;
        p().modelle.GEParEinheit = projekt::GEParameterEinheit::Dimensionslos;
        p().verfuegbar.AlleWilsonV = true;
        auto& m2 = oeffnen();
        m2.GEParButton->click();
        g = m2.geFenster();
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(g->par[platz(k)]->isVisibleTo(g), k == 1 || k == 4 || (k >= 7 && k <= 11));
        QCOMPARE(g->text5->text(), QStringLiteral("LAMBDA(i, j) = a0"));
        QVERIFY(!g->opt_VG[1]->isEnabled());
        QVERIFY(!p().modelle.WilsonVolOption);
        g->par_Enter(4);
        QCOMPARE(g->focusWidget(), g->par[1]);
        g->par_Enter(11);
        QCOMPARE(g->focusWidget(), g->par[7]);
        g->par_Enter(1);
        QCOMPARE(g->focusWidget(), g->par[4]);
        g->OK_GE->click();
        QTest::qWait(1);

        // Wilson in K with Wilson volumes: "Festwert" at every load
        p().modelle.GEParEinheit = projekt::GEParameterEinheit::Kelvin;
        p().modelle.WilsonVolOption = false;
        auto& m3 = oeffnen();
        m3.GEParButton->click();
        g = m3.geFenster();
        QVERIFY(g->opt_VG[1]->isChecked());
        QVERIFY(p().modelle.WilsonVolOption);
        QCOMPARE(g->windowTitle(), QStringLiteral("Parametereingabe für das (WILSON+PORTER)-Modell"));
        g->opt_VG[0]->click();
        QVERIFY(!p().modelle.WilsonVolOption);
        QVERIFY(g->text1->text().contains(QStringLiteral("für 3 binäre")));
    }

    // A parameter the project file cannot hold as a single (1E39 above its range, 1E-40 below
    // it): not taken, and named with its box when the window would close or go to another pair,
    // the keys left in it. The largest and the smallest magnitude a single holds in the file's
    // seven digits are taken, written and read back by the project reader.
    void parameterNoSingleHoldsIsRefusedInItsBox() {
        p().modelle.GEModell = projekt::Aktivitaetsmodell::NRTL;
        shell::mdiVestral w(sitzung, d_);
        w.resize(1024, 768);
        w.show();
        auto& m = oeffnen();
        const char* const grenze = " ist nicht möglich: 0 oder einen Betrag von 1.175494E-38 bis 3.402823E+38 eingeben!";
        m.cmdKijInput->click();
        auto* k = m.kijFenster();
        QVERIFY(k);
        const auto tippen = [](QLineEdit* box, const char* text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        };
        const auto abgewiesen = [&](QWidget* fenster, QLineEdit* box, const QString& meldung) {
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
            QCOMPARE(ui->meldungen()[0].text, meldung + QString::fromUtf8(grenze));
            QCOMPARE(QApplication::focusWidget(), box);
            QVERIFY(fenster->isVisible());
            ui->leeren();
        };
        ui->leeren();
        // a text that is no number is named with the box once: "a0 = ...", never "a0 = = ..."
        const auto keineZahl = [&](QWidget* fenster, QLineEdit* box, const QString& name) {
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QVERIFY2(ui->meldungen()[0].text.startsWith(name + QStringLiteral(" = \"1.5.7\" ist keine Zahl")),
                     qPrintable(ui->meldungen()[0].text));
            QCOMPARE(QApplication::focusWidget(), box);
            QVERIFY(fenster->isVisible());
            ui->leeren();
        };
        tippen(k->k[1], "1,5,7");
        k->OK->click();
        keineZahl(k, k->k[1], QStringLiteral("k(ij) a0"));
        tippen(k->k[1], "1E39");
        k->OK->click();
        abgewiesen(k, k->k[1], QStringLiteral("k(ij) a0 = 1E39"));
        tippen(k->k[1], "3.402823E38");
        tippen(k->k[3], "1E-40");
        k->vor_rueck[0]->click();
        abgewiesen(k, k->k[3], QStringLiteral("k(ij) a2 = 1E-40"));
        QCOMPARE(k->paarNr(), 1);
        QVERIFY(vestral::fitsSingle(p().modelle.WWParameter(7, 2, 1)));
        tippen(k->k[3], "-1.175494E-38");
        k->OK->click();
        QTest::qWait(1);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(p().modelle.WWParameter(7, 1, 2), 3.402823e38f);
        QCOMPARE(p().modelle.WWParameter(7, 2, 1), -1.175494e-38f);

        m.GEParButton->click();
        auto* g = m.geFenster();
        QVERIFY(g);
        tippen(g->par[4], "1,5,7");
        g->OK_GE->click();
        keineZahl(g, g->par[4], QStringLiteral("Par(2 - 1)/J/mol a0"));
        tippen(g->par[4], "-1E39");
        g->OK_GE->click();
        abgewiesen(g, g->par[4], QStringLiteral("Par(2 - 1)/J/mol a0 = -1E39"));
        QVERIFY(vestral::fitsSingle(p().modelle.WWParameter(2, 2, 1)));
        tippen(g->par[4], "-3.402823E38");
        g->OK_GE->click();
        QTest::qWait(1);
        QVERIFY(ui->meldungen().empty());

        // written and read back as the project file holds them
        p().bedingungen.PhasenZustand = projekt::Phasenzustaende::Gas;
        p().bedingungen.ProzessModus = projekt::Prozessmodi::IsothermIsobar;
        projekt::Leser l(projekt::ProjektDateiText(p(), "01.01.2026", "STOFFBANK.Z07"));
        projekt::Projekt gelesen;
        const auto kopf = projekt::kopfLesen(l, gelesen);
        projekt::bankZeileLesen(l, kopf.n);
        projekt::casNummernLesen(l, kopf.n, nullptr, {});
        projekt::zustandLesen(l, gelesen, kopf);
        QCOMPARE(gelesen.modelle.WWParameter(7, 1, 2), 3.402823e38f);
        QCOMPARE(gelesen.modelle.WWParameter(7, 2, 1), -1.175494e-38f);
        QCOMPARE(gelesen.modelle.WWParameter(2, 2, 1), -3.402823e38f);
    }

    void twoSubstancesHaveOnePair() {
        reaction::test::systemSetzen(p(), {{"A", "A", 1}, {"B", "B", 1}}, {{-1, 1}});
        p().modelle.GEModell = projekt::Aktivitaetsmodell::Wilson;
        auto& m = oeffnen();
        m.GEParButton->click();
        auto* g = m.geFenster();
        QVERIFY(g->text1->text().isEmpty());
        QVERIFY(!g->vor_rueck[0]->isEnabled());
        QVERIFY(!g->vor_rueck[1]->isEnabled());
    }
};

VESTRAL_QTEST(TestFrmKModell)
#include "frmKModell_test.moc"
