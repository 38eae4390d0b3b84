// The conditions window under the offscreen platform, with scripted message boxes and a
// recording launch.

#include "platform/QtTestKlassen.hpp"
#include "conditions/Bedingungen.hpp"
#include "conditions/FensterDienste.hpp"
#include "conditions/frmCalcN0Min.hpp"
#include "conditions/frmConditions.hpp"

#include "FensterFixture.hpp"
#include "TestProjekt.hpp"
#include "TestUmgebung.hpp"
#include "platform/Anordnung.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "platform/Testbild.hpp"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QtTest>

#include <clocale>
#include <locale>
#include <memory>

using namespace vestral;

namespace {
// Main window double: records the K-Stopp button's visibility.
struct Hauptfenster : shell::Hauptfenster {
    std::vector<bool> kStop;
    void schalten(shell::Arbeitsschritt, bool) override {}
    void kStopZeigen(bool sichtbar) override { kStop.push_back(sichtbar); }
};

struct KommaPunkt : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace
using namespace vestral::conditions;

class TestFrmConditions : public QObject, private conditions::test::FensterFixture {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> ordner;
    conditions::test::AufzeichnenderStarter starter;
    conditions::test::AufzeichnendesErgebnisfenster ergebnisse;
    conditions::test::AufzeichnendesMatrixfenster stoechio;
    conditions::test::AufzeichnendesStoffdatenFenster bankEdit;
    conditions::test::AufzeichnendesFenster modelle;

    QString zeile(int i) const { return f->txtCInput[static_cast<std::size_t>(i)]->text(); }
    QColor grund(QLineEdit* box) const { return box->palette().color(QPalette::Base); }
    QRect lage(const QWidget* w) const { return platform::Lage(w, f.get()); }
    // The window shown, its layouts applied.
    frmConditions& gezeigt(frmConditions& w) {
        w.show();
        QApplication::processEvents();
        return w;
    }

private slots:
    void init() {
        uiEinsetzen();
        ordner = std::make_unique<QTemporaryDir>();
        starter = conditions::test::AufzeichnenderStarter{};
        starter.ordner = ordner->path().toStdString();
        starter.sitzung = &sitzung_;
        LaufStarterSetzen(&starter);
        ergebnisse = {};
        bankEdit = {};
        stoechio = {};
        modelle = {};
        auto& fenster = d_.fenster;
        fenster = {};
        fenster.frmCalcResults = &ergebnisse;
        fenster.frmBankEdit = &bankEdit;
        fenster.frmStoechioMatrix = &stoechio;
        fenster.frmKModell = &modelle;
        conditions::test::basisProjekt(p(), l());
    }
    void cleanup() {
        f.reset();
        platform::zustandSicherungSetzen({});
        LaufStarterSetzen(nullptr);
        d_.fenster = {};
        tausch.reset();
    }

    void ladenAusDemProjekt() {
        conditions::test::dreiStoffe(p(), l());
        p().bedingungen.ProzessModus = 0;
        p().bedingungen.PhasenZustand = 0;
        p().bedingungen.TSystem = -0.5;  // a leftover of the special case
        p().bedingungen.TAnfang = 350.0;
        auto& w = laden();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("  Anfangszustand und Reaktionsbedingungen"));
        for (int i = 1; i <= 12; ++i) {
            QCOMPARE(!w.txtCInput[static_cast<std::size_t>(i)]->isHidden(), i <= 3);
            QCOMPARE(!w.chkPureS[static_cast<std::size_t>(i)]->isHidden(), i <= 3);
        }
        QCOMPARE(w.labStoff[2]->text(), QStringLiteral("Stoff B"));
        QCOMPARE(zeile(1), QStringLiteral(" 1"));
        QCOMPARE(zeile(3), QStringLiteral(" .25"));
        QCOMPARE(w.lblSumN0->text(), QStringLiteral(" 1.75"));
        // The sum row follows the third substance.
        gezeigt(w);
        QVERIFY(lage(w.txtSumN0).top() > lage(w.txtCInput[3]).bottom());
        QCOMPARE(lage(w.txtSumN0).left(), lage(w.txtCInput[3]).left());
        QVERIFY(lage(w.fraConcInput).contains(lage(w.txtSumN0)));
        QCOMPARE(w.cmdWeiter_1->text(), QStringLiteral("Weiter >"));
        // Mode and phase state 0 are taken as 1 and stored.
        QCOMPARE(p().bedingungen.ProzessModus, std::int16_t(1));
        QCOMPARE(p().bedingungen.PhasenZustand, std::int16_t(1));
        QCOMPARE(w.cmbReakTyp->currentText(), QStringLiteral("isotherm-isobar"));
        QCOMPARE(w.cmbPhasen->currentText(), QStringLiteral("nur Dampfphase"));
        QCOMPARE(w.cmbDefAnfangsEndZustand->currentText(), QStringLiteral("Mischung   => Mischung"));
        // Only a positive temperature becomes the start temperature.
        QCOMPARE(p().bedingungen.TAnfang, 350.0);
        // Outside the special case a box reading 0 or less shows the start value.
        QCOMPARE(w.txtTP[0]->text(), QStringLiteral(" 350"));
        QCOMPARE(w.txtTP[1]->text(), QStringLiteral(" 101.325"));
        QVERIFY(w.statusText->text().endsWith(QStringLiteral(",  Projekt: (unbenannt)")));
        QVERIFY(w.statusText->text().startsWith(QStringLiteral(" Datenbank: test.z06")));
        QVERIFY(w.optXi[0]->isChecked());
        QVERIFY(!w.cmdXiInput->isEnabled());
        QVERIFY(w.cmdGoToModels->isEnabled());
        QVERIFY(w.lblSonderfallTp->isHidden());
        QVERIFY(w.optSelectInputTp[0]->isHidden());
    }

