// The options window under the offscreen platform, dialogs scripted.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "shell/frmOptions.hpp"
#include "platform/MdiEinbettung.hpp"

#include "ProjektFixture.hpp"
#include "platform/Feldmeldungen.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"
#include "shell/ShellFenster.hpp"
#include "shell/mdiVestral.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

// A window of another subsystem: counts how often it was closed while open.
template <class Basis = FensterDienst>
class Aufzeichner : public Basis {
public:
    // offen starts true, so each recorder counts as an open window at the start of a test;
    // geschlossen rises only when an open window is unloaded, so a second entladen in a row adds
    // nothing; optionen is raised only by Matrixaufzeichner.
    bool offen = true;
    int geschlossen = 0, optionen = 0;
    // Showing marks the window open again whatever the modality, so the next entladen counts as a
    // new closing.
    void zeigen(bool) override { offen = true; }
    void entladen() override {
        if (offen) ++geschlossen;
        offen = false;
    }
    bool geladen() const override { return offen; }
};

// Fills the extra override of ErgebnisFenster with nothing; the tests read only the close count.
struct Ergebnisaufzeichner : Aufzeichner<ErgebnisFenster> {
    void grafikKnopfText(const std::string&) override {}
};
// Fills the extra override of DiagrammFenster with nothing; only closings of the graph window are
// checked.
struct Diagrammaufzeichner : Aufzeichner<DiagrammFenster> {
    void befehl(DiagrammBefehl) override {}
};
// Counts optionenGeaendert calls in the inherited optionen field;
// refusalsKeepTheWindowAndWhatWasStored expects exactly one after the successful OK.
struct Matrixaufzeichner : Aufzeichner<StoechioFenster> {
    void optionenGeaendert() override { ++optionen; }
};

// Records every kStopZeigen argument in call order, so tests read the last state of the indicator
// with sichtbar.back(); schalten is ignored.
struct KStopAnzeige : Hauptfenster {
    std::vector<bool> sichtbar;
    void schalten(Arbeitsschritt, bool) override {}
    void kStopZeigen(bool an) override { sichtbar.push_back(an); }
};

// Saves a grab of the widget as a PNG named after name, one folder above the program path; QVERIFY
// fails the test when saving fails but only returns from this helper.
void bild(QWidget& w, const char* name) {
    QVERIFY(w.grab().save(vestral::platform::Programmpfad("../%1.png").arg(QLatin1String(name))));
}

}  // namespace

// Each test gets a fresh scripted UI, fresh recorders registered in d_ and a two-substance project
// from init; the options window is created by dienst on that project and services.
class TestFrmOptions : public QObject {
    Q_OBJECT

private:
    // ui records messages and help calls; tausch is built on *ui in init and reset before ui in
    // cleanup, so it never outlives it.
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    Projekt projekt_;
    Dienste d_;
    // Each show after an unload builds a new frmOptions on projekt_ and d_, which are declared
    // above dienst and so exist before it.
    FensterDienstVon<frmOptions> dienst{d_, [this] { return new frmOptions(projekt_, d_); }};
    Ergebnisaufzeichner ergebnis;
    Diagrammaufzeichner grafik;
    Aufzeichner<> bedingungen;
    Matrixaufzeichner stoechio;
    KStopAnzeige haupt;

