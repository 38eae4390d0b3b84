// What a user typed into a window and did not hand over with one of its buttons, saved from the
// menu or the toolbar, or kept at the exit as the last session, at 1024x768: the file holds what
// the boxes show, and a box whose text is no number is refused naming it, nothing written.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmKijInput.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"

#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;

class EingabenSpeichernTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedConditionsAreSavedWithoutLeavingTheWindow();
    void aTypoIsRefusedAtSaveAndExitAndTheMendedValuesAreKept();
    void extentTypoIsRefusedWhileItsFrameIsOpen();
    void resultWindowDeltaGIsSavedAsTyped();
    void typoInAMinimisedWindowIsRefused();
    void matrixFactorAndHenryMarkAreSavedWithoutLeaving();
    void kijTypoKeepsTheProgramOpen();

private:
    QString pfad(const QString& name) const { return QString::fromStdString((ordner_->pfad() / name.toStdString()).string()); }
    // An example of the program's data copied to the folder and opened; the model window, where it
    // opens, confirmed.
    conditions::frmConditions* beispiel(const char* datei);
    // Saved by the menu item or toolbar button `aktion` as `name`, the comment question answered;
    // the file's lines (none when no file was written).
    QStringList speichern(const char* aktion, const QString& name);
    static QStringList zeilen(const QString& datei);
    // The one message shown since the last leeren(), which must refuse `text`.
    void verweigert(const QString& text);
    runs::frmCalcResults* deltaGEingabe();
    // After the main window closed: a new one in the same folder, the last session loaded.
    void letzteSitzungLaden();
};

void EingabenSpeichernTest::init() {
    hauptfensterStarten();
    haupt_->resize(1024, 768);
}

void EingabenSpeichernTest::cleanup() { beenden(); }

conditions::frmConditions* EingabenSpeichernTest::beispiel(const char* datei) {
    const QString name = QString::fromUtf8(datei);
    if (!QFile::exists(pfad(name)) && !QFile::copy(platform::Quellpfad("data/examples/") + name, pfad(name)))
        return nullptr;
    ui_->leeren();
    if (!projektLaden(name)) return nullptr;
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    return offenesFenster<conditions::frmConditions>(*haupt_);
}

QStringList EingabenSpeichernTest::zeilen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

QStringList EingabenSpeichernTest::speichern(const char* aktion, const QString& name) {
    ui_->dateien = {pfad(name)};
    ui_->eingaben = {QStringLiteral("gespeichert")};
    haupt_->aktion(QString::fromLatin1(aktion))->trigger();
    return zeilen(pfad(name));
}

void EingabenSpeichernTest::verweigert(const QString& text) {
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
    QCOMPARE(ui_->meldungen()[0].text, text);
    QVERIFY(ui_->von(QStringLiteral("speichern")).empty());
}

void EingabenSpeichernTest::letzteSitzungLaden() {
    wiederStarten();
    haupt_->aktion(QStringLiteral("mnuLoadLastSession"))->trigger();
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
}

