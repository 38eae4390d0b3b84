/*
 * Drives the main window mdiVestral through startup with and without a project on the command
 * line, the enabling of menu entries, saving, loading, the last session, exit, bank switching,
 * help and the toolbar. The test windows and TestModule append what the shell does with them to
 * the shared log_, and the tests compare that list. ScriptedUi records messages and help or start
 * calls and answers file choosers, inputs and questions from the lists a test fills beforehand.
 * Most tests call dienstAlles before neuesFenster so every window slot and module is registered;
 * init gives each test a fresh temporary folder as the program directory, where the session file,
 * protocol and end marker are expected.
 */
#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ProjektFixture.hpp"
#include "TestBank.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/mdiVestral.hpp"
#include "shell/Sitzung.hpp"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace vestral::shell;
using namespace vestral::projekt;
using vestral::platform::ScriptedUi;
using vestral::platform::UiTausch;

namespace {

// A window of a later subsystem, recording what the shell does with it.
template <class Basis = FensterDienst>
struct TestFenster : Basis {
    // log is the test's shared list; name prefixes every entry this window writes.
    QStringList* log;
    QString name;
    bool offen = false;
    TestFenster(QStringList* l, QString n) : log(l), name(std::move(n)) {}
    // Logs "zeigen <name>", with " modal" appended for modal shows, e.g. "zeigen frmR_Input
    // modal".
    void zeigen(bool modal) override {
        offen = true;
        log->append(QStringLiteral("zeigen ") + name + (modal ? QStringLiteral(" modal") : QString()));
    }
    // Logs only when the window was open, so tests can check that nothing was unloaded by the
    // absence of "entladen <name>".
    void entladen() override {
        if (offen) log->append(QStringLiteral("entladen ") + name);
        offen = false;
    }
    bool geladen() const override { return offen; }
};

// A window that fails to open.
struct Fehlfenster : TestFenster<> {
    using TestFenster::TestFenster;
    // The exception text is what failedCommandLeavesTheSession expects at the end of the message.
    void zeigen(bool) override { throw std::runtime_error("Fenster nicht ladbar."); }
};

struct TestErgebnis : TestFenster<ErgebnisFenster> {
    using TestFenster::TestFenster;
    void grafikKnopfText(const std::string&) override {}
};

struct TestStoechio : TestFenster<StoechioFenster> {
    using TestFenster::TestFenster;
    void optionenGeaendert() override {}
};

struct TestDiagramm : TestFenster<DiagrammFenster> {
    using TestFenster::TestFenster;
    void befehl(DiagrammBefehl) override {}
};

struct TestStoffdaten : TestFenster<StoffdatenFenster> {
    using TestFenster::TestFenster;
    // Logs the substance number, then shows the window non-modal, which logs a second entry.
    void zeigenFuer(int stoff) override {
        log->append(QStringLiteral("zeigenFuer ") + name + QLatin1Char(' ') + QString::number(stoff));
        zeigen(false);
    }
};

struct TestXYEditor : TestFenster<XYEditorFenster> {
    using TestFenster::TestFenster;
    // The log name is namen indexed by the command's underlying value, so b must be 0 to 3;
    // xyContextMenuPressesEditorButtons expects the four names in this order.
    void befehl(XYBefehl b) override {
        const char* namen[] = {"Kopieren", "Einfuegen", "MarkierteLoeschen", "AllesLoeschen"};
        log->append(QStringLiteral("befehl ") + name + QLatin1Char(' ') +
                    QString::fromUtf8(namen[static_cast<int>(b)]));
    }
};

// The bank, reaction and runs modules, recording what the shell calls; the bank dialog and the
// protocol writing do what a test gives them.
struct TestModule : BankModul, ReaktionsModul, LaufModul {
    // projekt refers to the session's project, so KomponentenUebernehmen edits what the main
    // window shows; laden and schreiben are set by the tests that script the bank dialog or the
    // protocol writing.
    QStringList* log;
    Projekt& projekt;
    std::function<void(int, bool&)> laden;
    std::function<bool()> schreiben;
    TestModule(QStringList* l, Projekt& p) : log(l), projekt(p) {}
    // Reading the bank is handed to the test bank reader, which serves the Stoffe.Z07 file written
    // by bankProjektSchreiben.
    BankLesen DatenbankLesen(Bankliste& p, const Arbeitsumgebung& u, const std::string& pfad, int typ) override {
        return test::testBankLesen(p, u, pfad, typ);
    }
    // Without a scripted laden, fehler stays as the caller passed it.
    void DatenbankLaden(int typ, bool& fehler) override {
        if (laden) laden(typ, fehler);
    }
    void KomponentenUebernehmen() override {
        // as the bank module does: the bank entries of BankSatzNr into the substance records
        auto& p = projekt;
        // Substances are 1-based up to AnzahlStoffe; each takes CAS and name from the bank lists
        // at its BankSatzNr.
        for (int i = 1; i <= p.komponenten.AnzahlStoffe; ++i) {
            p.komponenten.Stoffe.at(i).Komponente.CAS = p.bankliste.BankCAS[p.komponenten.Stoffe.at(i).BankSatzNr];
            p.komponenten.Stoffe.at(i).Komponente.Name = p.bankliste.BankName2[p.komponenten.Stoffe.at(i).BankSatzNr];
        }
        log->append(QStringLiteral("KomponentenUebernehmen"));
    }
    void DatenVerfuegbarkeitPruefen() override { log->append(QStringLiteral("DatenVerfuegbarkeitPruefen")); }
    void DatensituationMelden() override { log->append(QStringLiteral("Datensituation")); }
    void ArbeitsMatrixBilden() override { log->append(QStringLiteral("ArbeitsMatrixBilden")); }
    int Stoechio_Test() override { return 0; }
    void UnifacPruefen() override {}
    // Fixed name: startupEmptyProject expects it as the protocol path, and
    // exitCleansProtocolAndEndMarker creates files of this name.
    std::string ProtokollDateinameBilden() override { return "12122026_01.CSV"; }
    // Writing reports success unless a test gives schreiben.
    bool ProtokollSchreiben() override { return schreiben ? schreiben() : true; }
};

// Whole file as Latin-1; a file that cannot be opened reads as empty, the same as an empty file.
QString lesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startupEmptyProject();
    void startupWithQuotedProjectPathWithoutBank();
    void startupWithBankProjectShowsKStop();
    void startupWithBadPathResetsProject();
    void startupRefusesProjectsItCannotOpen();
    void z07ProjectSurvivesSaveExitRestartAndLoad();
    void exitWithoutProjectWritesNoSession();
    void exitWithoutBankProjectWritesSession();
    void exitWritesSessionForEveryBankKind_data();
    void exitWritesSessionForEveryBankKind();
    void loadCommandRefusesBadFile();
    void germanLocale();
    void exitCleansProtocolAndEndMarker();
    void lastSessionReadFailureKeepsProject();
    void missingServicesKeepEntriesDisabled();
    void loadedProjectWithoutBankOffersNoModels();
    void helpAndInfoCommands();
    void dexilStart();
    void xyContextMenuPressesEditorButtons();
    void newProjectCancelledShowsNoBankDialog();
    void failedCommandLeavesTheSession();
    void toolbarButtonsRunTheMenuCommands();
    void openBankKindsAndSwitches();
    void embeddedWindowAppearsInWindowMenu();
    void screenshot();

private:
    std::unique_ptr<mdiVestral> neuesFenster(const QString& kommandozeile);
    void dienstAlles();
    void projektOhneBankSchreiben(const QString& pfad);
    void bankProjektSchreiben(const QString& pfad, bool manuellK);
    // Whether the named action is enabled; the action must exist, since the result of aktion is
    // used without a check.
    bool an(mdiVestral& w, const char* name) { return w.aktion(QString::fromUtf8(name))->isEnabled(); }

