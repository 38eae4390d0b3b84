// A project without bank through the windows of the running program: back from the matrix to the
// substance choice, which offers the project's own substances with the data typed for them, and
// "Projekt neu" after it, whose cancelled bank dialog leaves no bank loaded.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmMMInput.hpp"
#include "databank/frmStoffwahl.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "shell/frmR_Input.hpp"

#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"

#include <QAction>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;

namespace {

struct Getippt {
    const char* name;
    const char* formel;
    const char* molmasse;  // kg/kmol
};
// Water formation, molar masses from the 2021 standard atomic weights.
const Getippt kStoffe[] = {{"Wasserstoff", "H2", "2.016"}, {"Sauerstoff", "O2", "31.998"}, {"Wasser", "H2O", "18.015"}};

}  // namespace

class OhneBankWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init() { hauptfensterStarten(); }
    void cleanup() { beenden(); }

    void theSubstanceListShowsTheTypedSubstancesAndKeepsTheirData();
    void aSubstanceWithoutMolarMassIsRefused();
    void newProjectAfterItLoadsNoBankWhenTheChooserIsCancelled();
    void theNewProjectDialogWantsANameForEachSubstance();
    void aMolarMassTheProjectCannotKeepIsRefusedInItsBox();
    void aMissingMolarMassIsAskedForByTheNewProjectDialog();
    void thePrivateBankRefusesAMolarMassOf0AndOpensAgain();
    void aMolarMassLeftOpenOpensAgainAsSaved_data();
    void aMolarMassLeftOpenOpensAgainAsSaved();
    void theStoredZeroOfAnEarlierSaveIsNoMolarMass();

private:
    // "Projekt neu" without bank for `anzahl` substances, the molar mass window open with the
    // three substances typed; nullptr when a window fails to open.
    databank::frmMMInput* molmassenEingabe(const QString& anzahl);
    // "Projekt neu" without bank with the three substances typed, up to the matrix.
    void neuesProjektOhneBank();
    // From the open matrix back to the substance choice.
    databank::frmStoffwahl* zurueckZurStoffliste();
    // The substance data editor opened by its menu for substance i; nullptr when it does not open.
    QWidget* datenEditor(int i);
    // Name and molar mass of the project's substances, "Wasserstoff 2.016".
    QStringList projektStoffe() const;
    // The project saved by the main window's menu as `name` in the program folder, with the
    // comment `kommentar`; its bytes.
    QByteArray speichern(const QString& name, const QString& kommentar);
    // The message of "Weiter >" in the open conditions window.
    QString rechnenMeldung();
};

databank::frmMMInput* OhneBankWegTest::molmassenEingabe(const QString& anzahl) {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    if (!r) return nullptr;
    tippen(r->txtKR, QStringLiteral("1"));
    klicken(r->chkEigeneDefinition);
    tippen(r->txtKInput, anzahl);
    QTest::mouseClick(r->cmdMMInput, Qt::LeftButton);
    auto* mm = offenesFenster<databank::frmMMInput>(*haupt_);
    if (!mm) return nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        tippen(mm->txtM[i], QString::fromLatin1(kStoffe[i].molmasse));
        tippen(mm->txtName[i], QString::fromLatin1(kStoffe[i].name));
        tippen(mm->txtFormel[i], QString::fromLatin1(kStoffe[i].formel));
    }
    return mm;
}

void OhneBankWegTest::neuesProjektOhneBank() {
    auto* mm = molmassenEingabe(QStringLiteral("3"));
    QVERIFY(mm);
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QVERIFY2(offenesFenster<reaction::frmStoechioMatrix>(*haupt_), qPrintable(meldungen()));
    QVERIFY(sitzung_.projekt.status.OhneDatenbank);
}

databank::frmStoffwahl* OhneBankWegTest::zurueckZurStoffliste() {
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    if (!m) return nullptr;
    QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("cmdBackToStoffliste")), Qt::LeftButton);
    return offenesFenster<databank::frmStoffwahl>(*haupt_);
}