// The ammonia example (700 K, 101.325 kPa, 1 / 3 / 0 kmol): T 350, p 200 and nitrogen 2 typed, the
// keys still in nitrogen's box, saved from the menu: lines 24, 25 and 27 hold them, and the
// project opens with them. T typed again is a change: "Projekt laden" asks to save it first.
void EingabenSpeichernTest::typedConditionsAreSavedWithoutLeavingTheWindow() {
    auto* c = beispiel("Ammoniaksynthese.PJ6");
    QVERIFY(c);
    tippen(c->txtTP[0], QStringLiteral("350"));
    tippen(c->txtTP[1], QStringLiteral("200"));
    tippen(c->txtCInput[1], QStringLiteral("2"));
    ui_->leeren();
    const QStringList datei = speichern("mnuSaveProject", QStringLiteral("TYPED.PJ6"));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(datei.mid(23, 6), (QStringList{QStringLiteral(" 350"), QStringLiteral(" 200"), QStringLiteral(" 0 "),
                                            QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 0")}));
    QCOMPARE(fokus(), static_cast<QWidget*>(c->txtCInput[1]));

    tippen(c->txtTP[0], QStringLiteral("400"));
    ui_->antworten = {platform::Antwort::Nein};
    c = beispiel("TYPED.PJ6");
    QVERIFY(c);
    QCOMPARE(ui_->von(QStringLiteral("frageMitAbbruch")).size(), std::size_t(1));
    const auto& p = sitzung_.projekt;
    QCOMPARE(p.bedingungen.TSystem, 350.0);
    QCOMPARE(p.bedingungen.pSystem, 200.0);
    QCOMPARE(p.komponenten.Stoffe.at(1).Anfangsmenge, 2.0);
    QCOMPARE(c->txtTP[0]->text().trimmed(), QStringLiteral("350"));
}

// T 350 typed and "1,5,7" for hydrogen (the comma key writes a point), the model window opened in
// front: the toolbar's save and the exit refuse the hydrogen box naming it, the conditions window
// in front again with the keys in the box; no file is chosen or written and the program stays open. Mended to 3.5, the exit writes both into the last session, which the
// next start opens with them.
void EingabenSpeichernTest::aTypoIsRefusedAtSaveAndExitAndTheMendedValuesAreKept() {
    auto* c = beispiel("Ammoniaksynthese.PJ6");
    QVERIFY(c);
    tippen(c->txtTP[0], QStringLiteral("350"));
    tippen(c->txtCInput[2], QStringLiteral("1,5,7"));
    QCOMPARE(c->txtCInput[2]->text(), QStringLiteral("1.5.7"));
    const QString refusal = platform::KeineZahlMeldung(QStringLiteral("Anfangsmenge von Wasserstoff"), QStringLiteral("1.5.7"));
    const QString sitzung = pfad(QStringLiteral("VestralLastSession.PJ6"));
    const auto nichtsGeschrieben = [&](const QString& datei) {
        QCOMPARE(fokus(), static_cast<QWidget*>(c->txtCInput[2]));
        QCOMPARE(c->txtCInput[2]->selectedText(), QStringLiteral("1.5.7"));
        QVERIFY(!QFile::exists(datei));
        QVERIFY(haupt_->isVisible());
        QCOMPARE(offenesFenster<conditions::frmConditions>(*haupt_), c);
    };

    // the model window in front: the refusal brings the conditions window back with the keys in the box
    haupt_->aktion(QStringLiteral("mnuModell"))->trigger();
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_));
    QVERIFY(haupt_->mdiBereich()->activeSubWindow()->isAncestorOf(offenesFenster<reaction::frmKModell>(*haupt_)));
    ui_->leeren();
    QVERIFY(speichern("Toolbar1_8", QStringLiteral("TIPPFEHLER.PJ6")).isEmpty());
    verweigert(refusal);
    nichtsGeschrieben(pfad(QStringLiteral("TIPPFEHLER.PJ6")));
    QVERIFY(haupt_->mdiBereich()->activeSubWindow()->isAncestorOf(c));
    ui_->leeren();
    haupt_->close();
    verweigert(refusal);
    nichtsGeschrieben(sitzung);
    if (QTest::currentTestFailed()) return;

    tippen(c->txtCInput[2], QStringLiteral("3.5"));
    ui_->leeren();
    haupt_->close();
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(!haupt_->isVisible());
    const QStringList datei = zeilen(sitzung);
    QCOMPARE(datei.value(23), QStringLiteral(" 350"));
    QCOMPARE(datei.value(27), QStringLiteral(" 3.5"));
    letzteSitzungLaden();
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 350.0);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Anfangsmenge, 3.5);
}

