// Projects saved from the conditions window in the states of one degree of freedom, where the box
// of the quantity to be found holds -Kx, opened again through the main window at 1024x768: by
// "Projekt laden" and as the last session of a new start. And a temperature or pressure beyond
// what a project holds, refused in its box when the window hands over, never written; a box text
// that is not one number refused the same way; start amounts that open and save as written.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"

#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>

using namespace vestral;
using namespace vestral::app::test;

class SonderfallSpeichernTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void isostericProjectOpensAgainAndAsLastSession();
    void calcitePressureGivenOpensAgain();
    void stateBeyondTheLimitsIsRefusedInItsBox();
    void startAmountBeyondTheLimitIsRefusedInItsBox();
    void aTextThatIsNotOneNumberIsRefusedInItsBox();
    void amountsOpenAsWrittenAndSaveSo();

private:
    QString pfad(const QString& name) const { return QString::fromStdString((ordner_->pfad() / name.toStdString()).string()); }
    conditions::frmConditions* ammoniakBedingungen();
    // "Projekt speichern" to `name` in the program folder; the file's lines.
    QStringList speichern(const QString& name);
    // "Projekt laden" of `name`, no refusal, then the conditions window behind the model window.
    conditions::frmConditions* oeffnen(const QString& name);
    // The main window closed (it writes the last session) and a new one started in the same
    // folder.
    void neuStarten();
    bool keinFehler() const {
        for (const auto& m : ui_->meldungen())
            if (m.symbol == platform::Symbol::Fehler || m.titel == QStringLiteral("FEHLER") ||
                m.titel.startsWith(QStringLiteral("Message from")))
                return false;
        return true;
    }
};

void SonderfallSpeichernTest::init() {
    hauptfensterStarten();
    haupt_->resize(1024, 768);
    QVERIFY(QFile::copy(platform::Quellpfad("data/examples/Ammoniaksynthese.PJ6"), pfad(QStringLiteral("Ammoniaksynthese.PJ6"))));
}

void SonderfallSpeichernTest::cleanup() { beenden(); }

conditions::frmConditions* SonderfallSpeichernTest::ammoniakBedingungen() {
    if (!projektLaden(QStringLiteral("Ammoniaksynthese.PJ6"))) return nullptr;
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    return offenesFenster<conditions::frmConditions>(*haupt_);
}

QStringList SonderfallSpeichernTest::speichern(const QString& name) {
    ui_->dateien = {pfad(name)};
    ui_->eingaben = {QStringLiteral("gespeichert")};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QFile f(pfad(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

conditions::frmConditions* SonderfallSpeichernTest::oeffnen(const QString& name) {
    ui_->leeren();
    const bool geladen = projektLaden(name);
    if (!geladen || !keinFehler()) {
        qWarning("%s not opened: %s", qPrintable(name), qPrintable(meldungen()));
        return nullptr;
    }
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    return offenesFenster<conditions::frmConditions>(*haupt_);
}

void SonderfallSpeichernTest::neuStarten() {
    haupt_->close();
    wiederStarten();
}

// The ammonia example with 0.5 kmol NH3 in the isosteric mode, T given: the pressure box holds
// -Kx, Kx = y(NH3)^2 / (y(N2) y(H2)^3) of 1, 3 and 0.5 kmol = (0.5^2 4.5^2) / (1 3^3) = 0.1875.
// "< Modelle" stores it; the saved project and the last session open with it as saved.
void SonderfallSpeichernTest::isostericProjectOpensAgainAndAsLastSession() {
    auto* c = ammoniakBedingungen();
    QVERIFY(c);
    tippen(c->txtCInput[3], QStringLiteral("0.5"));
    QVERIFY(waehlen(c->cmbReakTyp, QStringLiteral("isoster (x(i)(V)=const); Xi=0")));
    QVERIFY(!c->txtTP[1]->isEnabled());
    QCOMPARE(c->txtTP[1]->text().trimmed(), QStringLiteral("-.1875"));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_));
    const QStringList datei = speichern(QStringLiteral("SONDERFALL.PJ6"));
    QVERIFY(datei.size() > 25);
    QCOMPARE(datei[23], QStringLiteral(" 700"));
    QCOMPARE(datei[24], QStringLiteral("-.1875"));

    const auto pruefen = [&](conditions::frmConditions* w) {
        QVERIFY(w);
        const auto& b = sitzung_.projekt.bedingungen;
        QCOMPARE(b.TSystem, 700.0);
        QCOMPARE(b.pSystem, -0.1875);
        QCOMPARE(b.ProzessModus, std::int16_t(7));
        QCOMPARE(b.TpEingabeArt, std::int16_t(0));
        QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Anfangsmenge, 0.5);
        QCOMPARE(w->cmbReakTyp->currentText(), QStringLiteral("isoster (x(i)(V)=const); Xi=0"));
        QVERIFY(w->optSelectInputTp[0]->isChecked());
        QVERIFY(w->txtTP[0]->isEnabled() && !w->txtTP[1]->isEnabled());
        QCOMPARE(w->txtTP[0]->text().trimmed(), QStringLiteral("700"));
        QCOMPARE(w->txtTP[1]->text().trimmed(), QStringLiteral("-.1875"));
    };
    pruefen(oeffnen(QStringLiteral("SONDERFALL.PJ6")));
    if (QTest::currentTestFailed()) return;

    // closing the main window writes the last session; the next start loads it
    neuStarten();
    QFile sitzung(pfad(QStringLiteral("VestralLastSession.PJ6")));
    QVERIFY(sitzung.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(sitzung.readAll()).split(QStringLiteral("\r\n")).value(24), QStringLiteral("-.1875"));
    haupt_->aktion(QStringLiteral("mnuLoadLastSession"))->trigger();
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    pruefen(offenesFenster<conditions::frmConditions>(*haupt_));
}