    void ladenMitZweiReaktionenUndOhneDatenbank() {
        p().reaktionen.AnzahlReaktionenAktiv = 2;
        projekt::ReaktionsFelderDimensionieren(p().reaktionen, 2);
        projekt::ReaktionsWerteDimensionieren(p().reaktionen, 2);
        p().status.OhneDatenbank = true;
        p().bedingungen.AnfangsEndDefinition = 0;
        p().umgebung.ProjektPfad = "C:\\Projekte\\Verzeichnis\\Unterverzeichnis\\beispiel.pj6";
        auto& w = gezeigt(laden());
        // The extent frame: a row per reaction, its buttons right below the last.
        w.optXi[1]->setChecked(true);
        w.cmdXiInput->click();
        QApplication::processEvents();
        QVERIFY(!w.txtXi[1]->isHidden());
        QVERIFY(w.txtXi[2]->isHidden());
        QVERIFY(lage(w.Frame2).top() > lage(w.txtXi[1]).bottom());
        QVERIFY(lage(w.Frame2).top() - lage(w.txtXi[1]).bottom() < lage(w.txtXi[1]).height() * 2);
        QVERIFY(lage(w.FraXiInput).contains(lage(w.cmdCalcMinN0)));
        w.cmdXiInputClose->click();
        QVERIFY(!w.cmdGoToModels->isEnabled());
        QVERIFY(!w.cmbDefAnfangsEndZustand->isEnabled());
        QCOMPARE(p().bedingungen.AnfangsEndDefinition, std::int16_t(1));
        QVERIFY(w.statusText->text().endsWith(QStringLiteral(",  Projekt: C:\\...\\Unterverzeichnis\\beispiel.pj6")));
        // Without data bank the start-state button is off in the two-phase state only.
        QVERIFY(w.cmdV_Start->isEnabled());
    }

    // No bank file: the status line says so; a file name longer than the shortened path stands
    // whole instead of a cut-off folder name.
    void statuszeileOhneBankMitLangemNamen() {
        p().status.OhneDatenbank = true;
        p().bankliste.BankDateiZ06.clear();
        p().bankliste.BankDateiZ07.clear();
        p().umgebung.ProjektPfad = "examples/Distickstofftetroxid_ohne_Datenbank.PJ6";
        auto& w = laden();
        QCOMPARE(w.statusText->text(),
                 QStringLiteral(" Datenbank: keine,  Projekt: Distickstofftetroxid_ohne_Datenbank.PJ6"));
    }

