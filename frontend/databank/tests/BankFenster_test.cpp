// The module's windows on the project they are given, under the offscreen platform.

#include "platform/QtTestKlassen.hpp"
#include "test_paths.hpp"
#include "databank/BankDatei.hpp"
#include "databank/BankFenster.hpp"

#include "platform/Feldmeldungen.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Routinen.hpp"
#include "shell/Sitzung.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace vestral;
using namespace vestral::databank;

namespace {

QWidget* fokus() { return QApplication::focusWidget(); }

void tippen(QWidget* feld, const QString& text) {
    QTest::mouseClick(feld, Qt::LeftButton, {}, feld->rect().center());
    QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fokus(), Qt::Key_Delete);
    QTest::keyClicks(fokus(), text);
}

void enter() { QTest::keyClick(fokus(), Qt::Key_Return); }

}  // namespace

class TestBankFenster : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    std::unique_ptr<shell::Sitzung> sitzung;
    shell::Dienste d_;
    std::unique_ptr<BankFenster> modul;

    projekt::Projekt& p() { return sitzung->projekt; }
    // The molar-mass window shown and active.
    void molmassenOeffnen(frmMMInput*& m) {
        modul->molmassen.zeigen(false);
        m = modul->molmassen.fenster();
        QVERIFY(m && m->isVisible());
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
    }

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        sitzung = std::make_unique<shell::Sitzung>();
        modul = std::make_unique<BankFenster>(p(), sitzung->laeufe, d_);
    }
    void cleanup() {
        modul->stoffwahl.entladen();
        modul->molmassen.entladen();
        QTest::qWait(1);
        modul.reset();
        sitzung.reset();
        tausch.reset();
    }

    // Search by registry number: the first Enter highlights the entry, the second takes it over
    // (the search remembers the highlighted entry); "weiter" fills the window's project.
    void choiceGoesIntoItsProject() {
        const std::string bank = vestral::test::sourcePath("data/BEISPIEL.Z07");
        bool fehlt = false, fehler = false;
        QVERIFY(DatenbankLesen(p().bankliste, p().umgebung, modul->offeneBank, 7, bank, fehlt, fehler));
        p().bankliste.BankTyp = 7;
        p().bankliste.BankDateiZ07 = bank;
        modul->stoffwahl.zeigen(false);
        frmStoffwahl* s = modul->stoffwahl.fenster();
        QVERIFY(s && s->isVisible());
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QCOMPARE(s->StoffListe->count(), int(p().bankliste.BankAnzahl));

        for (const char* cas : {"7664-41-7", "1333-74-0"}) {
            const int vorher = s->AnzahlGewaehlt();
            tippen(s->NameCombo, QString::fromLatin1(cas));
            enter();
            QCOMPARE(s->AnzahlGewaehlt(), vorher);
            enter();
            QCOMPARE(s->AnzahlGewaehlt(), vorher + 1);
        }
        // the same registry number a third time: already chosen
        enter();
        QCOMPARE(s->AnzahlGewaehlt(), 2);
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Dieser Stoff wurde schon gewählt"));

        s->cmdGemischOK->click();
        QCOMPARE(p().komponenten.AnzahlStoffe, std::int16_t(2));
        QCOMPARE(shell::RTrim(p().komponenten.Stoffe.at(1).Komponente.CAS), std::string("7664-41-7"));
        QCOMPARE(shell::RTrim(p().komponenten.Stoffe.at(2).Komponente.CAS), std::string("1333-74-0"));
        // IUPAC conventional atomic weights: N 14.007, H 1.008
        QCOMPARE(p().komponenten.Stoffe.at(1).Komponente.Molmasse, 17.031f);
        QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.Molmasse, 2.016f);
    }

    // Molar masses, names and formulas typed into the window land in its project.
    void molarMassesGoIntoItsProject() {
        projekt::KomponentenFelderDimensionieren(p().komponenten, p().modelle, 2);
        p().komponenten.AnzahlStoffe = 2;
        frmMMInput* m = nullptr;
        molmassenOeffnen(m);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(m->txtName[0]->text(), QStringLiteral("K1"));
        QVERIFY(!m->txtM[2]->isVisibleTo(m));
        tippen(m->txtM[0], QStringLiteral("44.0095"));
        tippen(m->txtName[0], QStringLiteral("Kohlendioxid"));
        tippen(m->txtFormel[0], QStringLiteral("CO2"));
        tippen(m->txtM[1], QStringLiteral("1.5E1"));
        m->cmdOK->click();
        QCOMPARE(p().komponenten.Stoffe.at(1).Komponente.Molmasse, 44.0095f);
        QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.Molmasse, 15.0f);
        QCOMPARE(shell::RTrim(p().komponenten.Stoffe.at(1).Komponente.Name), std::string("Kohlendioxid"));
        QCOMPARE(shell::RTrim(p().komponenten.Stoffe.at(1).Komponente.Formel), std::string("CO2"));
        QCOMPARE(shell::RTrim(p().komponenten.Stoffe.at(2).Komponente.Name), std::string("K2"));
    }

    // A molar mass typed as a text that is not one number (the comma key writes a point) is
    // refused by OK naming the box, the keys left in it and nothing stored; a box at 0 or left
    // empty is a molar mass not given yet and passes as 0.
    void molarMassThatIsNoNumberIsRefusedInItsBox() {
        projekt::KomponentenFelderDimensionieren(p().komponenten, p().modelle, 2);
        p().komponenten.AnzahlStoffe = 2;
        frmMMInput* m = nullptr;
        molmassenOeffnen(m);
        if (QTest::currentTestFailed()) return;
        tippen(m->txtM[0], QStringLiteral("44.0095"));
        for (const char* tasten : {"1.000,5", "1,5,7", "2e"}) {
            tippen(m->txtM[1], QString::fromLatin1(tasten));
            const QString gezeigt = m->txtM[1]->text();
            ui->leeren();
            m->cmdOK->click();
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].text, platform::KeineZahlMeldung(QStringLiteral("Molmasse K2"), gezeigt));
            QCOMPARE(fokus(), static_cast<QWidget*>(m->txtM[1]));
            QCOMPARE(m->txtM[1]->selectedText(), gezeigt);
            QVERIFY(m->isVisible());
            QCOMPARE(p().komponenten.Stoffe.at(1).Komponente.Molmasse, 0.0f);
        }
        for (const char* keine : {"0", ""}) {
            tippen(m->txtM[1], QString::fromLatin1(keine));
            ui->leeren();
            m->cmdOK->click();
            QVERIFY(ui->meldungen().empty());
            QCOMPARE(p().komponenten.Stoffe.at(1).Komponente.Molmasse, 44.0095f);
            QCOMPARE(p().komponenten.Stoffe.at(2).Komponente.Molmasse, 0.0f);
            molmassenOeffnen(m);
            if (QTest::currentTestFailed()) return;
        }
    }
};

VESTRAL_QTEST(TestBankFenster)
#include "BankFenster_test.moc"