QWidget* OhneBankWegTest::datenEditor(int i) {
    haupt_->aktion(QStringLiteral("mnuSubEdit_%1").arg(i))->trigger();
    QWidget* editor = nullptr;
    for (QMdiSubWindow* sub : haupt_->mdiBereich()->subWindowList())
        if (QWidget* w = platform::EingebettetesFenster(sub); w && w->objectName() == QStringLiteral("frmBankEdit")) editor = w;
    return editor;
}

QStringList OhneBankWegTest::projektStoffe() const {
    QStringList l;
    const auto& k = sitzung_.projekt.komponenten;
    for (int i = 1; i <= k.AnzahlStoffe; ++i)
        l << QString::fromStdString(shell::RTrim(k.Stoffe.at(i).Komponente.Name)) + QLatin1Char(' ') +
                 QString::number(static_cast<double>(k.Stoffe.at(i).Komponente.Molmasse));
    return l;
}

QByteArray OhneBankWegTest::speichern(const QString& name, const QString& kommentar) {
    const QString datei = QString::fromStdString((ordner_->pfad() / name.toStdString()).string());
    ui_->dateien = {datei};
    ui_->eingaben = {kommentar};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString OhneBankWegTest::rechnenMeldung() {
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return QStringLiteral("(kein Bedingungsfenster)");
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    return meldungen();
}

// The list holds the three typed substances, each with its formula and name, all chosen; a new
// order and a dropped substance keep the name and molar mass of every substance left.
void OhneBankWegTest::theSubstanceListShowsTheTypedSubstancesAndKeepsTheirData() {
    neuesProjektOhneBank();
    if (QTest::currentTestFailed()) return;
    auto* s = zurueckZurStoffliste();
    QVERIFY(s);
    QCOMPARE(s->StoffListe->count(), 3);
    QCOMPARE(s->AnzahlGewaehlt(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString zeile = s->lstSelected->item(i)->text();
        QVERIFY2(zeile.contains(QString::fromLatin1(kStoffe[i].name)), qPrintable(zeile));
        // the bank row of a chosen entry is its number alone; given back it names formula and name
        QCOMPARE(s->StoffListe->item(i)->text().trimmed(), QString::number(i + 1));
    }
    s->lstSelected->setCurrentRow(1);
    QTest::mouseClick(s->cmdLeftOne, Qt::LeftButton);
    const QString zurueck = s->StoffListe->item(1)->text();
    QVERIFY2(zurueck.contains(QStringLiteral("O2")) && zurueck.contains(QStringLiteral("Sauerstoff")), qPrintable(zurueck));
    QCOMPARE(s->AnzahlGewaehlt(), 2);

    // water before hydrogen, oxygen dropped: asked first, then the project of two
    s->lstSelected->setCurrentRow(1);
    QTest::mouseClick(s->cmdUp, Qt::LeftButton);
    ui_->leeren();
    ui_->fragen = {true};
    QTest::mouseClick(s->cmdGemischOK, Qt::LeftButton);
    QCOMPARE(ui_->von(QStringLiteral("frage")).size(), std::size_t(1));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(projektStoffe(), (QStringList{QStringLiteral("Wasser 18.015"), QStringLiteral("Wasserstoff 2.016")}));
    QCOMPARE(QString::fromStdString(shell::RTrim(sitzung_.projekt.komponenten.Stoffe.at(1).Komponente.Formel)),
             QStringLiteral("H2O"));
    QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_));

    // back once more: the two substances of the project, nothing else to take
    s = zurueckZurStoffliste();
    QVERIFY(s);
    QCOMPARE(s->StoffListe->count(), 2);
    QCOMPARE(s->AnzahlGewaehlt(), 2);
    QVERIFY(!s->cmdBack->isEnabled());  // no bank to load into a project without one
}

