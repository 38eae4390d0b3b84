// The stoichiometric matrix window under the offscreen platform, dialogs scripted.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "reaction/FensterDienste.hpp"
#include "reaction/Stoechiometrie.hpp"
#include "reaction/frmStoechioMatrix.hpp"

#include "AufzeichnendesFenster.hpp"
#include "TestSysteme.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace vestral;
using namespace vestral::reaction;

// Tests the stoichiometric matrix window by driving it through its window service, with dialogs
// answered by a scripted UI. Each test clicks cells and buttons and types into the input box. It
// then checks the grid texts, the reaction arrays of the project, the titles and texts of the
// recorded messages, and which neighbouring window received "zeigen". init rebuilds every shared
// member before each test and loads the methanol system into a fresh session. cleanup unloads the
// window before it drops the UI swap, so no window outlives the dialog routing it was opened
// under.
class TestFrmStoechioMatrix : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScriptedUi> ui;
    // Built from *ui in init after ui is replaced, and reset in cleanup, so each test's dialogs go
    // to that test's ScriptedUi.
    std::unique_ptr<platform::UiTausch> tausch;
    // These windows log the calls made to them in verlauf; tests compare it with {"zeigen"} to see
    // where "Weiter" or a back button led.
    reaction::test::AufzeichnendesFenster modelle, bedingungen, stoffwahl;
    reaction::test::Hauptfenster haupt;
    shell::Sitzung sitzung;
    shell::Dienste d_;
    // Declared after sitzung and d_, so both are constructed before the service that is given
    // them.
    StoechioFensterDienst dienst{sitzung.projekt, sitzung.laeufe, d_};

    projekt::Projekt& p() { return sitzung.projekt; }
    // Shows the window and lets the event loop run once before handing out the window, so the grid
    // is built when the test reads it.
    frmStoechioMatrix& oeffnen() {
        dienst.zeigen(false);
        QTest::qWait(1);
        return *dienst.fenster();
    }
    QString zelle(int z, int s) { return dienst.fenster()->VSFlexGrid1->item(z, s)->text(); }
    // Clicking the cell loads its value into txtInput; selecting all first makes the typed keys
    // replace that value instead of appending to it.
    void tippen(frmStoechioMatrix& f, int z, int s, const QString& text) {
        f.zelleKlicken(z, s);
        f.txtInput->selectAll();
        QTest::keyClicks(f.txtInput, text);
    }
    // Titles of the recorded messages, in the order the dialogs were raised, so a test can check
    // both which dialogs came and how many.
    QStringList titel() const {
        QStringList l;
        for (const auto& m : ui->meldungen()) l << m.titel;
        return l;
    }
    // A fixed size makes the screenshots comparable; the image is saved one level above the
    // program path, and a failed save fails the calling test.
    void bild(QWidget* w, const char* name) {
        w->resize(900, 560);
        QVERIFY(w->grab().save(vestral::platform::Programmpfad("../%1.png").arg(QLatin1String(name))));
    }