    void prozessModusUndPhasenzustand() {
        auto& w = laden();
        // Two-phase state with the isothermal-isobaric mode: accepted, method 1.
        p().modelle.GMinMethode = projekt::GMinVerfahren::Naphtali;
        w.cmbPhasen->setCurrentIndex(1);
        QCOMPARE(p().bedingungen.PhasenZustand, std::int16_t(3));
        QCOMPARE(p().modelle.GMinMethode, projekt::GMinVerfahren::Newton);
        QVERIFY(meldungen().isEmpty());
        // Any other mode in the two-phase state: the message, back to mode 1.
        w.cmbReakTyp->setCurrentIndex(1);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].contains(QStringLiteral("Zweiphasensystem L - V")));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Fehler);
        QCOMPARE(p().bedingungen.ProzessModus, std::int16_t(1));
        QCOMPARE(w.cmbReakTyp->currentIndex(), 0);
        // The two-phase state while the mode is isothermal-isochoric: back to vapour.
        w.cmbPhasen->setCurrentIndex(0);
        w.cmbReakTyp->setCurrentIndex(1);
        ui->leeren();
        w.cmbPhasen->setCurrentIndex(1);
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(w.cmbPhasen->currentIndex(), 0);
        QCOMPARE(p().bedingungen.PhasenZustand, std::int16_t(1));

        // K-Stopp and a non-isothermal mode: the note once, K-Stopp off and its button hidden.
        Hauptfenster haupt;
        d_.haupt = &haupt;
        ui->leeren();
        p().optionen.ManuellK = true;
        w.cmbReakTyp->setCurrentIndex(4);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Information);
        QVERIFY(!p().optionen.ManuellK);
        QCOMPARE(haupt.kStop.back(), false);
        QCOMPARE(w.lblEntrText->text(), QStringLiteral("Enthalpie H/kJ"));
        QVERIFY(!w.lblSHU_Start->isHidden());
        // The start-value button spans the V and the H row.
        gezeigt(w);
        QVERIFY(lage(w.cmdV_Start).top() <= lage(w.lblV_Start).top());
        QVERIFY(lage(w.cmdV_Start).bottom() >= lage(w.lblSHU_Start).bottom());
        d_.haupt = nullptr;

        // The start/end definition empties both start values; the mode only the S/H/U value.
        w.StartwerteZeigen("1", "2");
        w.cmbReakTyp->setCurrentIndex(2);
        QCOMPARE(w.lblV_Start->text(), QStringLiteral("1"));
        QCOMPARE(w.lblSHU_Start->text(), QString());
        w.StartwerteZeigen("1", "2");
        w.cmbDefAnfangsEndZustand->setCurrentIndex(0);
        QCOMPARE(w.lblV_Start->text(), QString());
        QCOMPARE(w.lblSHU_Start->text(), QString());
        QCOMPARE(w.lblV_Start->toolTip(), QStringLiteral(" Linearkombination aus Reinstoffvolumina "));

        // Isosteric mode: extents 0, "Vorgabe", both options and Xi-Input off, special-case note.
        p().reaktionen.XiAnfang[1] = 0.7;
        w.cmbReakTyp->setCurrentIndex(6);
        QCOMPARE(p().bedingungen.ProzessModus, std::int16_t(7));
        QCOMPARE(p().reaktionen.XiAnfang[1], 0.0);
        QVERIFY(p().bedingungen.XiEndeVorgabe);
        QVERIFY(w.optXi[1]->isChecked());
        QVERIFY(!w.optXi[0]->isEnabled());
        QVERIFY(!w.optXi[1]->isEnabled());
        QVERIFY(!w.cmdXiInput->isEnabled());
        QVERIFY(!w.lblSonderfallTp->isHidden());
        QCOMPARE(w.lblSonderfallTp->text(),
                 QStringLiteral("Kx-Vorgabe entspr. Eingabe-x(i)(V), Berechnung von T oder p für Xi = 0"));
        // Back to a mode 1 to 6: Xi-Input on again.
        w.cmbReakTyp->setCurrentIndex(0);
        QVERIFY(w.cmdXiInput->isEnabled());
        QVERIFY(w.optXi[0]->isEnabled());
    }

    void ohneDatenbankNurIsotherm() {
        p().status.OhneDatenbank = true;
        auto& w = laden();
        w.cmbReakTyp->setCurrentIndex(2);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].startsWith(QStringLiteral("Bei der Berechnung ohne Datenbank sind nur die Varianten")));
        QCOMPARE(p().bedingungen.ProzessModus, std::int16_t(1));
        QCOMPARE(w.cmbReakTyp->currentIndex(), 0);
        ui->leeren();
        w.cmbPhasen->setCurrentIndex(2);
        w.cmbPhasen->setCurrentIndex(1);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].endsWith(QStringLiteral("(Reinstoff-Zusatzphasen möglich)")));
        QCOMPARE(p().bedingungen.PhasenZustand, std::int16_t(2));
        QCOMPARE(w.cmbPhasen->currentIndex(), 2);

        // A two-phase state stored in such a project falls back to the vapour phase at load.
        ui->leeren();
        p().bedingungen.PhasenZustand = 3;
        auto& w2 = laden();
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(p().bedingungen.PhasenZustand, std::int16_t(1));
        QCOMPARE(w2.cmbPhasen->currentIndex(), 0);
    }

    void masseUndStoffmenge() {
        conditions::test::dreiStoffe(p(), l());
        auto& w = laden();
        w.optInput_Unit[1]->setChecked(true);
        QCOMPARE(p().bedingungen.EingabeEinheit, std::int16_t(1));
        QCOMPARE(w.lblEinheit->text(), QStringLiteral("kg"));
        QCOMPARE(zeile(1), QStringLiteral(" 18"));
        QCOMPARE(zeile(2), QStringLiteral(" 14"));
        QCOMPARE(w.lblSumN0->text(), QStringLiteral(" 43"));  // 18 + 14 + 11 kg
        w.txtCInput[1]->setText(QStringLiteral("9"));
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 0.5);
        // Mass -> amount shows the amount held to 15 digits and keeps it: 10 kg / 44 kg/kmol.
        w.txtCInput[3]->setText(QStringLiteral("10"));
        QCOMPARE(p().komponenten.Stoffe.at(3).Anfangsmenge, 10.0 / 44.0);
        w.optInput_Unit[0]->setChecked(true);
        QCOMPARE(zeile(3), QStringLiteral(" .227272727272727"));
        QCOMPARE(p().komponenten.Stoffe.at(3).Anfangsmenge, 10.0 / 44.0);

        // A typed sum of 10 kg with a mean molar mass of 20 kg/kmol gives 0.5 kmol.
        conditions::test::basisProjekt(p(), l());
        p().komponenten.Stoffe.at(1).Komponente.Molmasse = 10.0f;
        p().komponenten.Stoffe.at(2).Komponente.Molmasse = 30.0f;
        p().komponenten.Stoffe.at(2).Anfangsmenge = 1.0;
        p().bedingungen.EingabeEinheit = 1;
        auto& w2 = laden();
        w2.chkSumIsVariable->setChecked(true);
        QVERIFY(w2.txtCInput[1]->isReadOnly());
        QCOMPARE(grund(w2.txtCInput[1]), QColor(255, 255, 192));
        w2.txtSumN0->setText(QStringLiteral("10"));
        w2.txtSumN0_Enter();
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge + p().komponenten.Stoffe.at(2).Anfangsmenge, 0.5);
        QCOMPARE(starter.aufrufe, 1);  // the start-state calculation follows
    }

    // Masses typed as a user types them go with the molar mass as the project writes it (28.014),
    // not with the single behind it (28.0139999389648...): 28.014 kg are 1 kmol exactly, and
    // 1.23456789012 kmol show 1.23456789012 * 28.014 = 34.56790092336 + 0.01728395046168
    // = 34.58518487382168 kg, to 15 digits.
    void masseMitDerGeschriebenenMolmasse() {
        p().komponenten.Stoffe.at(1).Komponente.Molmasse = 28.014f;
        auto& w = gezeigt(laden());
        const auto tippen = [&](const char* text) {
            w.txtCInput[1]->setFocus();
            w.txtCInput[1]->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        };
        w.optInput_Unit[1]->click();
        tippen("28.014");
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
        w.optInput_Unit[0]->click();
        tippen("1.23456789012");
        w.optInput_Unit[1]->click();
        QCOMPARE(zeile(1), QStringLiteral(" 34.5851848738217"));
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 1.23456789012);
    }

    void summeSkalierenMitReinphase() {
        conditions::test::dreiStoffe(p(), l());
        p().komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
        p().komponenten.Stoffe.at(2).Anfangsmenge = 3.0;
        p().komponenten.Stoffe.at(3).Anfangsmenge = 0.7;
        auto& w = laden();
        w.chkPureL[3]->setChecked(true);
        QVERIFY(p().komponenten.Stoffe.at(3).ReinphaseL);
        QCOMPARE(w.lblSumN0->text(), QStringLiteral(" 4"));
        w.chkSumIsVariable->setChecked(true);
        w.txtSumN0->setText(QStringLiteral("2"));
        w.txtSumN0_Enter();
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 0.5);
        QCOMPARE(p().komponenten.Stoffe.at(2).Anfangsmenge, 1.5);
        QCOMPARE(p().komponenten.Stoffe.at(3).Anfangsmenge, 0.7);
        // A typed sum of 0 changes nothing; all mixed-phase amounts 0: the message.
        w.txtSumN0->setText(QStringLiteral("0"));
        w.txtSumN0_Enter();
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 0.5);
        QVERIFY(meldungen().isEmpty());
        w.chkSumIsVariable->setChecked(false);
        w.txtCInput[1]->setText(QStringLiteral("0"));
        w.txtCInput[2]->setText(QString());
        w.txtSumN0_Enter();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Gemischzusammensetzung nicht in Ordnung")});
    }

    void falscheMengenWerdenAbgewiesen() {
        auto& w = laden();
        // Mass input needs every molar mass.
        p().komponenten.Stoffe.at(2).Komponente.Molmasse = 0.0f;
        w.optInput_Unit[1]->setChecked(true);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].contains(QStringLiteral("keine Molmasse")));
        QCOMPARE(p().bedingungen.EingabeEinheit, std::int16_t(0));
        QVERIFY(w.optInput_Unit[0]->isChecked());
        QCOMPARE(p().komponenten.Stoffe.at(2).Anfangsmenge, 0.5);

        // A negative amount is not taken and stops the launch.
        ui->leeren();
        w.txtCInput[1]->setText(QStringLiteral("-1"));
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
        QVERIFY(!w.StoffmengenPruefen());
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].contains(QStringLiteral("Komponente (1)")));
        w.cmdWeiter_1->click();
        QCOMPARE(starter.gestartet, 0);

        // A zero sum: the message of the check.
        ui->leeren();
        w.txtCInput[1]->setText(QStringLiteral("0"));
        w.txtCInput[2]->setText(QStringLiteral("0"));
        w.cmdWeiter_1->click();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Stoffmengen nicht in Ordnung.")});
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(starter.gestartet, 0);
    }

    void tastenUndTemperatur() {
        auto& w = laden();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtTP[0]->setFocus();
        w.txtTP[0]->clear();
        QTest::keyClicks(w.txtTP[0], QStringLiteral("300,5x"));
        QCOMPARE(w.txtTP[0]->text(), QStringLiteral("300.5"));
        w.txtTP[1]->setFocus();
        QTest::keyClick(w.txtTP[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtTP[0]));
        QVERIFY(w.TundPLesen(true));
        QCOMPARE(p().bedingungen.TSystem, 300.5);
        // Enter in the last amount box goes to the first one.
        w.txtCInput[2]->setFocus();
        QTest::keyClick(w.txtCInput[2], Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCInput[1]));
        // A pasted "1,5" has a decimal comma: 1.5.
        w.txtCInput[1]->setText(QStringLiteral("1,5"));
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 1.5);
        // A change of temperature empties the shown start values.
        w.StartwerteZeigen("1", "2");
        QTest::keyClicks(w.txtTP[0], QStringLiteral("1"));
        QCOMPARE(w.lblV_Start->text(), QString());
    }

    void temperaturUndDruckPruefen() {
        auto& w = laden();
        struct Fall {
            const char* t;
            const char* p;
            bool ok;
            const char* meldung = "Erst T und p eingeben!";
        };
        const char* grenzen = "T höchstens 1E+05 K und p höchstens 1E+08 kPa eingeben!";
        for (const Fall fall : {Fall{"0", "101.325", false}, Fall{"0.000001", "100", false},
                                Fall{"-0.5", "100", false}, Fall{"300", "-0.25", false},
                                Fall{"abc", "100", false, "Temperatur = \"abc\" ist keine Zahl: eine Zahl eingeben, "
                                     "ohne Tausenderpunkte, mit Dezimalpunkt oder -komma und nach Bedarf Exponent "
                                     "(z. B. 1000.5 oder 1.5E-3)!"},
                                Fall{"300", "100", true},
                                Fall{"100000.1", "100", false, grenzen}, Fall{"2147483648", "100", false, grenzen},
                                Fall{"300", "100000001", false, grenzen}, Fall{"300", "1e308", false, grenzen},
                                Fall{"100000", "100000000", true}}) {
            ui->leeren();
            p().bedingungen.TSystem = 298.15;
            p().bedingungen.pSystem = 101.325;
            w.txtTP[0]->setText(fall.t);
            w.txtTP[1]->setText(fall.p);
            QCOMPARE(w.TundPLesen(true), fall.ok);
            if (!fall.ok) {
                QCOMPARE(meldungen(), QStringList{QString::fromUtf8(fall.meldung)});
                QCOMPARE(p().bedingungen.TSystem, 298.15);
                QCOMPARE(p().bedingungen.pSystem, 101.325);
            } else {
                QCOMPARE(p().bedingungen.TSystem, std::stod(fall.t));
            }
        }
        // The start-state button: the check, the launch in start-state mode, the mode restored.
        ui->leeren();
        w.txtTP[0]->setText("0");
        w.cmdV_Start->click();
        QCOMPARE(starter.aufrufe, 0);
        w.txtTP[0]->setText("310");
        w.cmbReakTyp->setCurrentIndex(2);
        w.cmdV_Start->click();
        QCOMPARE(starter.aufrufe, 1);
        QVERIFY(starter.anfangswertModus);
        QVERIFY(!w.AnfangswertModus());
        QCOMPARE(p().bedingungen.ProzessModus, std::int16_t(3));
        QCOMPARE(l().Ergebnis.ErgT, 310.0);
        QCOMPARE(w.lblV_Start->text(), QStringLiteral(" .0245"));
    }

    void reinphasenUndSonderfall() {
        auto& w = laden();
        // One of two substances marked: the special case, pressure computed from Kx.
        w.chkPureS[1]->setChecked(true);
        QVERIFY(meldungen().isEmpty());
        QVERIFY(p().komponenten.Stoffe.at(1).ReinphaseS);
        QCOMPARE(p().komponenten.Stoffe.at(1).CpGl, std::int16_t(3));
        QCOMPARE(grund(w.txtCInput[1]), QColor(0, 0, 0));
        QVERIFY(!w.lblSonderfallTp->isHidden());
        QCOMPARE(w.lblSonderfallTp->text(), QStringLiteral("Sonderfall Reinstoff-Phasen: Nur T- oder p-Vorgabe möglich"));
        QVERIFY(!w.optSelectInputTp[0]->isHidden());
        QVERIFY(w.optXi[1]->isChecked());
        QVERIFY(p().bedingungen.XiEndeVorgabe);
        QVERIFY(!w.optXi[0]->isEnabled());
        QVERIFY(!w.txtTP[1]->isEnabled());
        QCOMPARE(w.txtTP[1]->text(), QStringLiteral("-1"));  // only B in the mixed phase: Kx = 1
        QCOMPARE(w.txtTP[1]->palette().color(QPalette::Text), grund(w.txtTP[1]));
        // Now the pressure is given: the temperature box carries -Kx.
        w.optSelectInputTp[1]->setChecked(true);
        QCOMPARE(p().bedingungen.TpEingabeArt, std::int16_t(1));
        QVERIFY(!w.txtTP[0]->isEnabled());
        QCOMPARE(w.txtTP[0]->text(), QStringLiteral("-1"));
        QCOMPARE(w.txtTP[1]->text(), QStringLiteral(" 101.325"));  // refilled from pAnfang
        // Run file takes the negative temperature of the special case.
        w.txtCInput[1]->setText("1");
        w.cmdWeiter_1->click();
        QCOMPARE(starter.gestartet, 1);
        QCOMPARE(p().bedingungen.TSystem, -1.0);

        // Both substances marked: refused.
        w.chkPureL[2]->setChecked(true);
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Alle Stoffe als Reinstoff-Phase zu markieren, ist nicht sinnvoll.")});
        QVERIFY(!w.chkPureL[2]->isChecked());
        QVERIFY(!p().komponenten.Stoffe.at(2).ReinphaseL);

        // Removing the mark ends the special case: the temperature box back to TAnfang.
        w.chkPureS[1]->setChecked(false);
        QVERIFY(!p().komponenten.Stoffe.at(1).ReinphaseS);
        QCOMPARE(p().komponenten.Stoffe.at(1).CpGl, std::int16_t(1));
        QVERIFY(w.lblSonderfallTp->isHidden());
        QVERIFY(w.optXi[0]->isEnabled());
        QVERIFY(w.txtTP[0]->isEnabled());
        QCOMPARE(w.txtTP[0]->text(), QStringLiteral(" 298.15"));

    }

    // A temperature or pressure typed before the special case begins, or while it holds, is the
    // one the run takes: marking a substance and changing an amount show the given box anew from
    // the start value, which must be the typed one.
    void getippteVorgabeBleibtImSonderfall() {
        auto& w = gezeigt(laden());
        // a click into the box, Ctrl+A, the text
        const auto tippe = [](QLineEdit* box, const QString& text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
        };
        const auto klicke = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
        tippe(w.txtTP[0], QStringLiteral("1000"));
        klicke(w.chkPureS[1]);
        QVERIFY(!w.lblSonderfallTp->isHidden());
        QCOMPARE(w.txtTP[0]->text().trimmed().toDouble(), 1000.0);
        tippe(w.txtCInput[2], QStringLiteral("2"));
        QCOMPARE(w.txtTP[0]->text().trimmed().toDouble(), 1000.0);
        w.cmdWeiter_1->click();
        QCOMPARE(starter.gestartet, 1);
        QCOMPARE(p().bedingungen.TSystem, 1000.0);
        // the other way: the pressure given, typed, then an amount changed
        klicke(w.optSelectInputTp[1]);
        tippe(w.txtTP[1], QStringLiteral("500"));
        tippe(w.txtCInput[2], QStringLiteral("3"));
        QCOMPARE(w.txtTP[1]->text().trimmed().toDouble(), 500.0);
        w.cmdWeiter_1->click();
        QCOMPARE(starter.gestartet, 2);
        QCOMPARE(p().bedingungen.pSystem, 500.0);
    }

    // Both marks on one substance: both cleared, the ideal-gas code restored (sinh preferred).
    void beideMarkenUndFehlendeWaermekapazitaet() {
        conditions::test::dreiStoffe(p(), l());
        p().komponenten.Stoffe.at(2).CpGl = 1;  // polynomial chosen although a sinh set exists
        auto& w = laden();
        w.chkPureS[2]->setChecked(true);
        QCOMPARE(p().komponenten.Stoffe.at(2).CpGl, std::int16_t(3));
        ui->leeren();
        w.chkPureL[2]->setChecked(true);
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Beide Markierungen für einen Stoff sind nicht erlaubt")});
        QVERIFY(!w.chkPureS[2]->isChecked());
        QVERIFY(!w.chkPureL[2]->isChecked());
        QVERIFY(!p().komponenten.Stoffe.at(2).ReinphaseS && !p().komponenten.Stoffe.at(2).ReinphaseL);
        QCOMPARE(p().komponenten.Stoffe.at(2).CpGl, std::int16_t(2));
        // No solid heat capacity in a bank project: refused, the polynomial code kept.
        ui->leeren();
        p().komponenten.Stoffe.at(3).HatCpS = false;
        w.chkPureS[3]->setChecked(true);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].startsWith(QStringLiteral("Für diesen Stoff ist in der Datenbank keine Feststoff-Wärmekapazität verfügbar.")));
        QVERIFY(!w.chkPureS[3]->isChecked());
        QVERIFY(!p().komponenten.Stoffe.at(3).ReinphaseS);
        QCOMPARE(p().komponenten.Stoffe.at(3).CpGl, std::int16_t(1));
    }

    void ohneDatenbankMarkeOhneDaten() {
        conditions::test::dreiStoffe(p(), l());
        p().status.OhneDatenbank = true;
        for (projekt::Stoff& s : p().komponenten.Stoffe) s.HatCpL = false;
        p().komponenten.Stoffe.at(2).CpGl = 0;
        auto& w = laden();
        w.chkPureL[2]->setChecked(true);
        QVERIFY(meldungen().isEmpty());
        QVERIFY(p().komponenten.Stoffe.at(2).ReinphaseL);
        QCOMPARE(p().komponenten.Stoffe.at(2).CpGl, std::int16_t(0));
    }

    void vorgegebeneFortschritte() {
        p().komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
        p().komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
        auto& w = laden();
        w.optXi[1]->setChecked(true);
        QVERIFY(p().bedingungen.XiEndeVorgabe);
        QVERIFY(w.cmdXiInput->isEnabled());
        w.cmdXiInput->click();
        QVERIFY(!w.FraXiInput->isHidden());
        QVERIFY(!w.txtXi[0]->isHidden());
        QVERIFY(w.txtXi[1]->isHidden());
        QCOMPARE(w.txtXi[0]->text(), QStringLiteral(" 0"));
        w.txtXi[0]->setText(QStringLiteral("1.5"));
        QCOMPARE(p().reaktionen.XiAnfang[1], 1.5);
        // Closing the frame closes the results and checks: component 1 is named.
        w.cmdXiInputClose->click();
        QCOMPARE(ergebnisse.verlauf, std::vector<std::string>{"entladen"});
        QVERIFY(w.FraXiInput->isHidden());
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen()[0].contains(QStringLiteral("der Komponente (1) zu groß gewählt")));
        QVERIFY(w.optXi[0]->isChecked());
        QVERIFY(!p().bedingungen.XiEndeVorgabe);
        QVERIFY(!w.cmdXiInput->isEnabled());
        QCOMPARE(p().reaktionen.XiAnfang[1], 1.5);  // the typed extents stay
        // Exactly used up: accepted, and the launch writes the given extent.
        ui->leeren();
        w.optXi[1]->setChecked(true);
        w.cmdXiInput->click();
        w.txtXi[0]->setText(QStringLiteral("1"));
        w.cmdWeiter_1->click();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(starter.gestartet, 1);
        // Esc closes the open extent frame.
        w.cmdXiInput->click();
        QVERIFY(!w.FraXiInput->isHidden());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.FraXiInput->isHidden());
    }

    void weiterSchreibtDieLaufdatei() {
        auto& w = laden();
        w.show();
        w.cmdWeiter_1->click();
        QCOMPARE(starter.aufrufe, 1);
        QVERIFY2(starter.letztes, starter.letztes.meldung.c_str());
        QCOMPARE(starter.gestartet, 1);
        QVERIFY(!starter.anfangswertModus);
        const std::string ist = conditions::test::dateiInhalt((ordner->path() + "/TO_DAL2.DAT").toStdString());
        QCOMPARE(ist, conditions::test::golden("to_dal2_ideal.dat"));
        // With given extents, as the window sets them.
        w.optXi[1]->setChecked(true);
        w.cmdXiInput->click();
        w.txtXi[0]->setText("0.25");
        w.cmdWeiter_1->click();
        QCOMPARE(conditions::test::dateiInhalt((ordner->path() + "/TO_DAL2.DAT").toStdString()), conditions::test::golden("to_dal2_extents.dat"));
        // Mode 3 chosen in the window.
        w.optXi[0]->setChecked(true);
        w.cmbReakTyp->setCurrentIndex(2);
        w.cmdWeiter_1->click();
        QCOMPARE(conditions::test::dateiInhalt((ordner->path() + "/TO_DAL2.DAT").toStdString()), conditions::test::golden("to_dal2_mode3.dat"));
        QCOMPARE(starter.gestartet, 3);
        // An unwritable program folder: no run, the project unchanged.
        QFile datei(ordner->path() + "/keinOrdner");
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        starter.ordner = (ordner->path() + "/keinOrdner/bin").toStdString();
        const double t = p().bedingungen.TSystem;
        w.cmdWeiter_1->click();
        QCOMPARE(starter.letztes.status, LaufDateiStatus::Schreibfehler);
        QCOMPARE(starter.gestartet, 3);
        QCOMPARE(p().bedingungen.TSystem, t);
        w.grab().save(vestral::platform::Testbild(QStringLiteral("frmConditions.png")));
    }

    // At load the pure-phase marks follow the heat-capacity code (3 solid, 4 liquid); other codes
    // clear them in a project on a data bank.
    void reinphaseFolgtDemCpCode_data() {
        QTest::addColumn<int>("cpGl");
        QTest::addColumn<bool>("ohneDatenbank");
        QTest::addColumn<bool>("vorherS");
        QTest::addColumn<bool>("festS");
        QTest::addColumn<bool>("fluessigL");
        QTest::newRow("code 3") << 3 << false << false << true << false;
        QTest::newRow("code 4") << 4 << false << true << false << true;
        QTest::newRow("other code on a bank") << 1 << false << true << false << false;
        QTest::newRow("other code without bank") << 1 << true << true << true << false;
    }
    void reinphaseFolgtDemCpCode() {
        QFETCH(int, cpGl);
        QFETCH(bool, ohneDatenbank);
        QFETCH(bool, vorherS);
        QFETCH(bool, festS);
        QFETCH(bool, fluessigL);
        p().komponenten.Stoffe.at(2).CpGl = static_cast<std::int16_t>(cpGl);
        p().status.OhneDatenbank = ohneDatenbank;
        p().komponenten.Stoffe.at(2).ReinphaseS = vorherS;
        auto& w = laden();
        QCOMPARE(p().komponenten.Stoffe.at(2).ReinphaseS, festS);
        QCOMPARE(w.chkPureS[2]->isChecked(), festS);
        QCOMPARE(p().komponenten.Stoffe.at(2).ReinphaseL, fluessigL);
        QCOMPARE(w.chkPureL[2]->isChecked(), fluessigL);
        QVERIFY(!p().komponenten.Stoffe.at(1).ReinphaseS && !p().komponenten.Stoffe.at(1).ReinphaseL);
    }

    void bildMitSonderfallUndFortschritten() {
        conditions::test::dreiStoffe(p(), l());
        p().reaktionen.AnzahlReaktionenAktiv = 1;
        p().komponenten.Stoffe.at(3).ReinphaseS = true;
        p().komponenten.Stoffe.at(3).CpGl = 3;
        p().bedingungen.XiEndeVorgabe = true;
        auto& w = laden();
        w.show();
        w.cmdXiInput->click();
        w.grab().save(vestral::platform::Testbild(QStringLiteral("frmConditions_Sonderfall.png")));
        QVERIFY(QFile::exists(vestral::platform::Testbild(QStringLiteral("frmConditions_Sonderfall.png"))));
    }

    void schliessenUndNavigation() {
        auto& w = laden();
        // The data editor on the clicked substance.
        w.labStoff_Click(2);
        QCOMPARE(bankEdit.stoff, 2);
        QCOMPARE(bankEdit.verlauf, std::vector<std::string>{"zeigen"});
        // Models: the boxes are read, the window stays.
        w.txtTP[0]->setText("320");
        w.cmdGoToModels->click();
        QCOMPARE(p().bedingungen.TSystem, 320.0);
        QCOMPARE(modelle.verlauf, std::vector<std::string>{"zeigen"});
        QVERIFY(w.geladen());
        // Help topics.
        w.cmdHlpAnfangsZustand->click();
        w.cmdPhaseHelp->click();
        w.cmdIsoTPVSHilfe->click();
        const auto hilfe = ui->von("hilfe");
        QCOMPARE(hilfe.size(), std::size_t(3));
        QCOMPARE(hilfe[0].thema, 12109);
        QCOMPARE(hilfe[1].thema, 1249);
        QCOMPARE(hilfe[2].thema, 12111);
        // Closing: an empty protocol file is removed and a new name made.
        const QString protokoll = ordner->path() + "/protokoll.csv";
        QFile leer(protokoll);
        QVERIFY(leer.open(QIODevice::WriteOnly));
        leer.close();
        l().Aufzeichnung.ProtokollPfad = protokoll.toStdString();
        l().Aufzeichnung.ProtokollZeilen = 4;
        struct Protokoll : shell::LaufModul {
            int geschrieben = 0;
            std::string ProtokollDateinameBilden() override { return "neu.csv"; }
            bool ProtokollSchreiben() override {
                ++geschrieben;
                return true;
            }
        } protokollDienst;
        const int& geschrieben = protokollDienst.geschrieben;
        l().Aufzeichnung.ProtokollOffen = true;
        d_.laeufe = &protokollDienst;
        ergebnisse.offen = true;
        w.cmdGoToStoichio->click();
        QCOMPARE(geschrieben, 1);
        QVERIFY(!QFile::exists(protokoll));
        QCOMPARE(l().Aufzeichnung.ProtokollPfad, std::string("neu.csv"));
        QCOMPARE(l().Aufzeichnung.ProtokollZeilen, std::int16_t(0));
        QVERIFY(!w.geladen());
        QVERIFY(!ergebnisse.offen);
        // Closing the conditions window closes every project window; then the matrix is shown.
        QCOMPARE(stoechio.verlauf, (std::vector<std::string>{"entladen", "zeigen"}));
        QVERIFY(stoechio.offen);
        d_.laeufe = nullptr;
    }

    void weiterUnterDeutschemLocale() {
        const QLocale altQt;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::locale altCpp = std::locale::global(std::locale(std::locale::classic(), new KommaPunkt));
        const std::string altC = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) break;
        auto& w = laden();
        w.txtTP[1]->setText(QStringLiteral("101,325"));  // a pasted comma ends the number
        w.txtTP[1]->setText(QStringLiteral("101.325"));
        w.cmdWeiter_1->click();
        std::setlocale(LC_ALL, altC.c_str());
        std::locale::global(altCpp);
        QLocale::setDefault(altQt);
        QCOMPARE(starter.gestartet, 1);
        QCOMPARE(conditions::test::dateiInhalt((ordner->path() + "/TO_DAL2.DAT").toStdString()), conditions::test::golden("to_dal2_ideal.dat"));
    }

    void fensterDienste() {
        BedingungenFensterDienst bedingungen(p(), l(), d_);
        MindestmengenFensterDienst mindestmengen(bedingungen, d_);
        FensterAnmelden(d_, bedingungen, mindestmengen);
        QVERIFY(!shell::FormGeladen(d_.fenster.frmConditions));
        shell::FensterZeigen(d_.fenster.frmConditions);
        QVERIFY(shell::FormGeladen(d_.fenster.frmConditions));
        auto* erstes = bedingungen.fenster();
        QVERIFY(erstes);
        // A later show keeps the loaded window and its entries.
        p().komponenten.Stoffe.at(1).Anfangsmenge = 7.0;
        shell::FensterZeigen(d_.fenster.frmConditions);
        QCOMPARE(bedingungen.fenster(), erstes);
        QCOMPARE(erstes->txtCInput[1]->text(), QStringLiteral(" 1"));
        // The minimum-amounts window, closed with the project windows.
        erstes->optXi[1]->setChecked(true);
        erstes->cmdCalcMinN0->click();
        QVERIFY(shell::FormGeladen(d_.fenster.frmCalcN0Min));
        shell::ProjektFensterEntladen(d_.fenster);
        QVERIFY(!shell::FormGeladen(d_.fenster.frmConditions));
        QVERIFY(!shell::FormGeladen(d_.fenster.frmCalcN0Min));
        QVERIFY(!ergebnisse.verlauf.empty());
        QVERIFY(!ergebnisse.offen);
        // Shown again: a new window, loaded afresh from the project.
        shell::FensterZeigen(d_.fenster.frmConditions);
        QVERIFY(bedingungen.fenster());
        QCOMPARE(bedingungen.fenster()->txtCInput[1]->text(), QStringLiteral(" 7"));
        bedingungen.knopfDruecken("cmdWeiter_1");
        QCOMPARE(starter.aufrufe, 1);
        bedingungen.entladen();
        QVERIFY(!shell::FormGeladen(d_.fenster.frmConditions));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // At the smallest size the window lets itself take, with the normal and the doubled font:
    // nothing clipped, nothing overlapping, the parts in their order and aligned.
    void anordnung_data() {
        QTest::addColumn<int>("stoffe");
        QTest::addColumn<double>("faktor");
        QTest::newRow("3 substances") << 3 << 1.0;
        QTest::newRow("12 substances") << 12 << 1.0;
        QTest::newRow("3 substances, 200 %") << 3 << 2.0;
        QTest::newRow("12 substances, 200 %") << 12 << 2.0;
    }
    void anordnung() {
        QFETCH(int, stoffe);
        QFETCH(double, faktor);
        conditions::test::dreiStoffe(p(), l());
        if (stoffe > 3) {
            const projekt::Projekt alt = p();
            p().komponenten.AnzahlStoffe = static_cast<std::int16_t>(stoffe);
            projekt::KomponentenFelderDimensionieren(p().komponenten, p().modelle, stoffe);
            stand::StoffErgebnisseDimensionieren(l(), stoffe);
            p().modelle.WWParameter.dimensionieren(stoffe);
            for (int i = 1; i <= stoffe; ++i) {
                const auto k = static_cast<std::size_t>(i);
                p().komponenten.Stoffe.at(k).Komponente = alt.komponenten.Stoffe.at(std::min<std::size_t>(k, 3)).Komponente;
                p().komponenten.Stoffe.at(k).Komponente.Name =
                    projekt::FesterText("Stoff " + std::to_string(i), projekt::kNameLaenge);
                p().komponenten.Stoffe.at(k).CpGl = 1;
                p().komponenten.Stoffe.at(k).Anfangsmenge = 0.5;
            }
        }
        p().bedingungen.XiEndeVorgabe = true;
        const QFont schrift = QApplication::font();
        QFont gross = schrift;
        gross.setPointSizeF(schrift.pointSizeF() * faktor);
        QApplication::setFont(gross);
        auto& w = gezeigt(laden());
        w.cmdXiInput->click();
        platform::AufKleinsteGroesse(&w);
        const QStringList fehler = platform::AnordnungsFehler(&w, {w.FraXiInput});
        w.grab().save(vestral::platform::Testbild(QStringLiteral("frmConditions_klein_%1_%2.png").arg(stoffe).arg(qRound(100 * faktor))));
        QApplication::setFont(schrift);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));

        // Start state and process mode on the left, phase state and extents on the right.
        QCOMPARE(lage(w.fraTP).top(), lage(w.fraPhasen).top());
        QVERIFY(lage(w.fraTP).right() < lage(w.fraPhasen).left());
        QCOMPARE(lage(w.fraReacType).left(), lage(w.fraTP).left());
        QVERIFY(lage(w.fraReacType).top() > lage(w.fraTP).bottom());
        QCOMPARE(lage(w.fraKsi).left(), lage(w.fraPhasen).left());
        QVERIFY(lage(w.fraKsi).top() > lage(w.fraPhasen).bottom());
        // Below them the start mixture, the navigation beside it in its order, at the right edge.
        QVERIFY(lage(w.fraConcInput).top() > lage(w.fraReacType).bottom());
        QVERIFY(lage(w.fraConcInput).top() > lage(w.fraKsi).bottom());
        QVERIFY(lage(w.cmdGoToStoichio).left() > lage(w.fraConcInput).right());
        QVERIFY(lage(w.cmdGoToStoichio).top() >= lage(w.fraConcInput).top());
        QVERIFY(lage(w.cmdGoToStoichio).bottom() < lage(w.cmdGoToModels).top());
        QVERIFY(lage(w.cmdGoToModels).bottom() < lage(w.cmdWeiter_1).top());
        QCOMPARE(lage(w.cmdWeiter_1).right(), lage(w.fraPhasen).right());
        QVERIFY(w.rect().contains(lage(w.cmdWeiter_1)));
        // The status line along the bottom edge.
        QCOMPARE(lage(w.StatusBar1).bottom(), w.height() - 1);
        QCOMPARE(lage(w.StatusBar1).width(), w.width());
        // the start mixture scrolls in its part of the window, which ends above the status line
        const auto* mischung = qobject_cast<const QScrollArea*>(w.fraConcInput->parentWidget()->parentWidget());
        QVERIFY(mischung);
        QVERIFY(lage(w.StatusBar1).top() > lage(mischung).bottom());
        QVERIFY(lage(w.StatusBar1).top() > lage(w.cmdWeiter_1).bottom());
        // T and p: captions, boxes and choice in line.
        QCOMPARE(lage(w.txtTP[0]).left(), lage(w.txtTP[1]).left());
        QVERIFY(lage(w.txtTP[1]).top() > lage(w.txtTP[0]).bottom());
        QVERIFY(lage(w.Label1).right() < lage(w.txtTP[0]).left());
        QVERIFY(lage(w.Label2).left() > lage(w.txtTP[0]).right());
        QVERIFY(lage(w.cmbDefAnfangsEndZustand).left() > lage(w.Label3).right());
        QVERIFY(lage(w.cmdHlpAnfangsZustand).left() > lage(w.cmbDefAnfangsEndZustand).right());
        QVERIFY(lage(w.cmdIsoTPVSHilfe).left() > lage(w.cmbReakTyp).right());
        QVERIFY(lage(w.cmdPhaseHelp).left() > lage(w.cmbPhasen).right());
        QVERIFY(lage(w.optXi[0]).top() > lage(w.optXi[1]).bottom());
        QVERIFY(lage(w.cmdXiInput).left() > lage(w.optXi[1]).right());
        // Substance rows one under the other in aligned columns; the sum under the last.
        for (int i = 1; i <= stoffe; ++i) {
            const auto k = static_cast<std::size_t>(i);
            QVERIFY(lage(w.labNum[k]).right() < lage(w.labStoff[k]).left());
            QVERIFY(lage(w.labStoff[k]).right() < lage(w.txtCInput[k]).left());
            QVERIFY(lage(w.txtCInput[k]).right() < lage(w.chkPureS[k]).left());
            QVERIFY(lage(w.chkPureS[k]).right() < lage(w.chkPureL[k]).left());
            QCOMPARE(lage(w.txtCInput[k]).left(), lage(w.txtCInput[1]).left());
            QCOMPARE(lage(w.chkPureL[k]).left(), lage(w.chkPureL[1]).left());
            QVERIFY(qAbs(lage(w.labStoff[k]).center().y() - lage(w.txtCInput[k]).center().y()) <= 1);
            if (i > 1) QVERIFY(lage(w.txtCInput[k]).top() > lage(w.txtCInput[k - 1]).bottom());
        }
        const auto letzte = static_cast<std::size_t>(stoffe);
        QVERIFY(lage(w.txtSumN0).top() > lage(w.txtCInput[letzte]).bottom());
        QCOMPARE(lage(w.txtSumN0).left(), lage(w.txtCInput[1]).left());
        QVERIFY(lage(w.Frame1).left() > lage(w.chkPureL[1]).right());
        QVERIFY(lage(w.Frame1).bottom() < lage(w.chkSumIsVariable).top());
        QVERIFY(lage(w.Label4).bottom() < lage(w.chkPureS[1]).top());
        // The extent frame right under the extents, left of the navigation it leaves in reach,
        // one row a reaction.
        QCOMPARE(lage(w.FraXiInput).top(), lage(w.fraKsi).bottom() + 1);
        for (const QWidget* knopf : {static_cast<const QWidget*>(w.cmdGoToStoichio), static_cast<const QWidget*>(w.cmdGoToModels),
                                     static_cast<const QWidget*>(w.cmdWeiter_1)})
            QVERIFY2(!lage(w.FraXiInput).intersects(lage(knopf)), qPrintable(knopf->objectName()));
        QVERIFY(w.rect().contains(lage(w.FraXiInput)));
        QVERIFY(lage(w.Frame2).top() > lage(w.txtXi[0]).bottom());
        QVERIFY(w.txtXi[1]->isHidden());
        // Smaller is not possible.
        QCOMPARE(w.size(), w.minimumSize());
    }

    void ohneReaktionBleibtDasFensterLeer() {
        p().reaktionen.AnzahlReaktionenAktiv = 0;
        auto& w = laden();
        QVERIFY(w.geladen());
        QVERIFY(w.txtCInput[1]->isHidden());
        QCOMPARE(w.cmbReakTyp->count(), 0);
    }

    void fehlenderStoffBeimLadenWirdGemeldet() {
        conditions::test::dreiStoffe(p(), l());
        p().komponenten.AnzahlStoffe = 4;  // a fourth row without a substance behind it
        auto& w = laden();
        // the steps of row 4 fail, each named by its step
        int schritte = 0;
        for (const auto& m : ui->meldungen()) {
            QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
            QCOMPARE(m.symbol, platform::Symbol::Fehler);
            if (m.text.startsWith(QStringLiteral("\u201ELaden, Schritt in Zeile "))) ++schritte;
        }
        QVERIFY(schritte >= 4);
        // the other steps still ran: all three rows, the lists
        QCOMPARE(zeile(1), QStringLiteral(" 1"));
        QCOMPARE(w.labStoff[3]->text(), QStringLiteral("Stoff C"));
        QCOMPARE(zeile(3), QStringLiteral(" .25"));
        QCOMPARE(w.cmbReakTyp->currentText(), QStringLiteral("isotherm-isobar"));
    }

    void gescheiterterHandlerLaesstDasProjektWieVorher() {
        // the guard keeps the session the program registers
        platform::zustandSicherungSetzen(shell::SitzungsSicherung(sitzung_));
        conditions::test::dreiStoffe(p(), l());
        auto& w = gezeigt(laden());
        QVERIFY(meldungen().isEmpty());
        p().komponenten.AnzahlStoffe = 4;  // the amounts shown after the mark reach a missing fourth substance
        const projekt::Stoffliste vorher = p().komponenten.Stoffe;
        const bool aktiv = p().bedingungen.ReinphaseSAktiv;
        QVERIFY(!vorher.at(3).ReinphaseS);
        QTest::mouseClick(w.chkPureS[3], Qt::LeftButton);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        // a mark, which has no caption, is named by its column and substance
        QVERIFY2(ui->meldungen()[0].text.startsWith(QStringLiteral(
                     "\u201Ereine S-Phase: Stoff C\u201C konnte nicht ausgeführt werden:\r\n")),
                 qPrintable(ui->meldungen()[0].text));
        // the mark and heat-capacity code the handler set before it failed are taken back
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(p().komponenten.Stoffe.at(i).ReinphaseS, vorher.at(i).ReinphaseS);
            QCOMPARE(p().komponenten.Stoffe.at(i).ReinphaseL, vorher.at(i).ReinphaseL);
            QCOMPARE(p().komponenten.Stoffe.at(i).CpGl, vorher.at(i).CpGl);
            QCOMPARE(p().komponenten.Stoffe.at(i).Anfangsmenge, vorher.at(i).Anfangsmenge);
        }
        QCOMPARE(p().bedingungen.ReinphaseSAktiv, aktiv);
        // the window stays usable: a typed amount is taken
        p().komponenten.AnzahlStoffe = 3;
        QTest::mouseClick(w.txtCInput[1], Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(p().komponenten.Stoffe.at(1).Anfangsmenge, 15.0);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
    }
};

VESTRAL_QTEST(TestFrmConditions)
#include "frmConditions_test.moc"
