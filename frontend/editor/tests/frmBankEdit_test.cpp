// The substance data editor window under the offscreen platform, on a project built from the
// shipped bank.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "test_paths.hpp"
#include "editor/frmBankEdit.hpp"
#include "platform/MdiEinbettung.hpp"

#include "diagrams/FensterDienste.hpp"

#include "BankFixture.hpp"
#include "common/number_text.hpp"
#include "databank/BankDatei.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/Stoffsuche.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Platz.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

using namespace vestral;
using namespace vestral::editor;

namespace {

using shell::platz;

// Every single-precision field of a substance record, for comparisons of whole records.
const std::vector<float projekt::KomponentenSatz::*> kRecordFelder = {
    &projekt::KomponentenSatz::TschmelzZ07,  &projekt::KomponentenSatz::Molmasse,
    &projekt::KomponentenSatz::Tkrit,        &projekt::KomponentenSatz::pkrit,
    &projekt::KomponentenSatz::Omega,        &projekt::KomponentenSatz::KritWert3,
    &projekt::KomponentenSatz::Tsiede,       &projekt::KomponentenSatz::Tschmelz,
    &projekt::KomponentenSatz::BankWert12,   &projekt::KomponentenSatz::BildungHIG,
    &projekt::KomponentenSatz::BildungGIG,   &projekt::KomponentenSatz::EntropieIG,
    &projekt::KomponentenSatz::BildungGReal, &projekt::KomponentenSatz::BildungHReal,
    &projekt::KomponentenSatz::EntropieReal, &projekt::KomponentenSatz::ExergieIG,
    &projekt::KomponentenSatz::ExergieReal,  &projekt::KomponentenSatz::ElementEntropieSumme,
    &projekt::KomponentenSatz::ElementExergieSumme1};

// Names of the fields in which two projects differ (records, Wilson volumes, the sets).
QStringList Unterschiede(const projekt::Projekt& a, const projekt::Projekt& b) {
    // Goes through indexes 0 to AnzahlStoffe of a, both ends included, so slot 0 is compared along
    // with the project's substances; b is read at the same indexes and must hold at least as many.
    // An empty result means the two projects agree in every field listed here, and the tests use
    // that to show that a refused or cancelled edit left the project untouched.
    QStringList u;
    for (int i = 0; i <= a.komponenten.AnzahlStoffe; ++i) {
        const auto& x = a.komponenten.Stoffe.mitVorschau(i).Komponente;
        const auto& y = b.komponenten.Stoffe.mitVorschau(i).Komponente;
        // Each float field is tagged by its position in kRecordFelder, not by its name: pkrit is
        // the fourth entry, so a changed critical pressure of substance 2 yields "2:feld3", and a
        // changed Molmasse, the second entry, yields "2:feld1". Values are compared exactly, with
        // no tolerance.
        for (std::size_t f = 0; f < kRecordFelder.size(); ++f)
            if (x.*kRecordFelder[f] != y.*kRecordFelder[f]) u << QStringLiteral("%1:feld%2").arg(i).arg(f);
        // Name, formula and registry number give one shared tag, so a test cannot tell from it
        // which of the three changed.
        if (x.Name != y.Name || x.Formel != y.Formel || x.CAS != y.CAS) u << QStringLiteral("%1:namen").arg(i);
        if (a.komponenten.Stoffe.mitVorschau(i).WilsonVolumen != b.komponenten.Stoffe.mitVorschau(i).WilsonVolumen) u << QStringLiteral("%1:wilson").arg(i);
        // Adds at most one tag per heat-capacity set, named after the set, when any of its five
        // coefficients or either temperature limit differs.
        const auto cp = [&](const char* n, const projekt::CpSatz& c, const projekt::CpSatz& d) {
            if (c.C0 != d.C0 || c.C1 != d.C1 || c.C2 != d.C2 || c.C3 != d.C3 || c.C4 != d.C4 || c.TLo != d.TLo ||
                c.THi != d.THi)
                u << QStringLiteral("%1:%2").arg(i).arg(QLatin1String(n));
        };
        cp("cpIG", a.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly, b.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly);
        cp("cpS", a.komponenten.Stoffe.mitVorschau(i).CpSatzS, b.komponenten.Stoffe.mitVorschau(i).CpSatzS);
        cp("cpL", a.komponenten.Stoffe.mitVorschau(i).CpSatzL, b.komponenten.Stoffe.mitVorschau(i).CpSatzL);
        // Compares the seven liquid-density coefficients one by one, each reached through
        // platz(j), so a difference names the coefficient, for example "2:rhoL1".
        for (int j = 1; j <= 7; ++j)
            if (a.komponenten.Stoffe.mitVorschau(i).RhoLSatz.K[platz(j)] != b.komponenten.Stoffe.mitVorschau(i).RhoLSatz.K[platz(j)]) u << QStringLiteral("%1:rhoL%2").arg(i).arg(j);
        // Only the Antoine set of the vapour-pressure data is compared. Any other vapour-pressure
        // set can differ without showing up here.
        const auto& an = a.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN;
        const auto& bn = b.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN;
        if (an.A != bn.A || an.B != bn.B || an.C != bn.C || an.TLo != bn.TLo || an.THi != bn.THi)
            u << QStringLiteral("%1:antoine").arg(i);
    }
    // Tags come in order of substance index, and within one substance in the order of the checks
    // above, which lets tests compare the whole list with QCOMPARE.
    return u;
}

// The diagram window as the editor reaches it: records the calls in order.
struct Diagrammattrappe : shell::DiagrammFenster, shell::DiagrammModul {
    // Must be set before the editor calls any method, since every recorder writes through it
    // without a check.
    QStringList* verlauf = nullptr;
    // Read only by DiagrammVorbereiten and befehl. Where the double stands in for a window that
    // only gets zeigen and entladen, it may stay null.
    const stand::Grafikstand* grafik = nullptr;
    void zeigen(bool) override { *verlauf << QStringLiteral("zeigen"); }
    void entladen() override { *verlauf << QStringLiteral("entladen"); }
    // Always answers false, whatever calls have been recorded.
    bool geladen() const override { return false; }
    // Records the kind and the editor flag as they stand at the moment of the call, so a test can
    // see that the editor set both before the diagram was prepared.
    void DiagrammVorbereiten() override {
        *verlauf << QStringLiteral("vorbereiten %1 editor=%2")
                        .arg(grafik->GrafikArt)
                        .arg(grafik->GrafikAusEditor);
    }
    // Only the draw command gets a readable name; every other command is recorded as "?", still
    // with the kind and the editor flag.
    void befehl(shell::DiagrammBefehl b) override {
        *verlauf << QStringLiteral("%1 %2 editor=%3")
                        .arg(b == shell::DiagrammBefehl::Zeichnen ? QStringLiteral("cmdDraw") : QStringLiteral("?"))
                        .arg(grafik->GrafikArt)
                        .arg(grafik->GrafikAusEditor);
    }
};

}  // namespace

// Each test slot starts from a fresh scripted UI, a temporary program directory, a new session and
// freshly registered window services. It then builds the three-substance project from the shipped
// bank, so no slot depends on what an earlier one left behind.
class TestFrmBankEdit : public QObject {
    Q_OBJECT

private:
    // Takes the place of message boxes, questions and file dialogs. Its fragen, dateien and
    // antworten lists script the answers, and meldungen(), von(kind) and aufrufe show what was
    // asked or shown, in order.
    std::unique_ptr<platform::ScriptedUi> ui;
    // Keeps the scripted UI in place while it lives. cleanup resets it after the windows are
    // unloaded, so no late dialog reaches a UI that is gone.
    std::unique_ptr<platform::UiTausch> tausch;
    // Serves as the program directory during a slot and as the place where the private banks are
    // written.
    std::unique_ptr<QTemporaryDir> ordner;
    shell::Sitzung sitzung;
    OffenerEditorPlatz editorPlatz;
    databank::OffeneBank bank;
    shell::Dienste d_;
    // Holds references to sitzung, editorPlatz, bank and d_. These are declared above it and so
    // are built before it, which the reference capture needs.
    BankEditFensterDienst dienst{sitzung, editorPlatz, bank, d_};
    ExergietafelDienst tafel{d_};
    // Keeps the program directory that was set before init, so cleanup can put it back.
    std::string vorher;

