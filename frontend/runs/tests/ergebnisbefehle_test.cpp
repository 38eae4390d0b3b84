// The result window's protocol buttons and commands, the summary and analysis windows and the
// Gibbs-energy level diagram.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/Ergebnisliste.hpp"
#include "runs/Protokolldatei.hpp"
#include "runs/frmCalcResults.hpp"
#include "runs/frmGFenster.hpp"
#include "runs/frmResultTabelle.hpp"
#include "runs/frmThAnalysis.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include "Fensterumgebung.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

using namespace vestral;
using runs::frmCalcResults;
using runs::test::dateiLesen;

namespace {

// A window of another module, recording how it was shown.
struct FensterAttrappe : shell::FensterDienst {
    std::vector<bool> gezeigt;  // modal per call
    bool offen = false;
    void zeigen(bool modal) override {
        gezeigt.push_back(modal);
        offen = true;
    }
    void entladen() override { offen = false; }
    bool geladen() const override { return offen; }
};

// The data editor: the substance it was shown on.
struct StoffdatenAttrappe : shell::StoffdatenFenster {
    std::vector<bool> gezeigt;
    int stoff = -1;
    bool offen = false;
    void zeigen(bool modal) override {
        gezeigt.push_back(modal);
        offen = true;
    }
    void zeigenFuer(int s) override {
        stoff = s;
        zeigen(false);
    }
    void entladen() override { offen = false; }
    bool geladen() const override { return offen; }
};

QString bildPfad(const char* name) { return vestral::platform::Programmpfad("../%1").arg(QString::fromLatin1(name)); }

bool istPdf(const QString& pfad) {
    const std::string s = dateiLesen(pfad.toStdString());
    return s.size() > 1000 && s.rfind("%PDF", 0) == 0;
}

}  // namespace

class tst_Ergebnisbefehle : public QObject, runs::test::Fensterumgebung {
    Q_OBJECT

    FensterAttrappe graphInput;
    StoffdatenAttrappe bankEdit;

    // The result window on the demo project, without a run.
    frmCalcResults* ergebnisfenster() {
        runs::ergebnisFenster(d_.fenster).zeigen(false);
        return w();
    }

private slots:
    void init() {
        aufbauen();
        graphInput = {};
        bankEdit = {};
        d_.fenster.frmGraphInput = &graphInput;
        d_.fenster.frmBankEdit = &bankEdit;
        p().optionen.Trennzeichen = ";";
        l().Aufzeichnung.ProtokollPfad = runs::ProtokollDateinameBilden();
        l().Aufzeichnung.ProtokollZeilen = 0;
        l().Aufzeichnung.ProtokollOffen = false;
    }
    void cleanup() {
        runs::ergebnislisteFenster(d_.fenster).entladen();
        runs::analyseFenster(d_.fenster).entladen();
        runs::gFenster(d_.fenster).entladen();
        abbauen();
        d_.fenster.frmGraphInput = nullptr;
        d_.fenster.frmBankEdit = nullptr;
    }