// The extents given ("Vorgabe", "Xi-Input"): "0,1,2" typed for Xi(1) with its frame open is
// refused by the save naming the box; 0.1 is saved in line 46, after the mark of line 45.
void EingabenSpeichernTest::extentTypoIsRefusedWhileItsFrameIsOpen() {
    auto* c = beispiel("Ammoniaksynthese.PJ6");
    QVERIFY(c);
    klicken(c->optXi[1]);
    QTest::mouseClick(c->cmdXiInput, Qt::LeftButton);
    QVERIFY(c->txtXi[0]->isVisible());
    tippen(c->txtXi[0], QStringLiteral("0,1,2"));
    ui_->leeren();
    QVERIFY(speichern("mnuSaveProject", QStringLiteral("XI.PJ6")).isEmpty());
    verweigert(platform::KeineZahlMeldung(c->lblXi[0]->text().trimmed(), QStringLiteral("0.1.2")));
    QCOMPARE(fokus(), static_cast<QWidget*>(c->txtXi[0]));
    tippen(c->txtXi[0], QStringLiteral("0.1"));
    const QStringList datei = speichern("mnuSaveProject", QStringLiteral("XI.PJ6"));
    QCOMPARE(datei.mid(44, 2), (QStringList{QStringLiteral("-1"), QStringLiteral(".1")}));
}

// The example without bank opened, on to its result window with delta(R)g0 as the typed column.
runs::frmCalcResults* EingabenSpeichernTest::deltaGEingabe() {
    auto* c = beispiel("Distickstofftetroxid_ohne_Datenbank.PJ6");
    if (!c) return nullptr;
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    runs::frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    if (!w || !w->isVisible()) return nullptr;
    QTest::mouseClick(w->optInput_K[0], Qt::LeftButton);
    return w;
}

// The example without bank (delta(R)g0 4730 kJ/kmol in line 13), its result window: delta(R)g0
// typed 5000, then "5.000,5" over it; the menu's save refuses the box naming it. 5000 typed again
// is saved in line 13 and opens.
void EingabenSpeichernTest::resultWindowDeltaGIsSavedAsTyped() {
    runs::frmCalcResults* w = deltaGEingabe();
    QVERIFY(w);
    tippen(w->txtdeltaG0[1], QStringLiteral("5000"));
    tippen(w->txtdeltaG0[1], QStringLiteral("5.000,5"));
    ui_->leeren();
    QVERIFY(speichern("mnuSaveProject", QStringLiteral("DELTAG.PJ6")).isEmpty());
    verweigert(platform::KeineZahlMeldung(QStringLiteral("delta(R)g0 Reaktion 1"), QStringLiteral("5.000.5")));
    QCOMPARE(fokus(), static_cast<QWidget*>(w->txtdeltaG0[1]));

    tippen(w->txtdeltaG0[1], QStringLiteral("5000"));
    ui_->leeren();
    QCOMPARE(speichern("mnuSaveProject", QStringLiteral("DELTAG.PJ6")).value(12), QStringLiteral("5000"));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(beispiel("DELTAG.PJ6"));
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 5000.0);
}

// The same typo, then the result window minimised by the user: the save still refuses the box.
void EingabenSpeichernTest::typoInAMinimisedWindowIsRefused() {
    runs::frmCalcResults* w = deltaGEingabe();
    QVERIFY(w);
    tippen(w->txtdeltaG0[1], QStringLiteral("5.000,5"));
    QWidget* rahmen = w;
    while (rahmen && !qobject_cast<QMdiSubWindow*>(rahmen)) rahmen = rahmen->parentWidget();
    QVERIFY(rahmen);
    rahmen->showMinimized();
    QVERIFY(!w->txtdeltaG0[1]->isVisible());
    ui_->leeren();
    QVERIFY(speichern("mnuSaveProject", QStringLiteral("MINI.PJ6")).isEmpty());
    verweigert(platform::KeineZahlMeldung(QStringLiteral("delta(R)g0 Reaktion 1"), QStringLiteral("5.000.5")));
}

