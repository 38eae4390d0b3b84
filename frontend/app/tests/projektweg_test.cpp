// The project road in the windows of the running program: new project, counts, bank, substance
// choice and search, molar masses, the project-open dialog, and the windows inside the main
// window. Dialogs are answered by the test double; pictures of each window go into the build
// folder.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "platform/TestPfade.hpp"
#include "Fensterweg.hpp"
#include "ModuleAnmelden.hpp"
#include "ProjektFixture.hpp"
#include "databank/frmMMInput.hpp"
#include "databank/frmStoffwahl.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <memory>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;
using databank::frmMMInput;
using databank::frmStoffwahl;
using namespace vestral::app::test;

namespace {

// Stands for the stoichiometric matrix window: records that it was asked to open.
struct MatrixFenster : StoechioFenster {
    int gezeigt = 0;
    bool offen = false;
    void zeigen(bool) override {
        ++gezeigt;
        offen = true;
    }
    void entladen() override { offen = false; }
    bool geladen() const override { return offen; }
    void optionenGeaendert() override {}
};

void bild(QWidget* w, const char* name) {
    QTest::qWait(20);
    QVERIFY(w->grab().save(vestral::platform::Programmpfad("../%1.png").arg(QString::fromUtf8(name))));
}

}  // namespace

class ProjektwegTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bankRoad();
    void noBankRoad();
    void countsTakeOneWholeNumber();
    void openDialog();
    void openDialogInTheMainWindow();
    void openDialogAfterACommandLineProject();
    void openDialogPreviewOfDamagedFiles();

private:
    frmStoffwahl* zurStoffwahl();
    frmR_Input* neuesProjekt();

    QTemporaryDir* dir_ = nullptr;
    platform::ScriptedUi* ui_ = nullptr;
    platform::UiTausch* tausch_ = nullptr;
    Sitzung sitzung_;
    app::ModuleAnmelden* module_ = nullptr;
    MatrixFenster matrix_;
    mdiVestral* haupt_ = nullptr;
};

void ProjektwegTest::init() {
    dir_ = new QTemporaryDir();
    for (const char* f : {"BEISPIEL.Z07", "SYNOM7.TXT", "OUNIF1.PAR", "MODUNIF4B.PAR"})
        QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/") + QString::fromUtf8(f), dir_->filePath(f)));
    ProgrammVerzeichnisFestlegen(dir_->path().toStdString());
    ProgrammVerzeichnisSetzen();
    ui_ = new platform::ScriptedUi();
    tausch_ = new platform::UiTausch(*ui_);
    sitzung_ = Sitzung{};
    module_ = new app::ModuleAnmelden(sitzung_);
    matrix_ = MatrixFenster{};
    module_->registrierte().fenster.frmStoechioMatrix = &matrix_;
    haupt_ = new mdiVestral(sitzung_, module_->registrierte());
    haupt_->resize(1280, 900);
    haupt_->show();
    haupt_->starten(QString());
    QApplication::setActiveWindow(haupt_);
}

void ProjektwegTest::cleanup() {
    delete haupt_;
    delete module_;
    delete tausch_;
    delete ui_;
    delete dir_;
}

frmR_Input* ProjektwegTest::neuesProjekt() {
    QAction* neu = haupt_->aktion(QStringLiteral("mnuProjekt_neu"));
    if (!neu->isEnabled()) return nullptr;
    neu->trigger();
    return offenesFenster<frmR_Input>(*haupt_);
}

frmStoffwahl* ProjektwegTest::zurStoffwahl() {
    frmR_Input* r = neuesProjekt();
    if (!r) return nullptr;
    tippen(r->txtKR, QStringLiteral("1"));
    ui_->dateien = {dir_->filePath(QStringLiteral("BEISPIEL.Z07"))};
    r->mnuWeiter->click();
    return offenesFenster<frmStoffwahl>(*haupt_);
}