    Projekt& p() { return projekt_; }
    // Unloads any open window first, so every call returns a new frmOptions filled from the
    // current project; callers must not keep an older reference across a second call.
    frmOptions& oeffnen() {
        dienst.entladen();
        dienst.zeigen(true);
        return *dienst.fenster();
    }
    // Clears the box and types key by key, so the box's key handling applies to each character
    // (the comma key writes a point), unlike setText, which the tests use to paste.
    static void tippen(QLineEdit* box, const QString& text) {
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
    }
    // Text of the last recorded message, or an empty string when none was recorded.
    QString letzte() const { return ui->meldungen().empty() ? QString() : ui->meldungen().back().text; }

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        // Assigning {} sets offen back to true and every count to 0.
        ergebnis = {};
        grafik = {};
        bedingungen = {};
        stoechio = {};
        auto& d = d_;
        d = Dienste{};
        d.fenster.frmOptions = &dienst;
        d.fenster.frmCalcResults = &ergebnis;
        d.fenster.frmGraph2D = &grafik;
        d.fenster.frmConditions = &bedingungen;
        d.fenster.frmStoechioMatrix = &stoechio;
        haupt = {};
        d.haupt = &haupt;
        // Both substances get values for tables 1 and 2; table 3 is left as startProjekt makes it,
        // which loadShowsTheOptions expects to be unusable.
        p() = shell::test::startProjekt(2, 1, 1);
        for (std::size_t i = 1; i <= 2; ++i) {
            p().komponenten.Stoffe.at(i).Komponente.ElementExergieSumme1 = 650.0f;
            p().komponenten.Stoffe.at(i).Komponente.ElementExergieSumme2 = 700.0f;
        }
        // Stored range 0 to 1; the refusal tests compare against these values to see that nothing
        // was stored.
        p().optionen.XiAnfangWahl = 0;
        p().optionen.XiEndeWahl = 1;
    }
    // The window is unloaded while the services and the scripted UI still exist; tausch goes
    // before ui because it was built on it.
    void cleanup() {
        dienst.entladen();
        d_ = Dienste{};
        tausch.reset();
        ui.reset();
    }

    void loadShowsTheOptions() {
        p().optionen.StoechTestAus = true;
        p().optionen.XiAnfangWahl = 0.25;
        auto& f = oeffnen();
        QVERIFY(f.chkStoechTestAus->isChecked());
        QVERIFY(f.chkStoechTestAus->font().bold());
        QVERIFY(!f.chkManual_K->font().bold());
        QVERIFY(f.optExergieTabelle[1]->isChecked());  // the default table is the one the bank fills
        QVERIFY(f.optExergieTabelle[1]->font().bold());
        QVERIFY(!f.optExergieTabelle[2]->isEnabled());  // no substance has a third-table value
        QVERIFY(f.lblExergieWarnung->text().isEmpty());
        // Numbers are shown with a leading blank and without a leading zero: 298.15 becomes "
        // 298.15", 0.25 becomes " .25".
        QCOMPARE(f.txtTu->text(), QStringLiteral(" 298.15"));
        QCOMPARE(f.txtXi[0]->text(), QStringLiteral(" .25"));
        // The label shows the stored points per curve; the slider runs 50 to 250 in steps of 20,
        // pages of 50.
        QCOMPARE(f.lblNP->text(), QStringLiteral("120"));
        QCOMPARE(f.sldNP->minimum(), 50);
        QCOMPARE(f.sldNP->maximum(), 250);
        QCOMPARE(f.sldNP->singleStep(), 20);
        QCOMPARE(f.sldNP->pageStep(), 50);
        QVERIFY(f.optNewton[1]->isChecked());
        QVERIFY(f.optHLV[1]->isChecked());
        QVERIFY(f.optHLV[1]->font().bold());
        QVERIFY(f.fraNewton->isEnabled());
        QVERIFY(!f.txtXi[0]->isEnabled());
        QVERIFY(!f.Label4->isEnabled());
        f.optXiStandard[1]->click();  // takes effect at once, even when cancelled
        QVERIFY(f.txtXi[0]->isEnabled());
        // After Close the standard range is off in the project although nothing else was stored:
        // the radio button wrote it on its own.
        f.cmdClose->click();
        QVERIFY(!dienst.geladen());
        QVERIFY(!p().optionen.XiBereichStandard);
        QCOMPARE(p().optionen.StoechTestAus, true);

        // The second opening reads the changed phase state, so the method frame and the second
        // method are disabled while the Xi boxes are enabled.
        p().bedingungen.PhasenZustand = 3;  // vapour-liquid: one method only
        auto& g = oeffnen();
        QVERIFY(!g.fraNewton->isEnabled());
        QVERIFY(!g.optNewton[2]->isEnabled());
        QVERIFY(g.txtXi[1]->isEnabled());
        QVERIFY(g.optXiStandard[1]->font().bold());
    }

    // Every page of the tab at the size the window asks for, and the window at its smallest with
    // a larger font: the layouts keep every caption whole.
    void pictures() {
        // Fails with the caption of any visible button or label narrower than its size hint;
        // processEvents lets the layouts settle after the page change first.
        const auto ganz = [](QWidget* seite) {
            QApplication::processEvents();
            for (auto* b : seite->findChildren<QAbstractButton*>())
                if (b->isVisible()) QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            for (auto* l : seite->findChildren<QLabel*>())
                if (l->isVisible()) QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        };
        // Two passes, normal font and 1.4 times larger; in the larger pass the window is shrunk to
        // its minimum size hint, and the font is set back at the end of each pass.
        for (const double faktor : {1.0, 1.4}) {
            const QFont vorher = QApplication::font();
            QFont schrift = vorher;
            schrift.setPointSizeF(vorher.pointSizeF() * faktor);
            QApplication::setFont(schrift);
            auto& f = oeffnen();
            if (faktor > 1.0) f.resize(f.minimumSizeHint());
            for (int s = 0; s < f.tabOptions->count(); ++s) {
                f.tabOptions->setCurrentIndex(s);
                ganz(f.tabOptions->currentWidget());
                // Images are named by 1-based page number, with "_gross" added in the larger pass,
                // e.g. frmOptions_2_gross.
                bild(f, qPrintable(QStringLiteral("frmOptions_%1%2").arg(s + 1).arg(faktor > 1.0 ? "_gross" : "")));
            }
            ganz(&f);
            QApplication::setFont(vorher);
        }
    }

    // The three refusals in their order; what was stored before a refusal stays stored.
    void refusalsKeepTheWindowAndWhatWasStored() {
        auto& f = oeffnen();
        f.optNewton[2]->click();
        f.optExergieTabelle[0]->click();
        f.optRef[1]->click();
        tippen(f.txtTu, QStringLiteral("0"));
        // First refusal, the temperature: nothing chosen beside it is stored, yet choosing another
        // method has already closed the result and graph windows.
        f.cmdOK->click();
        QCOMPARE(letzte(), QStringLiteral("Kein sinnvoller Wert für Umgebungstemperatur"));
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen().back().symbol, platform::Symbol::Fehler);
        QVERIFY(dienst.geladen());
        QCOMPARE(p().modelle.GMinMethode, GMinVerfahren::Naphtali);
        QCOMPARE(p().modelle.Normierung, Normierungsart::Konventionell);
        QCOMPARE(p().optionen.ExergieTabelle, std::int16_t(1));
        QCOMPARE(p().optionen.TUmgebung, 298.15);
        QCOMPARE(ergebnis.geschlossen, 1);  // method changed: result windows closed at once
        QCOMPARE(grafik.geschlossen, 1);
        QCOMPARE(bedingungen.geschlossen, 0);

        tippen(f.txtTu, QStringLiteral("300,5"));  // typed comma
        // The comma key wrote a point.
        QCOMPARE(f.txtTu->text(), QStringLiteral("300.5"));
        tippen(f.txtpu, QStringLiteral("-1"));
        f.optHLV[3]->click();
        // Second refusal, the pressure: the temperature checked before it is now stored, the
        // evaporation model checked after it is not.
        f.cmdOK->click();
        QCOMPARE(letzte(), QStringLiteral("Kein sinnvoller Wert für Umgebungsdruck"));
        QCOMPARE(p().optionen.TUmgebung, 300.5);
        QCOMPARE(p().modelle.VerdampfungsModell, Verdampfungsenthalpie::AusDampfdruckfunktionen);  // stored after the pressure only

        // setText bypasses the key handling; the pasted comma still reads as 99.5.
        f.txtpu->setText(QStringLiteral("99,5"));  // pasted comma
        // End " 0" against the stored start 0 fails the check that the end is greater.
        f.txtXi[1]->setText(QStringLiteral(" 0"));
        f.sldNP->setValue(200);
        f.cmdOK->click();  // standard range chosen: the check is made all the same
        QCOMPARE(letzte(), QStringLiteral("Xi(Ende) muss größer Xi(Anfang) sein"));
        QCOMPARE(p().optionen.pUmgebung, 99.5);
        QCOMPARE(p().modelle.VerdampfungsModell, Verdampfungsenthalpie::Kobayashi);
        QCOMPARE(f.txtXi[1]->text(), QStringLiteral(" 1"));  // shows the stored end again
        // The slider value 200 is not stored by the refused OK.
        QCOMPARE(p().optionen.PunkteProKurve, std::int16_t(120));
        // One message per refusal, three in all.
        QCOMPARE(ui->meldungen().size(), std::size_t(3));

        // With every value now valid, OK adds no message, unloads the window and stores the
        // points.
        f.cmdOK->click();
        QVERIFY(!dienst.geladen());
        QCOMPARE(ui->meldungen().size(), std::size_t(3));
        QCOMPARE(p().optionen.PunkteProKurve, std::int16_t(200));
        QCOMPARE(stoechio.optionen, 1);  // the matrix window shows the lock option
        QCOMPARE(bedingungen.geschlossen, 0);
    }

    // A text that is not one number in a number box (the comma key writes a point): OK names the
    // box, leaves the focus in it and stores nothing, not even an option chosen beside it.
    void textThatIsNoNumberIsRefusedInItsBox() {
        // Each case types a text that is not one number into one box; the non-standard range is
        // chosen first so the Xi boxes are enabled, and Kobayashi is chosen to show that a choice
        // beside the box is not stored either.
        const struct {
            int box;  // Tu, pu, Xi(Anfang), Xi(Ende)
            const char* tasten;
            const char* name;
        } faelle[] = {{0, "1.000,5", "Umgebungstemperatur"},
                      {1, "1,5,7", "Umgebungsdruck"},
                      {2, "2e", "Xi(Anfang)"},
                      {3, "0,5,1", "Xi(Ende)"}};
        const Verdampfungsenthalpie modell = p().modelle.VerdampfungsModell;
        QVERIFY(modell != Verdampfungsenthalpie::Kobayashi);
        for (const auto& fall : faelle) {
            auto& f = oeffnen();
            f.optXiStandard[1]->click();
            // Box 0 and 1 are the ambient boxes, 2 and 3 map to txtXi[0] and txtXi[1].
            QLineEdit* box = fall.box == 0 ? f.txtTu : fall.box == 1 ? f.txtpu : f.txtXi[fall.box - 2];
            tippen(box, QString::fromLatin1(fall.tasten));
            f.optHLV[3]->click();
            // Messages from earlier passes are cleared, so exactly one message is expected for
            // this OK.
            ui->leeren();
            f.cmdOK->click();
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            // The message names the box and quotes its text as shown, after the key handling:
            // "1,5,7" is quoted as "1.5.7".
            QCOMPARE(letzte(), platform::KeineZahlMeldung(QString::fromLatin1(fall.name), box->text()));
            QCOMPARE(f.focusWidget(), static_cast<QWidget*>(box));
            QVERIFY(dienst.geladen());
            QCOMPARE(p().optionen.TUmgebung, 298.15);
            QCOMPARE(p().optionen.XiEndeWahl, 1.0);
            QCOMPARE(p().modelle.VerdampfungsModell, modell);  // optHLV[3] is Kobayashi
        }
    }

    // An ambient state beyond 1E+05 K or 1E+08 kPa is refused as one at or below 0; the limits
    // themselves are taken.
    void ambientStateBeyondReachIsRefused() {
        struct Fall {
            const char* tu;
            const char* pu;
            const char* meldung;  // "" taken
        };
        // Just above the temperature limit, one past the largest 32-bit signed integer, just above
        // the pressure limit, then both limits exactly, which are taken.
        for (const Fall fall : {Fall{"100000.5", "100", "Kein sinnvoller Wert für Umgebungstemperatur"},
                                Fall{"2147483648", "100", "Kein sinnvoller Wert für Umgebungstemperatur"},
                                Fall{"300", "100000001", "Kein sinnvoller Wert für Umgebungsdruck"},
                                Fall{"100000", "100000000", ""}}) {
            const std::size_t vorher = ui->meldungen().size();
            // The stored ambient state is reset each pass, because the accepted case stores new
            // values.
            p().optionen.TUmgebung = 298.15;
            p().optionen.pUmgebung = 101.325;
            auto& f = oeffnen();
            tippen(f.txtTu, QString::fromUtf8(fall.tu));
            tippen(f.txtpu, QString::fromUtf8(fall.pu));
            f.cmdOK->click();
            // A refusal leaves the pressure at its reset value, whether the temperature or the
            // pressure itself was refused.
            if (*fall.meldung != '\0') {
                QCOMPARE(letzte(), QString::fromUtf8(fall.meldung));
                QCOMPARE(p().optionen.pUmgebung, 101.325);
            } else {
                QCOMPARE(ui->meldungen().size(), vorher);
                QCOMPARE(p().optionen.TUmgebung, 100000.0);
                QCOMPARE(p().optionen.pUmgebung, 100000000.0);
            }
        }
    }

    // Manual K is refused with a note for a process mode that is not isothermal, the window closes
    // without storing it and the condition window stays open; with mode 1 it is stored, the
    // indicator is shown and the project windows close.
    void manualKRules() {
        p().bedingungen.ProzessModus = 3;  // not isothermal
        auto& f = oeffnen();
        f.chkManual_K->click();
        QVERIFY(f.chkManual_K->font().bold());
        f.cmdOK->click();
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Hinweis"));
        QCOMPARE(ui->meldungen().back().symbol, platform::Symbol::Ausruf);
        // The note's two parts are joined by the project's own line break string.
        QCOMPARE(letzte(), QStringLiteral("Die Option \"manuelle Eingabe für K bzw. delta(R)G0\"") +
                               QString::fromStdString(p().umgebung.Zeilenumbruch) +
                               QStringLiteral("ist nur für isotherme Reaktionsführungen möglich"));
        QVERIFY(!p().optionen.ManuellK);
        QVERIFY(!dienst.geladen());
        QCOMPARE(bedingungen.geschlossen, 0);

        p().bedingungen.ProzessModus = 1;
        auto& g = oeffnen();
        g.chkManual_K->click();
        g.cmdOK->click();
        QVERIFY(p().optionen.ManuellK);
        QCOMPARE(haupt.sichtbar.back(), true);
        QCOMPARE(bedingungen.geschlossen, 1);  // manual K changed: project windows closed
        QCOMPARE(ergebnis.geschlossen, 1);

        // changing only the method keeps the project windows
        bedingungen.offen = true;
        auto& m = oeffnen();
        m.optNewton[2]->click();
        m.cmdOK->click();
        QVERIFY(bedingungen.offen);

        // Without a bank the check box shows as checked and locked although ManuellK is false, and
        // OK sends a hidden indicator.
        p().status.OhneDatenbank = true;
        p().optionen.ManuellK = false;
        auto& h = oeffnen();
        QVERIFY(h.chkManual_K->isChecked());
        QVERIFY(!h.chkManual_K->isEnabled());
        QVERIFY(!h.chkCpWarnung->isEnabled());
        h.cmdOK->click();
        QCOMPARE(haupt.sichtbar.back(), false);  // no indicator without bank
    }

    // Usable tables by the substances' values; the stored one or the first usable of the others.
    void exergyTables_data() {
        // gespeichert is the stored table number, gewaehlt the 0-based button expected checked,
        // danach the stored number right after opening.
        QTest::addColumn<QList<float>>("summen");  // table 1, 2, 3 of substance 2
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<int>("gewaehlt");  // -1: none
        QTest::addColumn<int>("danach");
        // E.g. "2 missing, 1 taken": table 2 is stored but unusable, so button 0 is checked while
        // the stored 2 remains until OK writes 1.
        QTest::newRow("stored usable") << QList<float>{1, 1, 1} << 3 << 2 << 3;
        QTest::newRow("stored 0 counts as 1") << QList<float>{1, 1, 0} << 0 << 0 << 0;
        QTest::newRow("2 missing, 1 taken") << QList<float>{1, 0, 1} << 2 << 0 << 2;
        QTest::newRow("1 missing, 2 taken") << QList<float>{0, 1, 1} << 1 << 1 << 1;
        QTest::newRow("1 and 2 missing, 3 taken") << QList<float>{0, 0, 1} << 1 << 2 << 1;
        QTest::newRow("3 missing, 1 taken") << QList<float>{1, 1, 0} << 3 << 0 << 3;
        QTest::newRow("outside 0..3 selects none") << QList<float>{1, 1, 1} << 7 << -1 << 7;
        // No usable table: no button checked, opening stores 0 and shows the warning.
        QTest::newRow("none usable") << QList<float>{0, 0, 0} << 2 << -1 << 0;
    }
    void exergyTables() {
        QFETCH(QList<float>, summen);
        QFETCH(int, gespeichert);
        QFETCH(int, gewaehlt);
        QFETCH(int, danach);
        auto& k = p().komponenten.Stoffe.at(2).Komponente;
        k.ElementExergieSumme1 = summen[0];
        k.ElementExergieSumme2 = summen[1];
        k.ElementExergieSumme3 = summen[2];
        // Substance 1 already has tables 1 and 2 from init and gets table 3 here, so which tables
        // are usable depends on substance 2 alone.
        p().komponenten.Stoffe.at(1).Komponente.ElementExergieSumme3 = 1;
        p().optionen.ExergieTabelle = static_cast<std::int16_t>(gespeichert);
        auto& f = oeffnen();
        for (int t = 0; t < 3; ++t) {
            QCOMPARE(f.optExergieTabelle[static_cast<std::size_t>(t)]->isEnabled(), summen[t] != 0.0f);
            QCOMPARE(f.optExergieTabelle[static_cast<std::size_t>(t)]->isChecked(), t == gewaehlt);
            QCOMPARE(f.optExergieTabelle[static_cast<std::size_t>(t)]->font().bold(), t == gewaehlt);
        }
        QCOMPARE(int(p().optionen.ExergieTabelle), danach);  // opening changes it only when none is usable
        // The warning appears only when opening turned a stored nonzero table into 0; "stored 0
        // counts as 1" stays at 0 without it.
        QCOMPARE(f.lblExergieWarnung->text(),
                 danach == 0 && gespeichert != 0 ? QStringLiteral("Keine der Tabellen kann alle Stoffe bedienen.\n"
                                                                  "Exergieberechnungen nicht möglich.")
                                                 : QString());
        f.cmdOK->click();
        // OK writes the checked button's index plus one; with none checked the value stays, e.g. 7
        // stays 7 and 0 stays 0.
        QCOMPARE(int(p().optionen.ExergieTabelle), gewaehlt >= 0 ? gewaehlt + 1 : danach);
    }

    // The defaults button stores the defaults at once, hides the K indicator and replaces the
    // window with a new one showing the defaults (120 points, table button 1, manual K unchecked).
    void defaultsButtonResetsEveryOption() {
        p().optionen.Trennzeichen = ",";
        p().optionen.PunkteProKurve = 60;
        p().optionen.ExergieTabelle = 1;
        p().optionen.ManuellK = true;
        auto& f = oeffnen();
        QCOMPARE(f.lblNP->text(), QStringLiteral("60"));
        QCOMPARE(f.sldNP->value(), 60);
        f.cmdSetStandard->click();
        QCOMPARE(p().optionen.Trennzeichen, std::string(";"));
        QCOMPARE(p().optionen.ExergieTabelle, std::int16_t(2));
        QVERIFY(!p().optionen.ManuellK);
        QCOMPARE(haupt.sichtbar.back(), false);
        QVERIFY(dienst.geladen());
        QVERIFY(dienst.fenster() != &f);  // shown anew with the defaults
        QCOMPARE(dienst.fenster()->lblNP->text(), QStringLiteral("120"));
        QVERIFY(dienst.fenster()->optExergieTabelle[1]->isChecked());
        QVERIFY(!dienst.fenster()->chkManual_K->isChecked());
        dienst.fenster()->cmdClose->click();
        QVERIFY(!dienst.geladen());
    }

    // Each help button records one help call in click order with its topic, and a page for each
    // topic exists under data/help in the source tree.
    void helpTopics() {
        auto& f = oeffnen();
        f.cmdOptionHelp->click();
        f.cmdNewtonHelp->click();
        f.cmdRefHelp->click();
        const auto hilfe = ui->von(QStringLiteral("hilfe"));
        QCOMPARE(hilfe.size(), std::size_t(3));
        QCOMPARE(hilfe[0].thema, 13000);
        QCOMPARE(hilfe[1].thema, 12440);
        QCOMPARE(hilfe[2].thema, 12475);
        for (int t : {13000, 12440, 12475})
            QVERIFY(QFile::exists(vestral::platform::Quellpfad("data/help/%1.html").arg(t)));
    }

    // The main window's menu opens the window as a modal sub-window; the report menu reaches
    // the program-situation report.
    void openedFromTheMainWindow() {
        // A real main window with its own session and services in a temporary program directory;
        // shell stays alive next to w for the whole test.
        QTemporaryDir ordner;
        ProgrammVerzeichnisFestlegen(ordner.path().toStdString());
        Sitzung sitzung;
        Dienste d;
        const ShellFenster shell(sitzung, d);
        auto w = std::make_unique<mdiVestral>(sitzung, d);
        w->show();
        w->starten(QString());
        sitzung.projekt = shell::test::startProjekt(2, 1, 1);
        // The entry is enabled only after the project is set and the options step is switched on.
        w->schalten(Arbeitsschritt::Optionen, true);
        QVERIFY(w->aktion(QStringLiteral("mnuOptions"))->isEnabled());
        w->aktion(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(w->mdiBereich()->subWindowList().size(), 1);
        // The options window is the widget embedded in the only sub-window.
        auto* f = qobject_cast<frmOptions*>(platform::EingebettetesFenster(w->mdiBereich()->subWindowList().at(0)));
        QVERIFY(f != nullptr);
        QCOMPARE(f->windowTitle(), QStringLiteral("   Optionen"));
        QVERIFY(!w->menuBar()->isEnabled());  // modal
        w->resize(1000, 720);
        QApplication::processEvents();
        bild(*w, "mdiVestral_Optionen");
        // Waits until the main window is active so the key clicks reach the focused box.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        f->txtTu->setFocus();
        ui->leeren();
        // F1 in the temperature box asks for the same topic as the option help button.
        QTest::keyClick(f->txtTu, Qt::Key_F1);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).size(), std::size_t(1));
        QCOMPARE(ui->von(QStringLiteral("hilfe"))[0].thema, 13000);
        QTest::keyClick(f->txtTu, Qt::Key_Escape);  // "Abbrechen <Esc>"
        QTRY_VERIFY(f->isHidden());  // a button shortcut clicks after its animation
        QApplication::processEvents();
        // The menu bar is enabled again once the modal window is hidden.
        QVERIFY(w->menuBar()->isEnabled());

        ui->leeren();
        // With no bank loaded the report command gives exactly one message.
        w->aktion(QStringLiteral("mnuStatus"))->trigger();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("erst Datenbank laden"));
        // The window is closed and destroyed while sitzung, d and shell still exist.
        w->close();
        w.reset();
    }
};

VESTRAL_QTEST(TestFrmOptions)
#include "frmoptions_test.moc"