    // Both are handed by reference to every main window a test builds; tests reassign them rather
    // than replace them, so references taken earlier stay valid.
    Sitzung sitzung_;
    Dienste dienste_;
    // Created in init and deleted in cleanup, tausch_ before ui_ because it was built on it.
    QTemporaryDir* dir_ = nullptr;
    ScriptedUi* ui_ = nullptr;
    UiTausch* tausch_ = nullptr;
    QStringList log_;
    // fenster_ owns the test windows while dienste_ holds plain pointers to them, so cleanup
    // resets dienste_ before clearing fenster_.
    std::vector<std::unique_ptr<FensterDienst>> fenster_;
    std::unique_ptr<TestModule> module_;
    // Makes a window of type W that logs into log_, keeps ownership in fenster_ and returns the
    // pointer for registration.
    template <class W = TestFenster<>>
    W* neu(const char* name) {
        auto f = std::make_unique<W>(&log_, QString::fromUtf8(name));
        W* w = f.get();
        fenster_.push_back(std::move(f));
        return w;
    }
};

// The new temporary folder becomes the program directory, so the session file, protocol and end
// marker of each test land in it.
void MainWindowTest::init() {
    dir_ = new QTemporaryDir();
    ProgrammVerzeichnisFestlegen(dir_->path().toStdString());
    ProgrammVerzeichnisSetzen();
    ui_ = new ScriptedUi();
    tausch_ = new UiTausch(*ui_);
    sitzung_ = Sitzung{};
    dienste_ = Dienste{};
    log_.clear();
    // dienste_ is reset before fenster_ is cleared, so no service points at a destroyed window.
    fenster_.clear();
}

// Services go first so none refers to a window being destroyed; the folder goes last and takes
// every file of the test with it.
void MainWindowTest::cleanup() {
    dienste_ = Dienste{};
    fenster_.clear();
    delete tausch_;
    delete ui_;
    delete dir_;
}

// Registers a logging window in every slot, typed where the slot needs one of the window
// interfaces, and one TestModule as bank, reaction and runs module; tests that skip this call run
// with no services at all.
void MainWindowTest::dienstAlles() {
    auto& f = dienste_.fenster;
    f.frmConditions = neu("frmConditions");
    f.frmStoffwahl = neu("frmStoffwahl");
    f.frmCalcResults = neu<TestErgebnis>("frmCalcResults");
    f.frmResultTabelle = neu("frmResultTabelle");
    f.frmThAnalysis = neu("frmThAnalysis");
    f.frmKModell = neu("frmKModell");
    f.frmStoechioMatrix = neu<TestStoechio>("frmStoechioMatrix");
    f.frmGraph2D = neu<TestDiagramm>("frmGraph2D");
    f.frmGraphInput = neu("frmGraphInput");
    f.frmCalcN0Min = neu("frmCalcN0Min");
    f.frmOptions = neu("frmOptions");
    f.frmBankEdit = neu<TestStoffdaten>("frmBankEdit");
    f.frmJOBACK = neu("frmJOBACK");
    f.frmManuInput = neu<TestXYEditor>("frmManuInput");
    f.frmR_Input = neu("frmR_Input");
    f.frmPhantom = neu("frmPhantom");
    // The module is bound to sitzung_.projekt; reassigning sitzung_ later keeps this reference
    // pointing at the member.
    module_ = std::make_unique<TestModule>(&log_, sitzung_.projekt);
    dienste_.bank = module_.get();
    dienste_.reaktion = module_.get();
    dienste_.laeufe = module_.get();
    dienste_.ProgrammsituationMelden = [this] { log_.append(QStringLiteral("Programmsituation")); };
}

// The window is shown before starten, so startup runs on a visible window.
std::unique_ptr<mdiVestral> MainWindowTest::neuesFenster(const QString& kommandozeile) {
    auto w = std::make_unique<mdiVestral>(sitzung_, dienste_);
    w->show();
    w->starten(kommandozeile);
    return w;
}

// Two substances with names and molar masses, one reaction turning substance 1 into substance 2,
// and a comment; binary mode keeps the text's line ends as ProjektDateiText writes them.
void MainWindowTest::projektOhneBankSchreiben(const QString& pfad) {
    Projekt p = test::startProjekt(2, 1, 1);
    p.status.OhneDatenbank = true;
    p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("Ethanol", kNameLaenge);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 46.07f;
    p.komponenten.Stoffe.at(2).Komponente.Name = FesterText("Dimethylether", kNameLaenge);
    p.komponenten.Stoffe.at(2).Komponente.Molmasse = 46.07f;
    p.reaktionen.StoechMatrix[1][1] = -1;
    p.reaktionen.StoechMatrix[2][1] = 1;
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.umgebung.ProjektKommentar = "Ethanol-Isomerisierung";
    std::ofstream(pfad.toStdString(), std::ios::binary) << ProjektDateiText(p, "01.02.2026");
}

// Writes Stoffe.Z07 with three substances and a project whose 1-based CAS numbers match it (cas[0]
// is unused), with bank kind 7, one reaction consuming 1 and 2 into 3, a system temperature of 900
// and the given manual K setting.
void MainWindowTest::bankProjektSchreiben(const QString& pfad, bool manuellK) {
    test::bankDateiSchreiben(fs::path(dir_->path().toStdString()) / "Stoffe.Z07",
                             {{"74-82-8", "Methan"}, {"7732-18-5", "Wasser"}, {"630-08-0", "Kohlenmonoxid"}});
    Projekt p = test::startProjekt(3, 1, 1);
    const char* cas[] = {"", "74-82-8", "7732-18-5", "630-08-0"};
    for (int i = 1; i <= 3; ++i) p.komponenten.Stoffe.at(i).Komponente.CAS = FesterText(cas[i], kCasLaenge);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = dir_->path().toStdString() + "/Stoffe.Z07";
    p.reaktionen.StoechMatrix[1][1] = -1;
    p.reaktionen.StoechMatrix[2][1] = -1;
    p.reaktionen.StoechMatrix[3][1] = 1;
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.bedingungen.TSystem = 900;
    p.optionen.ManuellK = manuellK;
    std::ofstream(pfad.toStdString(), std::ios::binary) << ProjektDateiText(p, "01.02.2026");
}