void ProjektwegTest::bankRoad() {
    frmR_Input* r = neuesProjekt();
    QVERIFY(r);
    QCOMPARE(r->windowTitle(), QStringLiteral("   Neues Projekt beginnen"));
    QCOMPARE(r->Label2->text(), QStringLiteral("Zahl der Reaktionen (1 bis 12)"));
    // a modal step: menus locked while the dialog is open
    QVERIFY(!haupt_->menuBar()->isEnabled());
    bild(r, "frmR_Input");
    // reaction counts 0, 13 and letters: "Weiter >" does nothing visible
    for (const char* text : {"0", "13", ""}) {
        tippen(r->txtKR, QString::fromUtf8(text));
        r->mnuWeiter->click();
        QVERIFY2(offenesFenster<frmR_Input>(*haupt_) == r, text);
    }
    tippen(r->txtKR, QStringLiteral("ab"));  // letters are swallowed
    QCOMPARE(r->txtKR->text(), QString());
    QVERIFY(ui_->meldungen().empty());
    QVERIFY(ui_->von("oeffnen").empty());

    tippen(r->txtKR, QStringLiteral("1,4"));  // comma becomes a point, 1.4 rounds to 1
    QCOMPARE(r->txtKR->text(), QStringLiteral("1.4"));
    ui_->dateien = {dir_->filePath(QStringLiteral("BEISPIEL.Z07"))};
    r->mnuWeiter->click();
    QCOMPARE(sitzung_.projekt.reaktionen.AnzahlReaktionen, std::int16_t(1));
    QVERIFY(haupt_->menuBar()->isEnabled());
    QCOMPARE(ui_->von("oeffnen").size(), std::size_t(1));
    // the folder the chooser opens in, the program folder while no bank folder is known
    QCOMPARE(ui_->von("oeffnen")[0].titel, QStringLiteral("Datenbank *.Z07 laden (%1)").arg(QDir::currentPath()));
    frmStoffwahl* s = offenesFenster<frmStoffwahl>(*haupt_);
    QVERIFY(s);
    QCOMPARE(s->StoffListe->count(), 41);
    QCOMPARE(s->windowTitle(), QStringLiteral("Wahl der Gemischkomponenten (aus 41 Stoffen)"));
    QCOMPARE(s->txtDatenbank->text(), QStringLiteral("BEISPIEL.Z07"));
    QCOMPARE(s->NameCombo->currentText(), QStringLiteral("Wasserstoff"));
    QCOMPARE(s->tex4->text(), QStringLiteral("CAS-RN:   1333-74-0   "));  // as stored, 12 characters

    // bank-number box: entry 2 (nitrogen), Enter takes it over; a second Enter is refused
    tippen(s->Text1, QStringLiteral("2"));
    QCOMPARE(s->NameCombo->currentText(), QStringLiteral("Stickstoff"));
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), 1);
    QCOMPARE(s->StoffListe->item(1)->text(), QStringLiteral("2"));
    s->cmdRightOne->click();
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Dieser Stoff wurde schon gewählt"));
    QCOMPARE(s->AnzahlGewaehlt(), 1);
    // non-numeric bank number: beep and an empty box; so too a number with more after it, which
    // is not the entry of its leading part
    tippen(s->Text1, QStringLiteral("x"));
    QCOMPARE(s->Text1->text(), QString());
    QCOMPARE(ui_->von("piep").size(), std::size_t(1));
    for (const char* text : {"3x", "2-"}) {
        tippen(s->Text1, QString::fromLatin1(text));
        QCOMPARE(s->Text1->text(), QString());
    }
    QCOMPARE(ui_->von("piep").size(), std::size_t(3));

    // searches: German name, English name, registry number, synonym; the second Enter takes it
    QWidget* name = s->NameCombo;  // the box beside "Stoffname/CAS-RN:"
    const std::pair<const char*, const char*> suchen[] = {
        {"Wasserstoff", "Wasserstoff"}, {"Ammonia", "Ammoniak"}, {"74-82-8", "Methan"}, {"Holzgeist", "Methanol"}};
    int gewaehlt = 1;
    for (const auto& [text, gefunden] : suchen) {
        tippen(name, QString::fromUtf8(text));
        enter();
        QVERIFY2(s->StoffListe->currentItem()->text().contains(QString::fromUtf8(gefunden)), text);
        QCOMPARE(s->AnzahlGewaehlt(), gewaehlt);
        enter();
        QCOMPARE(s->AnzahlGewaehlt(), ++gewaehlt);
        QVERIFY(s->lstSelected->item(gewaehlt - 1)->text().contains(QString::fromUtf8(gefunden)));
    }
    QCOMPARE(s->NameCombo->count(), 4);  // the history of searched texts
    // nothing found: message, then a further Enter searches again instead of taking over
    tippen(name, QStringLiteral("Unobtainium"));
    enter();
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Unter dieser Bezeichnung nichts gefunden."));
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), gewaehlt);
    // a substance of the synonym file that the bank lacks
    tippen(name, QStringLiteral("Schwefeldioxid"));
    enter();
    QCOMPARE(ui_->meldungen().back().titel, QStringLiteral("  dieser Stoff ist in der Datenbank nicht enthalten  "));
    QVERIFY(ui_->meldungen().back().text.contains(QStringLiteral("CAS-Nr. 7446-09-5")));
    bild(s, "frmStoffwahl");
    bild(haupt_, "mdiVestral_Stoffwahl");  // as a sub-window of the main window

    // the synonym file with a byte Windows-1252 leaves unassigned after "HYDROGEN" (line 4): the
    // search names the line instead of finding nothing
    QFile synonyme(dir_->filePath(QStringLiteral("SYNOM7.TXT")));
    QVERIFY(synonyme.open(QIODevice::ReadOnly));
    const QByteArray heil = synonyme.readAll();
    synonyme.close();
    QByteArray defekt = heil;
    defekt.insert(defekt.indexOf("\r\nHYDROGEN\r\n") + 10, '\x81');
    QVERIFY(synonyme.open(QIODevice::WriteOnly | QIODevice::Truncate));
    synonyme.write(defekt);
    synonyme.close();
    tippen(name, QStringLiteral("Hydrogen"));
    enter();
    QCOMPARE(ui_->meldungen().back().titel, QStringLiteral("FEHLER"));
    QVERIFY2(ui_->meldungen().back().text.startsWith(QStringLiteral(
                 "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (Zeile 4: Byte 0x81 ist in Windows-1252 nicht belegt).")),
             qPrintable(ui_->meldungen().back().text));
    QVERIFY(synonyme.open(QIODevice::WriteOnly | QIODevice::Truncate));
    synonyme.write(heil);
    synonyme.close();

    // order and removal: N2, H2, NH3, CH4, CH3OH -> remove CH4 and CH3OH, move NH3 up and down
    s->lstSelected->setCurrentRow(4);
    s->cmdLeftOne->click();
    s->lstSelected->setCurrentRow(3);
    s->cmdLeftOne->click();
    QCOMPARE(s->AnzahlGewaehlt(), 3);
    QVERIFY(!s->Label3[3]->isVisibleTo(s));
    QVERIFY(s->StoffListe->item(8)->text().contains(QStringLiteral("Methan")));  // restored
    s->lstSelected->setCurrentRow(0);
    s->cmdUp->click();  // first row up: nothing
    QCOMPARE(s->gewaehlteEintraege(), (std::vector<int>{2, 1, 8}));
    s->lstSelected->setCurrentRow(2);
    s->cmdUp->click();
    QCOMPARE(s->gewaehlteEintraege(), (std::vector<int>{2, 8, 1}));
    s->cmdDown->click();
    QCOMPARE(s->gewaehlteEintraege(), (std::vector<int>{2, 1, 8}));

    // twelve and no more; rows 11 and 12 get their index labels. The rows are selected as
    // assistive technology selects them, without setting the current row: the selected one is taken.
    for (int e = 20; s->AnzahlGewaehlt() < 12 && e <= 41; ++e) {
        s->StoffListe->selectionModel()->select(s->StoffListe->model()->index(e - 1, 0),
                                                QItemSelectionModel::ClearAndSelect);
        s->cmdRightOne->click();
        QCOMPARE(s->gewaehlteEintraege().back(), e);
    }
    QVERIFY(s->Label3[10]->isVisibleTo(s));
    QVERIFY(s->Label3[11]->isVisibleTo(s));
    QCOMPARE(s->Label3[11]->text(), QStringLiteral("(12)"));
    s->StoffListe->setCurrentRow(10);
    s->cmdRightOne->click();
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral(" maximal 12 Komponenten möglich!"));
    QCOMPARE(s->AnzahlGewaehlt(), 12);
    for (int i = 0; i < 9; ++i) {
        s->lstSelected->setCurrentRow(3);
        s->cmdLeftOne->click();
    }
    QCOMPARE(s->gewaehlteEintraege(), (std::vector<int>{2, 1, 8}));

    // OK fills the project substances from the bank and goes on to the matrix
    s->cmdGemischOK->click();
    QVERIFY(offenesFenster<frmStoffwahl>(*haupt_) == nullptr);
    const Projekt& p = sitzung_.projekt;
    QCOMPARE(p.komponenten.AnzahlStoffe, std::int16_t(3));
    QCOMPARE(RTrim(p.komponenten.Stoffe.at(1).Komponente.CAS), std::string("7727-37-9"));
    QCOMPARE(RTrim(p.komponenten.Stoffe.at(2).Komponente.CAS), std::string("1333-74-0"));
    QCOMPARE(RTrim(p.komponenten.Stoffe.at(3).Komponente.CAS), std::string("7664-41-7"));
    QCOMPARE(p.komponenten.Stoffe.at(3).Komponente.Molmasse, 17.031f);  // 14.007 + 3 x 1.008 (IUPAC conventional weights)
    QCOMPARE(p.komponenten.Stoffe.at(3).BankSatzNr, std::int16_t(8));
    QCOMPARE(matrix_.gezeigt, 1);
    QVERIFY(haupt_->aktion(QStringLiteral("mnuSubEdit_3"))->text().startsWith(QStringLiteral("Ammoniak")));

    // back to the choice: the project's substances come back in order; OK with the same choice
    // keeps the project's values, a changed choice asks first
    sitzung_.projekt.komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
    FensterZeigen(module_->registrierte().fenster.frmStoffwahl);
    s = offenesFenster<frmStoffwahl>(*haupt_);
    QVERIFY(s);
    QCOMPARE(s->gewaehlteEintraege(), (std::vector<int>{2, 1, 8}));
    s->cmdGemischOK->click();
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
    FensterZeigen(module_->registrierte().fenster.frmStoffwahl);
    s = offenesFenster<frmStoffwahl>(*haupt_);
    s->lstSelected->setCurrentRow(2);
    s->cmdLeftOne->click();
    ui_->fragen = {false};
    s->cmdGemischOK->click();
    QCOMPARE(ui_->von("frage").size(), std::size_t(1));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(3));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
    // fewer than two: refused, the project unchanged
    s->cmdLeftAll->click();
    s->cmdGemischOK->click();
    QVERIFY(ui_->meldungen().back().text.startsWith(QStringLiteral("Erst alle Reaktions-Komponenten wählen!")));
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(3));
    QVERIFY(offenesFenster<frmStoffwahl>(*haupt_) == s);

    // "< zurück": a cancelled bank dialog leaves the open bank loaded
    ui_->dateien = {std::nullopt};
    s->cmdBack->click();
    QVERIFY(sitzung_.projekt.status.BankGeladen);
    QVERIFY(offenesFenster<frmStoffwahl>(*haupt_) != nullptr);
}