// Calcite's decomposition temperature on the large bank: both solids pure phases, "p gegeben",
// so the temperature box holds -Kx = -1 (CO2 alone in the gas). "< Modelle", saved and opened
// at a new start (which gives the temperature): the pressure is still the given quantity and
// the temperature the one to be found.
void SonderfallSpeichernTest::calcitePressureGivenOpensAgain() {
    neuesProjektMitBank("STOFFBANK.Z07");
    stoffeWaehlen({QStringLiteral("Calciumcarbonat"), QStringLiteral("Calciumoxid"), QStringLiteral("Kohlendioxid")});
    ersteReaktionTippen({"-1", "1", "1"});
    modelleWaehlen(QStringLiteral("ideale Mischung"), {3});
    bedingungenTippen({QStringLiteral("nur Dampfphase"), {}, {}, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}});
    if (QTest::currentTestFailed()) return;
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c && c->lblSonderfallTp->isVisible());
    klicken(c->optSelectInputTp[1]);
    QCOMPARE(c->txtTP[0]->text().trimmed(), QStringLiteral("-1"));
    tippen(c->txtTP[1], QStringLiteral("101.325"));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    const QStringList datei = speichern(QStringLiteral("CALCIT.PJ6"));
    QVERIFY(datei.contains(QStringLiteral("-1")));

    neuStarten();
    QCOMPARE(sitzung_.projekt.bedingungen.TpEingabeArt, std::int16_t(0));
    c = oeffnen(QStringLiteral("CALCIT.PJ6"));
    QVERIFY(c);
    const auto& b = sitzung_.projekt.bedingungen;
    QCOMPARE(b.TSystem, -1.0);
    QCOMPARE(b.pSystem, 101.325);
    QCOMPARE(b.TpEingabeArt, std::int16_t(1));
    QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(1).ReinphaseS && sitzung_.projekt.komponenten.Stoffe.at(2).ReinphaseS);
    QVERIFY(c->optSelectInputTp[1]->isChecked());
    QVERIFY(!c->txtTP[0]->isEnabled() && c->txtTP[1]->isEnabled());
    QCOMPARE(c->txtTP[0]->text().trimmed(), QStringLiteral("-1"));
    QCOMPARE(c->txtTP[1]->text().trimmed(), QStringLiteral("101.325"));
}