void MainWindowTest::startupEmptyProject() {
    dienstAlles();
    auto w = neuesFenster(QString());
    QCOMPARE(w->windowTitle(), QStringLiteral("VESTRAL 8 - Thermodynamik chemischer Reaktionsgleichgewichte"));
    QCOMPARE(w->menue("m1Daten")->title(), QStringLiteral("    &Daten..."));
    // The shortcut is set off by 44 blanks after the caption.
    QCOMPARE(w->aktion("mnuExit")->text(), QStringLiteral("E&xit") + QString(44, u' ') + QStringLiteral("Alt+F4"));
    QCOMPARE(w->aktion("mnuSubEdit_12")->text(), QStringLiteral("stoff12"));
    QVERIFY(!an(*w, "mnuOpenBank_0"));
    QVERIFY(!an(*w, "mnuOpenBank_2"));
    // The entry is disabled but visible.
    QVERIFY(w->aktion("mnuOpenBank_2")->isVisible());
    // the enabling table for an empty project
    for (const char* name : {"mnuModell", "mnuStoechio", "mnuCalc", "mnuEdit", "mnuSaveProject", "Toolbar1_7",
                             "mnuDatensituation"})
        QVERIFY2(!an(*w, name), name);
    QVERIFY(an(*w, "mnuOptions"));
    QVERIFY(an(*w, "mnuProjekt_neu"));
    QVERIFY(an(*w, "mnuLoadLastSession"));
    QVERIFY(!w->knopf("cmdKStop")->isVisible());
    QCOMPARE(w->knopf("cmdKStop")->text(), QStringLiteral("manuelle K-Eingabe\r\n(Klick = Hilfe)"));
    QCOMPARE(w->aktion("Toolbar1_2")->toolTip(), QStringLiteral(" Neues Projekt  "));
    QCOMPARE(w->aktion("Toolbar1_13")->toolTip(),
             QStringLiteral(" Projekt-Info (gelad. Datenbank, Arbeitsverzeichnis ...) "));
    QVERIFY(w->aktion("Toolbar1_3")->isSeparator());
    // menu bar order
    QStringList bar;
    for (QAction* a : w->menuBar()->actions()) bar << a->text();
    QCOMPARE(bar, (QStringList{"    &Daten...", "&Modelle", "&Stöchiometrie", "&Gleichgew.-berechnung", "&Optionen",
                               "Ein&heiten umrechnen", "&Fenster...", "&Info / Hilfe..."}));
    const auto& p = sitzung_.projekt;
    QCOMPARE(p.modelle.MischRegel, Mischungsregel::VanDerWaals);
    QCOMPARE(p.modelle.OUnifacDatei, std::string("(not found)"));
    QCOMPARE(sitzung_.laeufe.Aufzeichnung.ProtokollPfad, std::string("12122026_01.CSV"));
    QCOMPARE(p.umgebung.SitzungsDatei, dir_->path().toStdString() + "/VestralLastSession.PJ6");
    QCOMPARE(p.modelle.CpDipprGrenze, 100.0f);
    // The phantom window is shown at startup, the condition window only once a project is loaded.
    QVERIFY(log_.contains(QStringLiteral("zeigen frmPhantom")));
    QVERIFY(!log_.contains(QStringLiteral("zeigen frmConditions")));
    QVERIFY(ui_->meldungen().empty());
    // the button bar: "Daten-Situation" 3500 twips from the left, "Erste Schritte" 120 twips from the right
    QCoreApplication::processEvents();
    // At 15 twips per pixel, 3500 twips give 3500 / 15 = 233 pixels by integer division.
    QCOMPARE(w->knopf("cmdDiagnose")->x(), 3500 / 15);
    const QPushButton* erst = w->knopf("cmdErstnutzer");
    // The right edge plus one is the button's end; 120 / 15 = 8 pixels are left to the parent's
    // right border.
    QCOMPARE(erst->geometry().right() + 1, erst->parentWidget()->width() - 120 / 15);
}

void MainWindowTest::startupWithQuotedProjectPathWithoutBank() {
    dienstAlles();
    // With OUNIF1.PAR in the program directory its name is taken as the UNIFAC file, instead of
    // "(not found)" as in startupEmptyProject.
    std::ofstream(dir_->filePath("OUNIF1.PAR").toStdString()) << "x";
    const QString pfad = dir_->filePath("Mein Projekt.PJ6");
    projektOhneBankSchreiben(pfad);
    // The path contains a blank and is passed in quotes; the stored project path has no quotes.
    auto w = neuesFenster(QLatin1Char('"') + pfad + QLatin1Char('"'));
    const auto& p = sitzung_.projekt;
    QCOMPARE(p.komponenten.AnzahlStoffe, std::int16_t(2));
    QVERIFY(p.status.OhneDatenbank);
    QVERIFY(p.status.ProjektKomplett);
    QVERIFY(p.status.ProjektDefiniert);
    QCOMPARE(p.umgebung.ProjektPfad, pfad.toStdString());
    QCOMPARE(p.umgebung.ProjektKommentar, std::string("Ethanol-Isomerisierung"));  // offered again on saving
    QCOMPARE(p.modelle.OUnifacDatei, std::string("OUNIF1.PAR"));
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Hinweis"));
    QVERIFY(ui_->meldungen()[0].text.startsWith(QStringLiteral("Achtung, dies ist ein Projekt ohne Datenbank")));
    // the enabling table for a loaded project without bank
    QVERIFY(!an(*w, "mnuModell"));
    for (const char* name : {"mnuStoechio", "mnuCalc", "mnuOptions", "mnuEdit", "mnuSaveProject", "Toolbar1_7"})
        QVERIFY2(an(*w, name), name);
    QVERIFY(!an(*w, "mnuDatensituation"));
    QVERIFY(log_.contains(QStringLiteral("zeigen frmConditions")));
    QVERIFY(log_.contains(QStringLiteral("ArbeitsMatrixBilden")));
    QVERIFY(!log_.contains(QStringLiteral("KomponentenUebernehmen")));
    QCOMPARE(w->aktion("mnuSubEdit_1")->text().trimmed(), QStringLiteral("Ethanol"));
    // The substance's menu caption is padded with blanks to 107 characters.
    QCOMPARE(w->aktion("mnuSubEdit_1")->text().size(), 107);
    QVERIFY(w->aktion("mnuSubEdit_2")->isVisible());
    QVERIFY(!w->aktion("mnuSubEdit_3")->isVisible());
    QVERIFY(!w->knopf("cmdKStop")->isVisible());
}