// A substance whose molar mass the data editor set to 0 stops the choice with the message of the
// new-project dialog.
void OhneBankWegTest::aSubstanceWithoutMolarMassIsRefused() {
    neuesProjektOhneBank();
    if (QTest::currentTestFailed()) return;
    QWidget* editor = datenEditor(2);
    QVERIFY(editor);
    tippen(editor->findChild<QLineEdit*>(QStringLiteral("pp_6")), QStringLiteral("0"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(2).Komponente.Molmasse < 1e-6f);

    auto* s = zurueckZurStoffliste();
    QVERIFY(s);
    ui_->leeren();
    QTest::mouseClick(s->cmdGemischOK, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
    QVERIFY2(ui_->meldungen()[0].text.startsWith(QStringLiteral("Molmassen müssen für alle Stoffe angegeben werden!")),
             qPrintable(ui_->meldungen()[0].text));
    QVERIFY2(ui_->meldungen()[0].text.contains(QStringLiteral("Stoff 2")), qPrintable(ui_->meldungen()[0].text));
    QVERIFY(offenesFenster<databank::frmStoffwahl>(*haupt_));
    QCOMPARE(projektStoffe().size(), 3);
}

// The list of typed substances is no bank: after "Projekt neu" with bank, a cancelled bank
// chooser leaves none loaded and opens no substance choice.
void OhneBankWegTest::newProjectAfterItLoadsNoBankWhenTheChooserIsCancelled() {
    neuesProjektOhneBank();
    if (QTest::currentTestFailed()) return;
    ui_->leeren();
    ui_->antworten = {platform::Antwort::Nein};  // the project without bank is not kept
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    QVERIFY(r);
    tippen(r->txtKR, QStringLiteral("1"));
    ui_->dateien.clear();  // the bank chooser is cancelled
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QCOMPARE(ui_->von(QStringLiteral("oeffnen")).size(), std::size_t(1));
    QVERIFY(!sitzung_.projekt.status.OhneDatenbank);
    QVERIFY(!sitzung_.projekt.status.BankGeladen);
    QVERIFY(offenesFenster<databank::frmStoffwahl>(*haupt_) == nullptr);
}

// A name typed away in the molar-mass window: "Weiter" refuses, as for a missing molar mass.
void OhneBankWegTest::theNewProjectDialogWantsANameForEachSubstance() {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    QVERIFY(r);
    klicken(r->chkEigeneDefinition);
    QTest::mouseClick(r->cmdMMInput, Qt::LeftButton);
    auto* mm = offenesFenster<databank::frmMMInput>(*haupt_);
    QVERIFY(mm);
    tippen(mm->txtM[0], QStringLiteral("2.016"));
    tippen(mm->txtM[1], QStringLiteral("31.998"));
    tippen(mm->txtName[1], QString());
    QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
    ui_->leeren();
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QVERIFY2(ui_->meldungen()[0].text.startsWith(QStringLiteral("Stoffnamen müssen für alle Stoffe angegeben werden!")),
             qPrintable(ui_->meldungen()[0].text));
    QVERIFY(offenesFenster<shell::frmR_Input>(*haupt_));
    QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_) == nullptr);
}

