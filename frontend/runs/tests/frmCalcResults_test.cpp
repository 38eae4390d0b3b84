// The launch from the conditions window and the result window, with the real console programs
// on the demo project and with fake solvers for the end states.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "test_paths.hpp"
#include "common/cp1252.hpp"
#include "conditions/FensterDienste.hpp"
#include "databank/BankDienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/MdiEinbettung.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/Ergebnisanzeige.hpp"
#include "runs/Ergebnisliste.hpp"
#include "runs/frmCalcResults.hpp"
#include "runs/frmResultTabelle.hpp"
#include "runs/Zahlformen.hpp"
#include "platform/Twips.hpp"

#include "Fensterumgebung.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace vestral;
using runs::frmCalcResults;
using runs::test::dateiLesen;

namespace {

constexpr double kR = 8.31451;

double zahl(const QLineEdit* b) { return b->text().trimmed().toDouble(); }

// Equilibrium extent of N2 + 3 H2 = 2 NH3 from 1 : 3 kmol in the ideal gas at p = p0, by hand:
// n = (1 - x, 3 - 3x, 2x), K = y3^2 / (y1 y2^3).
double demoXi(double K) {
    double lo = 0, hi = 1;
    for (int k = 0; k < 200; ++k) {
        const double x = (lo + hi) / 2, s = 4 - 2 * x;
        const double q = std::pow(2 * x / s, 2) / ((1 - x) / s * std::pow((3 - 3 * x) / s, 3));
        (q < K ? lo : hi) = x;
    }
    return lo;
}

// The reaction module forms the working matrix of the chosen reactions when a project is loaded;
// this module's tests are built without it, so the chosen rows are copied as it would.
struct ReaktionsmodulErsatz : shell::ReaktionsModul {
    explicit ReaktionsmodulErsatz(projekt::Projekt& projekt) : p(projekt) {}
    projekt::Projekt& p;
    void ArbeitsMatrixBilden() override {
        int k = 0;
        for (int j = 1; j <= p.reaktionen.AnzahlReaktionen; ++j) {
            if (!p.reaktionen.ReaktionGewaehlt[static_cast<std::size_t>(j)]) continue;
            ++k;
            for (int i = 1; i <= p.komponenten.AnzahlStoffe; ++i) p.reaktionen.ArbeitsMatrix[i][k] = p.reaktionen.StoechMatrix[i][j];
        }
    }
    int Stoechio_Test() override { return 0; }
    void UnifacPruefen() override {}
};

}  // namespace

class tst_frmCalcResults : public QObject, runs::test::Fensterumgebung {
    Q_OBJECT

    // A fake solver that hands back the demo result with another status.
    void falscherSolver(const std::string& status) {
        std::string text = vorlage_;
        text.replace(0, text.find('\r'), status);
        ordner->schreiben("VORLAGE.DAT", text);
        ordner->falschesProgramm("EQSOLV", "cp VORLAGE.DAT FROM_DL2.DAT; : > WRITEEND.END");
    }
    static inline std::string vorlage_;
    static inline int volleHoehe_ = 0;  // pixel height of the window after a full result

    // The demo's result file and the height of the window showing it, from a run of the real
    // programs where no earlier test of the class has left them.
    void demoErgebnis() {
        if (!vorlage_.empty()) return;
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        QVERIFY(w() && w()->isVisible());
        vorlage_ = dateiLesen(ordner->pfad() / "FROM_DL2.DAT");
        volleHoehe_ = w()->height();
        ui->leeren();
    }

    // Every shown control of the window lies wholly inside it.
    static void allesSichtbar(QWidget* fenster) {
        for (QWidget* c : fenster->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->isWindow()) continue;
            const QRect r(c->mapTo(fenster, QPoint(0, 0)), c->size());
            QVERIFY2(fenster->rect().contains(r), qPrintable(c->objectName() + QStringLiteral(" outside the window")));
        }
    }

    // The demo's run with records 65 to 68 of its file (Prod_x, Prod_ph, Prod_xph, Prod_p of its
    // reaction) replaced by `produkte`, continued to its result window without a message.
    void demoMitProdukten(const std::array<const char*, 4>& produkte) {
        demoErgebnis();
        QVERIFY(!vorlage_.empty());
        std::vector<std::string> saetze;
        for (std::size_t a = 0, e; (e = vorlage_.find("\r\n", a)) != std::string::npos; a = e + 2)
            saetze.push_back(vorlage_.substr(a, e - a));
        QVERIFY(saetze.size() > 68);
        for (std::size_t k = 0; k < produkte.size(); ++k) saetze[64 + k] = produkte[k];
        std::string text;
        for (const std::string& z : saetze) text += z + "\r\n";
        ordner->schreiben("VORLAGE.DAT", text);
        ordner->falschesProgramm("EQSOLV", "cp VORLAGE.DAT FROM_DL2.DAT; : > WRITEEND.END");
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        QVERIFY(w() && w()->isVisible());
    }

    // The main window at 1024 x 768; the result window embeds itself in its area.
    std::unique_ptr<shell::mdiVestral> hauptfenster() {
        auto h = std::make_unique<shell::mdiVestral>(sitzung, d_);
        h->resize(1024, 768);
        h->show();
        return h;
    }
    // The control lies in the visible part of the main window's area.
    static void imBereich(const shell::mdiVestral& h, const QWidget* c) {
        QVERIFY(c->isVisible());
        const QRect r(c->mapTo(static_cast<const QWidget*>(h.mdiBereich()), QPoint(0, 0)), c->size());
        QVERIFY2(h.mdiBereich()->rect().contains(r), qPrintable(c->objectName() + QStringLiteral(" outside the area")));
    }
    // The demo's run file with its records replaced (1-based record number, text), handed back
    // by a fake solver that writes `fehlerAusgabe` on its standard error.
    void demoMitSaetzen(const std::vector<std::pair<std::size_t, const char*>>& ersatz, const std::string& fehlerAusgabe) {
        demoErgebnis();
        QVERIFY(!vorlage_.empty());
        std::vector<std::string> saetze;
        for (std::size_t a = 0, e; (e = vorlage_.find("\r\n", a)) != std::string::npos; a = e + 2)
            saetze.push_back(vorlage_.substr(a, e - a));
        for (const auto& [nummer, text] : ersatz) saetze.at(nummer - 1) = text;
        std::string text;
        for (const std::string& z : saetze) text += z + "\r\n";
        ordner->schreiben("VORLAGE.DAT", text);
        ordner->schreiben("FEHLER.TXT", fehlerAusgabe);
        ordner->falschesProgramm("EQSOLV", "cp VORLAGE.DAT FROM_DL2.DAT; cat FEHLER.TXT >&2; : > WRITEEND.END");
    }