// T of 200000 K and p of 2E+08 kPa typed: "< Modelle" and "< Stöchiometrie" refuse them naming
// the box, leave the keys in it and the window open; the project keeps 700 K and 101.325 kPa, and
// saved so it opens. The limits themselves (1E+05 K, 1E+08 kPa) pass, are saved and open.
void SonderfallSpeichernTest::stateBeyondTheLimitsIsRefusedInItsBox() {
    auto* c = ammoniakBedingungen();
    QVERIFY(c);
    const struct {
        int box;
        QPushButton* knopf;
        const char* text;
        const char* meldung;
    } faelle[] = {
        {0, c->cmdGoToModels, "200000", "Temperatur 200000 K ist nicht möglich: T höchstens 1E+05 K eingeben!"},
        {1, c->cmdGoToStoichio, "200000000", "Druck 200000000 kPa ist nicht möglich: p höchstens 1E+08 kPa eingeben!"},
    };
    for (const auto& f : faelle) {
        QLineEdit* box = c->txtTP[static_cast<std::size_t>(f.box)];
        tippen(box, QString::fromLatin1(f.text));
        ui_->leeren();
        QTest::mouseClick(f.knopf, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, QString::fromUtf8(f.meldung));
        QCOMPARE(fokus(), box);
        QVERIFY(c->isVisible());
        QVERIFY(!offenesFenster<reaction::frmKModell>(*haupt_) && !offenesFenster<reaction::frmStoechioMatrix>(*haupt_));
        tippen(box, QString::fromLatin1(f.box == 0 ? "700" : "101.325"));
    }
    QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 700.0);
    QCOMPARE(sitzung_.projekt.bedingungen.pSystem, 101.325);

    tippen(c->txtTP[0], QStringLiteral("100000"));
    tippen(c->txtTP[1], QStringLiteral("100000000"));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_));
    const QStringList datei = speichern(QStringLiteral("GRENZEN.PJ6"));
    QCOMPARE(datei.value(23), QStringLiteral(" 100000"));
    QCOMPARE(datei.value(24), QStringLiteral(" 100000000"));
    QVERIFY(oeffnen(QStringLiteral("GRENZEN.PJ6")));
    QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 1e5);
    QCOMPARE(sitzung_.projekt.bedingungen.pSystem, 1e8);
}

// Start amounts of 1E+30 kmol or more, typed for ammonia (0 kmol in the example): each of the
// three buttons that hand over refuses it naming the box, leaves the keys in it and the window
// open. 9.999999999999999E+29 counts as 1E+30, which the file's 15 digits would write; 1E+32 kg
// is 5.87E+30 kmol at M = 17.03 kg/kmol. So is the sum box's 1E+31 kmol, which would give
// hydrogen 3/4 of it. The project keeps 0 kmol; a save or the exit with the box so refuses it the
// same way and writes nothing; mended, saved and as the last session, it opens again. The largest
// amount the 15 digits keep below 1E+30 passes, is saved and opens.
void SonderfallSpeichernTest::startAmountBeyondTheLimitIsRefusedInItsBox() {
    auto* c = ammoniakBedingungen();
    QVERIFY(c);
    QLineEdit* box = c->txtCInput[3];
    const char* const grenze = " ist nicht möglich: weniger als 1E+30 kmol eingeben!";
    const struct {
        const char* text;
        bool kg;
        QPushButton* knopf;
    } faelle[] = {
        {"1E32", true, c->cmdGoToModels},
        {"1E31", false, c->cmdGoToModels},
        {"1E30", false, c->cmdGoToStoichio},
        {"9.999999999999999E29", false, c->cmdWeiter_1},
    };
    for (const auto& f : faelle) {
        // the option's text takes the click, not the space right of it
        QRadioButton* einheit = c->optInput_Unit[f.kg ? 1 : 0];
        QTest::mouseClick(einheit, Qt::LeftButton, {}, QPoint(8, einheit->height() / 2));
        QVERIFY(einheit->isChecked());
        tippen(box, QString::fromLatin1(f.text));
        ui_->leeren();
        QTest::mouseClick(f.knopf, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("Anfangsmenge von Ammoniak %1 %2")
                                                .arg(QString::fromLatin1(f.text), f.kg ? QStringLiteral("kg") : QStringLiteral("kmol")) +
                                                QString::fromUtf8(grenze));
        QCOMPARE(fokus(), box);
        QVERIFY(c->isVisible());
        QVERIFY(!offenesFenster<reaction::frmKModell>(*haupt_) && !offenesFenster<reaction::frmStoechioMatrix>(*haupt_));
        QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Anfangsmenge, 0.0);
    }
    const QString vorher = box->text();
    klicken(c->chkSumIsVariable);
    tippen(c->txtSumN0, QStringLiteral("1E31"));
    ui_->leeren();
    enter();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("Summe 1E31 kmol") + QString::fromUtf8(grenze));
    QCOMPARE(fokus(), c->txtSumN0);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Anfangsmenge, 3.0);
    klicken(c->chkSumIsVariable);
    QCOMPARE(box->text(), vorher);

    const auto verweigert = [&](const QString& text) {
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("Anfangsmenge von Ammoniak ") + text + QString::fromUtf8(grenze));
        QVERIFY(haupt_->isVisible());
    };
    ui_->leeren();
    QVERIFY(speichern(QStringLiteral("VORHER.PJ6")).isEmpty());
    verweigert(QStringLiteral("9.999999999999999E29 kmol"));
    tippen(box, QStringLiteral("0"));
    QCOMPARE(speichern(QStringLiteral("VORHER.PJ6")).value(28), QStringLiteral(" 0"));
    QVERIFY(oeffnen(QStringLiteral("VORHER.PJ6")));
    box = offenesFenster<conditions::frmConditions>(*haupt_)->txtCInput[3];
    tippen(box, QStringLiteral("1E31"));
    ui_->leeren();
    haupt_->close();
    verweigert(QStringLiteral("1E31 kmol"));
    tippen(box, QStringLiteral("0"));
    neuStarten();
    haupt_->aktion(QStringLiteral("mnuLoadLastSession"))->trigger();
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Anfangsmenge, 0.0);

    tippen(c->txtCInput[3], QStringLiteral("9.99999999999999E29"));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(speichern(QStringLiteral("GRENZE.PJ6")).value(28), QStringLiteral(" 9.99999999999999E+29"));
    QVERIFY(oeffnen(QStringLiteral("GRENZE.PJ6")));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Anfangsmenge, 9.99999999999999e29);
}