// The reaction and substance counts of a new project: a text that is not one number is refused
// naming the box and why, by "Weiter >" and "Molmassen", with the focus back in the box; blanks
// at the ends pass, a fraction is rounded half to even as before.
void ProjektwegTest::countsTakeOneWholeNumber() {
    frmR_Input* r = neuesProjekt();
    QVERIFY(r);
    using platform::AusserhalbMeldung;
    using platform::KeineZahlMeldung;
    const QString reaktionen = QStringLiteral("Zahl der Reaktionen"), stoffe = QStringLiteral("Zahl der Stoffe");
    // typed, or pasted with Ctrl+V into the clicked box
    const auto eingeben = [](QLineEdit* box, const char* text, bool einfuegen) {
        if (!einfuegen) return tippen(box, QString::fromLatin1(text));
        klicken(box);
        taste(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        taste(Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        bool stoffe;  // the substance count of a project without bank, else the reaction count
        const char* text;
        bool einfuegen;
        QString meldung;
    } faelle[] = {
        {false, "1.000,5", false, KeineZahlMeldung(reaktionen, QStringLiteral("1.000.5"))},  // the comma key writes a point
        {false, "1,5,7", false, KeineZahlMeldung(reaktionen, QStringLiteral("1.5.7"))},
        {false, "-999x", true, KeineZahlMeldung(reaktionen, QStringLiteral("-999x"))},
        {false, "1E309", false, AusserhalbMeldung(reaktionen, QStringLiteral("1E309"))},
        {true, "1,5,7", false, KeineZahlMeldung(stoffe, QStringLiteral("1.5.7"))},
        {true, "3x", true, KeineZahlMeldung(stoffe, QStringLiteral("3x"))},
    };
    for (const auto& f : faelle) {
        r->chkEigeneDefinition->setChecked(f.stoffe);
        QLineEdit* box = f.stoffe ? r->txtKInput : r->txtKR;
        eingeben(box, f.text, f.einfuegen);
        ui_->leeren();
        QTest::mouseClick(f.stoffe ? r->cmdMMInput : r->mnuWeiter, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, f.meldung);
        QCOMPARE(fokus(), static_cast<QWidget*>(box));
        QCOMPARE(box->selectedText(), box->text());
        QVERIFY(offenesFenster<frmR_Input>(*haupt_) == r);
        QVERIFY(offenesFenster<frmMMInput>(*haupt_) == nullptr);
        QVERIFY(ui_->von("oeffnen").empty());
    }
    // " 2,5 " pasted: 2.5, rounded half to even to 2 reactions
    r->chkEigeneDefinition->setChecked(false);
    eingeben(r->txtKR, " 2,5 ", true);
    ui_->leeren();
    ui_->dateien = {dir_->filePath(QStringLiteral("BEISPIEL.Z07"))};
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QVERIFY(ui_->meldungen().empty());
    QCOMPARE(sitzung_.projekt.reaktionen.AnzahlReaktionen, std::int16_t(2));
}

void ProjektwegTest::noBankRoad() {
    frmR_Input* r = neuesProjekt();
    QVERIFY(r);
    r->chkEigeneDefinition->setChecked(true);
    QCOMPARE(r->txtKInput->text(), QStringLiteral("2"));
    QCOMPARE(r->mnuWeiter->text(), QStringLiteral("Weiter >\nStöchiometrie"));
    // counts outside 2..12 are refused and size nothing
    for (const char* n : {"1", "13", "9999"}) {
        tippen(r->txtKInput, QString::fromUtf8(n));
        r->cmdMMInput->click();
        QCOMPARE(ui_->meldungen().back().text, QStringLiteral("... Zahl der Stoffe muss zwischen 2 und 12 liegen"));
        QVERIFY(offenesFenster<frmMMInput>(*haupt_) == nullptr);
        QVERIFY(sitzung_.projekt.komponenten.Stoffe.size() <= 12);
    }
    tippen(r->txtKInput, QStringLiteral("3"));
    tippen(r->txtKR, QStringLiteral("1"));
    r->mnuWeiter->click();
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Erst Molmassen eingeben!"));

    r->cmdMMInput->click();
    frmMMInput* m = offenesFenster<frmMMInput>(*haupt_);
    QVERIFY(m);
    QVERIFY(!r->isEnabled() || !r->parentWidget()->isEnabled());  // the dialog below waits
    QVERIFY(m->txtM[2]->isVisibleTo(m));
    QVERIFY(!m->txtM[3]->isVisibleTo(m));
    QCOMPARE(m->txtName[1]->text(), QStringLiteral("K2"));
    // N2O4 = 2 NO2 with an inert: molar masses with a decimal comma, names and formulas
    const char* werte[][3] = {{"92,011", "Distickstofftetroxid", "N2O4"},
                              {"46,0055", "Stickstoffdioxid", "NO2"},
                              {"-28", "Stickstoff", "N2"}};
    for (int i = 0; i < 3; ++i) {
        tippen(m->txtM[i], QString::fromUtf8(werte[i][0]));
        tippen(m->txtName[i], QString::fromUtf8(werte[i][1]));
        tippen(m->txtFormel[i], QString::fromUtf8(werte[i][2]));
    }
    QCOMPARE(m->txtM[0]->text(), QStringLiteral("92.011"));
    klicken(m->txtM[2]);
    enter();  // Enter in the last row goes to the first
    QCOMPARE(QApplication::focusWidget(), m->txtM[0]);
    bild(m, "frmMMInput");
    bild(haupt_, "mdiVestral_Molmassen");  // above the waiting new-project dialog
    // a negative molar mass is refused in its box by OK; nothing is stored
    m->cmdOK->click();
    QCOMPARE(ui_->meldungen().back().text,
             QStringLiteral("Molmasse K3 = -28 kg/kmol ist nicht möglich: einen Wert von 1.175494E-38 bis "
                            "3.402823E+38 kg/kmol eingeben!"));
    QCOMPARE(QApplication::focusWidget(), m->txtM[2]);
    QCOMPARE(offenesFenster<frmMMInput>(*haupt_), m);
    QCOMPARE(RTrim(sitzung_.projekt.komponenten.Stoffe.at(1).Komponente.Name), std::string("K1"));
    // cancelled: the dialog still wants the molar masses
    m->cmdCancel->click();
    r->mnuWeiter->click();
    const QString umbruch = QString::fromStdString(sitzung_.projekt.umgebung.Zeilenumbruch);
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Molmassen müssen für alle Stoffe angegeben werden!") + umbruch +
                                               QStringLiteral("(Stoff 1 (K1))") + umbruch +
                                               QStringLiteral("Gehen Sie über die Schaltfläche \"Molmassen\" zur Eingabe"));
    QCOMPARE(matrix_.gezeigt, 0);

    r->cmdMMInput->click();
    m = offenesFenster<frmMMInput>(*haupt_);
    QVERIFY(m);
    werte[2][0] = "28.014";
    for (int i = 0; i < 3; ++i) {
        tippen(m->txtM[i], QString::fromUtf8(werte[i][0]));
        tippen(m->txtName[i], QString::fromUtf8(werte[i][1]));
        tippen(m->txtFormel[i], QString::fromUtf8(werte[i][2]));
    }
    m->cmdOK->click();
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Komponente.Molmasse, 46.0055f);
    QCOMPARE(RTrim(sitzung_.projekt.komponenten.Stoffe.at(1).Komponente.Name), std::string("Distickstofftetroxid"));

    // reopened: molar masses and the names typed before are still there
    r->cmdMMInput->click();
    m = offenesFenster<frmMMInput>(*haupt_);
    QVERIFY(m);
    QCOMPARE(m->txtName[0]->text(), QStringLiteral("Distickstofftetroxid"));
    QCOMPARE(m->txtM[1]->text(), QStringLiteral("46.0055"));
    tippen(m->txtM[2], QStringLiteral("28.014"));
    m->cmdOK->click();
    r->mnuWeiter->click();
    QVERIFY(offenesFenster<frmR_Input>(*haupt_) == nullptr);
    const Projekt& p = sitzung_.projekt;
    QVERIFY(p.status.OhneDatenbank);
    QVERIFY(p.optionen.ManuellK);
    QCOMPARE(p.komponenten.AnzahlStoffe, std::int16_t(3));
    QCOMPARE(p.bankliste.BankAnzahl, std::int16_t(12));
    QCOMPARE(RTrim(p.bankliste.BankName2[2]), std::string("Stickstoffdioxid"));
    QCOMPARE(matrix_.gezeigt, 1);
    QVERIFY(haupt_->aktion(QStringLiteral("mnuSubEdit_1"))->text().startsWith(QStringLiteral("Distickstofftetroxid")));
}