// Molar masses the project file cannot hold (a single above 0; 0 is none given) are refused by OK, each named with
// its box, the keys left in it and nothing stored; the largest single passes, is saved and opens
// again, at 1024x768.
void OhneBankWegTest::aMolarMassTheProjectCannotKeepIsRefusedInItsBox() {
    haupt_->resize(1024, 768);
    auto* mm = molmassenEingabe(QStringLiteral("4"));
    QVERIFY(mm);
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    // an inert fourth substance, outside the reaction's mass balance
    tippen(mm->txtName[3], QStringLiteral("Inert"));
    tippen(mm->txtFormel[3], QStringLiteral("X"));
    const float vorher = sitzung_.projekt.komponenten.Stoffe.at(4).Komponente.Molmasse;
    const QString grenzen = QStringLiteral(" kg/kmol ist nicht möglich: einen Wert von 1.175494E-38 bis 3.402823E+38 kg/kmol eingeben!");
    // 1E-40 is below the smallest normal single, 3.4029E38 above the largest (3.4028235E38)
    for (const char* wert : {"-31.998", "1E39", "3.4029E38", "1E-40"}) {
        tippen(mm->txtM[3], QString::fromLatin1(wert));
        ui_->leeren();
        QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("Molmasse K4 = ") + QString::fromLatin1(wert) + grenzen);
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(fokus(), static_cast<QWidget*>(mm->txtM[3]));
        QCOMPARE(mm->txtM[3]->selectedText(), QString::fromLatin1(wert));
        QCOMPARE(offenesFenster<databank::frmMMInput>(*haupt_), mm);
        QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(4).Komponente.Molmasse, vorher);
    }

    // the largest single: kept, written with seven digits and read back as it was written
    tippen(mm->txtM[3], QStringLiteral("3.402823E38"));
    ui_->leeren();
    QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(offenesFenster<databank::frmMMInput>(*haupt_) == nullptr);
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QVERIFY2(offenesFenster<reaction::frmStoechioMatrix>(*haupt_), qPrintable(meldungen()));
    ersteReaktionTippen({"-2", "-1", "2", "0"});
    if (QTest::currentTestFailed()) return;

    const QString datei = QString::fromStdString((ordner_->pfad() / "MOLMASSE.PJ6").string());
    ui_->dateien = {datei};
    ui_->eingaben = {QStringLiteral("gespeichert")};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.readAll().contains("\r\n3.402823E+38\r\n"), qPrintable(datei));

    ui_->leeren();
    QVERIFY(projektLaden(QStringLiteral("MOLMASSE.PJ6")));
    for (const auto& m : ui_->meldungen())
        QVERIFY2(m.symbol != platform::Symbol::Fehler && !m.titel.startsWith(QStringLiteral("Message from")), qPrintable(meldungen()));
    QVERIFY(sitzung_.projekt.status.OhneDatenbank);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(1).Komponente.Molmasse, 2.016f);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Komponente.Molmasse, 31.998f);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Komponente.Molmasse, 18.015f);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(4).Komponente.Molmasse, 3.402823e38f);
}

// Water's molar mass left out: OK takes the emptied box, and the 0 the window then shows for it,
// as no molar mass, and "Weiter" asks for it, naming the button to give it by; typed, the project
// goes on to the matrix.
void OhneBankWegTest::aMissingMolarMassIsAskedForByTheNewProjectDialog() {
    haupt_->resize(1024, 768);
    auto* mm = molmassenEingabe(QStringLiteral("3"));
    QVERIFY(mm);
    auto* r = offenesFenster<shell::frmR_Input>(*haupt_);
    QVERIFY(r);
    const auto molmasse = [this](int i) { return sitzung_.projekt.komponenten.Stoffe.at(i).Komponente.Molmasse; };
    tippen(mm->txtM[2], QString());
    QVERIFY(mm->txtM[2]->text().isEmpty());
    // the box as typed (emptied), then as the window shows the mass not given
    for (const QString& wie : {QStringLiteral("leer"), QStringLiteral("0")}) {
        ui_->leeren();
        QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
        QVERIFY2(ui_->meldungen().empty(), qPrintable(wie + QStringLiteral(": ") + meldungen()));
        QVERIFY(offenesFenster<databank::frmMMInput>(*haupt_) == nullptr);
        QCOMPARE(molmasse(1), 2.016f);
        QCOMPARE(molmasse(3), 0.0f);
        QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QVERIFY2(ui_->meldungen()[0].text.startsWith(QStringLiteral("Molmassen müssen für alle Stoffe angegeben werden!")) &&
                     ui_->meldungen()[0].text.endsWith(QStringLiteral("Gehen Sie über die Schaltfläche \"Molmassen\" zur Eingabe")),
                 qPrintable(ui_->meldungen()[0].text));
        QCOMPARE(offenesFenster<shell::frmR_Input>(*haupt_), r);
        QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_) == nullptr);
        QTest::mouseClick(r->cmdMMInput, Qt::LeftButton);
        mm = offenesFenster<databank::frmMMInput>(*haupt_);
        QVERIFY(mm);
        QCOMPARE(mm->txtM[2]->text(), QStringLiteral("0"));
        QCOMPARE(mm->txtName[2]->text(), QStringLiteral("Wasser"));
    }
    tippen(mm->txtM[2], QStringLiteral("18.015"));
    ui_->leeren();
    QTest::mouseClick(mm->cmdOK, Qt::LeftButton);
    QTest::mouseClick(r->mnuWeiter, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_));
    QCOMPARE(molmasse(3), 18.015f);
}