private slots:
    // Runs before every test: a new scripted UI and swap, empty recording windows, the window
    // table pointing at them and at the service, and a fresh session.
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        modelle = {};
        bedingungen = {};
        stoffwahl = {};
        haupt = {};
        auto& d = d_;
        d.fenster = {};
        d.fenster.frmKModell = &modelle;
        d.fenster.frmConditions = &bedingungen;
        d.fenster.frmStoffwahl = &stoffwahl;
        d.fenster.frmStoechioMatrix = &dienst;
        d_.haupt = &haupt;
        // The session is replaced after the window table is wired, and is then filled by
        // methanolSystem.
        sitzung = shell::Sitzung{};
        reaction::test::methanolSystem(p());
        p().reaktionen.AnzahlReaktionenAktiv = 0;  // never opened: all reactions are chosen at load
    }
    // Unloading first and then clearing the window table means the service never reaches the
    // recording windows of a finished test.
    void cleanup() {
        dienst.entladen();
        QTest::qWait(1);
        d_.fenster = {};
        tausch.reset();
    }

    // The grid has one header row, one choice row, one row per substance (rows 2 to 6) and a sum
    // row; it has two name columns, one column per reaction (2 to 4) and a sum column.
    void loadBuildsTheGrid() {
        auto& f = oeffnen();
        auto& g = *f.VSFlexGrid1;
        QCOMPARE(g.rowCount(), 5 + 3);
        QCOMPARE(g.columnCount(), 3 + 3);
        QCOMPARE(zelle(0, 2), QStringLiteral("R1"));
        QCOMPARE(zelle(0, 5), QStringLiteral("Sum"));
        QCOMPARE(zelle(3, 0), QStringLiteral("K2"));
        QCOMPARE(zelle(3, 1).trimmed(), QStringLiteral("Wasserstoff"));
        QCOMPARE(zelle(3, 3), QStringLiteral("-3"));
        QCOMPARE(zelle(1, 1), QStringLiteral("Reaktion aktiv => "));
        QCOMPARE(zelle(7, 1), QStringLiteral("Sum"));
        // Since AnzahlReaktionenAktiv was 0 at load, every reaction is ticked and the count
        // becomes 3.
        for (int j = 1; j <= 3; ++j) QCOMPARE(g.item(1, j + 1)->checkState(), Qt::Checked);
        QCOMPARE(p().reaktionen.AnzahlReaktionenAktiv, std::int16_t(3));
        QCOMPARE(f.labStatus->text(), QStringLiteral(" Reaktionssystem:\n  3 Reaktionen mit insgesamt 5 Stoffen"));
        QCOMPARE(f.LabInput->text(), QStringLiteral("(R1, K1) ="));
        QCOMPARE(f.txtInput->text(), QStringLiteral("-1"));
        QCOMPARE(f.cmdWeiter->text(), QStringLiteral("Weiter >\nModelle"));
        // sums: column of R2 (-3 + 1 - 1 + 1 = -2), row of H2 over all chosen (-6), corner
        QCOMPARE(zelle(7, 3), QStringLiteral("-2"));
        QCOMPARE(zelle(3, 5), QStringLiteral("-6"));
        // The corner is the sum over every cell of the chosen columns.
        QCOMPARE(zelle(7, 5), QStringLiteral("-4"));
        QVERIFY(f.cmdRang->isEnabled());
        QVERIFY(!f.lblTestWarnung->isVisible());
        bild(&f, "frmStoechioMatrix");
    }

    // With a single reaction the choice row (1) and the sum column (3 = 1 + 2) are hidden, and the
    // rank button is disabled.
    void oneReactionHidesChoiceAndSums() {
        reaction::test::systemSetzen(p(), {{"A", "A", 58.123f}, {"B", "B", 58.123f}}, {{-1, 1}});
        auto& f = oeffnen();
        QVERIFY(f.VSFlexGrid1->isRowHidden(1));
        QVERIFY(f.VSFlexGrid1->isColumnHidden(3));
        QVERIFY(!f.cmdRang->isEnabled());
        f.cmdWeiter->click();
        QVERIFY(ui->meldungen().empty());  // no rank test for one reaction
        QCOMPARE(modelle.verlauf, std::vector<std::string>{"zeigen"});
        // ArbeitsMatrix is 1-based: [2][1] is substance B in reaction 1.
        QCOMPARE(p().reaktionen.ArbeitsMatrix[2][1], 1.0);
    }

    // Row 4, column 2 is K3 in R1; the cell keeps the comma as typed, while the sum is computed
    // from 1.5 and shown with a dot.
    void typingWithCommaAndEnterWalk() {
        auto& f = oeffnen();
        tippen(f, 4, 2, QStringLiteral("1,5"));
        QCOMPARE(zelle(4, 2), QStringLiteral("1,5"));
        QCOMPARE(zelle(7, 2), QStringLiteral("-1.5"));  // -1 - 2 + 1.5
        f.MatrixBau();
        // MatrixBau maps grid row 4 to substance 3 and grid column 2 to reaction 1.
        QCOMPARE(p().reaktionen.StoechMatrix[3][1], 1.5);

        // Enter walks down, then to the next column, and from the last cell back to (2, 2)
        f.zelleKlicken(5, 2);
        // From row 5, Enter goes to row 6; from the last substance row, Enter goes to row 2 of the
        // next reaction column.
        QTest::keyClick(f.txtInput, Qt::Key_Return);
        QCOMPARE(f.zeile(), 6);
        QTest::keyClick(f.txtInput, Qt::Key_Return);
        QCOMPARE(f.zeile(), 2);
        QCOMPARE(f.spalte(), 3);
        QCOMPARE(f.LabInput->text(), QStringLiteral("(R2, K1) ="));
        // (6, 4) is the last cell of the last reaction, so Enter wraps to the first cell, with its
        // text selected ready for overwriting.
        f.zelleKlicken(6, 4);
        QTest::keyClick(f.txtInput, Qt::Key_Return);
        QCOMPARE(f.zeile(), 2);
        QCOMPARE(f.spalte(), 2);
        QCOMPARE(f.txtInput->selectedText(), f.txtInput->text());
    }

    void checkBoxesChangeChoiceAndWorkingMatrix() {
        auto& f = oeffnen();
        // Unticking R2 packs the chosen reactions: slot 2 of ReaktionsIndex now holds reaction 3.
        f.zelleKlicken(1, 3);  // untick R2
        QCOMPARE(f.VSFlexGrid1->item(1, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(p().reaktionen.AnzahlReaktionenAktiv, std::int16_t(2));
        QCOMPARE(p().reaktionen.ReaktionsIndex[2], std::int16_t(3));
        QVERIFY(!p().reaktionen.ReaktionGewaehlt[2]);
        // the working matrix follows at once: column 2 is now reaction 3
        QCOMPARE(p().reaktionen.ArbeitsMatrix[1][2], 1.0);
        QCOMPARE(p().reaktionen.ArbeitsMatrix[2][2], -1.0);
        // Row sum of H2: -2 from R1 and -1 from R3.
        QCOMPARE(zelle(3, 5), QStringLiteral("-3"));  // H2 over R1 and R3
        // An unticked column is drawn grey.
        QCOMPARE(f.VSFlexGrid1->item(3, 3)->foreground().color(), QColor(128, 128, 128));
        QCOMPARE(f.zeile(), 2);

        // all unticked: no reaction, empty sums and equations
        f.zelleKlicken(1, 2);
        f.zelleKlicken(1, 4);
        QCOMPARE(p().reaktionen.AnzahlReaktionenAktiv, std::int16_t(0));
        QVERIFY(f.labStatus->text().endsWith(QStringLiteral("0 Reaktionen mit insgesamt 5 Stoffen")));
        QCOMPARE(zelle(3, 5), QString());
        f.cmdZeigeGleichungen->click();
        QCOMPARE(f.labFormel_K->text(), QString());

        // leaving by "Abbrechen" keeps the choice and a working matrix that matches it
        f.zelleKlicken(1, 4);
        f.cmdEsc->click();
        QCOMPARE(p().reaktionen.AnzahlReaktionenAktiv, std::int16_t(1));
        QCOMPARE(p().reaktionen.ArbeitsMatrix[4][1], -1.0);
        QVERIFY(!dienst.geladen());
    }

    void equationsDisplay() {
        auto& f = oeffnen();
        // Equations are listed only for the ticked reactions, R1 and R3, in both the K-number form
        // and the name form.
        f.zelleKlicken(1, 3);
        f.cmdZeigeGleichungen->click();
        QVERIFY(f.TabFormel->isVisible());
        QCOMPARE(f.labFormel_K->text(),
                 QStringLiteral("R1:      K1 + 2 K2  <==> K3 \nR3:      K2 + K4  <==> K1 + K5 \n"));
        QVERIFY(f.labFormel_L->text().startsWith(QStringLiteral("R1:      CO + 2 H2  <==> CH3OH \n")));
        QVERIFY(f.Picture2[0]->isVisible());
        QVERIFY(!f.Picture1[0]->isVisible());
        bild(&f, "frmStoechioMatrix_Gleichungen");
        f.cmdTab[1]->click();
        QVERIFY(!f.TabFormel->isVisible());
    }

    // A factor of -3 for H2 unbalances R1. The block keeps the window open, shows no models,
    // leaves the main window on the Optionen step and leaves the project incomplete.
    void stoichiometryGate() {
        auto& f = oeffnen();
        tippen(f, 3, 2, QStringLiteral("-3"));  // CO + 3 H2 -> CH3OH
        f.cmdWeiter->click();
        QCOMPARE(titel(), QStringList{QStringLiteral("Weiterechnen nicht möglich")});
        QVERIFY(ui->meldungen()[0].text.startsWith(QStringLiteral("Die Stöchiometrie von Reaktion 1 stimmt nicht.")));
        QVERIFY(dienst.geladen());
        QVERIFY(modelle.verlauf.empty());
        QVERIFY(haupt.zuletzt(shell::Arbeitsschritt::Optionen));
        QVERIFY(!p().status.ProjektKomplett);

        // with the block off: a warning, no rank test, and on to the models
        ui->leeren();
        // The checkbox writes StoechTestAus straight into the project options.
        f.chkStoechTestAus->click();
        QVERIFY(p().optionen.StoechTestAus);
        f.cmdWeiter->click();
        QCOMPARE(titel(), QStringList{QStringLiteral("WARNUNG")});
        QCOMPARE(modelle.verlauf, std::vector<std::string>{"zeigen"});
        QVERIFY(haupt.zuletzt(shell::Arbeitsschritt::Modell));
    }

    // A matrix of zeros only is refused with "FEHLER" before any other test.
    void emptyMatrixAndNonNumericCells() {
        auto& f = oeffnen();
        for (int i = 2; i <= 6; ++i)
            for (int j = 2; j <= 4; ++j) tippen(f, i, j, QStringLiteral("0"));
        f.cmdWeiter->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Stöchiometrische Matrix ausfüllen!"));
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("FEHLER"));

        // The system is reloaded and the window reopened, so the next case starts from the
        // original factors.
        reaction::test::methanolSystem(p());
        auto& g = oeffnen();
        // A trailing letter makes the cell unreadable: it is marked red, "Weiter" names the cell,
        // StoechMatrix keeps its old -3, and the cursor returns to the bad row.
        tippen(g, 3, 3, QStringLiteral("-3x"));
        QCOMPARE(g.VSFlexGrid1->item(3, 3)->background().color(), QColor(255, 170, 170));
        ui->leeren();
        g.cmdWeiter->click();
        QCOMPARE(titel(), QStringList{QStringLiteral("Ausführung nicht möglich")});
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("(R2, K2)")));
        QVERIFY(modelle.verlauf.empty());
        QCOMPARE(p().reaktionen.StoechMatrix[2][2], -3.0);  // nothing stored
        QCOMPARE(g.zeile(), 3);
        // The rank button refuses the bad cell too, adding exactly one more message.
        g.cmdRang->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(2));
        QCOMPARE(p().reaktionen.RangTest, std::int16_t(0));

        // A number outside what the matrix takes is marked and named as such.
        reaction::test::methanolSystem(p());
        auto& h = oeffnen();
        // This value exceeds 1E+06, so the cell is marked and the message gives the range instead
        // of "keine Zahl".
        tippen(h, 3, 3, QStringLiteral("2147483648"));
        QCOMPARE(h.VSFlexGrid1->item(3, 3)->background().color(), QColor(255, 170, 170));
        ui->leeren();
        h.cmdWeiter->click();
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("= \"2147483648\" liegt nicht zwischen 1E-06 und 1E+06")));
        QVERIFY(modelle.verlauf.empty());
    }

    // A cell text that is not one number, or a number beyond a double: the cell is marked, the
    // sums over it stay empty rather than show its leading part, and "Weiter" names the cell and
    // why; blanks at the ends and a decimal comma pass.
    void cellTextsThatAreNotOneNumber() {
        const QString keineZahl = QStringLiteral("ist keine Zahl");
        const QString ausserhalb = QStringLiteral("liegt nicht zwischen 1E-06 und 1E+06 (Betrag)");
        // Each case pairs a typed text with the reason that the "Weiter" message must give for it.
        const struct {
            const char* text;
            QString warum;
        } faelle[] = {{"1.000,5", keineZahl}, {"1,5,7", keineZahl}, {"-999x", keineZahl},
                      {"1E400", ausserhalb},  {"-1E309", ausserhalb}, {"1E-400", ausserhalb}};
        for (const auto& fall : faelle) {
            reaction::test::methanolSystem(p());
            auto& f = oeffnen();
            tippen(f, 3, 3, QString::fromLatin1(fall.text));
            QCOMPARE(zelle(3, 3), QString::fromLatin1(fall.text));
            QCOMPARE(f.VSFlexGrid1->item(3, 3)->background().color(), QColor(255, 170, 170));
            QCOMPARE(zelle(7, 3), QString());  // column sum of R2
            QCOMPARE(zelle(3, 5), QString());  // row sum of hydrogen
            QCOMPARE(zelle(7, 5), QString());
            // Only the sums that cross the bad cell are emptied; R1's column still sums to -1 - 2
            // + 1.
            QCOMPARE(zelle(7, 2), QStringLiteral("-2"));  // R1 still sums up: -1 - 2 + 1
            ui->leeren();
            QTest::mouseClick(f.cmdWeiter, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Der Faktor (R2, K2) = \"%1\" %2.\r\nBitte die rot markierten "
                                                             "Felder korrigieren.")
                                                  .arg(QString::fromLatin1(fall.text), fall.warum));
            QVERIFY(modelle.verlauf.empty());
            QCOMPARE(p().reaktionen.StoechMatrix[2][2], -3.0);
            // Unloading between cases makes each case start from a reloaded system and a newly
            // opened window.
            dienst.entladen();
            QTest::qWait(1);
        }
        // " -2,5 ": -3 + 1 - 1 + 1 in the column of R2 with -2.5 for -3 gives -1.5
        reaction::test::methanolSystem(p());
        auto& f = oeffnen();
        tippen(f, 3, 3, QStringLiteral(" -2,5 "));
        QCOMPARE(zelle(7, 3), QStringLiteral("-1.5"));
        // The blanks are trimmed and the comma is read as a decimal point before the value is
        // stored.
        f.MatrixBau();
        QCOMPARE(p().reaktionen.StoechMatrix[2][2], -2.5);
    }

    void rankVerdictsOfTheMethanolSystem() {
        auto& f = oeffnen();
        // All three reactions give one dependent reaction: RangTest is set to 1 and the window
        // goes on to the models with a warning.
        f.cmdWeiter->click();  // all three: warning, goes on
        QCOMPARE(titel(), QStringList{QStringLiteral(" WARNUNG - Weiterrechnen bedingt möglich")});
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("enthält noch 1 abhängige Reaktion(en).")));
        QCOMPARE(p().reaktionen.RangTest, std::int16_t(1));
        QCOMPARE(modelle.verlauf, std::vector<std::string>{"zeigen"});

        ui->leeren();
        auto& g = oeffnen();
        // Unticking R1 leaves R2 and R3, which are independent, so RangTest returns to 0 with an
        // information dialog.
        g.zelleKlicken(1, 2);  // R2 and R3 chosen
        g.cmdRang->click();
        QCOMPARE(titel(), QStringList{QStringLiteral("Matrix in Ordnung")});
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Information);
        QCOMPARE(p().reaktionen.RangTest, std::int16_t(0));

        ui->leeren();
        // R3 alone is below the rank the message asks for, so "Weiter" stays in the window and the
        // models receive no second "zeigen".
        g.zelleKlicken(1, 3);  // R3 alone: refused
        g.cmdWeiter->click();
        QCOMPARE(titel(), QStringList{QStringLiteral(" Weiterrechnen nicht möglich")});
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("2 Reaktionen auswählen!")));
        QVERIFY(g.geladen());
        QCOMPARE(modelle.verlauf.size(), std::size_t(1));
    }

    // Three disjoint isomerisations are fully independent; keeping only C -> D drops the rank to
    // 1, and the message asks for 3.
    void disjointIsomerisations() {
        reaction::test::isomere(p());
        auto& f = oeffnen();
        f.cmdRang->click();
        QCOMPARE(titel(), QStringList{QStringLiteral("Matrix in Ordnung")});
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("besitzt 3 unabhängige Reaktionen.")));
        ui->leeren();
        f.zelleKlicken(1, 2);
        f.zelleKlicken(1, 4);  // C -> D alone
        f.cmdRang->click();
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("Rang der Matrix: 1")));
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("3 Reaktionen auswählen!")));
    }

    void projectWithoutBankGoesToConditions() {
        // Without a database, a stored choice of R1 and R3 is taken over when the window opens
        // instead of ticking all reactions, and "Weiter" leads to the conditions.
        p().status.OhneDatenbank = true;
        p().reaktionen.AnzahlReaktionenAktiv = 2;
        p().reaktionen.ReaktionsIndex[1] = 1;
        p().reaktionen.ReaktionsIndex[2] = 3;
        auto& f = oeffnen();
        QCOMPARE(f.cmdWeiter->text(), QStringLiteral("Weiter >\nBerechnung"));
        QCOMPARE(f.VSFlexGrid1->item(1, 3)->checkState(), Qt::Unchecked);
        f.cmdWeiter->click();
        QCOMPARE(bedingungen.verlauf, std::vector<std::string>{"zeigen"});
        QVERIFY(haupt.zuletzt(shell::Arbeitsschritt::SaveProject));
        // The main window records SaveProject but not Calc, so the project does not count as
        // complete yet.
        QVERIFY(!haupt.zuletzt(shell::Arbeitsschritt::Calc));  // not complete after "Weiter"
    }

    void optionsShowTheWarning() {
        auto& f = oeffnen();
        // The option is changed while the window is open; optionenGeaendert must be called so the
        // warning label and the checkbox catch up.
        p().optionen.StoechTestAus = true;
        dienst.optionenGeaendert();
        QVERIFY(!f.lblTestWarnung->isHidden());
        QVERIFY(f.chkStoechTestAus->isChecked());
        f.cmdBackToStoffliste->click();
        QCOMPARE(stoffwahl.verlauf, std::vector<std::string>{"zeigen"});
    }
};

VESTRAL_QTEST(TestFrmStoechioMatrix)
#include "frmStoechioMatrix_test.moc"