namespace {

void projektSchreiben(const QString& pfad, bool mitBank, const std::string& bank) {
    Projekt p = shell::test::startProjekt(2, 1, 1);
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.reaktionen.StoechMatrix[1][1] = -1;
    p.reaktionen.StoechMatrix[2][1] = 2;
    if (mitBank) {
        p.bankliste.BankTyp = 7;
        p.bankliste.BankDateiZ07 = bank;
        p.komponenten.Stoffe.at(1).Komponente.CAS = FesterText("10544-72-6", kCasLaenge);
        p.komponenten.Stoffe.at(2).Komponente.CAS = FesterText("10102-44-0", kCasLaenge);
    } else {
        p.status.OhneDatenbank = true;
        p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("N2O4", kNameLaenge);
        p.komponenten.Stoffe.at(1).Komponente.Molmasse = 92.011f;
        p.komponenten.Stoffe.at(2).Komponente.Name = FesterText("NO2", kNameLaenge);
        p.komponenten.Stoffe.at(2).Komponente.Molmasse = 46.0055f;
    }
    p.umgebung.ProjektKommentar = mitBank ? "mit Bank" : "ohne Bank";
    std::ofstream(pfad.toStdString(), std::ios::binary) << ProjektDateiText(p, "01.02.2026");
}

}  // namespace