void MainWindowTest::startupWithBankProjectShowsKStop() {
    dienstAlles();
    const QString pfad = dir_->filePath("bank.PJ6");
    bankProjektSchreiben(pfad, true);
    auto w = neuesFenster(pfad);
    QVERIFY(sitzung_.projekt.status.BankGeladen);
    QCOMPARE(sitzung_.projekt.bankliste.BankTyp, std::int16_t(7));
    for (const char* name : {"mnuModell", "mnuStoechio", "mnuCalc", "mnuOptions", "mnuEdit", "mnuSaveProject",
                             "Toolbar1_7", "mnuDatensituation"})
        QVERIFY2(an(*w, name), name);
    QVERIFY(w->knopf("cmdKStop")->isVisible());
    // the indicator 150 twips right of "Daten-Situation"
    QCoreApplication::processEvents();
    // 150 / 15 = 10 pixels between the right edge of "Daten-Situation" and the indicator.
    QCOMPARE(w->knopf("cmdKStop")->x(), w->knopf("cmdDiagnose")->geometry().right() + 1 + 150 / 15);
    QVERIFY(sitzung_.projekt.modelle.ModelleGesetzt);
    QVERIFY(log_.contains(QStringLiteral("KomponentenUebernehmen")));
    QVERIFY(log_.contains(QStringLiteral("DatenVerfuegbarkeitPruefen")));
    QVERIFY(ui_->meldungen().empty());
}

void MainWindowTest::startupWithBadPathResetsProject() {
    dienstAlles();
    auto w = neuesFenster(QStringLiteral("   "));  // only blanks: handed to the reader
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Message from Sub LoadProject"));
    QVERIFY(!sitzung_.projekt.status.ProjektKomplett);
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, std::string());
    QVERIFY(!an(*w, "mnuCalc"));
    QVERIFY(!log_.contains(QStringLiteral("zeigen frmConditions")));
}

// A project given on the command line, or kept as the last session, that cannot be opened is
// refused with the open command's message and the program stays empty.
void MainWindowTest::startupRefusesProjectsItCannotOpen() {
    // Two broken variants of a good bank project, each tried once from the command line and once
    // as the last session.
    dienstAlles();
    const QString pfad = dir_->filePath("bank.PJ6");
    bankProjektSchreiben(pfad, false);
    const QString gut = lesen(pfad);
    struct Fall {
        const char* name;
        QString text;
        QString titel, meldung;
    };
    QString ohneStoffe = gut;
    ohneStoffe.replace(QStringLiteral("\r\n 3 \r\n 1 \r\n 1 \r\n"), QStringLiteral("\r\n 0 \r\n 1 \r\n 1 \r\n"));
    QString fremd = gut;
    // The third CAS number is replaced by one the bank lacks, padded with a blank to the same
    // eight characters.
    fremd.replace(QStringLiteral("630-08-0"), QStringLiteral("64-17-5 "));
    const Fall faelle[] = {
        {"no substance", ohneStoffe, QStringLiteral("Message from Sub LoadProject"),
         QStringLiteral("Fehler in der Projektdatei ") + pfad +
             QStringLiteral(":\r\nZeile 4 (Anzahl Stoffe): der Wert 0 liegt außerhalb des zulässigen Bereichs")},
        {"registry number the bank lacks", fremd, QStringLiteral("Ausführung nicht möglich"),
         QStringLiteral("Die Datenbank Stoffe.Z07 enthält Stoff 3 des Projekts nicht:\r\nCAS-Nr. 64-17-5.")},
    };
    for (const Fall& f : faelle) for (const bool letzteSitzung : {false, true}) {
        // Guards that the replacement changed the text.
        QVERIFY2(f.text != gut, f.name);
        {
            // The broken text is written over the project file in each pass.
            QFile d(pfad);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write(f.text.toLatin1());
        }
        ui_->leeren();
        log_.clear();
        // A fresh session each pass, so the checks below see only this pass.
        sitzung_ = Sitzung{};
        auto w = neuesFenster(letzteSitzung ? QString() : pfad);
        if (letzteSitzung) {
            // Startup points the session file into the program directory, so it is pointed at the
            // broken project afterwards, and the startup messages are cleared again.
            sitzung_.projekt.umgebung.SitzungsDatei = pfad.toStdString();
            ui_->leeren();
            w->mnuLoadLastSession_Click();
        }
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, f.titel);
        QVERIFY2(ui_->meldungen()[0].text.contains(f.meldung), qPrintable(ui_->meldungen()[0].text));
        if (f.text == fremd) {
            // the remedy names a menu item and the open dialog's check box that exist
            const frmCmnDlg dialog(sitzung_.projekt.status, sitzung_.projekt.bankliste, sitzung_.projekt.umgebung, dienste_);
            for (const QString& steuer : {w->aktion("mnuProjekt_neu")->text(), w->aktion("mnuLoadProject")->text().trimmed(),
                                          dialog.chkNotProjectBank->text()})
                QVERIFY2(ui_->meldungen()[0].text.contains(QLatin1Char('"') + steuer + QLatin1Char('"')), qPrintable(steuer));
        }
        // The program stays empty whichever way the project was given.
        QVERIFY(!sitzung_.projekt.status.ProjektKomplett);
        QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(0));
        QVERIFY(!an(*w, "mnuCalc"));
        QVERIFY(!log_.contains(QStringLiteral("zeigen frmConditions")));
    }
}