// The private bank of a project without bank at 1024x768: oxygen's molar mass emptied in the data
// editor (kept as 0) is refused by the bank before its file is chosen, naming the substance and
// the value, and nothing is written; given again, the bank is written, and "Projekt neu" on it
// offers the three substances with their molar masses.
void OhneBankWegTest::thePrivateBankRefusesAMolarMassOf0AndOpensAgain() {
    haupt_->resize(1024, 768);
    neuesProjektOhneBank();
    if (QTest::currentTestFailed()) return;
    QWidget* editor = datenEditor(2);
    QVERIFY(editor);
    auto* molmasse = editor->findChild<QLineEdit*>(QStringLiteral("pp_6"));
    QWidget* speichern = editor->findChild<QWidget*>(QStringLiteral("WriteDataBaseZ07"));
    QVERIFY(molmasse && speichern);
    const QString ziel = QString::fromStdString((ordner_->pfad() / "PRIVAT.Z07").string());

    tippen(molmasse, QString());
    ui_->leeren();
    ui_->dateien = {ziel};
    QTest::mouseClick(speichern, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
    QVERIFY2(ui_->meldungen()[0].text.contains(QStringLiteral("Stoff 2 (Sauerstoff, REC 1): Wert \"0\" nicht zulässig")),
             qPrintable(ui_->meldungen()[0].text));
    QVERIFY(ui_->von(QStringLiteral("speichern")).empty());
    QVERIFY(!QFile::exists(ziel));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Komponente.Molmasse, 0.0f);

    tippen(molmasse, QStringLiteral("31.998"));
    ui_->leeren();
    ui_->dateien = {ziel};
    QTest::mouseClick(speichern, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(ui_->von(QStringLiteral("speichern")).size(), std::size_t(1));
    QVERIFY(QFile::exists(ziel));

    ui_->antworten = {platform::Antwort::Nein};  // the project without bank is not kept
    neuesProjektMitBank("PRIVAT.Z07");
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    QCOMPARE(s->StoffListe->count(), 3);
    stoffeWaehlen({QStringLiteral("Wasserstoff"), QStringLiteral("Sauerstoff"), QStringLiteral("Wasser")});
    if (QTest::currentTestFailed()) return;
    QVERIFY(!sitzung_.projekt.status.OhneDatenbank);
    QCOMPARE(projektStoffe(), (QStringList{QStringLiteral("Wasserstoff 2.016"), QStringLiteral("Sauerstoff 31.998"),
                                           QStringLiteral("Wasser 18.015")}));
}

void OhneBankWegTest::aMolarMassLeftOpenOpensAgainAsSaved_data() {
    QTest::addColumn<QString>("getippt");
    QTest::newRow("geleert") << QString();
    QTest::newRow("0") << QStringLiteral("0");
}

// Oxygen's molar mass left open in the data editor at 1024x768 (the box emptied, or 0 typed: both
// give none): the project saves it as 0, opens again as saved and, saved once more, gives the same
// bytes; before a run the project asks for the molar mass, naming the substance, before and after
// it was opened again, and the editor shows it empty.
void OhneBankWegTest::aMolarMassLeftOpenOpensAgainAsSaved() {
    QFETCH(QString, getippt);
    haupt_->resize(1024, 768);
    neuesProjektOhneBank();
    if (QTest::currentTestFailed()) return;
    ersteReaktionTippen({"-2", "-1", "2"});
    if (QTest::currentTestFailed()) return;
    QWidget* editor = datenEditor(2);
    QVERIFY(editor);
    tippen(editor->findChild<QLineEdit*>(QStringLiteral("pp_6")), getippt);
    ui_->leeren();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("pp_6"))->text(), QStringLiteral("<>"));

    const QByteArray gespeichert = speichern(QStringLiteral("OFFEN.PJ6"), QStringLiteral("Molmasse offen"));
    // name (107 characters), molar mass and formula (16) of oxygen, as the file lays them out
    const QByteArray sauerstoff = "\"Sauerstoff" + QByteArray(97, ' ') + "\"\r\n0\r\n\"O2" + QByteArray(14, ' ') + "\"\r\n";
    QVERIFY2(gespeichert.contains(sauerstoff), gespeichert.constData());
    const QString frage = QStringLiteral("Ausführung nicht möglich | Molmassen müssen für alle Stoffe angegeben werden!\r\n"
                                         "(Stoff 2 (Sauerstoff); im Stoffdaten-Editor ist eine Ergänzung möglich.)");
    QCOMPARE(rechnenMeldung(), frage);

    ui_->leeren();
    ui_->antworten = {platform::Antwort::Nein};  // in case the refused run left anything to save
    QVERIFY(projektLaden(QStringLiteral("OFFEN.PJ6")));
    for (const auto& m : ui_->meldungen())
        QVERIFY2(m.symbol != platform::Symbol::Fehler && !m.titel.startsWith(QStringLiteral("Message from")), qPrintable(meldungen()));
    QVERIFY(sitzung_.projekt.status.OhneDatenbank);
    QCOMPARE(projektStoffe(), (QStringList{QStringLiteral("Wasserstoff 2.016"), QStringLiteral("Sauerstoff 0"),
                                           QStringLiteral("Wasser 18.015")}));
    QCOMPARE(rechnenMeldung(), frage);
    editor = datenEditor(2);
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("pp_6"))->text(), QStringLiteral("<>"));
    QCOMPARE(speichern(QStringLiteral("WIEDER.PJ6"), QStringLiteral("Molmasse offen")), gespeichert);
}