// The ammonia example as opened (the model window in front): nitrogen marked "als Henry-K." and,
// in the matrix window, nitrogen's factor typed -2 without "Weiter": saved, line 30 holds -2 and
// line 47 nitrogen's vapour-pressure code 1 negated. "1,5,7" typed as hydrogen's factor is refused
// naming its cell, nothing saved.
void EingabenSpeichernTest::matrixFactorAndHenryMarkAreSavedWithoutLeaving() {
    QVERIFY(QFile::copy(platform::Quellpfad("data/examples/Ammoniaksynthese.PJ6"), pfad(QStringLiteral("Ammoniaksynthese.PJ6"))));
    QVERIFY(projektLaden(QStringLiteral("Ammoniaksynthese.PJ6")));
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    klicken(k->chkHenry[1]);
    QVERIFY(k->chkHenry[1]->isChecked());
    haupt_->aktion(QStringLiteral("mnuStoechio"))->trigger();
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    QVERIFY(m);
    const auto zelleTippen = [&](int zeile, const QString& text) {
        const QRect zelle = m->VSFlexGrid1->visualRect(m->VSFlexGrid1->model()->index(zeile, 2));
        QTest::mouseClick(m->VSFlexGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
        tasten(text);
    };
    zelleTippen(2, QStringLiteral("-2"));
    ui_->leeren();
    const QStringList datei = speichern("mnuSaveProject", QStringLiteral("MATRIX.PJ6"));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(datei.mid(29, 3), (QStringList{QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("2")}));
    QCOMPARE(datei.mid(46, 3), (QStringList{QStringLiteral("-1 "), QStringLiteral(" 1 "), QStringLiteral(" 1 ")}));

    zelleTippen(3, QStringLiteral("1,5,7"));
    const QString gezeigt = m->VSFlexGrid1->item(3, 2)->text();
    ui_->leeren();
    QVERIFY(speichern("mnuSaveProject", QStringLiteral("MATRIX2.PJ6")).isEmpty());
    verweigert(QStringLiteral("Der Faktor (R1, K2) = \"%1\" ist keine Zahl.\r\nBitte die rot markierten Felder korrigieren.")
                   .arg(gezeigt));
}

// The ammonia example with Peng-Robinson chosen, the k(ij) window open over the model window and
// "0,0,1" typed for k(ij) a0: closing the main window refuses the box naming it and writes no last
// session; with 0.01 the program ends and the last session holds it.
void EingabenSpeichernTest::kijTypoKeepsTheProgramOpen() {
    QVERIFY(QFile::copy(platform::Quellpfad("data/examples/Ammoniaksynthese.PJ6"), pfad(QStringLiteral("Ammoniaksynthese.PJ6"))));
    QVERIFY(projektLaden(QStringLiteral("Ammoniaksynthese.PJ6")));
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QVERIFY(waehlen(k->DampfKombi, QStringLiteral("Peng-Robinson")));
    QTest::mouseClick(k->cmdKijInput, Qt::LeftButton);
    auto* kij = offenesFenster<reaction::frmKijInput>(*haupt_);
    QVERIFY(kij);
    tippen(kij->k[1], QStringLiteral("0,0,1"));
    const QString gezeigt = kij->k[1]->text();
    ui_->leeren();
    haupt_->close();
    verweigert(platform::KeineZahlMeldung(QStringLiteral("k(ij) a0"), gezeigt));
    QVERIFY(haupt_->isVisible());
    QCOMPARE(fokus(), static_cast<QWidget*>(kij->k[1]));
    QVERIFY(!QFile::exists(pfad(QStringLiteral("VestralLastSession.PJ6"))));

    tippen(kij->k[1], QStringLiteral("0.01"));
    ui_->leeren();
    haupt_->close();
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(!haupt_->isVisible());
    QVERIFY(zeilen(pfad(QStringLiteral("VestralLastSession.PJ6"))).contains(QStringLiteral(".01")));
}

VESTRAL_QTEST(EingabenSpeichernTest)
#include "eingaben_speichern_test.moc"