// A project on the bank file is saved under a new name with a comment, changed again, and the
// window is closed; the restart loads the last session with the later change, then the load
// command brings back the saved file without it.
void MainWindowTest::z07ProjectSurvivesSaveExitRestartAndLoad() {
    dienstAlles();
    const QString pfad = dir_->filePath("bank.PJ6");
    bankProjektSchreiben(pfad, false);
    Projekt gespeichert;
    {
        auto w = neuesFenster(pfad);
        QVERIFY(sitzung_.projekt.status.ProjektKomplett);
        sitzung_.projekt.bedingungen.TSystem = 950.5;  // work done in this session
        // dateien answers the save chooser, eingaben the comment question.
        ui_->dateien = {dir_->filePath("gesichert.PJ6")};
        ui_->eingaben = {QStringLiteral("gesichert")};
        w->mnuSaveProject_Click();
        QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, dir_->filePath("gesichert.PJ6").toStdString());
        QCOMPARE(sitzung_.projekt.umgebung.ProjektVerzeichnis, (dir_->path() + QLatin1Char('/')).toStdString());
        QVERIFY(QFile::exists(dir_->filePath("gesichert.PJ6")));
        sitzung_.projekt.bedingungen.pSystem = 333.25;  // changed after saving: only the last session has it
        gespeichert = sitzung_.projekt;
        QVERIFY(w->close());
    }
    const QString sitzung = dir_->filePath("VestralLastSession.PJ6");
    QVERIFY(QFile::exists(sitzung));
    QVERIFY(lesen(sitzung).contains(QStringLiteral("\r\nStoffe.Z07\r\n")));
    // Closing records at least one call to close the help.
    QVERIFY(!ui_->von("hilfeSchliessen").empty());

    // restart, then the last session
    sitzung_.projekt = Projekt{};
    log_.clear();
    auto w2 = neuesFenster(QString());
    QVERIFY(!sitzung_.projekt.status.ProjektKomplett);
    w2->mnuLoadLastSession_Click();
    const auto& p = sitzung_.projekt;
    QVERIFY(p.status.ProjektKomplett);
    QCOMPARE(p.komponenten.AnzahlStoffe, std::int16_t(3));
    QCOMPARE(p.bedingungen.TSystem, 950.5);
    QCOMPARE(p.bedingungen.pSystem, 333.25);
    QCOMPARE(p.bankliste.BankTyp, std::int16_t(7));
    QCOMPARE(p.bankliste.BankDateiZ07, gespeichert.bankliste.BankDateiZ07);
    // A project loaded from the last session has the session file as its path.
    QCOMPARE(p.umgebung.ProjektPfad, p.umgebung.SitzungsDatei);
    QCOMPARE(p.umgebung.ProjektKommentar, std::string("gesichert"));  // the comment survives the last session
    for (int i = 1; i <= 3; ++i) QCOMPARE(p.komponenten.Stoffe.at(i).BankSatzNr, gespeichert.komponenten.Stoffe.at(i).BankSatzNr);
    QVERIFY(log_.contains(QStringLiteral("zeigen frmKModell")));
    QVERIFY(an(*w2, "mnuModell"));

    // and the saved project through the load command
    sitzung_.projekt.umgebung.ProjektKommentar = "anderer";
    ui_->dateien = {dir_->filePath("gesichert.PJ6")};
    ui_->antworten = {vestral::platform::Antwort::Nein};  // the changed comment is not kept
    w2->mnuLoadProject_Click();
    QCOMPARE(sitzung_.projekt.umgebung.ProjektKommentar, std::string("gesichert"));
    QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 950.5);
    QCOMPARE(sitzung_.projekt.bedingungen.pSystem, 101.325);  // as saved, before the later change
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, dir_->filePath("gesichert.PJ6").toStdString());
    w2->close();
}

// With no project loaded, exit leaves an existing session file as it was.
void MainWindowTest::exitWithoutProjectWritesNoSession() {
    dienstAlles();
    std::ofstream(dir_->filePath("VestralLastSession.PJ6").toStdString()) << "alt";
    auto w = neuesFenster(QString());
    w->close();
    QCOMPARE(lesen(dir_->filePath("VestralLastSession.PJ6")), QStringLiteral("alt"));
}

// The session file is a copy of a project without a bank, pointed at after startup so that both
// load commands can be tried on it in turn.
void MainWindowTest::loadedProjectWithoutBankOffersNoModels() {
    dienstAlles();
    const QString pfad = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(pfad);
    QVERIFY(QFile::copy(pfad, dir_->filePath("VestralLastSession.PJ6")));
    auto w = neuesFenster(QString());
    sitzung_.projekt.umgebung.SitzungsDatei = dir_->filePath("VestralLastSession.PJ6").toStdString();
    // both load commands: the conditions follow, the model window stays closed and out of reach
    for (int weg = 0; weg < 2; ++weg) {
        log_.clear();
        if (weg == 0) {
            w->mnuLoadLastSession_Click();
        } else {
            ui_->dateien = {pfad};
            w->mnuLoadProject_Click();
        }
        QVERIFY(sitzung_.projekt.status.OhneDatenbank);
        QVERIFY2(log_.contains(QStringLiteral("zeigen frmConditions")), qPrintable(log_.join(u',')));
        QVERIFY2(!log_.contains(QStringLiteral("zeigen frmKModell")), qPrintable(log_.join(u',')));
        QVERIFY(!an(*w, "mnuModell"));
    }
    w->close();
}

void MainWindowTest::exitWithoutBankProjectWritesSession() {
    dienstAlles();
    const QString pfad = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(pfad);
    auto w = neuesFenster(pfad);
    // A project without a bank names no Z06 file.
    QVERIFY(sitzung_.projekt.bankliste.BankDateiZ06.empty());
    w->close();
    QVERIFY(QFile::exists(dir_->filePath("VestralLastSession.PJ6")));
    QVERIFY(ui_->von("eingabe").empty());  // no comment question for the last session
}

void MainWindowTest::exitWritesSessionForEveryBankKind_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("Z06") << QStringLiteral("Z06");
    QTest::newRow("Z07") << QStringLiteral("Z07");
    QTest::newRow("ohne Bank") << QString();
}

void MainWindowTest::exitWritesSessionForEveryBankKind() {
    QFETCH(QString, art);
    dienstAlles();
    auto w = neuesFenster(QString());
    auto& p = sitzung_.projekt;
    // Two substances are set directly on the open window's project; the bank file is given only by
    // name and never has to exist.
    ProjektDimensionieren(p, 2, 1, 1);
    p.reaktionen.ReaktionsIndex[1] = 1;
    if (art == QStringLiteral("Z06")) {
        p.bankliste.BankTyp = 6;
        p.bankliste.BankDateiZ06 = dir_->filePath("Stoffe.Z06").toStdString();
    } else if (art == QStringLiteral("Z07")) {
        p.bankliste.BankTyp = 7;
        p.bankliste.BankDateiZ07 = dir_->filePath("Stoffe.Z07").toStdString();
    } else {
        p.status.OhneDatenbank = true;
    }
    w->close();
    const QString inhalt = lesen(dir_->filePath("VestralLastSession.PJ6"));
    QVERIFY(!inhalt.isEmpty());
    // The session file names the bank file by its base name on a line of its own.
    if (!art.isEmpty()) QVERIFY(inhalt.contains(QStringLiteral("\r\nStoffe.") + art + QStringLiteral("\r\n")));
}