void ProjektwegTest::openDialog() {
    QDir(dir_->path()).mkdir(QStringLiteral("Projekte"));
    const QString ordner = dir_->filePath(QStringLiteral("Projekte"));
    projektSchreiben(ordner + QStringLiteral("/Ohne Bank.PJ6"), false, "");
    projektSchreiben(ordner + QStringLiteral("/Fehlende Bank.PJ6"), true, "FEHLT.Z07");
    projektSchreiben(ordner + QStringLiteral("/Beispiel.PJ6"), true, "BEISPIEL.Z07");
    sitzung_.projekt.umgebung.ProjektKommentar = "offen";
    const std::string vorher = ProjektDateiText(sitzung_.projekt, "x");

    frmCmnDlg d(sitzung_.projekt.status, sitzung_.projekt.bankliste, sitzung_.projekt.umgebung,
                module_->registrierte());
    d.Form_Load();
    d.vorbereiten("", ordner.toStdString(), "*.PJ6", "Öffnen einer Projektdatei (*.PJ6)");
    d.resize(700, 650);
    d.show();
    d.Form_Activate();
    QCOMPARE(d.windowTitle(), QStringLiteral("Öffnen einer Projektdatei (*.PJ6)"));
    QCOMPARE(d.filOpenList->count(), 3);
    QCOMPARE(d.StatusBar1->currentMessage(), QStringLiteral("aktive Datenbank:  keine"));
    QVERIFY(!d.cmdOpenOK->isEnabled());
    const auto waehlen = [&](const QString& name) {
        const auto treffer = d.filOpenList->findItems(name, Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        d.filOpenList->setCurrentItem(treffer.front());
    };
    waehlen(QStringLiteral("Beispiel.PJ6"));
    QVERIFY(d.Text1->toPlainText().contains(QStringLiteral("Distickstofftetroxid")));
    QVERIFY(d.Text1->toPlainText().contains(QStringLiteral("Stickstoffdioxid")));
    QCOMPARE(d.Text2->toPlainText(), QStringLiteral("mit Bank"));
    QCOMPARE(d.lblDatum->text(), QStringLiteral(" vom 01.02.2026"));
    QCOMPARE(d.Label5->text(), QStringLiteral("BEISPIEL.Z07"));
    QCOMPARE(d.Label7->text(), QStringLiteral(" 1"));
    QVERIFY(d.cmdOpenOK->isEnabled());
    waehlen(QStringLiteral("Fehlende Bank.PJ6"));
    QCOMPARE(d.Label5->text(), QStringLiteral(" FEHLT.Z07 nicht im VESTRAL-Arbeitsverzeichnis"));
    QVERIFY(d.Label5->styleSheet().contains(QStringLiteral("255, 50, 50")));
    QVERIFY(!d.cmdOpenOK->isEnabled());  // no bank loaded
    bild(&d, "frmCmnDlg");
    waehlen(QStringLiteral("Ohne Bank.PJ6"));
    QCOMPARE(d.Label5->text(), QStringLiteral(" Projekt ohne Datenbankunterstützung"));
    QVERIFY(d.cmdOpenOK->isEnabled());
    // the comment is edited in the preview only; the project keeps its own
    d.Text2->setPlainText(QStringLiteral("geändert"));
    QCOMPARE(ProjektDateiText(sitzung_.projekt, "x"), vorher);

    // Delete: asked first; "no" keeps the file, "yes" removes only the selected one
    ui_->fragen = {false, true};
    QTest::keyClick(d.filOpenList, Qt::Key_Delete);
    QVERIFY(QFile::exists(ordner + QStringLiteral("/Ohne Bank.PJ6")));
    QCOMPARE(ui_->von("frage").back().text, QStringLiteral("File Ohne Bank.PJ6 wirklich löschen?"));
    QTest::keyClick(d.filOpenList, Qt::Key_Delete);
    QVERIFY(!QFile::exists(ordner + QStringLiteral("/Ohne Bank.PJ6")));
    QCOMPARE(d.filOpenList->count(), 2);
    QVERIFY(d.Text1->toPlainText().isEmpty());
    QVERIFY(QFile::exists(ordner + QStringLiteral("/Beispiel.PJ6")));

    // a typed name is taken with the letter case it has on disk; an unknown one is reported
    // (the highlighted file's preview forbids loading it: a typed name still enables OK and Enter)
    waehlen(QStringLiteral("Fehlende Bank.PJ6"));
    QVERIFY(!d.cmdOpenOK->isEnabled());
    tippen(d.txtOpenFile, QStringLiteral("nichtda.pj6"));
    QVERIFY(d.cmdOpenOK->isEnabled());
    QTest::keyClick(d.txtOpenFile, Qt::Key_Return);
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Datei nicht gefunden"));
    tippen(d.txtOpenFile, QStringLiteral("Fehlende Bank.PJ6"));
    QVERIFY(!d.cmdOpenOK->isEnabled());
    tippen(d.txtOpenFile, QStringLiteral("*.*"));
    d.cmdOpenOK->click();
    QCOMPARE(d.txtOpenFile->text(), QStringLiteral("*.*"));
    tippen(d.txtOpenFile, QStringLiteral("beispiel.pj6"));
    d.cmdOpenOK->click();
    QVERIFY(d.isHidden());
    QVERIFY(d.ergebnis());
    QCOMPARE(QString::fromStdString(d.ergebnis()->pfad), ordner + QStringLiteral("/Beispiel.PJ6"));
    QCOMPARE(d.ergebnis()->kommentar, std::string("mit Bank"));
    QCOMPARE(ProjektDateiText(sitzung_.projekt, "x"), vorher);
}

void ProjektwegTest::openDialogInTheMainWindow() {
    projektSchreiben(dir_->filePath(QStringLiteral("Beispiel.PJ6")), true, "BEISPIEL.Z07");
    const std::string vorher = ProjektDateiText(sitzung_.projekt, "x");
    // Cancel: nothing in the project changes
    QTimer::singleShot(0, [this] {
        auto* d = offenesFenster<frmCmnDlg>(*haupt_);
        QVERIFY(d);
        QVERIFY(!haupt_->menuBar()->isEnabled());
        d->cmdOpenCancel->click();
    });
    haupt_->aktion(QStringLiteral("mnuLoadProject"))->trigger();
    QCOMPARE(ProjektDateiText(sitzung_.projekt, "x"), vorher);
    QVERIFY(haupt_->menuBar()->isEnabled());
    // accepted by a double click: loaded with the edited comment
    QTimer::singleShot(0, [this] {
        auto* d = offenesFenster<frmCmnDlg>(*haupt_);
        QVERIFY(d);
        d->dirOpenList_Change(QString::fromStdString(ProgrammVerzeichnis()));
        d->filOpenList->setCurrentRow(0);
        d->Text2->setPlainText(QStringLiteral("bearbeitet"));
        d->filOpenList_DblClick();
    });
    haupt_->aktion(QStringLiteral("mnuLoadProject"))->trigger();
    QCOMPARE(sitzung_.projekt.komponenten.AnzahlStoffe, std::int16_t(2));
    QCOMPARE(sitzung_.projekt.umgebung.ProjektKommentar, std::string("bearbeitet"));
    QCOMPARE(QString::fromStdString(sitzung_.projekt.umgebung.ProjektPfad), dir_->filePath(QStringLiteral("Beispiel.PJ6")));
    for (const auto& m : ui_->meldungen())  // later windows may have notes; the dialog has none
        QVERIFY(m.titel != QStringLiteral("Öffnen einer Projektdatei (*.PJ6)"));
}

// A project given on the command line from a folder of its own: the open dialog starts in that
// folder, and a full path typed into "Dateiname:" loads the file it names, in another folder.
void ProjektwegTest::openDialogAfterACommandLineProject() {
    QDir(dir_->path()).mkpath(QStringLiteral("Projekte/Ammoniak"));
    QDir(dir_->path()).mkdir(QStringLiteral("Andere"));
    const QString projektOrdner = dir_->filePath(QStringLiteral("Projekte/Ammoniak"));
    const QString erstes = projektOrdner + QStringLiteral("/Erstes.PJ6");
    const QString zweites = dir_->filePath(QStringLiteral("Andere/Zweites.PJ6"));
    projektSchreiben(erstes, true, "BEISPIEL.Z07");
    projektSchreiben(zweites, false, "");
    delete haupt_;
    sitzung_ = Sitzung{};
    haupt_ = new mdiVestral(sitzung_, module_->registrierte());
    haupt_->resize(1280, 900);
    haupt_->show();
    haupt_->starten(QLatin1Char('"') + erstes + QLatin1Char('"'));
    QApplication::setActiveWindow(haupt_);
    QVERIFY(sitzung_.projekt.status.ProjektKomplett);
    QVERIFY(!sitzung_.projekt.status.OhneDatenbank);

    QString start;
    QTimer::singleShot(0, [this, &start, zweites] {
        auto* d = offenesFenster<frmCmnDlg>(*haupt_);
        QVERIFY(d);
        start = d->ordner();
        tippen(d->txtOpenFile, zweites);
        QTest::mouseClick(d->cmdOpenOK, Qt::LeftButton, {}, d->cmdOpenOK->rect().center());
        if (!d->isHidden()) d->cmdOpenCancel->click();  // the test ends either way
    });
    ui_->antworten.assign(4, platform::Antwort::Nein);
    haupt_->aktion(QStringLiteral("mnuLoadProject"))->trigger();
    QCOMPARE(start, projektOrdner);
    for (const auto& m : ui_->meldungen()) QVERIFY2(m.text != QStringLiteral("Datei nicht gefunden"), "the full path was refused");
    QCOMPARE(QString::fromStdString(sitzung_.projekt.umgebung.ProjektPfad), zweites);
    QVERIFY(sitzung_.projekt.status.OhneDatenbank);
}

// The open dialog in the main window at 1024x768 on the demo project (N2 + 3 H2 = 2 NH3 on
// BEISPIEL.Z07: the bank's name in line 10, the CAS numbers in lines 11-13, T in line 24, the
// factor of NH3 in line 32) and damaged copies the loader refuses, before the substances' end and
// after it: the preview refuses each for the loader's reason, shows nothing of it and offers no
// loading. A typed pattern leaves no preview of a file the list no longer holds.
void ProjektwegTest::openDialogPreviewOfDamagedFiles() {
    haupt_->resize(1024, 768);
    QFile demo(vestral::platform::Quellpfad("data/demo/Ammoniak.PJ6"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = demo.readAll().split('\n');  // each line keeps its CR
    QDir(dir_->path()).mkdir(QStringLiteral("Projekte"));
    const QString ordner = dir_->filePath(QStringLiteral("Projekte"));
    const auto schreiben = [&](const QString& name, int bis, int zeile, const QByteArray& text) {
        QFile f(ordner + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < std::min<int>(bis, static_cast<int>(zeilen.size())); ++i)
            if (!zeilen[i].isEmpty()) f.write((i + 1 == zeile ? text + '\r' : zeilen[i]) + '\n');
    };
    schreiben(QStringLiteral("Ammoniak.PJ6"), 99, 0, {});
    schreiben(QStringLiteral("Doppelt.PJ6"), 99, 12, "7727-37-9  ");
    schreiben(QStringLiteral("Ohne Bankname.PJ6"), 99, 10, "");
    schreiben(QStringLiteral("Abgeschnitten.PJ6"), 11, 0, {});
    schreiben(QStringLiteral("Temperatur.PJ6"), 99, 24, " 700,5");
    schreiben(QStringLiteral("Faktor.PJ6"), 99, 32, "2,5");
    struct Fall {
        const char* datei;
        const char* grund;
    };
    const Fall faelle[] = {
        {"Doppelt.PJ6", "Zeile 12 (CAS-Nummer): \"7727-37-9\" steht schon in Zeile 11"},
        {"Ohne Bankname.PJ6", "Zeile 10 (Datenbank-Datei): \"\" ist kein gültiger Wert"},
        {"Abgeschnitten.PJ6", "Dateiende nach Zeile 11 erreicht"},
        {"Temperatur.PJ6", "Zeile 24 (Temperatur): \" 700,5\" ist kein gültiger Wert"},
        {"Faktor.PJ6", "Zeile 32 (Stöchiometrie): \"2,5\" ist kein gültiger Wert"},
    };

    const auto pruefen = [&](frmCmnDlg* d) {
        const QRect innen = haupt_->rect();
        for (QWidget* w : {static_cast<QWidget*>(d->cmdOpenOK), static_cast<QWidget*>(d->Label5),
                           static_cast<QWidget*>(d->filOpenList)})
            QVERIFY2(innen.contains(QRect(w->mapTo(haupt_, QPoint()), w->size())), qPrintable(w->objectName()));
        tippen(d->txtOpenFile, ordner);
        enter();
        QCOMPARE(d->filOpenList->count(), 6);
        const auto anklicken = [&](const QString& name) {
            const auto treffer = d->filOpenList->findItems(name, Qt::MatchExactly);
            QVERIFY(!treffer.isEmpty());
            QTest::mouseClick(d->filOpenList->viewport(), Qt::LeftButton, {},
                              d->filOpenList->visualItemRect(treffer.front()).center());
            QCOMPARE(d->filOpenList->currentItem(), treffer.front());
        };
        for (const Fall& f : faelle) {
            const QString name = QString::fromUtf8(f.datei);
            ui_->leeren();
            anklicken(name);
            QCOMPARE(d->Label5->text(), QStringLiteral(" fehlerhaftes Projektfile"));
            QVERIFY(d->Label5->styleSheet().contains(QStringLiteral("255, 50, 50")));
            QVERIFY2(!d->cmdOpenOK->isEnabled(), f.datei);
            QCOMPARE(d->Text1->toPlainText(), QString());
            QCOMPARE(d->Label7->text(), QString());
            QCOMPARE(ui_->meldungen().size(), std::size_t(1));
            QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("FEHLER"));
            QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("fehlerhaftes Projektfile ") + ordner + QLatin1Char('/') +
                                                   name + QStringLiteral("\r\n") + QString::fromUtf8(f.grund));
            if (name == QStringLiteral("Doppelt.PJ6")) bild(d, "frmCmnDlg_fehlerhaft");
        }
        anklicken(QStringLiteral("Ammoniak.PJ6"));
        QVERIFY(d->Text1->toPlainText().contains(QStringLiteral("Ammoniak")));
        QCOMPARE(d->Label5->text(), QStringLiteral("BEISPIEL.Z07"));
        QVERIFY(d->cmdOpenOK->isEnabled());
        // a pattern that drops the file previewed: its preview goes with it
        tippen(d->txtOpenFile, QStringLiteral("d*.pj6"));
        enter();
        QCOMPARE(d->filOpenList->count(), 1);
        QCOMPARE(d->txtOpenFile->text(), QStringLiteral("D*.PJ6"));
        for (const auto* feld : {d->Label5, d->Label7, d->lblDatum}) QCOMPARE(feld->text(), QString());
        QCOMPARE(d->Text1->toPlainText(), QString());
        QCOMPARE(d->Text2->toPlainText(), QString());
    };
    QTimer::singleShot(0, [&] {
        auto* d = offenesFenster<frmCmnDlg>(*haupt_);
        QVERIFY(d);
        pruefen(d);
        if (!d->isHidden()) d->cmdOpenCancel->click();  // the test ends either way
    });
    haupt_->aktion(QStringLiteral("mnuLoadProject"))->trigger();
    QVERIFY(!sitzung_.projekt.status.ProjektKomplett);
}

VESTRAL_QTEST(ProjektwegTest)
#include "projektweg_test.moc"