// Keys typed into the temperature, pressure and amount boxes of the ammonia example whose text is
// not one number: a German 1000.5 with a thousands point (the comma key writes a point), a
// second decimal sign, and numbers beyond any double (named with the box's own limits where it
// has them, not those of a double). Each of the three buttons that hand over refuses it naming
// the box and why, leaves the keys in it and the window open, and runs
// nothing; the project keeps 700 K, 101.325 kPa and 1 kmol nitrogen.
void SonderfallSpeichernTest::aTextThatIsNotOneNumberIsRefusedInItsBox() {
    auto* c = ammoniakBedingungen();
    QVERIFY(c);
    using platform::AusserhalbMeldung;
    using platform::KeineZahlMeldung;
    const QString stickstoff = QStringLiteral("Anfangsmenge von Stickstoff");
    const struct {
        QLineEdit* box;
        const char* tasten;
        const char* gezeigt;
        QPushButton* knopf;
        QString meldung;
    } faelle[] = {
        {c->txtTP[0], "1.000,5", "1.000.5", c->cmdGoToModels, KeineZahlMeldung(QStringLiteral("Temperatur"), QStringLiteral("1.000.5"))},
        {c->txtTP[1], "1E309", "1E309", c->cmdWeiter_1,
         QStringLiteral("Druck 1E309 kPa ist nicht möglich: p höchstens 1E+08 kPa eingeben!")},
        {c->txtCInput[1], "1,5,7", "1.5.7", c->cmdGoToStoichio, KeineZahlMeldung(stickstoff, QStringLiteral("1.5.7"))},
        {c->txtCInput[1], "1E400", "1E400", c->cmdWeiter_1,
         stickstoff + QStringLiteral(" 1E400 kmol ist nicht möglich: weniger als 1E+30 kmol eingeben!")},
        {c->txtCInput[1], "-1E-400", "-1E-400", c->cmdGoToModels, AusserhalbMeldung(stickstoff, QStringLiteral("-1E-400"))},
    };
    const auto ergebnisDatei = ordner_->pfad() / "FROM_DL2.DAT";
    for (const auto& f : faelle) {
        tippen(f.box, QString::fromLatin1(f.tasten));
        QCOMPARE(f.box->text(), QString::fromLatin1(f.gezeigt));
        std::filesystem::remove(ergebnisDatei);
        ui_->leeren();
        QTest::mouseClick(f.knopf, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, f.meldung);
        QCOMPARE(fokus(), static_cast<QWidget*>(f.box));
        QCOMPARE(f.box->selectedText(), QString::fromLatin1(f.gezeigt));
        QVERIFY(c->isVisible());
        QVERIFY(!offenesFenster<reaction::frmKModell>(*haupt_) && !offenesFenster<reaction::frmStoechioMatrix>(*haupt_));
        QVERIFY(!offenesFenster<runs::frmCalcResults>(*haupt_));
        QVERIFY(!std::filesystem::exists(ergebnisDatei));
        QCOMPARE(sitzung_.projekt.bedingungen.TSystem, 700.0);
        QCOMPARE(sitzung_.projekt.bedingungen.pSystem, 101.325);
        QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
        tippen(f.box, QString::fromLatin1(f.box == c->txtTP[0] ? "700" : f.box == c->txtTP[1] ? "101.325" : "1"));
    }
    // the sum box the same way, the amounts unchanged
    klicken(c->chkSumIsVariable);
    tippen(c->txtSumN0, QStringLiteral("4,0,1"));
    ui_->leeren();
    enter();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].text, KeineZahlMeldung(QStringLiteral("Summe"), QStringLiteral("4.0.1")));
    QCOMPARE(fokus(), static_cast<QWidget*>(c->txtSumN0));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Anfangsmenge, 3.0);
}