// One value of the saved text is changed so the reader refuses the file; the loaded project must
// stay the same byte for byte, the bad file must be left untouched and no window may be unloaded.
void MainWindowTest::loadCommandRefusesBadFile() {
    dienstAlles();
    const QString gut = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(gut);
    auto w = neuesFenster(gut);
    const std::string vorher = ProjektDateiText(sitzung_.projekt, "x");
    const QString schlecht = dir_->filePath("schlecht.PJ6");
    QString text = lesen(gut);
    text.replace(QStringLiteral("-1 \r\n 2 \r\n"), QStringLiteral("-1 \r\n 13 \r\n"));
    {
        QFile f(schlecht);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }
    ui_->leeren();
    log_.clear();
    ui_->dateien = {schlecht};
    w->mnuLoadProject_Click();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Message from Sub LoadProject"));
    QCOMPARE(ProjektDateiText(sitzung_.projekt, "x"), vorher);
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, gut.toStdString());
    QVERIFY(sitzung_.projekt.status.ProjektKomplett);
    QVERIFY(an(*w, "mnuCalc"));
    QCOMPARE(lesen(schlecht), text);
    QVERIFY(!log_.contains(QStringLiteral("entladen frmConditions")));  // nothing closed
}

// Under a German locale the program notices the decimal comma, yet saves numbers with points and
// without a leading zero, and the file equals the one saved under the C locale.
void MainWindowTest::germanLocale() {
    dienstAlles();
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString pfad = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(pfad);
    auto w = neuesFenster(pfad);
    const bool komma = sitzung_.projekt.umgebung.KommaAlsDezimalzeichen;
    sitzung_.projekt.bedingungen.TSystem = 523.15;
    sitzung_.projekt.komponenten.Stoffe.at(1).Anfangsmenge = 0.75;
    ui_->dateien = {dir_->filePath("deutsch.PJ6")};
    ui_->eingaben = {QStringLiteral("Kommentar")};
    w->mnuSaveProject_Click();
    QLocale::setDefault(QLocale::c());
    ui_->dateien = {dir_->filePath("neutral.PJ6")};
    ui_->eingaben = {QStringLiteral("Kommentar")};
    w->mnuSaveProject_Click();
    // The locale is set back before the first check, so a failing check cannot leave it German for
    // later tests.
    QLocale::setDefault(vorher);
    QVERIFY(komma);
    const QString deutsch = lesen(dir_->filePath("deutsch.PJ6"));
    QVERIFY(deutsch.contains(QStringLiteral("\r\n 523.15\r\n")));
    QVERIFY(deutsch.contains(QStringLiteral("\r\n .75\r\n")));
    QCOMPARE(deutsch, lesen(dir_->filePath("neutral.PJ6")));
}

// Exit writes the open protocol through the module, then deletes an empty protocol file and the
// end marker.
void MainWindowTest::exitCleansProtocolAndEndMarker() {
    dienstAlles();
    bool geschrieben = false;
    module_->schreiben = [&geschrieben] { geschrieben = true; return true; };
    auto w = neuesFenster(QString());
    // An empty protocol file and an end marker for exit to find.
    std::ofstream(dir_->filePath("12122026_01.CSV").toStdString());
    std::ofstream(dir_->filePath("WRITEEND.END").toStdString());
    sitzung_.laeufe.Aufzeichnung.ProtokollOffen = true;
    w->close();
    QVERIFY(geschrieben);
    QVERIFY(!QFile::exists(dir_->filePath("12122026_01.CSV")));
    QVERIFY(!QFile::exists(dir_->filePath("WRITEEND.END")));

    // a protocol with content stays
    auto w2 = neuesFenster(QString());
    // A protocol with content is kept by the second exit.
    std::ofstream(dir_->filePath("12122026_01.CSV").toStdString()) << "Zeile";
    w2->close();
    QVERIFY(QFile::exists(dir_->filePath("12122026_01.CSV")));
}

// A session file the reader refuses gives one message and leaves the loaded project, its path and
// the enabled entries as they were.
void MainWindowTest::lastSessionReadFailureKeepsProject() {
    dienstAlles();
    const QString pfad = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(pfad);
    auto w = neuesFenster(pfad);
    std::ofstream(dir_->filePath("VestralLastSession.PJ6").toStdString()) << "01.01.2026\r\nx\r\n 0 \r\n 13 \r\n";
    ui_->leeren();
    w->mnuLoadLastSession_Click();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(2));
    QVERIFY(sitzung_.projekt.status.ProjektKomplett);
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, pfad.toStdString());
    QVERIFY(an(*w, "mnuCalc"));
}

void MainWindowTest::missingServicesKeepEntriesDisabled() {
    // nothing registered: the entries of the later subsystems stay disabled
    const QString pfad = dir_->filePath("ohne.PJ6");
    projektOhneBankSchreiben(pfad);
    auto w = neuesFenster(pfad);
    QVERIFY(sitzung_.projekt.status.ProjektKomplett);
    for (const char* name : {"mnuModell", "mnuStoechio", "mnuCalc", "mnuOptions", "mnuEdit", "mnuDatensituation",
                             "mnuProjekt_neu", "Toolbar1_2", "mnuStatus", "mnuProjektInfo", "Toolbar1_13",
                             "mnuEditXY", "mnuJOBACK"})
        QVERIFY2(!an(*w, name), name);
    QVERIFY(!w->knopf("cmdDiagnose")->isEnabled());
    // what the shell itself does stays available
    for (const char* name : {"mnuSaveProject", "Toolbar1_7", "mnuLoadLastSession", "mnuLoadProject", "mnuExit",
                             "mnuShowStartPfad", "mnuDexil", "mnuAbout"})
        QVERIFY2(an(*w, name), name);
}