private slots:
    void init() {
        aufbauen();
        ordner->echteProgramme();
    }
    void cleanup() { abbauen(); }

    void weiterFillsTheResultWindowFromBothPrograms() {
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        vorlage_ = dateiLesen(ordner->pfad() / "FROM_DL2.DAT");
        QVERIFY(w());
        QVERIFY(w()->isVisible());
        QCOMPARE(w()->windowTitle(), QStringLiteral("  Berechnungsergebnis"));
        // Row of the reaction: K and delta(R)g0 at 700 K agree with each other and with the
        // standard Gibbs energy the pure-substance run gave.
        QCOMPARE(w()->labNo[1]->text(), QStringLiteral("Reaktion 1"));
        QCOMPARE(w()->labNo[1]->buddy(), w()->txtdeltaG0[1]);
        QCOMPARE(w()->labNoRes[3]->buddy(), w()->txtNres_V[3]);
        QCOMPARE(w()->lbleta1->buddy(), w()->txtEtaVText);
        QVERIFY(!w()->labNo[2]->isVisible());
        const double K = std::exp(-p().reaktionen.DeltaRG0[1] / (kR * 700.0));
        QVERIFY(w()->txtK[1]->text().contains(QRegularExpression(QStringLiteral("^\\d\\.\\d{6}E[-+]\\d{3}$"))));
        QVERIFY(std::fabs(zahl(w()->txtK[1]) / K - 1) < 2e-6);
        QVERIFY(std::fabs(zahl(w()->txtdeltaG0[1]) - p().reaktionen.DeltaRG0[1]) < 0.01);
        QVERIFY(w()->fraXi->isVisible());
        const double xi = demoXi(K);
        QVERIFY(std::fabs(zahl(w()->txtXi[1]) - xi) < 1e-6);
        QCOMPARE(w()->fraResult->title(), QStringLiteral("Endgemisch bei T = 700.00 K, p =  101.325 kPa"));

        // The final mixture in all five units (ideal gas: only the vapour column).
        const double n[] = {1 - xi, 3 - 3 * xi, 2 * xi}, summe = 4 - 2 * xi;
        // kg/kmol from the IUPAC 2021 conventional atomic weights H 1.008, N 14.007.
        const double M[] = {2 * 14.007, 2 * 1.008, 14.007 + 3 * 1.008};
        double masse = 0;
        for (int i = 0; i < 3; ++i) masse += M[i] * n[i];
        QVERIFY(w()->txtNres_V[1]->isVisible());
        QVERIFY(!w()->txtNres_L[1]->isVisible());
        QVERIFY(!w()->txtNres_Glob[1]->isVisible());
        for (int e = 0; e < 5; ++e) {
            w()->optResUnit[static_cast<std::size_t>(e)]->click();
            QCOMPARE(l().AusgabeEinheit, e);
            QVERIFY(w()->optResUnit[static_cast<std::size_t>(e)]->font().bold());
            for (int i = 1; i <= 3; ++i) {
                const double erwartet[] = {n[i - 1], n[i - 1] / summe, M[i - 1] * n[i - 1], M[i - 1] * n[i - 1] / masse,
                                           n[i - 1] / summe * 101.325};
                const double ist = zahl(w()->txtNres_V[static_cast<std::size_t>(i)]);
                QVERIFY2(std::fabs(ist - erwartet[e]) <= 2e-6 * std::fabs(erwartet[e]) + 1e-9,
                         qPrintable(QStringLiteral("unit %1 substance %2: %3 / %4").arg(e).arg(i).arg(ist).arg(erwartet[e])));
            }
        }
        QCOMPARE(w()->txtSumV->text(), QString());
        QVERIFY(!w()->txtNres_Glob[1]->isEnabled());
        w()->optResUnit[1]->click();
        QCOMPARE(w()->txtSumV->text(), QStringLiteral("1.0000000"));
        w()->optResUnit[0]->click();
        QVERIFY(std::fabs(zahl(w()->txtSumV) - summe) < 1e-5);
        QVERIFY(w()->txtNres_Glob[1]->isEnabled());

        // Geometry as shown: upper frame at least 950 + 250 R twips, lower 1400 + 250 N, the
        // window both + 3760 and never below what its layout needs; every shown control inside.
        QVERIFY(w()->Frame1->height() >= platform::px(1200));
        QVERIFY(w()->fraResult->height() >= platform::px(2150));
        QVERIFY(w()->height() >= std::max(platform::px(7110), w()->minimumSizeHint().height()));
        allesSichtbar(w());
        volleHoehe_ = w()->height();
        QVERIFY(!w()->cmdExit101->isVisible());
        QVERIFY(w()->cmdDetails->isVisible());
        QCOMPARE(bedingungen->cmdWeiter_1->text(), QStringLiteral("Weiter >"));
        QCOMPARE(bedingungen->lblV_Start->text().left(1), QStringLiteral(" "));

        w()->resize(w()->sizeHint().expandedTo(QSize(760, 480)));
        QVERIFY(w()->grab().save(QString::fromStdString((ordner->pfad() / "frmCalcResults_demo.png").string())));
    }

    void f1OpensTheHelpPageOfTheWindow() {
        frmCalcResults f(p(), l(), sitzung.grafik, d_);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // no vapour fraction before a vapour-liquid result, and never the design text
        QVERIFY(!f.txtEtaVText->isVisible() && !f.lbleta1->isVisible());
        QVERIFY(f.txtEtaVText->text().isEmpty());
        QWidget* ziel = QApplication::focusWidget();  // where the user's key goes
        QVERIFY(ziel == &f || f.isAncestorOf(ziel));
        QTest::keyClick(ziel, Qt::Key_F1);
        const auto hilfe = ui->von(QStringLiteral("hilfe"));
        QCOMPARE(hilfe.size(), std::size_t(1));
        QCOMPARE(hilfe[0].thema, runs::kHilfeErgebnisfenster);
    }

    void statusOneLeavesTheUpperFrameOnly() {
        demoErgebnis();
        QVERIFY(!vorlage_.empty());
        falscherSolver("   1");
        weiter();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Warnung (T2-1)"));
        QVERIFY(!ui->meldungen()[0].text.contains(QStringLiteral("Anhaltspunkt")));
        QVERIFY(w() && w()->isVisible());
        QVERIFY(!w()->fraResult->isVisible());
        QVERIFY(!w()->fraXi->isVisible());
        // the window shrinks towards the upper frame and the buttons (1200 + 2200 twips)
        QVERIFY(w()->height() >= std::max(platform::px(1200 + 2200), w()->minimumSizeHint().height()));
        QVERIFY2(w()->height() < volleHoehe_, qPrintable(QStringLiteral("%1 / %2").arg(w()->height()).arg(volleHoehe_)));
        allesSichtbar(w());
    }

    // The demo's reaction run to its end, N2 + 3 H2 = 2 NH3 with xi = 1 kmol, with N2 and H2 left as
    // traces the file holds with seven digits (records 11 to 13 the amounts, 14 to 16 those of the
    // vapour, 20 to 22 of the homogeneous vapour; 6 the extent): the window shows those digits,
    // inside the main window at 1024 x 768, and mole fractions over the 2 kmol of ammonia.
    // Below the range of single precision, N2 1.400358E-42 / 2 = 7.001790E-43, with a note the
    // solver gives beside this result (status 0: no message box) standing in the window; below the
    // range of a double, N2 as the solver writes it, 1.400358E-651 / 2 = 7.001790E-652, and H2
    // below the smallest value of its field, written at that bound, as the bound's word.
    void traceAmountsAsTheFileHoldsThem_data() {
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("h2");
        QTest::addColumn<QString>("nh3");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("n2Menge");
        QTest::addColumn<QString>("h2Menge");
        QTest::addColumn<QString>("n2Anteil");
        QTest::addColumn<QString>("h2Anteil");  // empty: not checked
        QTest::newRow("unter einfacher Genauigkeit")
            << ".1400358E-41" << ".4186970E-44" << ".2000000E+01"
            << "EQSOLV: Hinweis: die Flüssigphase kann in zwei Flüssigphasen zerfallen (Tangentenebenentest)"
            << "1.400358E-42" << "4.186970E-45" << "7.001790E-43" << "";
        QTest::newRow("unter doppelter Genauigkeit")
            << "0.1400358-650" << "0.1000000-999" << "0.2000000E+01" << ""
            << "1.400358E-651" << "Überlauf" << "7.001790E-652" << "Überlauf";
    }
    void traceAmountsAsTheFileHoldsThem() {
        QFETCH(QString, n2);
        QFETCH(QString, h2);
        QFETCH(QString, nh3);
        QFETCH(QString, hinweis);
        auto haupt = hauptfenster();
        const std::string a = n2.toStdString(), b = h2.toStdString(), c = nh3.toStdString();
        demoMitSaetzen({{6, ".1000000E+01"}, {11, a.c_str()}, {12, b.c_str()}, {13, c.c_str()}, {14, a.c_str()},
                        {15, b.c_str()}, {16, c.c_str()}, {20, a.c_str()}, {21, b.c_str()}, {22, c.c_str()}},
                       hinweis.isEmpty() ? std::string() : hinweis.toStdString() + "\n");
        if (QTest::currentTestFailed()) return;
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        QVERIFY(w() && w()->isVisible());
        QVERIFY(platform::Unterfenster(w()));
        w()->optResUnit[0]->click();
        QTEST(w()->txtNres_V[1]->text(), "n2Menge");
        QTEST(w()->txtNres_V[2]->text(), "h2Menge");
        QCOMPARE(w()->txtNres_V[3]->text(), QStringLiteral("2"));
        for (int i = 1; i <= 3; ++i) imBereich(*haupt, w()->txtNres_V[static_cast<std::size_t>(i)]);
        w()->optResUnit[1]->click();
        QTEST(w()->txtNres_V[1]->text(), "n2Anteil");
        QFETCH(QString, h2Anteil);
        if (!h2Anteil.isEmpty()) QCOMPARE(w()->txtNres_V[2]->text(), h2Anteil);
        if (!hinweis.isEmpty()) {
            QCOMPARE(w()->txtLaufZeilen->toPlainText(), hinweis);
            imBereich(*haupt, w()->txtLaufZeilen);
        }
        runs::ergebnisFenster(d_.fenster).entladen();
    }

    // The demo's reaction hardly started, N2 + 3 H2 = 2 NH3 from 1 : 3 kmol with NH3 = 2 xi (record
    // 6 the extent; 11 to 13, 14 to 16 and 20 to 22 the amounts): an extent below the range of a
    // double, 1.400358E-651 / 2 = 7.001790E-652 kmol, stands in the window and the list as the file
    // holds it, and in the protocol in its general form; one below the smallest value of its field,
    // written at that bound, as the bound's word. The window lies in the main window at 1024 x 768.
    void extentAsTheFileHoldsIt_data() {
        QTest::addColumn<QString>("xi");
        QTest::addColumn<QString>("nh3");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("protokoll");
        QTest::newRow("unter doppelter Genauigkeit")
            << "0.7001790-651" << "0.1400358-650" << "7.001790E-652" << "7.00179E-652";
        QTest::newRow("an der Feldgrenze") << "0.1000000-999" << "0.1000000-999" << "Überlauf" << "Überlauf";
    }
    void extentAsTheFileHoldsIt() {
        QFETCH(QString, xi);
        QFETCH(QString, nh3);
        QFETCH(QString, gezeigt);
        QFETCH(QString, protokoll);
        auto haupt = hauptfenster();
        const std::string x = xi.toStdString(), c = nh3.toStdString();
        const char *n2 = ".1000000E+01", *h2 = ".3000000E+01";
        demoMitSaetzen({{6, x.c_str()}, {11, n2}, {12, h2}, {13, c.c_str()}, {14, n2}, {15, h2}, {16, c.c_str()},
                        {20, n2}, {21, h2}, {22, c.c_str()}},
                       "");
        if (QTest::currentTestFailed()) return;
        weiter();
        QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
        QVERIFY(w() && w()->isVisible());
        QCOMPARE(w()->txtXi[1]->text(), gezeigt);
        imBereich(*haupt, w()->txtXi[1]);
        w()->cmdDetails->click();
        runs::frmResultTabelle* liste = runs::ergebnislisteFenster(d_.fenster).fenster();
        QVERIFY(liste);
        const QString text = liste->txtDetails()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("  Xi/kmol = ") + gezeigt), qPrintable(text));
        runs::ergebnislisteFenster(d_.fenster).entladen();
        w()->cmdProtokoll->click();
        w()->cmdOpenNew->click();
        std::string csv;  // the one protocol file of the folder
        for (const auto& e : std::filesystem::directory_iterator(ordner->pfad()))
            if (e.path().extension() == ".CSV") csv += dateiLesen(e.path());
        const QStringList zeilen = QString::fromStdString(vestral::cp1252ToUtf8(csv)).split(QStringLiteral("\r\n"));
        const qsizetype kopf = zeilen.indexOf(QRegularExpression(QStringLiteral("^T/K\\(start\\);.*")));
        QVERIFY2(kopf > 0 && kopf + 1 < zeilen.size(), qPrintable(zeilen.join(QLatin1Char('\n'))));
        const QStringList titel = zeilen[kopf].split(QLatin1Char(';')), werte = zeilen[kopf + 1].split(QLatin1Char(';'));
        QCOMPARE(werte.value(titel.indexOf(QStringLiteral("Xi(1)"))), protokoll);
        runs::ergebnisFenster(d_.fenster).entladen();
    }

    // A run without equilibrium composition whose solver names its cause on its standard error:
    // the warning gives the fixed text and that line, and the result window and the list show
    // the solver's line, inside the main window at 1024 x 768.
    void statusOneShowsTheCauseOfTheSolver() {
        auto haupt = hauptfenster();
        const QString ursache = QStringLiteral(
            "EQSOLV: keine Lösung: G anderswo niedriger als im gefundenen Minimum, dort kein Minimum erreicht");
        demoMitSaetzen({{1, "   1"}}, ursache.toStdString() + "\n");
        if (QTest::currentTestFailed()) return;
        weiter();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        const auto m = ui->meldungen()[0];
        QCOMPARE(m.titel, QStringLiteral("Warnung (T2-1)"));
        QVERIFY2(m.text.startsWith(QStringLiteral("KEINE BERECHNUNG DER GLEICHGEWICHTS-ZUSAMMENSETZUNG")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("- keine sinnvollen Anfangs-Stoffmengen")), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(QStringLiteral("\r\n\r\n") + ursache), qPrintable(m.text));
        QVERIFY(w() && w()->isVisible());
        QCOMPARE(w()->txtLaufZeilen->toPlainText(), ursache);
        QCOMPARE(w()->lblLaufZeilen->buddy(), w()->txtLaufZeilen);
        imBereich(*haupt, w()->txtLaufZeilen);
        imBereich(*haupt, w()->cmdDetails);
        w()->cmdDetails->click();
        runs::frmResultTabelle* liste = runs::ergebnislisteFenster(d_.fenster).fenster();
        QVERIFY(liste && liste->isVisible());
        const QString text = liste->txtDetails()->toPlainText().remove(QLatin1Char('\r'));
        QVERIFY2(text.contains(QStringLiteral(" - Meldungen von EQSOLV:\n   ") + ursache + QLatin1Char('\n')), qPrintable(text.left(400)));
        runs::ergebnislisteFenster(d_.fenster).entladen();
        runs::ergebnisFenster(d_.fenster).entladen();
    }

    // A converged run whose mass-action product lies beyond the range of a double (a trace
    // species with a large stoichiometric number): records 65 to 68 of the demo's file are
    // Prod_x, Prod_ph, Prod_xph (K) and Prod_p of its reaction. K = 7.482365E+321 at 700 K gives
    // delta(R)g0 = -8.31451 * 700 * ln K = -8.31451 * 700 * 741.1423638 = -4313564.92 kJ/kmol;
    // Kp = Prod_ph * Prod_p = 8.697284E+304.
    void productBeyondTheDoubleRangeIsShown() {
        demoMitProdukten({".7482365E+322", ".1000000E+001", ".7482365E+322", ".8697284E+305"});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w()->txtK[1]->text(), QStringLiteral("7.482365E+321"));
        QCOMPARE(w()->txtdeltaG0[1]->text(), QStringLiteral("-4.313565E+06"));
        QVERIFY(w()->txtKp[1]->isVisible());
        QCOMPARE(w()->txtKp[1]->text(), QStringLiteral("8.697284E+304"));
        allesSichtbar(w());
    }

    // A converged run whose mass-action products lie below the range of their field: the solver
    // writes them at its bound, .1000000E-999, which stands for no value. K shows the overflow
    // mark's word in red and delta(R)g0 the project's value, not -R T ln(1E-1000) = 1.340131E+07
    // kJ/kmol at 700 K; Kp, formed from such a product, the same word.
    void productAtItsFieldBoundIsNoK() {
        demoMitProdukten({".1000000E-999", ".1000000E+001", ".1000000E-999", ".1000000E-999"});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w()->txtK[1]->text(), QStringLiteral("Überlauf"));
        QCOMPARE(w()->txtK[1]->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(w()->txtdeltaG0[1]->text(), QString::fromStdString(runs::FormatE6Kurz(p().reaktionen.DeltaRG0[1])));
        QVERIFY(w()->txtdeltaG0[1]->text() != QStringLiteral("1.340131E+07"));
        QCOMPARE(w()->txtKp[1]->text(), QStringLiteral("Überlauf"));
        allesSichtbar(w());
    }

    void statusHundredOneGivesTheAdviceAndClearsOwnK() {
        falscherSolver(" 101");
        p().optionen.ManuellK = true;
        weiter();  // with own K the window waits for its command
        QVERIFY(w() && w()->cmdWeiter_2->isVisible());
        QVERIFY(!w()->txtEtaVText->isVisible());  // a gas run shows no vapour fraction
        QCOMPARE(w()->Frame1->title(), QStringLiteral("das berechnete K (bzw. delta(R)G0) kann jetzt modifiziert werden "));
        ui->leeren();
        w()->cmdWeiter_2->click();
        QVERIFY(ui->meldungen().empty());
        QVERIFY(!p().optionen.ManuellK);
        QVERIFY(w()->lblMsg101->isVisible());
        // K of the demo at 700 K is about 1E-4: the equilibrium lies on the left.
        QVERIFY(w()->lblMsg101->text().contains(QStringLiteral("Gleichgewicht praktisch vollständig auf der linken Seite (<=)")));
        QVERIFY(w()->lblMsg101->text().contains(QStringLiteral("Minimal-Xi-Wertes")));
        QVERIFY(w()->lblMsg101->text().endsWith(
            QStringLiteral("     3) Über den Button \"Weiter\" erhalten Sie die gewünschte Gleichgewichts-Zusammensetzung")));
        QVERIFY(w()->cmdExit101->isVisible());
        QVERIFY(!w()->cmdDetails->isVisible());
        QVERIFY(w()->txtXi[1]->isVisible());
        w()->cmdExit101->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w());
    }

    void readErrorAndMissingSolverCloseTheWindowAfterTheMessage() {
        ordner->falschesProgramm("EQSOLV", "printf '   0\\r\\n' > FROM_DL2.DAT");
        weiter();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Fehler aufgetreten (T2-99)"));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Lesefehler FROM_DL2.DAT\r\n\r\nFROM_DL2.DAT endet nach Zeile 1; es fehlen "
                                                          "weitere Werte\r\n\r\nkeine Ergebnisausgabe möglich"));
        QVERIFY(!w());
        ui->leeren();
        std::filesystem::remove(ordner->pfad() / "EQSOLV");
        weiter();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Fehler aufgetreten (T2-100)"));
        QVERIFY(ui->meldungen()[0].text.endsWith(QStringLiteral("keine Ergebnisausgabe möglich")));
        QVERIFY(!w());
    }

    void ownKAndDeltaG0ConvertBothWaysWithADecimalPoint() {
        std::setlocale(LC_ALL, "de_DE.UTF-8");  // where the system has it
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        p().optionen.ManuellK = true;
        p().bedingungen.TSystem = 298.15;
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        bedingungen->txtTP[0]->setText(QStringLiteral("298.15"));
        QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
        QVERIFY(w());
        w()->show();
        QVERIFY(w()->optInput_K[0]->isVisible());
        w()->optInput_K[0]->click();
        QVERIFY(!w()->txtdeltaG0[1]->isReadOnly());
        QVERIFY(w()->txtK[1]->isReadOnly());
        w()->txtdeltaG0[1]->clear();
        QTest::keyClicks(w()->txtdeltaG0[1], QStringLiteral("0"));
        QCOMPARE(w()->txtK[1]->text(), QStringLiteral("1.000000E+000"));
        w()->txtdeltaG0[1]->clear();
        QTest::keyClicks(w()->txtdeltaG0[1], QStringLiteral("-5708,042"));  // comma typed
        QCOMPARE(w()->txtdeltaG0[1]->text(), QStringLiteral("-5708.042"));
        QCOMPARE(w()->txtK[1]->text(), QStringLiteral("1.000000E+001"));
        QCOMPARE(p().reaktionen.DeltaRG0[1], -5708.042);
        QTest::keyClicks(w()->txtdeltaG0[1], QStringLiteral("x"));  // refused
        QCOMPARE(w()->txtdeltaG0[1]->text(), QStringLiteral("-5708.042"));
        // Beyond the range of a double K is shown in full, at 298.15 K: ln K = 2E6 / 2478.9711565 =
        // 806.786313, log10 K = 350.382844, K = 2.414593E+350; beyond the solver's field (log10 K
        // 1051.1 for 6E6) the bound's word.
        w()->txtdeltaG0[1]->setText(QStringLiteral("-2000000"));
        QCOMPARE(w()->txtK[1]->text(), QStringLiteral("2.414593E+350"));
        QCOMPARE(p().reaktionen.DeltaRG0[1], -2000000.0);
        w()->txtdeltaG0[1]->setText(QStringLiteral("-6000000"));
        QCOMPARE(w()->txtK[1]->text(), QString::fromUtf8(runs::kUeberlauf));

        w()->optInput_K[1]->click();
        QVERIFY(p().bedingungen.KEingabeDeltaG);
        QVERIFY(w()->txtdeltaG0[1]->isReadOnly());
        // K = 1 gives delta(R)g0 = 0, shown as the window fills the row ("0E+00"), not "0.000000E+00"
        w()->txtK[1]->clear();
        QTest::keyClicks(w()->txtK[1], QStringLiteral("1"));
        QCOMPARE(w()->txtdeltaG0[1]->text(), QStringLiteral("0E+00"));
        w()->txtK[1]->clear();
        QTest::keyClicks(w()->txtK[1], QStringLiteral("10"));
        QCOMPARE(w()->txtdeltaG0[1]->text(), QStringLiteral("-5.708042E+03"));
        QVERIFY(std::fabs(p().reaktionen.DeltaRG0[1] + 8.31451 * 298.15 * std::log(10.0)) < 1e-9);
        w()->txtK[1]->setText(QStringLiteral("0"));
        QCOMPARE(w()->txtdeltaG0[1]->text(), QString::fromUtf8(runs::kUeberlauf));
        QVERIFY(std::fabs(p().reaktionen.DeltaRG0[1] + 8.31451 * 298.15 * std::log(10.0)) < 1e-9);
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }

    void roadFromTheLoadedDemoProject() {
        // What scripts/demo prints for the demo's run files: "  N2   0.994248 kmol ...".
        QProcess demo;
        demo.start(QStringLiteral("bash"),
               {vestral::platform::Quellpfad("scripts/demo"), vestral::platform::Programmpfad(".")});
        QVERIFY(demo.waitForFinished(60000));
        const QString ausgabe = QString::fromUtf8(demo.readAllStandardOutput());
        QMap<QString, QString> gedruckt;
        const QRegularExpression zeile(QStringLiteral("^  (N2|H2|NH3)\\s+(\\d+\\.\\d{6}) kmol"),
                                       QRegularExpression::MultilineOption);
        for (auto it = zeile.globalMatch(ausgabe); it.hasNext();) {
            const auto m = it.next();
            gedruckt[m.captured(1)] = m.captured(2);
        }
        QCOMPARE(gedruckt.size(), 3);

        // The program as it starts with the demo project on its command line.
        static conditions::BedingungenFensterDienst bedingungsDienst(p(), l(), d_);
        static conditions::MindestmengenFensterDienst mindestDienst{bedingungsDienst, d_};
        static databank::BankDienste bankDienste{p(), bank};
        d_.bank = &bankDienste;
        conditions::FensterAnmelden(d_, bedingungsDienst, mindestDienst);
        static ReaktionsmodulErsatz reaktionen(p());
        if (!d_.reaktion) d_.reaktion = &reaktionen;
        {
            shell::mdiVestral haupt(sitzung, d_);
            haupt.show();
            haupt.starten(QString::fromStdString((ordner->pfad() / "demo" / "Ammoniak.PJ6").string()));
            QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
            conditions::frmConditions* f = bedingungsDienst.fenster();
            QVERIFY(f && f->isVisible());
            QCOMPARE(f->txtTP[0]->text().trimmed(), QStringLiteral("700"));
            haupt.resize(1280, 900);
            QVERIFY(haupt.grab().save(QString::fromStdString((ordner->pfad() / "vestral_demo_geladen.png").string())));
            QTest::mouseClick(f->cmdWeiter_1, Qt::LeftButton);
            QVERIFY2(ui->meldungen().empty(), qPrintable(meldungen().join('\n')));
            QVERIFY(w() && w()->isVisible());
            w()->optResUnit[0]->click();
            const char* namen[] = {"N2", "H2", "NH3"};
            for (int i = 1; i <= 3; ++i) {
                const double n = zahl(w()->txtNres_V[static_cast<std::size_t>(i)]);
                QCOMPARE(QString::number(n, 'f', 6), gedruckt[QString::fromLatin1(namen[i - 1])]);
            }
            QVERIFY(haupt.grab().save(QString::fromStdString((ordner->pfad() / "vestral_demo_ergebnis.png").string())));
            runs::ergebnisFenster(d_.fenster).entladen();
            bedingungsDienst.entladen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        d_.fenster.frmConditions = nullptr;
        d_.fenster.frmCalcN0Min = nullptr;
    }

    // CaCO3(s) = CaO(s) + CO2 beside N2 at 1300 K and 101.325 kPa in a project without data bank. From the
    // NIST-JANAF values at 298.15 K (dfH/(kJ/mol): CaCO3 -1207.6, CaO -635.1, CO2 -393.5;
    // S/(J/(mol K)): 91.7, 38.1, 213.8) dH = 179.0 kJ/mol and dS = 160.2 J/(mol K), taken as
    // constant: the decomposition temperature at 101.325 kPa (K = 1) is dH/dS = 1117 K, and at
    // 1300 K delta(R)g0 = 179.0 - 1300 * 0.1602 = -29.3 kJ/mol, K = p(CO2)/p0 = 15. The CO2 of the
    // gas at p0 stays below that: the calcite is used up, 1 kmol of it beside 0.01 kmol lime and
    // CO2 and 1 kmol N2 gives 1.01 kmol of lime and CO2. The window shows these amounts with the note of the
    // used-up phase, not the warning of no equilibrium.
    void usedUpCalciteIsANoteBesideTheResult() {
        auto& q = p();
        projekt::ProjektDimensionieren(q, 4, 1, 1);
        stand::LaufstandDimensionieren(l(), 4, 1, 1);
        q.modelle.WWParameter.dimensionieren(4);
        q.status.OhneDatenbank = true;
        q.optionen.ManuellK = true;
        q.bedingungen.KEingabeDeltaG = true;
        q.optionen.CpWarnungAus = true;
        const char* namen[] = {"Calciumcarbonat", "Calciumoxid", "Kohlendioxid", "Stickstoff"};
        const char* formeln[] = {"CaCO3", "CaO", "CO2", "N2"};
        const float molmassen[] = {100.0869f, 56.0774f, 44.0095f, 28.0134f};
        const double nu[] = {-1.0, 1.0, 1.0, 0.0};
        for (int i = 1; i <= 4; ++i) {
            auto& k = q.komponenten.Stoffe.at(i).Komponente;
            k.Name = projekt::FesterText(namen[i - 1], projekt::kNameLaenge);
            k.Formel = projekt::FesterText(formeln[i - 1], projekt::kFormelLaenge);
            k.Molmasse = molmassen[i - 1];
            q.reaktionen.StoechMatrix[i][1] = q.reaktionen.ArbeitsMatrix[i][1] = nu[i - 1];
        }
        q.reaktionen.ReaktionGewaehlt[1] = true;
        q.reaktionen.ReaktionsIndex[1] = 1;
        for (int i = 1; const double n0 : {1.0, 0.01, 0.01, 1.0}) q.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        q.reaktionen.DeltaRG0[1] = 179.0e3 - 1300.0 * 160.2;
        q.bedingungen.TSystem = q.bedingungen.TAnfang = 1300.0;
        // Calcite and lime marked as pure solids in the conditions window, then "Weiter".
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        bedingungen->chkPureS[1]->click();
        bedingungen->chkPureS[2]->click();
        QVERIFY(q.komponenten.Stoffe.at(1).ReinphaseS && q.komponenten.Stoffe.at(2).ReinphaseS && !q.komponenten.Stoffe.at(3).ReinphaseS && !q.komponenten.Stoffe.at(4).ReinphaseS);
        QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
        // Without data bank the result window waits for its own "Weiter" to solve.
        if (w() && w()->cmdWeiter_2->isVisible() && ui->meldungen().empty()) w()->cmdWeiter_2->click();
        const auto& n = l().Ergebnis.ErgN;
        QVERIFY2(ui->meldungen().size() == 1, qPrintable(meldungen().join(QStringLiteral(" // "))));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Hinweis (T2-215)"));
        QVERIFY2(ui->meldungen()[0].text.startsWith(QStringLiteral("Hinweis, dass im Gleichgewicht eine reine Phase")),
                 qPrintable(ui->meldungen()[0].text));
        // the used-up substance by name; one reaction, so no word of others
        QVERIFY2(ui->meldungen()[0].text.contains(QStringLiteral("Betrifft: Calciumcarbonat (Komponente 1)\r\n")),
                 qPrintable(ui->meldungen()[0].text));
        // the fixed text, then the solver's own line
        QVERIFY2(ui->meldungen()[0].text.contains(QStringLiteral("die Reaktion ist daher nicht im Gleichgewicht.\r\n\r\nEQSOLV: ")),
                 qPrintable(ui->meldungen()[0].text));
        QVERIFY(!ui->meldungen()[0].text.contains(QStringLiteral("übrigen")));
        QVERIFY(w() && w()->isVisible());
        QVERIFY2(n[1].toDouble() <= 1.5e-11, qPrintable(QString::number(n[1].toDouble())));
        QVERIFY(std::fabs(n[2].toDouble() - 1.01) < 1e-6);
        QVERIFY(std::fabs(n[3].toDouble() - 1.01) < 1e-6);
        // The reaction is held off its equilibrium by the used-up calcite: the window shows the
        // constant of the reaction data, K = exp(29260 / (8.31451 * 1300)) = 15.0, and its
        // delta(R)g0, not the product y(CO2) = 1.01 / 2.01 of the gas left.
        const double dg = 179.0e3 - 1300.0 * 160.2;
        const double K = std::exp(-dg / (8.31451 * 1300.0));
        QVERIFY2(std::fabs(zahl(w()->txtK[1]) - K) < 1e-5 * K, qPrintable(w()->txtK[1]->text()));
        QVERIFY2(std::fabs(zahl(w()->txtdeltaG0[1]) - dg) < 1e-4 * std::fabs(dg), qPrintable(w()->txtdeltaG0[1]->text()));
    }

    // The same reaction from the shipped bank, 1 kmol calcite and 0.01 kmol lime beside 1 kmol N2
    // at 1300 K and 101.325 kPa: the calcite is used up. The summary gives the held-off reaction the
    // constant of the reaction data, K = exp(-delta(R)g0 / (R T)) with delta(R)g0 of the
    // pure-substance run, not the mole-fraction product y(CO2) = 0.5 of the gas left; the
    // conventional constant is K p0 in kPa^1 (one mole of gas formed).
    void usedUpCalciteListsTheConstantOfTheReactionData() {
        auto& q = p();
        runs::test::eineReaktion(q, bank,
                                 {{"471-34-1", -1, 1}, {"1305-78-8", 1, 0.01}, {"124-38-9", 1, 0}, {"7727-37-9", 0, 1}});
        stand::LaufstandDimensionieren(l(), 4, 1, 1);
        q.optionen.CpWarnungAus = true;  // the bank's solid cp polynomials end at 1000 K
        q.bedingungen.TSystem = q.bedingungen.TAnfang = 1300.0;
        std::string d1, d2;
        databank::MolvolumenBerechnen(q.komponenten, q.bedingungen, q.status, d1, d2, {});
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        bedingungen->chkPureS[1]->click();
        bedingungen->chkPureS[2]->click();
        QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
        QVERIFY2(ui->meldungen().size() == 1, qPrintable(meldungen().join(QStringLiteral(" // "))));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Hinweis (T2-215)"));
        QVERIFY(w() && w()->cmdDetails->isVisible());
        const double dg = q.reaktionen.DeltaRG0[1];  // kJ/kmol, from the pure-substance run
        QVERIFY2(dg < -1e4 && dg > -4e4, qPrintable(QString::number(dg)));
        const double K = std::exp(-dg / (kR * 1300.0));

        w()->cmdDetails->click();
        runs::frmResultTabelle* liste = runs::ergebnislisteFenster(d_.fenster).fenster();
        QVERIFY(liste && liste->isVisible());
        const QString text = liste->txtDetails()->toPlainText();
        // The held reaction has no product of factors: its lines of K(x phi) and K(p phi) give the
        // constant alone, with its name.
        static const QRegularExpression zeile(QStringLiteral("^ +(\\S+) +\\* +(\\S+) += +(\\S+)$"),
                                              QRegularExpression::MultilineOption);
        QVERIFY2(!zeile.match(text).hasMatch(), qPrintable(zeile.match(text).captured(0)));
        static const QRegularExpression konstante(
            QStringLiteral("^ +(K\\(x phi\\)|K\\(p phi\\) = Kp\\*) = (\\S+)  \\(nur die Konstante: Phase aufgebraucht\\)$"),
            QRegularExpression::MultilineOption);
        QStringList namen;
        for (auto it = konstante.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            namen << m.captured(1);
            QVERIFY2(std::fabs(m.captured(2).toDouble() - K) < 1e-5 * K, qPrintable(m.captured(0)));
        }
        QCOMPARE(namen, (QStringList{QStringLiteral("K(x phi)"), QStringLiteral("K(p phi) = Kp*")}));
        // the result window's Kp box holds the same constant
        QVERIFY2(std::fabs(zahl(w()->txtKp[1]) - K) < 1e-5 * K, qPrintable(w()->txtKp[1]->text()));
        QList<double> produkte;
        static const QRegularExpression kp(QStringLiteral("Kp\\*?\\(kv\\) = (\\S+) kPa\\^1$"),
                                           QRegularExpression::MultilineOption);
        const auto m = kp.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QVERIFY2(std::fabs(m.captured(1).toDouble() - K * 101.325) < 1e-5 * K * 101.325, qPrintable(m.captured(0)));
        // The same file with the status of a run without solution keeps the products of its factors.
        std::string ohneLoesung = dateiLesen(ordner->pfad() / "FROM_DL2.DAT");
        ohneLoesung.replace(0, ohneLoesung.find('\r'), "   .1000000E+01");
        const QString anders = QString::fromStdString(runs::ErgebnisBericht(p(), l(), ohneLoesung))
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        produkte.clear();
        for (auto it = zeile.globalMatch(anders); it.hasNext();) produkte << it.next().captured(3).toDouble();
        QCOMPARE(produkte, (QList<double>{0.0, 0.0}));
        QVERIFY(anders.contains(QStringLiteral("Kp*(kv) = 0.000000E+00 kPa^1")));
    }

    // Methane burnt with the air of its oxygen (CH4 1, O2 2, N2 7.52 kmol) from 298.15 K and
    // 101.325 kPa, H and p held, the one reaction CH4 + 2 O2 = CO2 + 2 H2O from STOFFBANK.Z07: the
    // end state lies at 2283.32 K (an independent solve). The row "for the end state of the
    // reaction" gives the constant there, by hand from the bank's data of each substance (dfH in
    // kJ/kmol and S in kJ/(kmol K) at 298.15 K, the ideal-gas cp = a + b T + c T^2 + d T^3 + e T^4):
    //   delta(R)h0(298.15) = -393474 + 2 (-241822) - (-74534) = -802584 kJ/kmol
    //   delta(R)s0(298.15) = 213.67682 + 2 (188.7186) - 186.26078 - 2 (205.03885) = -5.22445
    //   delta(R)g0(T) = delta(R)h0 + int delta(R)cp dT - T (delta(R)s0 + int delta(R)cp / T dT)
    //   at 2283.32 K: -791253 kJ/kmol, K = exp(791253 / (8.31451 x 2283.32)) = 1.261E+18,
    // not the constant of the start, 2.15E+140, nor -R T ln of it.
    void heldEnthalpyRowGivesTheConstantOfTheEndState() {
        auto& q = p();
        bool fehlt = false, fehler = false;
        std::string grund;
        const std::string stoffbank = (runs::test::binOrdner() / "STOFFBANK.Z07").string();
        QVERIFY2(databank::DatenbankLesen(q.bankliste, q.umgebung, bank, 7, stoffbank, fehlt, fehler, &grund), grund.c_str());
        q.bankliste.BankDateiZ07 = stoffbank;
        runs::test::eineReaktion(q, bank,
                                 {{"74-82-8", -1, 1}, {"7782-44-7", -2, 2}, {"7727-37-9", 0, 7.52}, {"124-38-9", 1, 0},
                                  {"7732-18-5", 2, 0}});
        stand::LaufstandDimensionieren(l(), 5, 1, 1);
        q.optionen.CpWarnungAus = true;  // the cp polynomials end at 1500 K
        q.bedingungen.ProzessModus = projekt::Prozessmodi::IsenthalpIsobar;
        q.bedingungen.TSystem = q.bedingungen.TAnfang = 298.15;
        std::string d1, d2;
        databank::MolvolumenBerechnen(q.komponenten, q.bedingungen, q.status, d1, d2, {});
        // kept in the program folder for a walk through the windows
        shell::ProjektSchreiben(q, (ordner->pfad() / "Flamme.PJ6").string());
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
        QVERIFY(w() && w()->isVisible());
        QCOMPARE(w()->Frame1->title(),
                 QStringLiteral("Freie Reaktions-Grundenthalpie(n), Gleichgew.-konstante(n) für Reaktions-Endzustand"));
        const double T = l().Ergebnis.ErgT;
        QVERIFY2(std::fabs(T - 2283.32) < 0.05, qPrintable(QString::number(T, 'f', 3)));

        // (nu, dfH, S, a, b, c, d, e) of CH4, O2, CO2, H2O
        const double daten[4][8] = {
            {-1, -74534, 186.26078, 27.981239, -0.0078478037, 0.00014240637, -1.2096188e-07, 3.2011896e-11},
            {-2, 0, 205.03885, 28.284864, -0.0033692163, 3.0193927e-05, -2.8345225e-08, 8.1216484e-12},
            {1, -393474, 213.67682, 19.885517, 0.073567904, -5.9107514e-05, 2.3513428e-08, -3.6328226e-12},
            {2, -241822, 188.7186, 32.584749, -0.00093161855, 1.5474203e-05, -6.31148e-09, 5.1886668e-13}};
        const double T0 = 298.15;
        double dh = 0, ds = 0;
        for (const auto& s : daten) {
            const double nu = s[0];
            dh += nu * s[1];
            ds += nu * s[2];
            dh += nu * s[3] * (T - T0);
            ds += nu * s[3] * std::log(T / T0);
            for (int k = 1; k <= 4; ++k) {
                dh += nu * s[3 + k] * (std::pow(T, k + 1) - std::pow(T0, k + 1)) / (k + 1);
                ds += nu * s[3 + k] * (std::pow(T, k) - std::pow(T0, k)) / k;
            }
        }
        const double dg = dh - T * ds;
        QVERIFY2(std::fabs(dg + 791253) < 100, qPrintable(QString::number(dg)));
        const double K = std::exp(-dg / (kR * T));
        QVERIFY2(std::fabs(zahl(w()->txtK[1]) / K - 1) < 1e-4, qPrintable(w()->txtK[1]->text()));
        QVERIFY2(std::fabs(zahl(w()->txtdeltaG0[1]) - dg) < 10, qPrintable(w()->txtdeltaG0[1]->text()));
        // The result list gives the same end temperature and constant: the product of the mole
        // fractions and the conventional constant (p = p0, no change of the amount of gas).
        w()->cmdDetails->click();
        runs::frmResultTabelle* liste = runs::ergebnislisteFenster(d_.fenster).fenster();
        QVERIFY(liste && liste->isVisible());
        const QString text = liste->txtDetails()->toPlainText();
        const auto temperatur = QRegularExpression(QStringLiteral("Temperatur/K +298\\.15 +(\\S+)")).match(text);
        QVERIFY2(temperatur.hasMatch(), qPrintable(text.left(800)));
        QVERIFY2(std::fabs(temperatur.captured(1).toDouble() - T) < 1e-3, qPrintable(temperatur.captured(0)));
        const auto produkt = QRegularExpression(QStringLiteral("= K\\(x phi\\)\\s*-+\\s*(\\S+) +\\* +(\\S+) += +(\\S+)")).match(text);
        QVERIFY2(produkt.hasMatch(), qPrintable(text));
        QVERIFY2(std::fabs(produkt.captured(3).toDouble() / K - 1) < 1e-4, qPrintable(produkt.captured(0)));
        QVERIFY2(std::fabs(produkt.captured(1).toDouble() / K - 1) < 1e-4, qPrintable(produkt.captured(0)));
        const auto kp = QRegularExpression(QStringLiteral("Kp\\(kv\\) = (\\S+) kPa\\^0")).match(text);
        QVERIFY2(kp.hasMatch(), qPrintable(text));
        QVERIFY2(std::fabs(kp.captured(1).toDouble() / K - 1) < 1e-4, qPrintable(kp.captured(0)));
    }

    // Hydrogen in air held at U and V (H2 2, O2 1, N2 3.76 kmol from 298.15 K and 101.325 kPa,
    // with H, O and OH) on STOFFBANK.Z07. With the polynomial sets, fitted up to 1500 K, the run
    // ends at 2654.45 K (an independent solve on these sets): the run's note names every
    // substance beyond its range, and the end-state check the negative cp that hydrogen's
    // polynomial gives there. With the sinh/cosh sets, valid up to 3000 K, it ends at 2761.17 K
    // (likewise) without a word.
    void endStateBeyondTheHeatCapacitySetsIsNamed() {
        const auto ende = [&](std::int16_t cpGl) {
            runs::test::wasserstoffFlammeBauen(p(), l(), bank, projekt::Prozessmodi::IsoenergetischIsochor, cpGl);
            bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
            bedingungen->Form_Load();
            ui->leeren();
            QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
            return l().Ergebnis.ErgT;
        };
        const QString kopf = QStringLiteral("Die Wärmekapazitäten im Endzustand (T = ");
        double T = ende(1);
        QVERIFY(w() && w()->isVisible());
        QVERIFY2(std::fabs(T - 2654.45) < 0.05, qPrintable(QString::number(T, 'f', 3)));
        // hydrogen's polynomial (C0..C4 of its record) at T, by hand: about -8.08 kJ/(kmol K)
        const double c[] = {27.6978092, 0.00883330125, -1.92894313e-05, 1.83387137e-08, -5.36392241e-12};
        const double cp = c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
        QVERIFY(cp < -8.0 && cp > -8.2);
        QVERIFY(ui->meldungen().size() >= 2);
        const auto hinweis = ui->meldungen()[ui->meldungen().size() - 2];  // the run's status
        QCOMPARE(hinweis.titel, QStringLiteral("Hinweis (T2-216)"));
        QVERIFY2(hinweis.text.startsWith(QStringLiteral("Hinweis, dass der Endzustand (T = ") + QString::number(T, 'f', 2) +
                                         QStringLiteral(" K) außerhalb des Gültigkeitsbereichs der cp-Funktion(en) liegt;")),
                 qPrintable(hinweis.text));
        // every substance's polynomial ends at 1500 K: 1154 K beyond it
        QVERIFY2(hinweis.text.contains(QStringLiteral("Stoff 1 (Wasserstoff): um 1154 K über dem Gültigkeitsbereich (298 bis 1500 K)   (Polynom !)\r\n"
                                                      "Stoff 2 (Sauerstoff): um 1154 K über dem Gültigkeitsbereich (298 bis 1500 K)   (Polynom !)\r\n")),
                 qPrintable(hinweis.text));
        const auto m = ui->meldungen().back();  // after the result
        QCOMPARE(m.titel, QStringLiteral("Warnung"));
        QVERIFY2(m.text.startsWith(kopf + QString::number(T, 'f', 2) + QStringLiteral(" K)")), qPrintable(m.text));
        QVERIFY2(!m.text.contains(QStringLiteral("Gültigkeitsbereich (")), qPrintable(m.text));  // said by the note
        QVERIFY2(m.text.contains(QStringLiteral("Folgende negative Wärmekapazität(en) wurde(n) festgestellt:\r\n"
                                                "Stoff 1 (Wasserstoff): cp = %1 kJ/(kmol K)\r\n\r\n")
                                     .arg(cp, 0, 'f', 2)),
                 qPrintable(m.text));

        T = ende(2);
        QVERIFY2(std::fabs(T - 2761.17) < 0.05, qPrintable(QString::number(T, 'f', 3)));
        for (const auto& x : ui->meldungen()) QVERIFY2(!x.text.startsWith(kopf), qPrintable(x.text));
    }

    void vapourLiquidWithAnActivityModel() {
        runs::test::esterProjektBauen(p(), l(), bank, projekt::Aktivitaetsmodell::OriginalUnifac);
        weiter();
        for (const auto& m : ui->meldungen()) QVERIFY2(m.symbol != platform::Symbol::Fehler, qPrintable(m.titel + m.text));
        QVERIFY(w() && w()->isVisible());
        QVERIFY2(l().Ergebnis.SummeNV > 1e-8 && l().Ergebnis.SummeNL > 1e-8, qPrintable(meldungen().join(QStringLiteral(" // "))));
        // Both phases: the vapour, liquid and global columns; global = vapour + liquid.
        QVERIFY(w()->txtNres_V[1]->isVisible() && w()->txtNres_L[1]->isVisible() && w()->txtNres_Glob[1]->isVisible());
        for (int i = 1; i <= 4; ++i) {
            const auto k = static_cast<std::size_t>(i);
            QVERIFY(std::fabs(zahl(w()->txtNres_Glob[k]) - zahl(w()->txtNres_V[k]) - zahl(w()->txtNres_L[k])) < 2e-6);
        }
        // The amounts keep the balance of the reaction: acid + ester = 1, ester = water.
        QVERIFY(std::fabs(l().Ergebnis.ErgN[1].toDouble() + l().Ergebnis.ErgN[3].toDouble() - 1.0) < 1e-6);
        QVERIFY(std::fabs(l().Ergebnis.ErgN[3].toDouble() - l().Ergebnis.ErgN[4].toDouble()) < 1e-6);
        QVERIFY(w()->txtEtaVText->isVisible());
        QVERIFY(std::fabs(zahl(w()->txtEtaVText) - l().Ergebnis.ErgEtaV) < 1e-9);
        QVERIFY(std::fabs(zahl(w()->txtEtaVText) - l().Ergebnis.SummeNV / l().Ergebnis.SummeN) < 1e-5);
        QVERIFY(!w()->LabelPhi->isVisible());  // ideal vapour, both phases: the product heads
        QCOMPARE(w()->Label3->text(), QStringLiteral(" produkt  K"));
        // the boxes are named as their heads
        QCOMPARE(w()->txtK[1]->accessibleName(), QStringLiteral("Reaktion 1: Gleichgewichtsprodukt Kx"));
        QCOMPARE(w()->txtKp[1]->accessibleName(), QStringLiteral("Reaktion 1: Gleichgewichtsprodukt Kp"));
        // Mole fractions of the liquid column sum to one.
        w()->optResUnit[1]->click();
        double x = 0;
        for (int i = 1; i <= 4; ++i) x += zahl(w()->txtNres_L[static_cast<std::size_t>(i)]);
        QVERIFY(std::fabs(x - 1.0) < 4e-6);
        QCOMPARE(w()->txtSumL->text(), QStringLiteral("1.0000000"));
        w()->resize(w()->sizeHint().expandedTo(QSize(760, 480)));
        QVERIFY(w()->grab().save(QString::fromStdString((ordner->pfad() / "frmCalcResults_vle.png").string())));
    }

    void launchChecksInTheirOrder() {
        // Several faults at once: the first error ends the launch; warnings let it go on.
        p().bedingungen.PhasenZustand = 2;
        p().bedingungen.ProzessModus = 2;
        p().komponenten.Stoffe.at(2).CpSatzIGPoly.THi = 600;  // 100 K below the run temperature: warning 5
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        bedingungen->FraXiInput->setVisible(true);
        auto druecken = [&] {
            ui->leeren();
            QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
            QStringList t;
            for (const auto& m : ui->meldungen()) t << m.text.section(QStringLiteral("\r\n"), 0, 0);
            return t;
        };
        QCOMPARE(druecken(), QStringList{QStringLiteral("Schließen Sie bitte das Xi-Engabe-Fenster")});
        bedingungen->FraXiInput->setVisible(false);
        QCOMPARE(druecken(), QStringList{QStringLiteral("Die Kombination L-Phase und V = const. ist nicht sinnvoll.")});
        p().bedingungen.ProzessModus = 1;
        for (int i = 1; const double n0 : {0.0, 0.0, 0.0}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        bedingungen->Form_Load();
        const QString cp = QStringLiteral("Eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im Fall des "
                                          "Polynomansatzes) kann zu einem erheblichen Fehler bei der Berechnung der "
                                          "Gleichgewichtskonstante(n) führen.");
        QCOMPARE(druecken(), (QStringList{cp, QStringLiteral("Stoffmengen nicht in Ordnung.")}));
        for (int i = 1; const double n0 : {1.0, 3.0, 0.0}) p().komponenten.Stoffe.at(i++).Anfangsmenge = n0;
        bedingungen->Form_Load();
        QCOMPARE(druecken(), (QStringList{cp, QStringLiteral("Alle Stoffe mit n0(i) > 0 sind bei T = 700.00 K überkritisch:")}));
        p().optionen.TkritSperreAus = true;  // check 7 off: the molar volumes still computed
        bedingungen->Form_Load();
        const QStringList t = druecken();
        QVERIFY2(t.size() >= 2, qPrintable(t.join(QStringLiteral("\n"))));
        QCOMPARE(t[0], cp);
        QCOMPARE(t[1], QStringLiteral("Fehler bei der rho(L)-Berechnung, evtl. keine rho(L)-Parameter vorhanden"));
    }

    // A project read from its file starts without the results of the one before: the demo's run,
    // then the example N2O4 = 2 NO2 (2 substances, 1 reaction row, chosen) loaded.
    void loadedProjectDropsTheResultsBefore() {
        weiter();
        QVERIFY(l().Ergebnis.ErgN.size() == 4 && l().Ergebnis.ErgN[1].toDouble() > 0.5);  // N2 from 1 kmol
        QVERIFY(l().Reinstofflauf.G0Rein[3] != 0.0);
        const auto e = shell::LoadProject(
            sitzung, vestral::test::sourcePath("data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6"), false, d_);
        QVERIFY2(e.ok, e.fehler.c_str());
        QCOMPARE(p().komponenten.AnzahlStoffe, std::int16_t(2));
        for (const auto* v : {&l().Ergebnis.ErgN, &l().Ergebnis.ErgNV}) QVERIFY(*v == std::vector<WideReal>(3, 0.0));
        for (const auto* v : {&l().Reinstofflauf.G0Rein, &l().Reinstofflauf.H0iG}) QCOMPARE(*v, std::vector<double>(3, 0.0));
        QVERIFY(l().Ergebnis.ErgXi == std::vector<WideReal>(2, 0.0));
        QCOMPARE(l().Reinstofflauf.ErgDeltaRG0, std::vector<double>(2, 0.0));
    }
};

VESTRAL_QTEST(tst_frmCalcResults)
#include "frmCalcResults_test.moc"