// Start amounts of 1.23456789012, 1E-45 and 1E-300 kmol typed for nitrogen, hydrogen and ammonia,
// "< Modelle", saved; opened again, "< Modelle", saved again: the two files are byte for byte the
// same, their amount lines the numbers as typed, and the project holds them as typed. Enter in
// the sum box that shows their sum to seven digits, and the masses shown, leave them so.
void SonderfallSpeichernTest::amountsOpenAsWrittenAndSaveSo() {
    auto* c = ammoniakBedingungen();
    QVERIFY(c);
    const char* const mengen[] = {"1.23456789012", "1E-45", "1E-300"};
    for (std::size_t i = 1; i <= 3; ++i) tippen(c->txtCInput[i], QString::fromLatin1(mengen[i - 1]));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    const QStringList erste = speichern(QStringLiteral("MENGEN.PJ6"));
    QCOMPARE(erste.mid(26, 3), (QStringList{QStringLiteral(" 1.23456789012"), QStringLiteral(" 1E-45"), QStringLiteral(" 1E-300")}));

    c = oeffnen(QStringLiteral("MENGEN.PJ6"));
    QVERIFY(c);
    const double erwartet[] = {1.23456789012, 1e-45, 1e-300};
    for (int i = 1; i <= 3; ++i) QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(i).Anfangsmenge, erwartet[i - 1]);
    QCOMPARE(c->txtCInput[1]->text(), QStringLiteral(" 1.23456789012"));
    QCOMPARE(c->txtCInput[3]->text(), QStringLiteral(" 1E-300"));
    ui_->leeren();
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    QCOMPARE(speichern(QStringLiteral("WIEDER.PJ6")), erste);
    for (int i = 1; i <= 3; ++i) QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(i).Anfangsmenge, erwartet[i - 1]);

    // Enter in the adjustable sum as shown (" 1.234568", seven digits) scales nothing
    klicken(c->chkSumIsVariable);
    klicken(c->txtSumN0);
    QCOMPARE(c->txtSumN0->text(), QStringLiteral(" 1.234568"));
    enter();
    for (int i = 1; i <= 3; ++i) QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(i).Anfangsmenge, erwartet[i - 1]);
    klicken(c->chkSumIsVariable);

    // shown as masses and saved so: the amounts stay as typed, whatever the masses' texts
    c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    QTest::mouseClick(c->optInput_Unit[1], Qt::LeftButton, {}, QPoint(8, c->optInput_Unit[1]->height() / 2));
    QVERIFY(c->optInput_Unit[1]->isChecked());
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QVERIFY2(keinFehler(), qPrintable(meldungen()));
    const QStringList masse = speichern(QStringLiteral("MASSE.PJ6"));
    QCOMPARE(masse.value(25), QStringLiteral(" 1 "));  // the input unit: masses
    QCOMPARE(masse.mid(26, 3), erste.mid(26, 3));
    c = oeffnen(QStringLiteral("MASSE.PJ6"));
    QVERIFY(c);
    QVERIFY(c->optInput_Unit[1]->isChecked());
    for (int i = 1; i <= 3; ++i) QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(i).Anfangsmenge, erwartet[i - 1]);
}

VESTRAL_QTEST(SonderfallSpeichernTest)
#include "sonderfall_speichern_test.moc"