void MainWindowTest::helpAndInfoCommands() {
    dienstAlles();
    auto w = neuesFenster(QString());
    for (const char* name : {"mnuAbout", "mnuIndex", "mnuTip"}) w->aktion(QString::fromUtf8(name))->trigger();
    w->knopf("cmdErstnutzer")->click();
    w->knopf("cmdKStop")->click();
    std::vector<int> themen;
    for (const auto& a : ui_->von("hilfe")) themen.push_back(a.thema);
    // Three menu entries, then two buttons, each recording one help call in this order.
    QCOMPARE(themen, (std::vector<int>{80090, 80095, 11124, 11223, 25771}));

    w->aktion("mnuShowStartPfad")->trigger();
    w->aktion("mnuHilfeHinweis")->trigger();
    w->aktion("mnuInfo")->trigger();
    const auto m = ui_->meldungen();
    QCOMPARE(m.size(), std::size_t(3));
    QCOMPARE(m[0].titel, QStringLiteral("aktuelles Arbeitsverzeichnis"));
    // The working directory message shows the temporary program directory.
    QCOMPARE(m[0].text, dir_->path());
    QCOMPARE(m[1].titel, QStringLiteral("Hinweis zur HTML-Hilfe"));
    QVERIFY(m[1].text.startsWith(QStringLiteral("Die umfangreiche HTML-Hilfe ist ein wichtiger\r\n")));
    // the note describes this program's help: the pages in the help folder, no CHM file or Windows
    QVERIFY(m[1].text.contains(QDir::toNativeSeparators(dir_->path() + QStringLiteral("/help"))));
    for (const char* fremd : {"CHM", "Windows", "Explorer"}) QVERIFY2(!m[1].text.contains(QLatin1String(fremd)), fremd);
    QCOMPARE(m[2].titel, QStringLiteral("VESTRAL-8"));
    QVERIFY(m[2].text.contains(QStringLiteral("Revision 8.9.")));

    // a literal ampersand in a caption is doubled (a single one marks the access key)
    for (const QAction* a : w->findChildren<QAction*>()) {
        QString text = a->text();
        // After removing doubled ampersands, an ampersand followed by a blank would be a single
        // one before no access key.
        text.remove(QStringLiteral("&&"));
        QVERIFY2(!text.contains(QStringLiteral("& ")), qPrintable(a->text()));
    }
    QVERIFY(w->aktion("mnuTip")->text().startsWith(QStringLiteral("Tipps && Tricks")));

    // help pages exist for every topic of the main window
    for (int t : themen)
        QVERIFY2(QFile::exists(vestral::platform::Quellpfad("data/help/%1.html").arg(t)),
                 qPrintable(QString::number(t)));

    // The two entries set modes 0 and 2, and frmJOBACK is shown.
    w->aktion("mnuJOBACK_bildung")->trigger();
    QCOMPARE(sitzung_.editor.JobackModus, std::int16_t(0));
    w->aktion("mnuJOBACK_CritData")->trigger();
    QCOMPARE(sitzung_.editor.JobackModus, std::int16_t(2));
    QVERIFY(log_.contains(QStringLiteral("zeigen frmJOBACK")));
    // Between them, the report command and the diagnosis button call both the program situation
    // report and the module's data situation report.
    w->aktion("mnuStatus")->trigger();
    w->knopf("cmdDiagnose")->click();
    QVERIFY(log_.contains(QStringLiteral("Programmsituation")));
    QVERIFY(log_.contains(QStringLiteral("Datensituation")));
}

// A failed start gives the not-found message; both attempts are recorded as start calls, and the
// second starts Dexil in the program directory without arguments.
void MainWindowTest::dexilStart() {
    dienstAlles();
    auto w = neuesFenster(QString());
    ui_->startGelingt = false;
    w->aktion("mnuDexil")->trigger();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("Datei Dexil.EXE nicht im VESTRAL-Verzeichnis gefunden"));
    ui_->startGelingt = true;
    w->aktion("mnuDexil")->trigger();
    const auto starts = ui_->von("start");
    QCOMPARE(starts.size(), std::size_t(2));
    QCOMPARE(starts[1].text, dir_->filePath("Dexil"));
    QVERIFY(starts[1].argumente.isEmpty());
}

void MainWindowTest::xyContextMenuPressesEditorButtons() {
    dienstAlles();
    auto w = neuesFenster(QString());
    w->aktion("mnuEditXY")->trigger();
    QVERIFY(log_.contains(QStringLiteral("zeigen frmManuInput")));
    for (const char* name : {"mnuCopy2", "mnuPaste2", "mnuSubDelNull2", "mnuSubDelLine2"})
        w->aktion(QString::fromUtf8(name))->trigger();
    // The four context entries map in order onto the four editor commands, and they are the last
    // four log entries.
    const QStringList erwartet{"befehl frmManuInput Kopieren", "befehl frmManuInput Einfuegen",
                               "befehl frmManuInput MarkierteLoeschen", "befehl frmManuInput AllesLoeschen"};
    QCOMPARE(log_.mid(log_.size() - 4), erwartet);
    // The context menu is not part of the menu bar.
    QVERIFY(!w->menuBar()->actions().contains(w->kontextMenueXY()->menuAction()));
}

// "Projekt neu ..." clears the path and the substances before it opens the dialog: when the dialog
// fails to open, the message names the command and the session is as it was.
void MainWindowTest::failedCommandLeavesTheSession() {
    // The session backup is set only around the trigger and cleared right after it; path,
    // substances and options are expected back as they were before the command.
    dienstAlles();
    dienste_.fenster.frmR_Input = neu<Fehlfenster>("frmR_Input");
    auto w = neuesFenster(QString());
    sitzung_.projekt.umgebung.ProjektPfad = "/daten/Ammoniak.PJ6";
    sitzung_.projekt.komponenten.AnzahlStoffe = 3;
    sitzung_.projekt.optionen.CpWarnungAus = true;
    ui_->leeren();
    vestral::platform::zustandSicherungSetzen(SitzungsSicherung(sitzung_));
    w->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    vestral::platform::zustandSicherungSetzen({});
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, std::string("/daten/Ammoniak.PJ6"));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(3));
    QVERIFY(sitzung_.projekt.optionen.CpWarnungAus);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    // The command name is quoted with „ and “, and the exception text follows after CRLF.
    QCOMPARE(ui_->meldungen()[0].text,
             QStringLiteral("\u201EProjekt neu ...\u201C konnte nicht ausgeführt werden:\r\nFenster nicht ladbar."));
}

// The modal dialog's outcome is stood for by NeuProjektAbbruch, set before the command: when set,
// neither the bank dialog nor the substance choice follows; when not, neuesProjektBankWahl is
// called directly for "Weiter >".
void MainWindowTest::newProjectCancelledShowsNoBankDialog() {
    dienstAlles();
    std::vector<int> bankDialoge;
    module_->laden = [this, &bankDialoge](int typ, bool& fehler) {
        bankDialoge.push_back(typ);
        sitzung_.projekt.bankliste.BankAnzahl = 5;
        fehler = false;
    };
    auto w = neuesFenster(QString());
    // the dialog is modal; the test double stands for its outcome
    sitzung_.projekt.status.NeuProjektAbbruch = true;
    w->mnuProjekt_Neu_Click();
    QVERIFY(log_.contains(QStringLiteral("zeigen frmR_Input modal")));
    QVERIFY(bankDialoge.empty());
    QVERIFY(!log_.contains(QStringLiteral("zeigen frmStoffwahl")));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(0));

    // "Weiter >" of the dialog goes on with the bank dialog
    sitzung_.projekt.status.NeuProjektAbbruch = false;
    w->mnuProjekt_Neu_Click();
    w->neuesProjektBankWahl();
    // The bank dialog is asked once, for kind 7.
    QCOMPARE(bankDialoge, std::vector<int>{7});
    QVERIFY(log_.contains(QStringLiteral("zeigen frmStoffwahl")));
}