    void protokollZeilenDateiUndClipboard() {
        frmCalcResults* f = ergebnisfenster();
        QCOMPARE(f->lblProtText2->text(), QString::fromStdString(l().Aufzeichnung.ProtokollPfad));
        QVERIFY(!f->cmdOpenNew->isEnabled());
        const std::string erster = l().Aufzeichnung.ProtokollPfad;
        QVERIFY(QString::fromStdString(erster).endsWith(QStringLiteral("01.CSV")));
        f->cmdProtokoll->click();
        f->cmdProtokoll->click();
        QVERIFY(f->cmdOpenNew->isEnabled());
        QCOMPARE(l().Aufzeichnung.ProtokollZeilen, std::int16_t(2));
        QVERIFY(l().Aufzeichnung.ProtokollOffen);
        QVERIFY2(!ordner->gibt(erster), "nothing is written before the close");
        f->cmdOpenNew->click();
        const std::string datei = dateiLesen(ordner->pfad() / erster);
        QVERIFY(datei.rfind("VESTRAL - Reaction Equilibria\r\n", 0) == 0);
        QCOMPARE(static_cast<int>(std::count(datei.begin(), datei.end(), '\n')), 6 + 3 + 1 + 1 + 2);
        const QString clip = QApplication::clipboard()->text();
        QVERIFY(!clip.contains(QLatin1Char(';')));
        QVERIFY(clip.contains(QStringLiteral("No.\tSubstance\tMol. Mass\r\n")));
        QVERIFY(clip.contains(QStringLiteral("T/°C(start)\t")));
        QVERIFY(!f->cmdOpenNew->isEnabled());
        QVERIFY(!l().Aufzeichnung.ProtokollOffen);
        QCOMPARE(l().Aufzeichnung.ProtokollZeilen, std::int16_t(0));
        QVERIFY(QString::fromStdString(l().Aufzeichnung.ProtokollPfad).endsWith(QStringLiteral("02.CSV")));
        QCOMPARE(f->lblProtText2->text(), QString::fromStdString(l().Aufzeichnung.ProtokollPfad));
        QVERIFY(ui->meldungen().empty());

        // The separator list; a comma with a decimal-comma locale warns on every row.
        QCOMPARE(f->cmbSep->count(), 3);
        f->cmbSep->setCurrentIndex(1);
        f->cmbSep_Click();
        QCOMPARE(p().optionen.Trennzeichen, std::string(","));
        p().umgebung.KommaAlsDezimalzeichen = true;
        f->cmdProtokoll->click();
        f->cmdProtokoll->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(2));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Warnung"));
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Ausruf);
        QVERIFY(ui->meldungen()[0].text.endsWith(QStringLiteral("ist nicht mehr Excel-kompatibel.\r\nEmpfehlung: Semikolon")));
        QCOMPARE(l().Aufzeichnung.ProtokollZeilen, std::int16_t(2));
        f->cmbSep->setCurrentIndex(2);
        f->cmbSep_Click();
        QCOMPARE(p().optionen.Trennzeichen, std::string("\t"));
    }

    void protokollBeiNichtSchreibbaremOrdner() {
        frmCalcResults* f = ergebnisfenster();
        f->cmdProtokoll->click();
        const std::string vorher = shell::ProgrammVerzeichnis();
        shell::ProgrammVerzeichnisFestlegen((ordner->pfad() / "weg").string());
        f->cmdOpenNew->click();
        shell::ProgrammVerzeichnisFestlegen(vorher);
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY2(l().Aufzeichnung.ProtokollOffen, "the rows stay pending");
        QCOMPARE(l().Aufzeichnung.ProtokollZeilen, std::int16_t(1));
        QVERIFY(f->cmdOpenNew->isEnabled());
        f->cmdOpenNew->click();
        QVERIFY(!l().Aufzeichnung.ProtokollOffen);
    }

    void befehleUndIhreVerweigerungen() {
        frmCalcResults* f = ergebnisfenster();
        struct Fall {
            int reaktionen;
            bool ohneBank;
            int phasen;
            QString text;  // empty: the diagram choice opens
        };
        const Fall faelle[] = {
            {2, false, 1, QStringLiteral("Die Diagramm-Grafik steht nicht zur Verfügung, wenn\r\ndie Zahl der Reaktionen größer als Eins ist.")},
            {1, true, 1, QStringLiteral("Im Modus \"ohne Datenbank\" (Eingabe eigener delta(R)G0-Werte\r\nbzw. Gleichgewichtskonstanten) ist keine Diagramm-Grafik möglich.")},
            {1, false, 3, QStringLiteral("Die Diagrammgrafik steht im Fall V-L-Gleichgewicht nicht zur Verfügung.")},
            {1, false, 1, QString()},
        };
        for (const Fall& k : faelle) {
            ui->leeren();
            graphInput.gezeigt.clear();
            p().reaktionen.AnzahlReaktionen = static_cast<std::int16_t>(k.reaktionen);
            p().status.OhneDatenbank = k.ohneBank;
            p().bedingungen.PhasenZustand = static_cast<std::int16_t>(k.phasen);
            f->cmdGrafik_Click();
            if (k.text.isEmpty()) {
                QVERIFY(ui->meldungen().empty());
                QCOMPARE(graphInput.gezeigt, std::vector<bool>{true});
            } else {
                QCOMPARE(ui->meldungen().size(), std::size_t(1));
                QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
                QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Fehler);
                QCOMPARE(ui->meldungen()[0].text, k.text);
                QVERIFY(graphInput.gezeigt.empty());
            }
        }
        // the diagram windows give the button its caption through the registry
        d_.fenster.frmCalcResults->grafikKnopfText("Kurve zeichnen/einfügen");
        QCOMPARE(f->cmdGrafik->text(), QStringLiteral("Kurve zeichnen/einfügen"));
        ui->leeren();
        p().optionen.ManuellK = true;
        f->cmdThAnalysis_Click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text,
                 QStringLiteral("Die thermodynamische Analyse steht bei Projekten mit\r\nmanueller K-Eingabe nicht zur Verfügung."));
        QVERIFY(!runs::analyseFenster(d_.fenster).geladen());
        p().optionen.ManuellK = false;

        // The label of substance 3 opens the data editor on it, the result window stays open.
        f->labNoRes[3]->setVisible(true);
        QTest::mouseClick(f->labNoRes[3], Qt::LeftButton);
        QCOMPARE(bankEdit.stoff, 3);
        QCOMPARE(bankEdit.gezeigt, std::vector<bool>{false});
        QVERIFY(w());

        f->cmdEndCalc->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w());
    }

    // One whole calculation: the summary ends with the result file's block, the analysis
    // window shows the chosen language's section.
    void ergebnislisteUndAnalyseNachEinemLauf() {
        ordner->echteProgramme();
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        QVERIFY(w());
        const std::string dl2 = dateiLesen(ordner->pfad() / "FROM_DL2.DAT");

        w()->cmdDetails->click();
        runs::frmResultTabelle* liste = runs::ergebnislisteFenster(d_.fenster).fenster();
        QVERIFY(liste && liste->isVisible());
        QCOMPARE(liste->windowTitle(), QStringLiteral("  Ergebnis-Übersicht  (editierbar)"));
        const QString text = liste->txtDetails()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("\n - Projekt mit Datenbank-Unterstützung")));
        QVERIFY(text.contains(QStringLiteral("Zusatzinformationen")));
        QVERIFY(!text.contains(QStringLiteral("§")));
        QVERIFY(liste->grab().save(bildPfad("ergebnisliste.png")));
        // Edits last until the next size change; printing takes the edited text.
        liste->txtDetails()->setPlainText(QStringLiteral("bearbeitet"));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(bildPfad("ergebnisliste.pdf"));
        liste->drucken(pdf);
        QVERIFY(istPdf(bildPfad("ergebnisliste.pdf")));
        liste->resize(liste->width() + 40, liste->height());
        QCOMPARE(liste->txtDetails()->toPlainText(), text);
        // The command rebuilds the window each time.
        QPointer<runs::frmResultTabelle> alt = liste;
        w()->cmdDetails->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alt);
        QVERIFY(runs::ergebnislisteFenster(d_.fenster).fenster());

        for (bool englisch : {false, true}) {
            p().umgebung.EnglischModus = englisch;
            w()->cmdThAnalysis->click();
            runs::frmThAnalysis* a = runs::analyseFenster(d_.fenster).fenster();
            QVERIFY(a && a->isVisible());
            const QString analyse = a->txtThAnalysis()->toPlainText();
            QCOMPARE(analyse, QString::fromStdString(runs::AnalyseText(dl2, englisch)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QVERIFY(analyse.size() > 200);
            QVERIFY(analyse.startsWith(QStringLiteral("        ")));
            QVERIFY(!analyse.contains(QStringLiteral("§")));
            QVERIFY(a->grab().save(bildPfad(englisch ? "analyse_en.png" : "analyse_de.png")));
        }
        // Without a result file the analysis is empty and the summary has no block.
        std::filesystem::remove(ordner->pfad() / "FROM_DL2.DAT");
        w()->cmdThAnalysis->click();
        QCOMPARE(runs::analyseFenster(d_.fenster).fenster()->txtThAnalysis()->toPlainText(), QString());
        w()->cmdDetails->click();
        const QString listenText = runs::ergebnislisteFenster(d_.fenster).fenster()->txtDetails()->toPlainText();
        QVERIFY(listenText.endsWith(QStringLiteral("\n \n \n ")));
    }

    void gEnergieSchema() {
        frmCalcResults* f = ergebnisfenster();
        p().bedingungen.PhasenZustand = 3;
        p().bedingungen.ProzessModus = 1;
        l().Ergebnis.ErgG_V = -1234.5;
        l().Ergebnis.ErgG_L = -2345.25;
        l().Ergebnis.ErgG_Glob = -3650.75;
        l().Ergebnis.ErgG_oSoL = -71;
        l().Ergebnis.ErgG_HomV = 0;
        l().Ergebnis.ErgG_HomL = -3500;
        l().Ergebnis.ErgEtaV = 0.5;
        p().bedingungen.ReinphaseLAktiv = true;
        f->cmdGFenster_Click();
        runs::frmGFenster* g = runs::gFenster(d_.fenster).fenster();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->windowTitle(), QStringLiteral("Funktion G / kJ (hier extensive Größe!)"));
        QCOMPARE(g->lbl2->text(), QStringLiteral("      G(global)=> Min\n     -3650.75"));
        QCOMPARE(g->lbl4->text(), QStringLiteral("        G(V)\n -1234.5"));
        QVERIFY2(!g->lbl1->isEnabled(), "G(hom)V is 0");
        QCOMPARE(g->lbl1->text(), QStringLiteral(" G(homogen) V\n     "));
        QCOMPARE(g->lbl1->palette().color(QPalette::Window), g->palette().color(QPalette::Window));
        QCOMPARE(g->lbl4->palette().color(QPalette::Window), f->txtNres_V[10]->palette().color(QPalette::Base));
        QVERIFY(g->lbl7->isVisible());
        QCOMPARE(g->lbl7->text(), QStringLiteral("  G(S0, L0) \n     -71"));
        QCOMPARE(g->lbl2->toolTip(), QStringLiteral(" Linearkombination von G beider Phasen plus Reinstoff-Zusatzphase(n) "));
        QVERIFY(g->lbl6->text().startsWith(QStringLiteral("Beachten Sie:")));
        QCOMPARE(g->lbl2a->text(), QStringLiteral("Verdampfungsgrad eta(V) = 0.5"));
        // The arrow stands under the middle tick, between the two boxes.
        const int mitte = (g->lbl4->geometry().right() + g->lbl5->geometry().left()) / 2;
        QVERIFY(std::abs(g->Label5->geometry().center().x() - mitte) <= g->Label5->width() / 2 + 2);
        QVERIFY(g->Label5->isVisible());
        g->resize(900, 800);
        {
            // The eta(V) text stays between the lines from the bottoms of G(V) and G(L) to the
            // lower corners of G(S0, L0).
            const QRect v = g->lbl4->geometry(), l = g->lbl5->geometry(), rein = g->lbl7->geometry();
            const QRect t = QStyle::alignedRect(Qt::LeftToRight, g->lbl2a->alignment(),
                                                g->lbl2a->fontMetrics().size(0, g->lbl2a->text()),
                                                g->lbl2a->geometry());
            const auto linieX = [](QPoint oben, QPoint unten, int y) {
                return oben.x() + double(y - oben.y()) * (unten.x() - oben.x()) / (unten.y() - oben.y());
            };
            for (int y : {t.top(), t.bottom()}) {
                QVERIFY(t.left() > linieX({v.center().x(), v.bottom()}, rein.bottomLeft(), y));
                QVERIFY(t.right() < linieX({l.center().x(), l.bottom()}, rein.bottomRight(), y));
            }
        }
        QVERIFY(g->grab().save(bildPfad("g_schema.png")));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(bildPfad("g_schema.pdf"));
        g->drucken(pdf);
        QVERIFY(istPdf(bildPfad("g_schema.pdf")));
        g->cmdClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!runs::gFenster(d_.fenster).fenster());

        // eta(V) outside 0..1: no text and no arrow; mode 2 and no pure phases: no note, no box.
        l().Ergebnis.ErgEtaV = 1.2;
        p().bedingungen.ProzessModus = 2;
        p().bedingungen.ReinphaseLAktiv = false;
        f->cmdGFenster_Click();
        g = runs::gFenster(d_.fenster).fenster();
        QVERIFY(!g->Label5->isVisible());
        QVERIFY(!g->lbl2a->isVisible());
        QVERIFY(!g->lbl7->isVisible());
        QCOMPARE(g->lbl6->text(), QString());
        QCOMPARE(g->lbl2->toolTip(), QStringLiteral(" Linearkombination von G beider Phasen "));
    }
};

VESTRAL_QTEST(tst_Ergebnisbefehle)
#include "ergebnisbefehle_test.moc"