    projekt::Projekt& p() { return sitzung.projekt; }
    stand::Editorstand& e() { return sitzung.editor; }
    stand::Grafikstand& g() { return sitzung.grafik; }
    // Dereferences the window that the service holds. This is only valid while the editor is
    // loaded, that is, after oeffnen and before entladen.
    frmBankEdit& f() { return *dienst.fenster(); }
    // Reaches the editor's k-th input box through platz(k), the same index the window uses for its
    // pp array.
    QLineEdit* box(int k) { return f().pp[platz(k)]; }

    // Water, ammonia and methanol from the shipped bank.
    void bankProjekt() {
        // Starts from an empty project and reads the shipped example bank as bank type 7; the read
        // fills both the project's bank list and the shared bank object.
        projekt::Projekt q = databank::test::neuesProjekt(0);
        bool fehlt = false, fehler = false;
        QVERIFY(databank::DatenbankLesen(q.bankliste, q.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"),
                                         fehlt, fehler));
        // The component arrays are sized for three substances before the count is set and record
        // numbers are written into them.
        projekt::KomponentenFelderDimensionieren(q.komponenten, q.modelle, 3);
        q.komponenten.AnzahlStoffe = 3;
        q.bankliste.BankTyp = 7;
        q.bankliste.BankDateiZ07 = "beispiel.z07";
        q.bankliste.BankDateiZ06 = "vestda00.z06";  // a Z06 bank chosen before: not the active one
        // nr[0] is never used, so that nr[i] lines up with substance i. Records 7, 8 and 26 are
        // the ones the tests expect to hold water, ammonia and methanol.
        const std::int16_t nr[] = {0, 7, 8, 26};
        for (int i = 1; i <= 3; ++i) q.komponenten.Stoffe.mitVorschau(i).BankSatzNr = nr[i];
        // Copies each chosen bank record into its substance. The whole project is then assigned to
        // the session in one step, so the session never holds a half-built project.
        databank::KomponentenUebernehmen(q.komponenten, q.umgebung, q.bankliste, bank);
        p() = q;
    }
    // Opens the editor on substance i the way the other windows do.
    frmBankEdit& oeffnen(int i) {
        // Takes the same path as a substance label in another window, going through the registered
        // window services rather than the service object directly.
        shell::StoffdatenZeigen(d_.fenster, i);
        f().activateWindow();
        // QVERIFY can only be used in a function that returns void, so it sits in a lambda that is
        // called at once, and oeffnen can still return the window.
        [&] { QVERIFY(QTest::qWaitForWindowActive(&f())); }();
        return f();
    }
    // Replaces the text of box k by typing, as the user does.
    void tippen(int k, const QString& t) {
        // Selecting all and pressing Delete empties the box through its key handling. The typed
        // keys then pass the box's filter as well, which is why "1234a5,5" in a number box ends up
        // as "12345.5".
        box(k)->selectAll();
        QTest::keyClick(box(k), Qt::Key_Delete);
        QTest::keyClicks(box(k), t);
    }
    // Replaces the text of box k as the user does: its page's tab and the box clicked (which
    // selects its text), then the keys typed or the text pasted with Ctrl+V.
    void eingeben(int k, const QString& t, bool einfuegen) {
        // Clicks the tab of the page that contains box k, so the box is visible and can take the
        // mouse click.
        for (int s = 0; s < f().SSTab1->count(); ++s)
            if (f().SSTab1->widget(s)->isAncestorOf(box(k)))
                QTest::mouseClick(f().SSTab1->tabBar(), Qt::LeftButton, {}, f().SSTab1->tabBar()->tabRect(s).center());
        QTest::mouseClick(box(k), Qt::LeftButton);
        // Lets the click's focus and selection events be handled before the test checks them.
        QTest::qWait(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(k)));
        // A click into a box selects all of its text, so the keys or the paste that follow replace
        // the text rather than add to it.
        QCOMPARE(box(k)->selectedText(), box(k)->text());
        // keyClicks returns void, so the typed branch can end with it.
        if (!einfuegen) return QTest::keyClicks(box(k), t);
        // Pasting goes through the system clipboard and Ctrl+V, so the text reaches the box as a
        // whole, line ends and blanks included, without the per-key filter.
        QApplication::clipboard()->setText(t);
        QTest::keyClick(box(k), Qt::Key_V, Qt::ControlModifier);
    }
    // Reads a box with the editor's own number scanner, so tests compare against the value the
    // editor would take, not against a plain text-to-number conversion.
    double wert(int k) { return scanEditorNumber(box(k)->text().toStdString()).value; }
    void bild(const char* name) {
        // Writes the picture into the parent of the program directory, named after the given name
        // with ".png" added. A failed save fails the test.
        QVERIFY(f().grab().save(vestral::platform::Programmpfad("../%1.png").arg(QLatin1String(name))));
    }