// Each toolbar button runs the command of its menu entry; the project mark runs none.
void MainWindowTest::toolbarButtonsRunTheMenuCommands() {
    // A project without a bank is written as the session file so the last-session button has
    // something to load.
    dienstAlles();
    projektOhneBankSchreiben(dir_->filePath("VestralLastSession.PJ6"));
    auto w = neuesFenster(QString());
    const auto druecken = [&](const char* name) {
        QAction* a = w->aktion(QString::fromUtf8(name));
        QVERIFY2(a && a->isEnabled(), name);
        a->trigger();
    };
    log_.clear();
    ui_->leeren();
    druecken("Toolbar1_13");
    QCOMPARE(log_, QStringList{QStringLiteral("Programmsituation")});
    druecken("Toolbar1_6");  // the file chooser, cancelled
    QCOMPARE(ui_->von("oeffnen").size(), std::size_t(1));
    // No project was loaded at startup, and the cancelled chooser loads none.
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(0));
    druecken("Toolbar1_4");
    // The last-session button loads the session file, which becomes the project path.
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(2));
    QCOMPARE(sitzung_.projekt.umgebung.ProjektPfad, dir_->filePath("VestralLastSession.PJ6").toStdString());
    druecken("Toolbar1_8");  // the save chooser, cancelled
    QCOMPARE(ui_->von("speichern").size(), std::size_t(1));
    const QStringList vorher = log_;
    const std::size_t aufrufe = ui_->aufrufe.size();
    // The project mark changes neither the log nor the recorded UI calls.
    druecken("Toolbar1_7");
    QCOMPARE(log_, vorher);
    QCOMPARE(ui_->aufrufe.size(), aufrufe);
    sitzung_.projekt.status.NeuProjektAbbruch = true;
    druecken("Toolbar1_2");
    QVERIFY(log_.contains(QStringLiteral("zeigen frmR_Input modal")));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(0));
}

// Bank switching: a failed or cancelled switch keeps the open Z07 bank and the project, while a
// successful one changes the kind, empties the project, disables the project entries, unloads the
// condition window and shows the substance choice.
void MainWindowTest::openBankKindsAndSwitches() {
    dienstAlles();
    std::vector<int> arten;
    bool scheitern = true;
    module_->laden = [&](int typ, bool& fehler) {
        arten.push_back(typ);
        fehler = scheitern;
    };
    const QString pfad = dir_->filePath("bank.PJ6");
    bankProjektSchreiben(pfad, false);
    auto w = neuesFenster(pfad);
    QVERIFY(an(*w, "mnuCalc"));
    sitzung_.projekt.bankliste.BankDateiZ06 = dir_->filePath("Frueher.Z06").toStdString();  // a bank read before
    // Entry 2 asks the bank dialog for kind 6, like entry 1; entry 0 asks for kind 7.
    w->mnuOpenBank_Click(2);  // cancelled or failed: the open *.Z07 bank stays, and so does its kind
    QCOMPARE(sitzung_.projekt.bankliste.BankTyp, std::int16_t(7));
    QVERIFY(an(*w, "mnuCalc"));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(3));
    // the project is saved with the bank in use
    ui_->dateien = {dir_->filePath("danach.PJ6")};
    // The comment question gets no answer, and the project is written all the same.
    ui_->eingaben = {std::nullopt};
    w->mnuSaveProject_Click();
    QVERIFY(lesen(dir_->filePath("danach.PJ6")).contains(QStringLiteral("\r\nStoffe.Z07\r\n")));
    scheitern = false;
    w->mnuOpenBank_Click(1);
    QCOMPARE(sitzung_.projekt.bankliste.BankTyp, std::int16_t(6));
    w->mnuOpenBank_Click(0);
    QCOMPARE(sitzung_.projekt.bankliste.BankTyp, std::int16_t(7));
    QCOMPARE(arten, (std::vector<int>{6, 6, 7}));
    QVERIFY(!an(*w, "mnuCalc"));
    QVERIFY(!an(*w, "mnuModell"));
    QVERIFY(!an(*w, "mnuStoechio"));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(0));
    QVERIFY(log_.contains(QStringLiteral("entladen frmConditions")));
    QVERIFY(log_.contains(QStringLiteral("zeigen frmStoffwahl")));
}

// Without dienstAlles: the window registers itself as mdi and main window in dienste_ and clears
// both when destroyed.
void MainWindowTest::embeddedWindowAppearsInWindowMenu() {
    auto w = neuesFenster(QString());
    QCOMPARE(dienste_.mdi, w.get());
    QCOMPARE(dienste_.haupt, static_cast<Hauptfenster*>(w.get()));
    auto* kind = new QWidget();
    kind->setWindowTitle(QStringLiteral("Berechnungsbedingungen"));
    // Embedding the same widget a second time returns the existing sub-window.
    QMdiSubWindow* sub = FensterEinbetten(dienste_, kind);
    QVERIFY(sub != nullptr);
    QCOMPARE(FensterEinbetten(dienste_, kind), sub);  // shown again, not added twice
    QCOMPARE(w->mdiBereich()->subWindowList().size(), 1);
    // The window menu fills its list when about to be shown, so the signal is emitted by hand.
    emit w->menue("mnuWindow")->aboutToShow();
    QCOMPARE(w->menue("mnuWindow")->actions().size(), 1);
    QCOMPARE(w->menue("mnuWindow")->actions().at(0)->text(), QStringLiteral("Berechnungsbedingungen"));
    w.reset();
    QVERIFY(dienste_.mdi == nullptr);
    QVERIFY(dienste_.haupt == nullptr);
}

void MainWindowTest::screenshot() {
    dienstAlles();
    const QString pfad = dir_->filePath("bank.PJ6");
    bankProjektSchreiben(pfad, true);
    auto w = neuesFenster(pfad);
    w->resize(1100, 700);
    // Short waits let the window and the popup menu paint before they are grabbed.
    QTest::qWait(50);
    const QImage bild = w->grab().toImage();
    QVERIFY(!bild.isNull());
    QVERIFY(bild.save(vestral::platform::Programmpfad("../mdiVestral.png")));
    QMenu* daten = w->menue("m1Daten");
    daten->popup(w->mapToGlobal(QPoint(0, 20)));
    QTest::qWait(20);
    QVERIFY(daten->grab().save(vestral::platform::Programmpfad("../mdiVestral_Daten.png")));
    daten->hide();
}

VESTRAL_QTEST(MainWindowTest)
#include "mdivestral_test.moc"