// A project saved with 1E-37 as a molar mass (what 0 typed into the data editor once gave: the
// banks' stored zero) opens as before, and 1E-37 is taken as no molar mass: masses cannot be
// typed, and a run asks for it. The shipped example without bank, nitrogen dioxide's 46.0055
// replaced.
void OhneBankWegTest::theStoredZeroOfAnEarlierSaveIsNoMolarMass() {
    haupt_->resize(1024, 768);
    QFile beispiel(platform::Quellpfad("data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6"));
    QVERIFY(beispiel.open(QIODevice::ReadOnly));
    QByteArray inhalt = beispiel.readAll();
    QVERIFY(inhalt.contains("\r\n46.0055\r\n"));
    inhalt.replace("\r\n46.0055\r\n", "\r\n1E-37\r\n");
    QFile alt(QString::fromStdString((ordner_->pfad() / "ALTNULL.PJ6").string()));
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write(inhalt);
    alt.close();
    QVERIFY(projektLaden(QStringLiteral("ALTNULL.PJ6")));
    for (const auto& m : ui_->meldungen())
        QVERIFY2(m.symbol != platform::Symbol::Fehler && !m.titel.startsWith(QStringLiteral("Message from")), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Komponente.Molmasse, 1e-37f);
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);

    ui_->leeren();
    // on its mark: the button reaches beyond its caption
    QTest::mouseClick(c->optInput_Unit[1], Qt::LeftButton, {}, QPoint(8, c->optInput_Unit[1]->height() / 2));
    QCOMPARE(meldungen(), QStringLiteral("Ausführung nicht möglich | Für den Stoff Stickstoffdioxid ist keine Molmasse "
                                         "bekannt;\r\ndie Eingabe als Masse ist nicht möglich."));
    QCOMPARE(sitzung_.projekt.bedingungen.EingabeEinheit, std::int16_t(0));
    QVERIFY(c->optInput_Unit[0]->isChecked());
    QCOMPARE(rechnenMeldung(), QStringLiteral("Ausführung nicht möglich | Molmassen müssen für alle Stoffe angegeben werden!\r\n"
                                              "(Stoff 2 (Stickstoffdioxid); im Stoffdaten-Editor ist eine Ergänzung möglich.)"));
}

VESTRAL_QTEST(OhneBankWegTest)
#include "ohne_bank_weg_test.moc"