private slots:
    // The order matters: the UI must be in place before anything can ask a question; the program
    // directory is moved into the temporary folder before any window opens; and the services are
    // registered before the project is built and the editor is shown.
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        ordner = std::make_unique<QTemporaryDir>();
        vorher = shell::ProgrammVerzeichnis();
        shell::ProgrammVerzeichnisFestlegen(ordner->path().toStdString());
        d_ = shell::Dienste{};
        sitzung = shell::Sitzung{};
        FensterAnmelden(d_, dienst, tafel);
        bankProjekt();
    }
    // The windows are unloaded first, and the qWait lets deferred deletions run while services,
    // the program directory and the UI still exist. Only then are those taken down, and the font
    // is restored because the picture test enlarges it.
    void cleanup() {
        dienst.entladen();
        tafel.entladen();
        QTest::qWait(1);
        d_ = shell::Dienste{};
        shell::ProgrammVerzeichnisFestlegen(vorher);
        tausch.reset();
        QApplication::setFont(QFont());
    }

    void opensOnTheShippedBankWithTheSubstancesValues() {
        // Sets the page the editor remembers before opening, so the check that follows shows that
        // opening goes back to that page.
        e().EditSeite = 3;
        auto& w = oeffnen(1);
        QVERIFY(dienst.geladen());
        QCOMPARE(w.windowTitle(), QStringLiteral("  Stoffdaten sichten/editieren"));
        QCOMPARE(w.SSTab1->currentIndex(), 3);
        QCOMPARE(w.SSTab1->count(), 6);
        // every box by its name, with its label as buddy
        for (int k = 0; k < kBoxAnzahl; ++k) {
            auto* b = w.findChild<QLineEdit*>(QStringLiteral("pp_%1").arg(k));
            QVERIFY2(b == box(k), qPrintable(QString::number(k)));
            QCOMPARE(w.ppLabel[platz(k)]->buddy(), static_cast<QWidget*>(b));
        }
        // water: published molar mass 18.015 kg/kmol, critical point 647.1 K, 22064 kPa
        QCOMPARE(box(36)->text(), QStringLiteral("Wasser"));
        QCOMPARE(box(37)->text(), QStringLiteral("H2O"));
        QCOMPARE(box(38)->text(), QStringLiteral("7732-18-5"));
        // Tolerances allow for the bank's stored precision: 0.01 kg/kmol, 0.2 K and 30 kPa around
        // the published values.
        QVERIFY(std::fabs(wert(6) - 18.015) < 0.01);
        QVERIFY(std::fabs(wert(9) - 647.1) < 0.2);
        QVERIFY(std::fabs(wert(10) - 22064) < 30);
        // each box holds its field's value as stored (table of a few fields over the pages)
        const auto& k = p().komponenten.Stoffe.at(1).Komponente;
        const std::pair<int, float> felder[] = {{7, k.Tsiede},
                                                {12, k.BildungHIG},
                                                {46, k.BildungHReal},
                                                {15, p().komponenten.Stoffe.at(1).CpSatzIGPoly.C0},
                                                {16, p().komponenten.Stoffe.at(1).CpSatzIGPoly.C1},
                                                {49, p().komponenten.Stoffe.at(1).RhoLSatz.K[1]},
                                                {89, p().komponenten.Stoffe.at(1).HLVSatz.K[1]}};
        // Each field must be non-zero, so an empty box read as zero cannot pass the equality by
        // chance.
        for (const auto& [b, v] : felder) {
            QVERIFY2(v != 0, qPrintable(QString::number(b)));
            QCOMPARE(static_cast<float>(wert(b)), v);
        }
        QCOMPARE(w.StatusBar3->currentMessage(), QStringLiteral("Aktive Datenbank: beispiel.z07"));
        // Vapour-pressure equation 1 is what the labels below describe, and it is the one of the
        // EVP frames drawn flat while frame 5 is not.
        QCOMPARE(p().komponenten.Stoffe.at(1).DampfdruckGl, std::int16_t(1));
        QCOMPARE(w.lblEVP->text().trimmed(), QStringLiteral("ANTOINE niedrig-p"));
        QCOMPARE(w.lblGleichung->text(), QStringLiteral("lg(p/kPa) = A - B/(C + t/°C)"));
        QVERIFY(w.fraEVP[1]->isFlat());
        QVERIFY(!w.fraEVP[5]->isFlat());
        QVERIFY(!w.WerteGeaendert());
        QVERIFY(w.OK->isVisibleTo(&w));
        QVERIFY(w.cmdCorrelateAugust->isEnabled());
        QVERIFY(w.fraRhoInput->isHidden());
        // F1 and the help button open the editor's page
        QTest::keyClick(box(6), Qt::Key_F1);
        QTest::mouseClick(w.cmdEditHilfe, Qt::LeftButton);
        QTest::mouseClick(w.cmdp0GlHelp, Qt::LeftButton);
        QTest::mouseClick(w.cmdcpHelp, Qt::LeftButton);
        QTest::mouseClick(w.cmdHelpRho, Qt::LeftButton);
        // Help topics are recorded in the order of the key press and clicks: F1 and the help
        // button give the same topic, and each page button gives its own.
        QList<int> themen;
        for (const auto& h : ui->von("hilfe")) themen << h.thema;
        QCOMPARE(themen, (QList<int>{5000, 5000, 6010, 6000, 25020}));
    }

    void typedValueAndOkChangeExactlyThatField() {
        auto& w = oeffnen(2);
        // After this first OK the project holds the values in the form the boxes show them, so the
        // comparison after the typed change finds only that change and no rounding of other
        // fields.
        QTest::mouseClick(w.OK, Qt::LeftButton);  // the values as the boxes show them
        const projekt::Projekt ausgang = p();
        // The letter is dropped and the comma key writes a point, so "1234a5,5" is shown as
        // "12345.5".
        tippen(10, QStringLiteral("1234a5,5"));
        QCOMPARE(box(10)->text(), QStringLiteral("12345.5"));
        QVERIFY(w.WerteGeaendert());
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QVERIFY(!w.WerteGeaendert());
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.pkrit, 12345.5f);
        // pkrit is the fourth entry of kRecordFelder, hence "2:feld3" and nothing else.
        QCOMPARE(Unterschiede(ausgang, p()), QStringList{QStringLiteral("2:feld3")});
        // name, formula and registry number keep a typed comma; the number boxes keep their rule
        // (above), and OK stores the texts as typed
        tippen(36, QStringLiteral("1,2-Dichlorethan"));
        tippen(37, QStringLiteral("C2H4Cl2,"));
        QCOMPARE(box(36)->text(), QStringLiteral("1,2-Dichlorethan"));
        QCOMPARE(box(37)->text(), QStringLiteral("C2H4Cl2,"));
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(QString::fromStdString(p().komponenten.Stoffe.at(2).Komponente.Name).trimmed(),
                 QStringLiteral("1,2-Dichlorethan"));
    }

    void unstorableValueIsRefusedNamingItsBox() {
        struct Fall {
            int box;
            const char* text;
            const char* label;
            int seite;
        };
        // Box 4 is expected to refuse 40000 as a lower temperature limit, box 6 a value beyond
        // double range, and box 16 a value beyond single precision. seite is the page that OK must
        // switch to, and every case starts from page 5 so that the switch can be seen.
        const Fall faelle[] = {{4, "40000", "\"T(Lo)/K\"", 1}, {6, "1E400", "\"Molmasse /kg/kmol\"", 0},
                               {16, "1E39", "\"C1\"", 2}};
        for (const Fall& fall : faelle) {
            auto& w = oeffnen(1);
            const projekt::Projekt ausgang = p();
            w.SSTab1->setCurrentIndex(5);
            tippen(fall.box, QString::fromUtf8(fall.text));
            QCOMPARE(box(fall.box)->text(), QString::fromUtf8(fall.text));
            // The box is coloured as soon as the text is typed, before OK is pressed.
            QVERIFY(box(fall.box)->styleSheet().contains(QStringLiteral("#FFC0C0")));
            // Clears earlier records, so the counts below cover only this OK and the private-bank
            // click.
            ui->leeren();
            QTest::mouseClick(w.OK, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
            QVERIFY2(ui->meldungen()[0].text.contains(QString::fromUtf8(fall.label)),
                     qPrintable(ui->meldungen()[0].text));
            QCOMPARE(w.SSTab1->currentIndex(), fall.seite);
            // the private bank refuses alike, before its dialog
            QTest::mouseClick(w.WriteDataBaseZ07, Qt::LeftButton);
            // The refusal comes before any save dialog, so no file name is asked for and the
            // project stays as it was.
            QCOMPARE(ui->meldungen().size(), std::size_t(2));
            QVERIFY(ui->von("speichern").empty());
            QVERIFY(Unterschiede(ausgang, p()).isEmpty());
            QVERIFY(w.WerteGeaendert());
            // Scripts a Yes for the question that unloading with changed boxes may raise, so the
            // next case starts from a closed editor.
            ui->fragen = {true};
            dienst.entladen();
            QTest::qWait(1);
        }
    }

    void closeWithoutOkChangesNothing() {
        auto& w = oeffnen(3);
        const projekt::Projekt ausgang = p();
        // Page 4 is shown before closing, so the check after Escape shows that the editor
        // remembers the page it was on.
        w.SSTab1->setCurrentIndex(4);
        tippen(12, QStringLiteral("-1"));
        // No keeps the window and the typed text
        QTest::mouseClick(w.Close, Qt::LeftButton);
        QCOMPARE(ui->von("frage").size(), std::size_t(1));
        QCOMPARE(ui->von("frage")[0].titel, QStringLiteral("Warnung"));
        QVERIFY(ui->von("frage")[0].text.endsWith(QStringLiteral("Trotzdem schließen?")));
        QVERIFY(dienst.geladen());
        QCOMPARE(box(12)->text(), QStringLiteral("-1"));
        // Esc presses Close; Yes closes
        ui->fragen = {true};
        QTest::keyClick(box(12), Qt::Key_Escape);
        QTest::qWait(1);
        QVERIFY(!dienst.geladen());
        // Closing without OK still stores the page that was shown.
        QCOMPARE(e().EditSeite, std::int16_t(4));
        QVERIFY(Unterschiede(ausgang, p()).isEmpty());
    }

    void privateBankHoldsTheEditedValues() {
        auto& w = oeffnen(2);
        tippen(8, QStringLiteral("250.5"));  // melting T
        tippen(41, QStringLiteral("-0.25")); // solid cp C2
        const QString ziel = ordner->filePath(QStringLiteral("PRIVAT.Z07"));
        ui->dateien = {ziel};
        QTest::mouseClick(w.WriteDataBaseZ07, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(ui->von("speichern").size(), std::size_t(1));
        QVERIFY(w.WerteGeaendert());  // saving is no OK

        // Reads the written file back into a fresh project, the same way bankProjekt reads the
        // shipped bank, so the check covers the file and not only what the editor holds.
        projekt::Projekt q = databank::test::neuesProjekt(0);
        databank::OffeneBank gelesen;
        bool fehlt = false, fehler = false;
        QVERIFY(databank::DatenbankLesen(q.bankliste, q.umgebung, gelesen, 7, ziel.toStdString(), fehlt, fehler));
        // The private bank holds the three project substances as records 1 to 3, in project order;
        // that is why the record numbers below are 1, 2 and 3.
        QCOMPARE(q.bankliste.BankAnzahl, std::int16_t(3));
        projekt::KomponentenFelderDimensionieren(q.komponenten, q.modelle, 3);
        q.komponenten.AnzahlStoffe = 3;
        q.bankliste.BankTyp = 7;
        for (int i = 1; i <= 3; ++i) q.komponenten.Stoffe.mitVorschau(i).BankSatzNr = static_cast<std::int16_t>(i);
        databank::KomponentenUebernehmen(q.komponenten, q.umgebung, q.bankliste, gelesen);
        QCOMPARE(q.komponenten.Stoffe.at(2).Komponente.Tschmelz, 250.5f);
        QCOMPARE(q.komponenten.Stoffe.at(2).CpSatzS.C2, -0.25f);
        QCOMPARE(QString::fromStdString(q.komponenten.Stoffe.at(3).Komponente.Name).trimmed(), QStringLiteral("Methanol"));
    }

    // A registry number of seven digits before its first dash, twelve characters, typed into
    // "CAS-RN": OK keeps all of it, the private bank holds it, and the substance choice finds the
    // substance in that bank by it. A thirteenth character is refused, naming the box.
    void twelveCharacterRegistryNumberIsKeptWhole() {
        auto& w = oeffnen(2);
        tippen(38, QStringLiteral("1190307-88-0"));
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.CAS, std::string("1190307-88-0"));
        const QString ziel = ordner->filePath(QStringLiteral("CAS12.Z07"));
        ui->dateien = {ziel};
        QTest::mouseClick(w.WriteDataBaseZ07, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());

        projekt::Projekt q = databank::test::neuesProjekt(0);
        databank::OffeneBank gelesen;
        bool fehlt = false, fehler = false;
        QVERIFY(databank::DatenbankLesen(q.bankliste, q.umgebung, gelesen, 7, ziel.toStdString(), fehlt, fehler));
        // The twelve characters are kept as written, dashes included, in the bank's
        // registry-number list for entry 2.
        QCOMPARE(q.bankliste.BankCAS[2], std::string("1190307-88-0"));
        // Searching the written bank for the full registry number has to find that same entry, so
        // nothing is cut off on writing or on reading.
        const auto gefunden = databank::StoffSuchen(q.bankliste, q.umgebung, "1190307-88-0", 1, databank::SynonymDateiPfad());
        QVERIFY(gefunden.Gefunden);
        QCOMPARE(gefunden.Eintrag, 2);

        const projekt::Projekt ausgang = p();
        // "11903070-88-0" has thirteen characters, one more than a registry number may have.
        tippen(38, QStringLiteral("11903070-88-0"));
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY2(ui->meldungen()[0].text.contains(QStringLiteral("\"CAS-RN\" hat mehr als 12 Zeichen")),
                 qPrintable(ui->meldungen()[0].text));
        QVERIFY(Unterschiede(ausgang, p()).isEmpty());
        // Scripts a Yes for the close question that cleanup raises, since the boxes still hold the
        // refused text.
        ui->fragen = {true};
    }

    void withoutBankOnlyMassNamesAndDensity() {
        // A project of three substances that uses no bank, where only the molar mass and the names
        // are set.
        projekt::Projekt q = databank::test::neuesProjekt(3);
        q.status.OhneDatenbank = true;
        for (int i = 1; i <= 3; ++i) {
            auto& k = q.komponenten.Stoffe.mitVorschau(i).Komponente;
            k.Molmasse = 18.0f;
            k.Name = projekt::FesterText("Wasser " + std::to_string(i), projekt::kNameLaenge);
            k.Formel = projekt::FesterText("H2O", projekt::kFormelLaenge);
            k.CAS = projekt::FesterText("7732-18-5", projekt::kCasLaenge);
        }
        q.komponenten.Stoffe.at(2).MolvolumenL = 0.02;  // 18 / 0.02 = 900 kg/m^3
        p() = q;
        auto& w = oeffnen(2);
        // Liquid density is derived as Molmasse / MolvolumenL = 18 / 0.02 = 900 and shown with a
        // leading blank.
        QCOMPARE(box(49)->text(), QStringLiteral(" 900"));
        QCOMPARE(box(59)->text(), QStringLiteral("<>"));
        for (int k = 0; k < kBoxAnzahl; ++k) {
            // Without a bank only molar mass, the three name boxes, the density box and box 59 can
            // be edited.
            const bool frei = k == 6 || k == 36 || k == 37 || k == 38 || k == 49 || k == 59;
            QVERIFY2(box(k)->isEnabled() == frei, qPrintable(QString::number(k)));
        }
        // Disabled boxes carry the grey background colour, checked here on box 7.
        QVERIFY(box(7)->styleSheet().contains(QStringLiteral("#ABABAB")));
        QVERIFY(!w.fraRhoInput->isHidden());
        QVERIFY(!w.cmdCorrelateAugust->isEnabled());
        QVERIFY(w.StatusBar3->currentMessage().isEmpty());
        const projekt::Projekt ausgang = p();
        tippen(49, QStringLiteral("1000"));
        tippen(6, QStringLiteral("18.5"));
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QCOMPARE(p().komponenten.Stoffe.at(2).RhoLSatz.K[1], 1000.0f);
        QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.Molmasse, 18.5f);
        // Molmasse is the second entry of kRecordFelder, hence "2:feld1", and the typed density
        // becomes the first density coefficient, "2:rhoL1".
        QCOMPARE(Unterschiede(ausgang, p()), (QStringList{QStringLiteral("2:feld1"), QStringLiteral("2:rhoL1")}));
    }

    void showingForAnotherSubstanceLoadsIt() {
        oeffnen(2);
        QCOMPARE(box(36)->text(), QStringLiteral("Ammoniak"));
        // OK first, so ausgang holds substance 2 in its box form and only substance 3 can differ
        // later.
        QTest::mouseClick(f().OK, Qt::LeftButton);
        const projekt::Projekt ausgang = p();
        // another window's label asks for substance 3 while 2 is open
        oeffnen(3);
        QCOMPARE(f().Stoff(), 3);
        QCOMPARE(box(36)->text(), QStringLiteral("Methanol"));
        tippen(7, QStringLiteral("300"));
        QTest::mouseClick(f().OK, Qt::LeftButton);
        QCOMPARE(p().komponenten.Stoffe.at(3).Komponente.Tsiede, 300.0f);
        // Every tag must start with "3", so loading another substance and confirming it changed
        // nothing of substances 1 and 2.
        for (const QString& u : Unterschiede(ausgang, p())) QVERIFY2(u.startsWith(QLatin1Char('3')), qPrintable(u));
        // changed boxes: No keeps them, and the index follows the shown substance
        tippen(7, QStringLiteral("310"));
        // Asking for substance 1 while boxes of 3 are changed raises one question. Its unscripted
        // No keeps substance 3, the typed text and the stored index.
        oeffnen(1);
        QCOMPARE(ui->von("frage").size(), std::size_t(1));
        QCOMPARE(f().Stoff(), 3);
        QCOMPARE(e().EditStoffIndex, std::int16_t(3));
        QCOMPARE(box(7)->text(), QStringLiteral("310"));
        // an index outside the project: a message, the open editor stays as it is
        ui->leeren();
        // 13 lies outside the project's substances 0 to 3. The message names the index, and the
        // stored index goes back to the substance that is shown.
        e().EditStoffIndex = 13;
        shell::FensterZeigen(d_.fenster.frmBankEdit);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("13")));
        QCOMPARE(e().EditStoffIndex, std::int16_t(3));
        QCOMPARE(f().Stoff(), 3);
        // and none opens for it
        dienst.entladen();
        QTest::qWait(1);
        // With no editor open, the same index opens no window and gives one more message.
        e().EditStoffIndex = 13;
        shell::FensterZeigen(d_.fenster.frmBankEdit);
        QVERIFY(!dienst.geladen());
        QCOMPARE(ui->meldungen().size(), std::size_t(2));
    }

    // A text typed into a box, or pasted, that is not one number, or a number its field or the
    // bank it is written to cannot hold: OK and the private bank refuse it naming the box and why,
    // the box keeps the text and the focus, and the project is unchanged. Blanks anywhere in a
    // pasted text and a typed decimal comma pass.
    void aTextThatCannotBeStoredIsRefusedInItsBox() {
        // The two reason texts differ only in why a value is refused: beyond what a bank record
        // can take, or beyond the range of the number type.
        const char* const bank = "kann nicht gespeichert werden (außerhalb dessen, was eine Stoffdatenbank aufnimmt)";
        const char* const bereich = "liegt außerhalb des Zahlenbereichs";
        struct Fall {
            int box;
            const char* text;
            bool einfuegen;
            const char* gezeigt;
            const char* label;
            const char* grund;
        };
        // The comma key writes a point, so "1.000,5" typed shows as "1.000.5", which has two
        // points and is not one number. Pasted text skips the key filter, so letters and the
        // exponent D stay in the box.
        const Fall faelle[] = {
            {10, "1.000,5", false, "1.000.5", "p(crit) /kPa", "ist keine Zahl"},  // the comma key writes a point
            {16, "1,5,7", false, "1.5.7", "C1", "ist keine Zahl"},
            {11, "-999x", true, "-999x", "omega", "ist keine Zahl"},
            {11, "abc", true, "abc", "omega", "ist keine Zahl"},
            {11, "1D3", true, "1D3", "omega", "ist keine Zahl"},  // the editor's exponent is E only
            {7, "1E400", false, "1E400", "Normalsiede-T /K", bereich},
            {7, "-1E309", false, "-1E309", "Normalsiede-T /K", bereich},
            {13, "1E30", false, "1E30", "Freie-Standard-Bildungsenthalpie für Idealgaszustand delta(F)g/(kJ/kmol)", bank},
            // C2 of a polynomial beyond 1E+09 x 298.15^2, the bound of any cp coefficient of its kind
            {17, "1E14", false, "1E14", "C2", bank},
            {6, "0", false, "0", "Molmasse /kg/kmol", bank},
            {9, "-5", false, "-5", "T(crit) /K", bank},
        };
        // Each case reopens substance 1 and checks the full message text, that the focus goes back
        // to the refused box, and that the private bank refuses before its dialog.
        for (const Fall& fall : faelle) {
            auto& w = oeffnen(1);
            const projekt::Projekt ausgang = p();
            eingeben(fall.box, QString::fromUtf8(fall.text), fall.einfuegen);
            QCOMPARE(box(fall.box)->text(), QString::fromUtf8(fall.gezeigt));
            ui->leeren();
            QTest::mouseClick(w.OK, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
            // The message quotes the text as shown, then the box's label and the reason, in this
            // fixed order.
            QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Der Wert \"%1\" im Feld \"%2\" %3. Bitte korrigieren.")
                                                  .arg(QString::fromUtf8(fall.gezeigt), QString::fromUtf8(fall.label),
                                                       QString::fromUtf8(fall.grund)));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(fall.box)));
            QTest::mouseClick(w.WriteDataBaseZ07, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), std::size_t(2));
            QVERIFY(ui->von("speichern").empty());
            QVERIFY(Unterschiede(ausgang, p()).isEmpty());
            ui->fragen = {true};
            dienst.entladen();
            QTest::qWait(1);
        }
        // a lower limit of a heat-capacity range above the upper one, which no bank reader takes
        auto& w = oeffnen(1);
        eingeben(20, QStringLiteral("600"), false);
        eingeben(21, QStringLiteral("300"), false);
        ui->leeren();
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        // The comparison is made on the numbers, so 600 above an upper limit of 300 is named
        // together with both labels and both texts.
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Der Wert \"600\" im Feld \"T(Lo)/K\" liegt über der oberen "
                                                         "Grenze \"T(Hi)/K\" = \"300\". Bitte korrigieren."));
        // numbers as the editor reads them: a typed comma, blanks anywhere, a pasted line end, C2
        // within its bound
        eingeben(21, QStringLiteral("1500"), false);
        eingeben(10, QStringLiteral("1000,5"), false);
        eingeben(9, QStringLiteral("647.5\r\n"), true);
        // Blanks anywhere are dropped, so " 0 .3 4 " reads as 0.34.
        eingeben(11, QStringLiteral(" 0 .3 4 "), true);
        // The bound for C2 is 1E+09 × 298.15², which is about 8.9E13, so 8E10 passes while the
        // 1E14 above was refused.
        eingeben(17, QStringLiteral("8E10"), false);
        ui->leeren();
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QVERIFY2(ui->meldungen().empty(), qPrintable(ui->meldungen().empty() ? QString() : ui->meldungen()[0].text));
        const auto& s = p().komponenten.Stoffe.at(1);
        QCOMPARE(s.Komponente.pkrit, 1000.5f);
        QCOMPARE(s.Komponente.Tkrit, 647.5f);
        QCOMPARE(s.Komponente.Omega, 0.34f);
        QCOMPARE(s.CpSatzIGPoly.C2, 8e10f);
        // The temperature limits are stored as 16-bit integers, so they are compared as such.
        QCOMPARE(s.CpSatzIGPoly.TLo, std::int16_t(600));
        QCOMPARE(s.CpSatzIGPoly.THi, std::int16_t(1500));
    }

    void closingNotesMissingExergiesBeforeTheQuestion() {
        // Substance 1 has an exergy and substance 2 has none, which is what the note before the
        // close question is about.
        p().komponenten.Stoffe.at(1).Komponente.ExergieIG = 1000.0f;
        p().komponenten.Stoffe.at(2).Komponente.ExergieIG = 0.0f;
        auto& w = oeffnen(1);
        tippen(6, QStringLiteral("18"));
        // Scripts a No for the close question, so the window has to stay open after the note.
        ui->fragen = {false};
        QTest::mouseClick(w.Close, Qt::LeftButton);
        // Exactly two calls, the note first and the question second, show the order in which they
        // appear.
        QCOMPARE(ui->aufrufe.size(), std::size_t(2));
        QCOMPARE(ui->aufrufe[0].art, QStringLiteral("meldung"));
        QCOMPARE(ui->aufrufe[0].titel, QStringLiteral("Hinweis"));
        QVERIFY(ui->aufrufe[0].text.startsWith(QStringLiteral("Es wurde nicht für alle Stoffe")));
        QCOMPARE(ui->aufrufe[1].art, QStringLiteral("frage"));
        QVERIFY(dienst.geladen());
        // the window's close box asks too
        ui->leeren();
        ui->fragen = {false};
        // The window's own close box goes through the same question as the Close button.
        w.close();
        QVERIFY(dienst.geladen());
        QCOMPARE(ui->von("frage").size(), std::size_t(1));
        // after OK nothing is asked
        QTest::mouseClick(w.OK, Qt::LeftButton);
        ui->leeren();
        // Every substance now has an exergy, so after OK closing raises neither the note nor the
        // question.
        for (int i = 1; i <= 3; ++i) p().komponenten.Stoffe.mitVorschau(i).Komponente.ExergieIG = 1000.0f * i;
        QTest::mouseClick(w.Close, Qt::LeftButton);
        QTest::qWait(1);
        QVERIFY(ui->aufrufe.empty());
        QVERIFY(!dienst.geladen());
    }

    void enterMovesToTheNextBoxAcrossPages() {
        auto& w = oeffnen(1);
        struct Fall {
            int von, nach, seite;
        };
        // Each case is a box, the box Enter moves to and the page that must then be shown. From
        // box 106 the focus moves to box 1 on page 1, and from box 38 to box 39 on page 3, so the
        // move crosses page borders and also goes from the last box back to the start.
        for (const Fall& fall : {Fall{106, 1, 1}, Fall{38, 39, 3}, Fall{5, 6, 0}, Fall{0, 1, 1}}) {
            QTest::keyClick(box(fall.von), Qt::Key_Return);
            QCOMPARE(w.SSTab1->currentIndex(), fall.seite);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(fall.nach)));
        }
    }

    void augustCommandRefusesTbEqualTc() {
        auto& w = oeffnen(1);
        // water: ln(p/kPa) = A + B/T through (373.15 K, 101.325 kPa) and (647.1 K, 22064 kPa)
        tippen(7, QStringLiteral("373.15"));
        tippen(9, QStringLiteral("647.1"));
        tippen(10, QStringLiteral("22064"));
        QTest::mouseClick(w.cmdCorrelateAugust, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        // The fitted A and B are written into boxes 34 and 35, and the lower limit label takes the
        // boiling temperature.
        const double a = wert(34), b = wert(35);
        QVERIFY(b < 0);
        QVERIFY(std::fabs(a + b / 373.15 - std::log(101.325)) < 1e-5);
        QVERIFY(std::fabs(a + b / 647.1 - std::log(22064.0)) < 1e-5);
        QCOMPARE(w.lblTLo->text(), QStringLiteral(" 373.15"));
        // With the boiling temperature equal to the critical temperature, 1/T is the same at both
        // points and the slope cannot be formed. The command refuses with a note, and the
        // project's set stays zero.
        tippen(7, QStringLiteral("647.1"));
        QTest::mouseClick(w.cmdCorrelateAugust, Qt::LeftButton);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(p().komponenten.Stoffe.at(1).PLVSatzAugust.A, 0.0f);
        QCOMPARE(p().komponenten.Stoffe.at(1).PLVSatzAugust.B, 0.0f);
    }

    void optionsFollowTheLoadAndTheClicks() {
        auto& w = oeffnen(1);
        // The window's option buttons must mirror the model's display state exactly, for whether
        // each is enabled and whether it is checked.
        const auto& m = w.modell().Anzeige();
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(w.optCpv[platz(j)]->isEnabled(), m.optCpv[platz(j)].aktiv);
            QCOMPARE(w.optCpv[platz(j)]->isChecked(), m.optCpv[platz(j)].gewaehlt);
        }
        QCOMPARE(!w.txtFlag[0]->isHidden(), p().komponenten.Stoffe.at(1).CpGl == 1);
        QCOMPARE(!w.txtFlag[1]->isHidden(), p().komponenten.Stoffe.at(1).CpGl != 1);
        // The click is only tried where the load enabled the option. Afterwards the model's graph
        // type must follow the click.
        if (w.optCpLS[1]->isEnabled()) {
            QTest::mouseClick(w.optCpLS[1], Qt::LeftButton);
            QVERIFY(w.optCpLS[1]->isChecked());
            QCOMPARE(m.CpGrafikTyp, 5);
        }
        // an ideal-gas polynomial without limits: its option goes, the sinh option is chosen
        w.SSTab1->setCurrentIndex(2);
        // A zero lower limit leaves the ideal-gas polynomial without limits. Its option is then
        // disabled and the next option is chosen in its place.
        tippen(20, QStringLiteral("0"));
        QVERIFY(!w.optCpv[0]->isEnabled());
        QVERIFY(w.optCpv[1]->isChecked());
        QCOMPARE(w.Label8->text(), QString());
    }

    void steppingAsksAndBeepsAtTheEnds() {
        auto& w = oeffnen(1);
        w.SSTab1->setCurrentIndex(2);
        // At substance 1 stepping up is only a beep; the substance does not change.
        QTest::mouseClick(w.cmdUp, Qt::LeftButton);
        QCOMPARE(ui->von("piep").size(), std::size_t(1));
        QCOMPARE(f().Stoff(), 1);
        QTest::mouseClick(w.cmdDown, Qt::LeftButton);
        QCOMPARE(f().Stoff(), 2);
        QCOMPARE(e().EditStoffIndex, std::int16_t(2));
        // Stepping keeps the page that is shown and updates the stored index.
        QCOMPARE(w.SSTab1->currentIndex(), 2);
        QCOMPARE(box(36)->text(), QStringLiteral("Ammoniak"));
        tippen(6, QStringLiteral("17"));
        // Changed boxes raise the question, and its unscripted No keeps substance 2 and the typed
        // text.
        QTest::mouseClick(w.cmdDown, Qt::LeftButton);  // No
        QCOMPARE(f().Stoff(), 2);
        QCOMPARE(box(6)->text(), QStringLiteral("17"));
        ui->fragen = {true};
        QTest::mouseClick(w.cmdDown, Qt::LeftButton);
        QCOMPARE(f().Stoff(), 3);
        // At the last substance stepping down beeps, and the index stays at 3.
        QTest::mouseClick(w.cmdDown, Qt::LeftButton);
        QCOMPARE(ui->von("piep").size(), std::size_t(2));
        QCOMPARE(e().EditStoffIndex, std::int16_t(3));
    }

    void opensAsASubWindowFromTheSubstanceMenu() {
        const projekt::Projekt projekt = p();
        // starten may set up a project of its own, so the prepared project is saved before and
        // assigned back after.
        auto haupt = std::make_unique<shell::mdiVestral>(sitzung, d_);
        haupt->show();
        haupt->resize(1280, 800);
        haupt->starten(QString());
        p() = projekt;
        haupt->stoffnamenAnzeigen();
        haupt->aktion(QStringLiteral("mnuSubEdit_2"))->trigger();
        QVERIFY(dienst.geladen());
        QCOMPARE(f().Stoff(), 2);
        auto* sub = platform::Unterfenster(&f());
        QVERIFY(sub != nullptr);
        QCOMPARE(sub->mdiArea(), haupt->mdiBereich());
        // 500 / 15 is integer division, so the expected x position is 33 pixels.
        QCOMPARE(sub->pos(), QPoint(500 / 15, 0));
        QVERIFY(sub->geometry().bottom() <= haupt->mdiBereich()->viewport()->height());
        QVERIFY(haupt->grab().save(vestral::platform::Programmpfad("../frmBankEdit_im_Hauptfenster.png")));
        haupt->aktion(QStringLiteral("mnuSubEdit_3"))->trigger();
        QCOMPARE(f().Stoff(), 3);
        // Choosing another substance loads it into the same subwindow rather than opening a second
        // one.
        QCOMPARE(haupt->mdiBereich()->subWindowList().size(), 1);
        // the program's end asks nothing, changed boxes or not
        tippen(6, QStringLiteral("33"));
        ui->leeren();
        // Closing the main window unloads the editor without any editor question, even with a
        // changed box.
        haupt->close();
        QTest::qWait(1);
        QVERIFY(ui->von("frage").empty());
        QVERIFY(!dienst.geladen());
        haupt.reset();
    }

    // A new project closes the editor without asking: left open, its OK would write the old
    // project's substance into the new one.
    void newProjectClosesTheEditorWithoutAsking() {
        QStringList verlauf;
        // Stands in for the new-project dialog with no graphics state; only zeigen and entladen
        // are expected on it.
        Diagrammattrappe eingabe;  // the new-project dialog, recorded only
        eingabe.verlauf = &verlauf;
        d_.fenster.frmR_Input = &eingabe;
        const projekt::Projekt projekt = p();
        auto haupt = std::make_unique<shell::mdiVestral>(sitzung, d_);
        haupt->show();
        haupt->starten(QString());
        p() = projekt;
        haupt->stoffnamenAnzeigen();
        haupt->aktion(QStringLiteral("mnuSubEdit_2"))->trigger();
        QVERIFY(dienst.geladen());
        tippen(6, QStringLiteral("33"));
        ui->leeren();
        QAction* neu = haupt->aktion(QStringLiteral("mnuProjekt_neu"));
        QVERIFY(neu->isEnabled());
        // The single scripted answer is No, spent on the project's save question.
        ui->antworten = {platform::Antwort::Nein};  // the project changed since start: it is not kept
        neu->trigger();
        QTest::qWait(1);
        QVERIFY(!dienst.geladen());
        QVERIFY(ui->von("frage").empty());
        // the one question is the project's, none of the editor's
        QCOMPARE(ui->von("frageMitAbbruch").size(), size_t{1});
        QCOMPARE(ui->von("frageMitAbbruch").front().text, QStringLiteral("Projekt speichern?"));
        QCOMPARE(haupt->mdiBereich()->subWindowList().size(), 0);
        // The new-project dialog is first unloaded, then shown, and nothing else is called on it.
        QCOMPARE(verlauf, QStringList({QStringLiteral("entladen"), QStringLiteral("zeigen")}));
        haupt.reset();
    }

    void exampleTableShowsTheSeventeenElements() {
        auto& w = oeffnen(1);
        QVERIFY(w.cmdExHelp->isEnabled());
        QTest::mouseClick(w.cmdExHelp, Qt::LeftButton);
        QVERIFY(tafel.geladen());
        frmExergietafel* t = tafel.fenster();
        QCOMPARE(t->windowTitle(), QStringLiteral("  VESTRAL"));
        // element, e°(x,oj) and g°(oj,conv) in kJ/kmol as the table prints them
        const std::tuple<const char*, int, int> werte[] = {
            {"Ar (V)", 11642, -46167},  {"O2 (V)", 4967, -61134},   {"N2 (V)", 743, -57096},
            {"H2 (V)", 234683, -38829}, {"Cl2 (V)", 50235, -60512}, {"C (S)", 405552, -1711},
            {"S (S)", 531524, -9559},   {"P (S)", 864970, -12250},  {"Si (S)", 853190, -5610},
            {"Al (S)", 844530, -8440},  {"Fe (S)", 367490, -8145},  {"Mn (S)", 482910, -9540},
            {"Ti (S)", 884450, -9160},  {"Mg (S)", 688180, -9740},  {"Ca (S)", 790940, -12400},
            {"Na (S)", 376470, -15290}, {"K (S)", 407240, -19280}};
        // Table numbers are printed with thin-space grouping and a typographic minus. Both are
        // turned back into plain digits and '-' before conversion.
        const auto zahl = [&](const char* name, int z) {
            QString t2 = t->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(z))->text();
            return t2.remove(QChar(0x2009)).replace(QChar(0x2212), QLatin1Char('-')).toInt();
        };
        for (int z = 0; z < 17; ++z) {
            const auto& [element, e, g] = werte[z];
            QCOMPARE(t->findChild<QLabel*>(QStringLiteral("lblElement_%1").arg(z))->text(), QString::fromUtf8(element));
            QCOMPARE(zahl("lblExergie", z), e);
            QCOMPARE(zahl("lblGkonv", z), g);
        }
        // No label exists for an eighteenth element.
        QVERIFY(t->findChild<QLabel*>(QStringLiteral("lblElement_17")) == nullptr);
        QVERIFY(t->grab().save(vestral::platform::Programmpfad("../frmExergietafel.png")));
        // a second click shows the same window; its button closes it
        QTest::mouseClick(w.cmdExHelp, Qt::LeftButton);
        // A second click shows the existing table rather than a new one.
        QCOMPARE(tafel.fenster(), t);
        QTest::mouseClick(t->cmdClose, Qt::LeftButton);
        QVERIFY(!tafel.geladen());
    }

    void graphButtonsHandTheKindToTheDiagram() {
        QStringList verlauf;
        Diagrammattrappe diagramm;
        diagramm.verlauf = &verlauf;
        diagramm.grafik = &g();
        // The same double serves as the 2D diagram window and as the diagram module the editor
        // calls.
        d_.fenster.frmGraph2D = &diagramm;
        d_.diagramme = &diagramm;
        auto& w = oeffnen(1);  // water: liquid density 273..353 K, no solid density, liquid cp
        QVERIFY(w.cmdrhoLGraph->isEnabled());
        QTest::mouseClick(w.cmdrhoLGraph, Qt::LeftButton);
        // Order matters: the diagram is unloaded, prepared with the kind and the editor flag set,
        // then told to draw.
        QCOMPARE(verlauf, (QStringList{QStringLiteral("entladen"), QStringLiteral("vorbereiten 106 editor=1"),
                                      QStringLiteral("cmdDraw 106 editor=1")}));
        // After the draw command the editor flag is back to false in the graphics state.
        QVERIFY(!g().GrafikAusEditor);
        verlauf.clear();
        QTest::mouseClick(w.cmdrhoSGraph, Qt::LeftButton);
        QVERIFY(verlauf.isEmpty());
        // With no solid-density set the button shows a message and calls nothing on the diagram.
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("kein Parametersatz vorhanden"));
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Ausführung nicht möglich"));
        // the liquid cp was chosen by the load; the ideal-gas button with none of its own takes it
        QTest::mouseClick(w.cmdcpVGraph, Qt::LeftButton);
        QCOMPARE(verlauf.last(), QStringLiteral("cmdDraw 105 editor=1"));
        // Choosing the second option changes the kind handed over by the ideal-gas button.
        QTest::mouseClick(w.optCpv[1], Qt::LeftButton);
        QTest::mouseClick(w.cmdcpVGraph, Qt::LeftButton);
        QCOMPARE(verlauf.last(), QStringLiteral("cmdDraw 102 editor=1"));
        // a polynomial without C0 and C1 is refused by its button, both functions never
        w.SSTab1->setCurrentIndex(2);
        QTest::mouseClick(w.optCpv[0], Qt::LeftButton);
        tippen(15, QStringLiteral("0"));
        // C0 set to zero and C1 emptied leave the polynomial incomplete, so its button refuses
        // while the third option still draws.
        tippen(16, QString());
        verlauf.clear();
        QTest::mouseClick(w.cmdcpVGraph, Qt::LeftButton);
        QVERIFY(verlauf.isEmpty());
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("kein vollständiger Parametersatz vorhanden"));
        QTest::mouseClick(w.optCpv[2], Qt::LeftButton);
        QTest::mouseClick(w.cmdcpVGraph, Qt::LeftButton);
        QCOMPARE(verlauf.last(), QStringLiteral("cmdDraw 103 editor=1"));
        QTest::mouseClick(w.cmdEVPGraph, Qt::LeftButton);
        QCOMPARE(verlauf.last(), QStringLiteral("cmdDraw 109 editor=1"));
        // without any cp choice the cp buttons say so
        ui->fragen = {true};
        dienst.entladen();
        QTest::qWait(1);
        // A two-substance project without a bank has no cp function chosen, so the solid/liquid cp
        // button asks for one first.
        projekt::Projekt q = databank::test::neuesProjekt(2);
        q.status.OhneDatenbank = true;
        p() = q;
        auto& o = oeffnen(1);
        ui->leeren();
        verlauf.clear();
        QTest::mouseClick(o.cmdcpSLGraph, Qt::LeftButton);
        QVERIFY(verlauf.isEmpty());
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Bitte zuerst eine cp-Funktion wählen."));
    }

    void graphOfTheLiquidCpInTheDiagramWindow() {
        // Real diagram and choice windows are registered here, so the draw goes through to an
        // actual curve.
        diagrams::DiagrammFensterDienst diagramm{sitzung, d_};
        diagrams::AuswahlFensterDienst auswahl{sitzung, d_};
        diagrams::FensterAnmelden(d_, diagramm, auswahl);
        auto& w = oeffnen(1);
        w.SSTab1->setCurrentIndex(3);
        QTest::mouseClick(w.optCpLS[1], Qt::LeftButton);
        QTest::mouseClick(w.cmdcpSLGraph, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QVERIFY(diagramm.geladen());
        QCOMPARE(g().GrafikArt, std::int16_t(105));
        // The curve may be split at the limits, so only at least one curve is required.
        QVERIFY(diagramm.fenster()->KurvenAnzahl() >= 1);  // the parts outside the limits apart
        QCOMPARE(QString::fromStdString(g().Diagramm.TitelX), QStringLiteral("T /K"));
        QVERIFY(diagramm.fenster()->grab().save(vestral::platform::Programmpfad("../frmBankEdit_cpL_Diagramm.png")));
        diagramm.entladen();
        auswahl.entladen();
        QTest::qWait(1);
    }

    void estimationButtonsAndBoxesWrittenFromOutside() {
        QStringList verlauf;
        Diagrammattrappe joback;  // records like any window
        joback.verlauf = &verlauf;
        d_.fenster.frmJOBACK = &joback;
        auto& w = oeffnen(1);
        // Each estimation button must unload and then show the estimation window, and set the mode
        // shown next to it.
        const struct {
            QPushButton* knopf;
            int modus;
        } knoepfe[] = {{w.cmdJOBACKbildung, 0}, {w.cmdJOBACKcp, 1}, {w.cmdJOBACKCritData, 2}};
        for (const auto& k : knoepfe) {
            verlauf.clear();
            QVERIFY(k.knopf->isEnabled());
            QTest::mouseClick(k.knopf, Qt::LeftButton);
            QCOMPARE(verlauf, (QStringList{QStringLiteral("entladen"), QStringLiteral("zeigen")}));
            QCOMPARE(e().JobackModus, std::int16_t(k.modus));
        }
        // a window that writes a box's text runs the box's change handling
        box(16)->setText(QStringLiteral("1.5"));
        QCOMPARE(e().EditSaetze[1].CpSatzIGPoly.C1, 1.5f);
        QVERIFY(w.WerteGeaendert());
        QCOMPARE(w.modell().Anzeige().pp[16], std::string("1.5"));
    }

    // The loaded window is the open editor of its place, until it closes.
    void theLoadedWindowIsTheOpenEditor() {
        // The place holds the window only while it is loaded; it is empty before opening and again
        // after unloading.
        QVERIFY(!editorPlatz.offen);
        auto& w = oeffnen(1);
        QCOMPARE(editorPlatz.offen, static_cast<OffenerEditor*>(&w));
        dienst.entladen();
        QVERIFY(!editorPlatz.offen);
    }

    void graphButtonsWaitForTheDiagramModule() {
        // init resets d_, so no diagram module is set here, and every graph button stays disabled.
        auto& w = oeffnen(1);
        for (QPushButton* b : {w.cmdEVPGraph, w.cmdcpVGraph, w.cmdcpSLGraph, w.cmdrhoLGraph, w.cmdrhoSGraph,
                               w.cmdHLVGraph})
            QVERIFY(!b->isEnabled());
    }

    void viewingSlotIsReadOnly() {
        // Copies bank record 9 into slot 0, which the editor shows read-only.
        databank::Z07SatzUebernehmen(p().komponenten, p().umgebung, bank, 0, 9);
        auto& w = oeffnen(0);
        QCOMPARE(box(36)->text(), QStringLiteral("Methan"));
        // In slot 0 every box is disabled, OK is hidden and stepping is off.
        for (int k = 0; k < kBoxAnzahl; ++k) QVERIFY(!box(k)->isEnabled());
        QVERIFY(!w.OK->isVisibleTo(&w));
        QVERIFY(!w.cmdUp->isEnabled());
        QVERIFY(!w.cmdDown->isEnabled());
    }

    void picturesAtTheSmallestAndTheUsualSize() {
        // The editor is unloaded and reopened for each font size, so its layout is built with the
        // new font.
        for (const int prozent : {100, 140}) {
            QFont schrift;
            schrift.setPointSizeF(schrift.pointSizeF() * prozent / 100.0);
            QApplication::setFont(schrift);
            dienst.entladen();
            QTest::qWait(1);
            auto& w = oeffnen(1);
            for (const char* groesse : {"klein", "normal"}) {
                // "klein" is checked by its first letter and uses the minimum size hint; "normal"
                // uses the size hint.
                w.resize(groesse[0] == 'k' ? w.minimumSizeHint() : w.sizeHint());
                QTest::qWait(1);
                // the parts outside the pages get what they ask for; the pages scroll
                for (QWidget* x : {static_cast<QWidget*>(w.OK), static_cast<QWidget*>(w.Close),
                                   static_cast<QWidget*>(w.WriteDataBaseZ07), static_cast<QWidget*>(w.pp[36]),
                                   static_cast<QWidget*>(w.pp[38])}) {
                    // The buttons and name boxes outside the pages must get at least their minimum
                    // size at both window sizes, since only the pages scroll.
                    QVERIFY2(x->width() >= x->minimumSizeHint().width(), qPrintable(x->objectName()));
                    QVERIFY2(x->height() >= x->minimumSizeHint().height(), qPrintable(x->objectName()));
                }
                // One picture is saved per page, font size and window size.
                for (int s = 0; s < w.SSTab1->count(); ++s) {
                    w.SSTab1->setCurrentIndex(s);
                    QTest::qWait(1);
                    bild(qPrintable(QStringLiteral("frmBankEdit_%1_%2_seite%3").arg(prozent).arg(QLatin1String(groesse)).arg(s)));
                }
            }
        }
    }
};

VESTRAL_QTEST(TestFrmBankEdit)
#include "frmBankEdit_test.moc"
