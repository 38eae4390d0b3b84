// A project on the large shipped bank STOFFBANK.Z07 by the windows of the running program, with
// the real console programs: the oxidation SO2 + 1/2 O2 = SO3 with O2, N2, SO2 and SO3 in the
// ideal gas at 700 K, against the K of the NASA Glenn polynomials; and the esterification with
// vapour and liquid, whose start needs every liquid density of the bank's records.

#include "platform/QtTestKlassen.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmStoffwahl.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmCalcResults.hpp"
#include "runs/frmResultTabelle.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include "Demoprojekt.hpp"
#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"
#include "Vergleichswerte.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using namespace vestral;
using runs::frmCalcResults;
using namespace vestral::app::test;

namespace {

// NASA Glenn polynomials (McBride, Gordon, Reno, NASA TM-4513, 1993; Cantera's nasa_gas.yaml),
// the set below 1000 K, which holds at 700 K.
const Nasa7 kO2 =
    Nasa7::einBereich({3.78245636, -0.00299673415, 9.847302e-06, -9.68129508e-09, 3.24372836e-12, -1063.94356, 3.65767573});
const Nasa7 kSO2 =
    Nasa7::einBereich({3.2665338, 0.0053237902, 6.8437552e-07, -5.2810047e-09, 2.5590454e-12, -36908.148, 9.66465108});
const Nasa7 kSO3 =
    Nasa7::einBereich({2.5780385, 0.014556335, -9.1764173e-06, -7.9203022e-10, 1.9709473e-12, -48931.753, 12.2651384});

// K of SO2 + 1/2 O2 = SO3 at T and 101.325 kPa from the NASA polynomials with the bank's
// formation enthalpies at 298.15 K (NIST-JANAF, Chase 1998: SO2 -296.842, SO3 -395.765 kJ/mol).
double nasaK(double T) {
    const double T0 = 298.15;
    auto g = [&](const Nasa7& n, double hf) { return hf + n.h(T) - n.h(T0) - T * n.s(T); };
    const double dg = g(kSO3, -395765.0) - g(kSO2, -296842.0) - 0.5 * g(kO2, 0.0);
    // K at 100 kPa, times (100 / 101.325)^(-1/2) for the half mole of gas lost
    return std::exp(-dg / (kRNasa * T)) * std::sqrt(101.325 / 100.0);
}

// Whether the control lies whole inside every window and scroll area that holds it, up to the
// top-level window: nothing of it cut off or scrolled away.
bool ganzZuSehen(const QWidget* w) {
    if (!w->isVisible()) return false;
    for (const QWidget* eltern = w->parentWidget(); eltern; eltern = eltern->parentWidget())
        if (!eltern->rect().contains(QRect(w->mapTo(eltern, QPoint(0, 0)), w->size()))) return false;
    return true;
}

// Counts the layout requests that reach a window and its controls while it lives.
class LayoutAnfragen : public QObject {
public:
    explicit LayoutAnfragen(QWidget* fenster) {
        fenster->installEventFilter(this);
        for (QWidget* w : fenster->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int zahl() const { return zahl_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) ++zahl_;
        return false;
    }

private:
    int zahl_ = 0;
};

// The application's font enlarged by a factor for one test, the old one back after it.
class GroessereSchrift {
public:
    explicit GroessereSchrift(double faktor) : vorher_(QApplication::font()) {
        QFont f = vorher_;
        f.setPointSizeF(vorher_.pointSizeF() * faktor);
        QApplication::setFont(f);
    }
    ~GroessereSchrift() { QApplication::setFont(vorher_); }
    GroessereSchrift(const GroessereSchrift&) = delete;
    GroessereSchrift& operator=(const GroessereSchrift&) = delete;

private:
    QFont vorher_;
};

}  // namespace

class StoffbankWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sulfurTrioxideOnTheLargeBank();
    void liquidDensitiesOnTheLargeBank();
    void graphiteFormsItsOwnSolidPhase();
    void waterGasShiftWithLiquidWater();
    void liquidMarkNeedsALiquid();
    void liquidAmmoniaAt10kPa();
    void liquidMixtureBesideAPureSolid();
    void esterificationInTheIdealLiquid();
    void pureLiquidMethanolAboveItsCriticalTemperature();
    void liquidTheBankLeftOutIsLeftOutInMixtures();
    void methanolSumRowInView_data();
    void methanolSumRowInView();
    void modelWindowShowsItsRows_data();
    void modelWindowShowsItsRows();

private:
    // A new project on STOFFBANK.Z07 with `stoffe`, their first reaction, the ideal mixture and the
    // conditions typed: the open conditions window, or nullptr where a step failed.
    conditions::frmConditions* idealeMischungBedingungen(const QStringList& stoffe, const std::vector<const char*>& faktoren,
                                                         const app::test::Bedingungen& b) {
        haupt_->resize(1024, 768);
        neuesProjektMitBank("STOFFBANK.Z07");
        if (QTest::currentTestFailed()) return nullptr;
        stoffeWaehlen(stoffe);
        if (QTest::currentTestFailed()) return nullptr;
        ersteReaktionTippen(faktoren);
        if (QTest::currentTestFailed()) return nullptr;
        modelleWaehlen(QStringLiteral("ideale Mischung"), {});
        if (QTest::currentTestFailed()) return nullptr;
        bedingungenTippen(b);
        if (QTest::currentTestFailed()) return nullptr;
        return offenesFenster<conditions::frmConditions>(*haupt_);
    }

    // "Weiter >" in the open conditions window: the result window of a run without a message.
    frmCalcResults* rechnen() {
        auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
        if (!c) return nullptr;
        QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
        frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
        return ui_->meldungen().empty() && w && w->isVisible() ? w : nullptr;
    }
};

void StoffbankWegTest::init() {
    hauptfensterStarten();
}

void StoffbankWegTest::cleanup() { beenden(); }

void StoffbankWegTest::sulfurTrioxideOnTheLargeBank() {
    // "Projekt neu": one reaction, the large bank from the bank chooser
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return;

    // the substances found by their names: the first Enter finds, the second takes over
    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    QVERIFY(s->StoffListe->count() >= 400);
    stoffeWaehlen({QStringLiteral("Sauerstoff"), QStringLiteral("Stickstoff"), QStringLiteral("Schwefeldioxid"),
                   QStringLiteral("Schwefeltrioxid")});
    if (QTest::currentTestFailed()) return;

    // SO2 + 1/2 O2 = SO3, nitrogen inert: the column typed from the first factor cell on
    ersteReaktionTippen({"-0.5", "0", "-1", "1"});
    if (QTest::currentTestFailed()) return;

    // ideal gas, ideal mixture, the cp polynomials of the bank
    modelleWaehlen(QStringLiteral("ideale Mischung"), {1, 2, 3, 4});
    if (QTest::currentTestFailed()) return;

    // 700 K, 101.325 kPa, vapour only; 1 kmol O2, 4 kmol N2, 1 kmol SO2
    bedingungenTippen({QStringLiteral("nur Dampfphase"), QStringLiteral("700"), QStringLiteral("101.325"),
                       {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("0")}});
    if (QTest::currentTestFailed()) return;
    frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    // the shown K against the NASA-based K (2 %), and the shown amounts obey it
    const double K = zahl(w->txtK[1]);
    const double Knasa = nasaK(700.0);
    QVERIFY2(std::fabs(K / Knasa - 1) < 0.02, qPrintable(QStringLiteral("%1 / %2").arg(K).arg(Knasa)));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    std::array<double, 4> n{};
    for (std::size_t i = 0; i < 4; ++i) n[i] = zahl(w->txtNres_V[i + 1]);
    const double xi = zahl(w->txtXi[1]);
    QVERIFY(xi > 0.5 && xi < 1.0);
    const std::array<double, 4> erwartet = {1 - xi / 2, 4, 1 - xi, xi};
    for (std::size_t i = 0; i < 4; ++i) QVERIFY2(std::fabs(n[i] - erwartet[i]) < 2e-6, qPrintable(QString::number(n[i])));
    // at p = p0: K = y(SO3) / (y(SO2) y(O2)^(1/2)) = n(SO3) sqrt(n) / (n(SO2) sqrt(n(O2)))
    const double summe = n[0] + n[1] + n[2] + n[3];
    const double produkt = n[3] * std::sqrt(summe) / (n[2] * std::sqrt(n[0]));
    QVERIFY2(std::fabs(produkt / Knasa - 1) < 0.02, qPrintable(QStringLiteral("%1 / %2").arg(produkt).arg(Knasa)));
    // the ideal gas alone makes the product of the amounts the shown K itself: a real-gas model's
    // fugacity coefficients would move it by their ratio, about 1e-3 here
    QVERIFY2(std::fabs(produkt / K - 1) < 2e-5, qPrintable(QStringLiteral("%1 / %2").arg(produkt).arg(K)));

    // the result list: the extent has the seven digits of the result file, as the amounts above it
    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = offenesFenster<runs::frmResultTabelle>(*haupt_);
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText().remove(QLatin1Char('\r'));
    const QString xiZeile = text.mid(text.indexOf(QStringLiteral("Xi/kmol = "))).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^Xi/kmol = \\d\\.\\d{6}E-01$")).match(xiZeile).hasMatch(), qPrintable(xiZeile));
    QVERIFY(std::fabs(xiZeile.mid(10).toDouble() - xi) < 5e-7);
    // and so does the result window beside its constants
    QCOMPARE(w->txtXi[1]->text().trimmed(), xiZeile.mid(10));
}

// Acetic acid + ethanol = ethyl acetate + water with vapour and liquid at 355 K: the start finds a
// liquid density for every substance (no "rho(L)" warning), and water's liquid molar volume is
// M / rho with the saturated-liquid density of IAPWS-95 (Wagner, Pruss, J. Phys. Chem. Ref. Data
// 31 (2002) 387: 973.70 kg/m3 at 350 K, 967.37 kg/m3 at 360 K, linear between them).
void StoffbankWegTest::liquidDensitiesOnTheLargeBank() {
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return;

    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    stoffeWaehlen({QStringLiteral("Essigsäure"), QStringLiteral("Ethanol"), QStringLiteral("Ethylacetat"),
                   QStringLiteral("Wasser")});
    if (QTest::currentTestFailed()) return;

    ersteReaktionTippen({"-1", "-1", "1", "1"});
    if (QTest::currentTestFailed()) return;

    modelleWaehlen(QStringLiteral("Modified UNIFAC (Dortmund)"), {1, 2, 3, 4});
    if (QTest::currentTestFailed()) return;

    bedingungenTippen({QStringLiteral("wahrscheinl. V- und L-Phase"), QStringLiteral("355"), QStringLiteral("120"),
                       {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}});
    if (QTest::currentTestFailed()) return;
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(!meldungen().contains(QStringLiteral("rho(L)")), qPrintable(meldungen()));
    for (const auto& meldung : ui_->meldungen()) QVERIFY2(meldung.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(w && w->isVisible());

    for (int i = 1; i <= 4; ++i) QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(i).MolvolumenL > 0.0);
    const double rho = 973.70 + (967.37 - 973.70) * (355.0 - 350.0) / 10.0;
    const double v = sitzung_.projekt.komponenten.Stoffe.at(4).MolvolumenL;
    QVERIFY2(std::fabs(v / (18.01528 / rho) - 1) < 0.005, qPrintable(QString::number(v)));

    // the liquid's activities over its mole fractions are the modified-UNIFAC activity
    // coefficients of the liquid shown, at 355 K
    fluessigkeitWieModUnifac(w, 355.0);

    // the result list gives the same coefficients of the liquid of the result file to seven
    // digits, rounded, not cut to seven characters
    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = offenesFenster<runs::frmResultTabelle>(*haupt_);
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText();
    const stand::ErgebnisSatz& e = sitzung_.laeufe.Ergebnis;
    std::array<double, 4> x{};
    for (std::size_t i = 0; i < 4; ++i) x[i] = e.ErgNL[i + 1].toDouble() / e.SummeNL;
    const std::array<double, 4> gamma = veresterungGamma(x, 355.0);
    for (std::size_t i = 0; i < 4; ++i) {
        const QString marke = QStringLiteral("f(%1) = ").arg(i + 1);
        const qsizetype a = text.indexOf(marke);
        QVERIFY2(a >= 0, qPrintable(marke));
        const QString zahlText = text.mid(a + marke.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
        QVERIFY2(std::fabs(zahlText.toDouble() / gamma[i] - 1) < 1e-6,
                 qPrintable(QStringLiteral("%1 against %2").arg(zahlText).arg(gamma[i], 0, 'g', 10)));
    }
}

// The Boudouard reaction C + CO2 = 2 CO at 1000 K in the main window at 1024x768. The bank holds
// graphite as a pure solid only (cp(S), no ideal-gas data), so the model window offers its solid
// heat capacity and the conditions window has it ticked as its own solid phase, with nothing to
// set by hand. K by hand from the bank's records (ideal-gas sinh forms of CO and CO2, the cp(S)
// polynomial of graphite, formation data at 298.15 K), R = 8.31451 kJ/(kmol K):
//   dRH(298) = 2 (-110525) - (-393474) - 0            = 172424 kJ/kmol
//   dRG(298) = 2 (-137147.84375) - (-394339.8125) - 0 = 120044.125 kJ/kmol
//   dRS(298) = (dRH - dRG) / 298.15                   = 175.68296 kJ/(kmol K)
//   integral of dRcp dT over 298.15..1000 K           = -1803.8718 kJ/kmol
//   integral of dRcp / T dT over 298.15..1000 K       = -0.4338086 kJ/(kmol K)
//   dRG(1000) = 172424 - 1803.8718 - 1000 (175.68296 - 0.4338086) = -4629.025 kJ/kmol
//   K = exp(4629.025 / (8.31451 x 1000))              = 1.744976
// NIST-JANAF (Chase 1998) gives dfG(1000 K) of CO -200.275 and of CO2 -395.886 kJ/mol:
// dRG = -4.664 kJ/mol, K = exp(4664 / (8.314462618 x 1000)) = 1.7523, 0.42 % above the bank's.
void StoffbankWegTest::graphiteFormsItsOwnSolidPhase() {
    haupt_->resize(1024, 768);
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return;
    stoffeWaehlen({QStringLiteral("Graphit"), QStringLiteral("Kohlendioxid"), QStringLiteral("Kohlenmonoxid")});
    if (QTest::currentTestFailed()) return;
    ersteReaktionTippen({"-1", "-1", "2"});
    if (QTest::currentTestFailed()) return;

    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QCOMPARE(k->cpKombi[1]->count(), 1);
    QCOMPARE(k->cpKombi[1]->currentText().trimmed(), QStringLiteral("cp(S)"));
    QVERIFY(k->chkcpS[1]->isVisibleTo(k));
    modelleWaehlen(QStringLiteral("ideale Mischung"), {});
    if (QTest::currentTestFailed()) return;

    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    QVERIFY(c->chkPureS[1]->isChecked());
    QVERIFY(!c->chkPureS[2]->isChecked() && !c->chkPureS[3]->isChecked());
    bedingungenTippen({QStringLiteral("nur Dampfphase"), QStringLiteral("1000"), QStringLiteral("101.325"),
                       {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}});
    if (QTest::currentTestFailed()) return;
    frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    QCOMPARE(w->txtK[1]->text().trimmed(), QStringLiteral("1.744976E+000"));
    QVERIFY(std::fabs(zahl(w->txtK[1]) / 1.7523 - 1) < 0.005);
    // the result list: the ideal gas's fugacity coefficients are 1 (ln phi 0), where the quotient
    // of the file's rounded values gives .9999999 for CO2; graphite has no vapour
    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = offenesFenster<runs::frmResultTabelle>(*haupt_);
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText().remove(QLatin1Char('\r'));
    for (const QString& zeile : {QStringLiteral("    phi*(1)_V =  ---\n"), QStringLiteral("    phi*(2)_V =  1\n"),
                                 QStringLiteral("    phi*(3)_V =  1\n")})
        QVERIFY2(text.contains(zeile), qPrintable(text.mid(text.indexOf(QStringLiteral("phi*(1)")), 120)));

    // Unticked by the user, graphite has no data for the gas: the launch says so, naming it and
    // the mark, before any console program runs.
    klicken(c->chkPureS[1]);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!c->chkPureS[1]->isChecked());
    const std::size_t vorher = ui_->meldungen().size();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), vorher + 1);
    const auto m = ui_->meldungen().back();
    QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
    QVERIFY2(m.text.contains(QStringLiteral("Stoff 1 (Graphit)")) && m.text.contains(QStringLiteral("\"reine S-Phase\"")) &&
                 !m.text.contains(QStringLiteral("Editor")),
             qPrintable(m.text));
}

// CO + H2O(l) = CO2 + H2 at 298.15 K and 101.325 kPa at 1024 x 768, water ticked "reine L-Phase"
// (its liquid cp from the bank). The tabulated standard Gibbs energies of formation (NBS tables,
// Wagman et al., J. Phys. Chem. Ref. Data 11 (1982), Suppl. 2, kJ/mol at 100 kPa: CO2 -394.359,
// CO -137.168, H2O(l) -237.129) give delta(R)g0 = -20.062 kJ/mol, moved to 101.325 kPa for the
// one mole of gas gained: -20.062 + R T ln(1.01325) = -20.029 kJ/mol (the bank within 0.1). From
// 1 kmol CO and 2 kmol water the gas holds CO (1 - xi), CO2 and H2 xi each: K = xi^2 / (1 - xi^2).
void StoffbankWegTest::waterGasShiftWithLiquidWater() {
    // the gases with the sinh/cosh sets a new project takes, in the ideal mixture
    const QStringList stoffe = {QStringLiteral("Kohlenmonoxid"), QStringLiteral("Wasser"),
                                QStringLiteral("Kohlendioxid"), QStringLiteral("Wasserstoff")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Dampfphase"), QStringLiteral("298.15"),
                                                QStringLiteral("101.325"),
                                                {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("0"), QStringLiteral("0")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-1", "1", "1"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    klicken(c->chkPureL[2]);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(c->chkPureL[2]->isChecked() && ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(2).ReinphaseL);
    frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    const double T = 298.15, dgTabelle = -20062.0 + kR * T * std::log(101.325 / 100.0);
    QVERIFY(std::fabs(dgTabelle + 20029.4) < 1.0);
    const double dg = zahl(w->txtdeltaG0[1]), K = zahl(w->txtK[1]);
    QVERIFY2(std::fabs(dg - dgTabelle) < 100.0, qPrintable(w->txtdeltaG0[1]->text()));
    QVERIFY2(std::fabs(std::log(K) + dg / (kR * T)) < 1e-5, qPrintable(w->txtK[1]->text()));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    const double xi = zahl(w->txtXi[1]);
    QVERIFY2(std::fabs(xi - std::sqrt(K / (1 + K))) < 2e-6, qPrintable(w->txtXi[1]->text()));
    const std::array<double, 3> gas = {1 - xi, xi, xi};  // CO, CO2, H2
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t stoff = i == 0 ? 1 : i + 2;
        QVERIFY2(std::fabs(zahl(w->txtNres_V[stoff]) - gas[i]) < 2e-6, qPrintable(w->txtNres_V[stoff]->text()));
    }
    QVERIFY2(std::fabs(zahl(w->txtNres_Glob[2]) - (2 - xi)) < 2e-6, qPrintable(w->txtNres_Glob[2]->text()));
    qInfo("water-gas shift, liquid water: delta(R)g0 %s, K %s, Xi %s", qPrintable(w->txtdeltaG0[1]->text()),
          qPrintable(w->txtK[1]->text()), qPrintable(w->txtXi[1]->text()));
}

// N2 + 3 H2 = 2 NH3 with naphthalene beside it at 1024 x 768: "reine L-Phase" is refused where it
// is ticked for nitrogen (critical temperature 126 K) and for naphthalene (a solid up to 353 K),
// each named with its cause, though both have a liquid cp; ammonia, a liquid under its vapour
// pressure at 298.15 K, takes the mark. Naphthalene then ticked "reine S-Phase" (it has cp(S))
// runs into PUREFN's refusal, which names it, its record and the values it lacks.
void StoffbankWegTest::liquidMarkNeedsALiquid() {
    const QStringList stoffe = {QStringLiteral("Stickstoff"), QStringLiteral("Wasserstoff"),
                                QStringLiteral("Ammoniak"), QStringLiteral("Naphthalin")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Dampfphase"), QStringLiteral("298.15"),
                                                QStringLiteral("101.325"),
                                                {QStringLiteral("1"), QStringLiteral("3"),
                                                 QStringLiteral("0"), QStringLiteral("0")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-3", "2", "0"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    const struct {
        std::size_t i;
        const char* name;
        const char* grund;
    } faelle[] = {{1, "Stoff 1 (Stickstoff)", "kritische Temperatur (126,"},
                  {4, "Stoff 4 (Naphthalin)", "fest (Schmelzpunkt 353,"}};
    for (const auto& f : faelle) {
        QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(static_cast<int>(f.i)).HatCpL);
        const std::size_t vorher = ui_->meldungen().size();
        klicken(c->chkPureL[f.i]);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!c->chkPureL[f.i]->isChecked());
        QVERIFY(!sitzung_.projekt.komponenten.Stoffe.at(static_cast<int>(f.i)).ReinphaseL);
        QCOMPARE(ui_->meldungen().size(), vorher + 1);
        const auto m = ui_->meldungen().back();
        QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
        QVERIFY2(m.text.startsWith(QString::fromUtf8(f.name)) && m.text.contains(QString::fromUtf8(f.grund)),
                 qPrintable(m.text));
    }
    const std::size_t vorher = ui_->meldungen().size();
    klicken(c->chkPureL[3]);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(c->chkPureL[3]->isChecked() && ui_->meldungen().size() == vorher, qPrintable(meldungen()));

    // Naphthalene as its own solid, which its cp(S) allows: the bank holds no formation data of the
    // solid either, and PUREFN's refusal reaches the window naming it with its record and values.
    tippen(c->txtCInput[3], QStringLiteral("0.1"));
    tippen(c->txtCInput[4], QStringLiteral("0.1"));
    klicken(c->chkPureS[4]);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(c->chkPureS[4]->isChecked() && ui_->meldungen().size() == vorher, qPrintable(meldungen()));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), vorher + 1);
    const auto m = ui_->meldungen().back();
    QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich (FEHLER T1-40)"));
    QVERIFY2(m.text.contains(QStringLiteral("Satz 5 (Naphthalin, REC 85, 87, 89): Bildungsenthalpie, Gibbs-Bildungsenergie "
                                            "und Entropie des reinen Feststoffs fehlen")),
             qPrintable(m.text));
}

// Acetic acid + ethanol = ethyl acetate + water in the ideal liquid at 350 K, graphite beside it as
// its own solid (ticked "reine S-Phase" by the window, the bank having solid data only) at
// 1024 x 768. The bank gives graphite no critical temperature, and a solid in its own phase is no
// part of the liquid mixture: the launch is not refused as supercritical (it warns only that
// graphite has no liquid density). The reaction leaves the number of moles alike, so from 1 kmol
// of acid and alcohol each K = xi^2 / (1 - xi)^2, and the graphite keeps its 1 kmol.
void StoffbankWegTest::liquidMixtureBesideAPureSolid() {
    const QStringList stoffe = {QStringLiteral("Essigsäure"), QStringLiteral("Ethanol"), QStringLiteral("Ethylacetat"),
                                QStringLiteral("Wasser"), QStringLiteral("Graphit")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Flüssigphase"), QStringLiteral("350"),
                                                QStringLiteral("101.325"),
                                                {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                                 QStringLiteral("0"), QStringLiteral("1")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-1", "1", "1", "0"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    QVERIFY(c->chkPureS[5]->isChecked());
    QVERIFY(!(sitzung_.projekt.komponenten.Stoffe.at(5).Komponente.Tkrit > 1e-6f));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringLiteral("Warnung | Fehler bei der rho(L)-Berechnung, evtl. keine rho(L)-Parameter "
                                         "vorhanden\r\n(Stoff(e) 5 )"));
    frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    const double K = zahl(w->txtK[1]), xi = zahl(w->txtXi[1]);
    QVERIFY2(std::fabs(xi - std::sqrt(K) / (1 + std::sqrt(K))) < 2e-6,
             qPrintable(w->txtK[1]->text() + QStringLiteral(", ") + w->txtXi[1]->text()));
    QCOMPARE(zahl(w->txtNres_Glob[5]), 1.0);
    qInfo("esterification beside graphite: K %s, Xi %s", qPrintable(w->txtK[1]->text()), qPrintable(w->txtXi[1]->text()));
}

// Acetic acid + ethanol = ethyl acetate + water in the ideal liquid ("nur Flüssigphase") at
// 298.15 K and 101.325 kPa at 1024 x 768. The published liquids (CRC Handbook, "Standard
// Thermodynamic Properties of Chemical Substances", 100 kPa; the elements taken up cancel, so the
// same at 101.325 kPa), Gf in kJ/mol: acetic acid -389.9, ethanol -174.8, water -237.1; ethyl
// acetate from its Hf -479.3 and S 257.7 J/(mol K) with the element entropies (CODATA: C 5.74,
// H2 130.68, O2 205.152): -479.3 - 298.15 (0.2577 - 0.750832) = -332.27; delta(R)g0 = -4.67 MJ/kmol.
// Within 4 MJ/kmol: each of the bank's four liquids lies within 1.2 kJ/mol of the table's. Acetic
// acid's liquid taken from its gas by its total vapour pressure, whose vapour is largely dimer,
// would give -12.2 MJ/kmol: the run takes its liquid formation data and EQSOLV says so under its
// messages. Equal amounts on both sides: K = xi^2 / (1 - xi)^2 from 1 kmol acid and alcohol.
void StoffbankWegTest::esterificationInTheIdealLiquid() {
    const QStringList stoffe = {QStringLiteral("Essigsäure"), QStringLiteral("Ethanol"), QStringLiteral("Ethylacetat"),
                                QStringLiteral("Wasser")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Flüssigphase"), QStringLiteral("298.15"),
                                                QStringLiteral("101.325"),
                                                {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                                 QStringLiteral("0")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-1", "1", "1"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    const double S = 4 * 5.74 + 4 * 130.68 + 205.152, ethylacetat = -479.3 - 298.15 * (0.2577 - S / 1000.0);
    const double erwartet = 1000.0 * (ethylacetat - 237.1 + 389.9 + 174.8);
    QVERIFY(std::fabs(erwartet + 4670.0) < 10.0);
    const double dg = zahl(w->txtdeltaG0[1]);
    QVERIFY2(std::fabs(dg - erwartet) < 4000.0, qPrintable(w->txtdeltaG0[1]->text()));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    const double K = zahl(w->txtK[1]), xi = zahl(w->txtXi[1]);
    QVERIFY2(std::fabs(xi - std::sqrt(K) / (1 + std::sqrt(K))) < 2e-6,
             qPrintable(w->txtK[1]->text() + QStringLiteral(", ") + w->txtXi[1]->text()));
    QVERIFY2(w->txtLaufZeilen->toPlainText().contains(
                 QStringLiteral("EQSOLV: Stoff 1 (Essigsäure): Flüssigkeit aus ihren Bildungsdaten, nicht aus Gas und Dampfdruck")),
             qPrintable(w->txtLaufZeilen->toPlainText()));
    qInfo("esterification in the ideal liquid: delta(R)g0 %s, K %s, Xi %s", qPrintable(w->txtdeltaG0[1]->text()),
          qPrintable(w->txtK[1]->text()), qPrintable(w->txtXi[1]->text()));
}

// N2 + 3 H2 = 2 NH3 at 298.15 K and 10 kPa from 1 kmol N2, 3 kmol H2 and 0.001 kmol ammonia (a
// pure phase needs a start amount), ammonia as its own pure liquid and then as a gas, at
// 1024 x 768. The liquid route's delta(R)g0 lies above the gas
// route's by 2 R T ln(f_sat / p0): p_sat = 1003 kPa (Tillner-Roth, Harms-Watzenberg, Baehr 1993, as
// in the NIST Chemistry WebBook), f_sat = phi p_sat with phi = 0.889 from the saturated vapour's
// compressibility Z = p M / (rho R T) = 0.882 (density 7.81 kg/m3, same source; ln phi = Z - 1 to
// second virial order): 2 x 2.47896 x ln(0.889 x 1003 / 101.325) = 10.78 MJ/kmol (within 0.3,
// the bank's vapour pressure and fugacity coefficient). The window shows delta(R)g and K at the
// run's p: delta(R)g0 + dn R T ln(p/p0), dn the gas's change, -2 on the gas route, -4 on the
// liquid's. A liquid forms only where K(p) > 1 / (y(N2) y(H2)^3) = 1 / (0.25 x 0.75^3) = 9.5:
// the gas route's K(p) is 4E+03, the liquid's about 0.5, so no liquid ammonia forms: the little
// given evaporates and reacts, and the liquid is used up.
void StoffbankWegTest::liquidAmmoniaAt10kPa() {
    const QStringList stoffe = {QStringLiteral("Stickstoff"), QStringLiteral("Wasserstoff"),
                                QStringLiteral("Ammoniak")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Dampfphase"), QStringLiteral("298.15"),
                                                QStringLiteral("10"),
                                                {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0.001")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-3", "2"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    const double T = 298.15, schwelle = 1.0 / (0.25 * std::pow(0.75, 3)), lnP = std::log(10.0 / 101.325);
    QVERIFY(std::fabs(schwelle - 9.48) < 0.01);
    // the run's delta(R)g0, K and the amount of ammonia, whatever note the run gives
    auto laufen = [&](double& dg, double& K, double& nh3) {
        QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
        for (const auto& m : ui_->meldungen()) QVERIFY2(m.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
        frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
        QVERIFY(w && w->isVisible());
        dg = zahl(w->txtdeltaG0[1]);
        K = zahl(w->txtK[1]);
        QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
        nh3 = zahl(w->txtNres_Glob[3]);
        qInfo("ammonia %s: delta(R)g0 %s, K %s, n(NH3) %s", c->chkPureL[3]->isChecked() ? "liquid" : "gas",
              qPrintable(w->txtdeltaG0[1]->text()), qPrintable(w->txtK[1]->text()),
              qPrintable(w->txtNres_Glob[3]->text()));
    };
    klicken(c->chkPureL[3]);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c->chkPureL[3]->isChecked());
    double dgL = 0, KL = 0, nL = 0, dgG = 0, KG = 0, nG = 0;
    laufen(dgL, KL, nL);
    if (QTest::currentTestFailed()) return;
    klicken(c->chkPureL[3]);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!c->chkPureL[3]->isChecked());
    laufen(dgG, KG, nG);
    if (QTest::currentTestFailed()) return;
    const double erwartet = 2 * kR * T * std::log(0.889 * 1003.0 / 101.325);
    QVERIFY(std::fabs(erwartet - 10780.0) < 10.0);
    const double dg0L = dgL + 4 * kR * T * lnP, dg0G = dgG + 2 * kR * T * lnP;
    QVERIFY2(std::fabs(dg0L - dg0G - erwartet) < 300.0, qPrintable(QStringLiteral("%1 - %2").arg(dg0L).arg(dg0G)));
    QVERIFY(KL < schwelle && KG > schwelle);
    QVERIFY2(nL < 1e-9, qPrintable(QString::number(nL)));
    QVERIFY2(nG > 0.1, qPrintable(QString::number(nG)));
}

// CO + 2 H2 = CH3OH in the gas, methanol ticked "reine L-Phase" at 1024 x 768. Its critical
// temperature is 512.5 K (IUPAC critical-property series, J. Chem. Eng. Data; the bank's ChemSep
// value 512.64 K within 0.2 K): at 600 K there is no liquid methanol, and "Weiter >" refuses the
// run naming methanol and its critical temperature, as the lock does for a liquid mixture; at
// 400 K, below it, the same project runs.
void StoffbankWegTest::pureLiquidMethanolAboveItsCriticalTemperature() {
    const QStringList stoffe = {QStringLiteral("Kohlenmonoxid"), QStringLiteral("Wasserstoff"),
                                QStringLiteral("Methanol")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Dampfphase"), QStringLiteral("600"),
                                                QStringLiteral("101.325"),
                                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0.1")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-1", "-2", "1"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    klicken(c->chkPureL[3]);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(c->chkPureL[3]->isChecked() && ui_->meldungen().empty(), qPrintable(meldungen()));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    const auto gezeigt = ui_->meldungen();
    const auto fehler = std::find_if(gezeigt.begin(), gezeigt.end(),
                                     [](const auto& m) { return m.symbol == platform::Symbol::Fehler; });
    QVERIFY2(fehler != gezeigt.end(), qPrintable(meldungen()));
    QCOMPARE(fehler->titel, QStringLiteral("Ausführung nicht möglich"));
    const QRegularExpressionMatch treffer =
        QRegularExpression(QStringLiteral("Stoff 3 \\(Methanol\\): T\\(crit\\) = ([0-9.]+) K")).match(fehler->text);
    QVERIFY2(treffer.hasMatch() && fehler->text.contains(QStringLiteral("\"reine L-Phase\"")), qPrintable(fehler->text));
    QVERIFY2(std::fabs(treffer.captured(1).toDouble() - 512.5) < 0.2, qPrintable(treffer.captured(1)));
    frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(!w || !w->isVisible());

    ui_->leeren();
    tippen(c->txtTP[0], QStringLiteral("400"));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& m : ui_->meldungen()) QVERIFY2(m.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(w && w->isVisible());
}

// 2 NO2 = N2O4 in the ideal liquid at 298.15 K and 1024 x 768. The bank leaves out the liquid of
// nitrogen dioxide (critical temperature 431 K, a liquid cp in its record): its saturated vapour
// is the reacting mixture with N2O4, so its gas and vapour pressure give no liquid, as the
// sources table says. Ticked "reine L-Phase" it is refused with that reason; "Weiter >" refuses
// the liquid run, whose mixture would take that very liquid from gas and vapour pressure, naming
// it with the same reason, and no run starts.
void StoffbankWegTest::liquidTheBankLeftOutIsLeftOutInMixtures() {
    const QStringList stoffe = {QStringLiteral("Stickstoffdioxid"), QStringLiteral("Distickstofftetroxid")};
    const app::test::Bedingungen bedingungen = {QStringLiteral("nur Flüssigphase"), QStringLiteral("298.15"),
                                                QStringLiteral("101.325"), {QStringLiteral("1"), QStringLiteral("0")}};
    auto* c = idealeMischungBedingungen(stoffe, {"-2", "1"}, bedingungen);
    if (QTest::currentTestFailed()) return;
    QVERIFY(c);
    const QString grund = QStringLiteral("Aus Gas und Dampfdruck folgt keine Flüssigkeit: der gesättigte Dampf ist ein "
                                         "reagierendes Gemisch, nicht das Gas des Datensatzes.");
    QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(1).HatCpL);
    ui_->leeren();
    klicken(c->chkPureL[1]);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!c->chkPureL[1]->isChecked());
    QCOMPARE(ui_->meldungen().size(), std::size_t{1});
    const auto rein = ui_->meldungen().back();
    QCOMPARE(rein.titel, QStringLiteral("Ausführung nicht möglich"));
    QVERIFY2(rein.text.startsWith(QStringLiteral("Stoff 1 (Stickstoffdioxid): in der Datenbank keine Bildungsgrößen")) &&
                 rein.text.endsWith(grund),
             qPrintable(rein.text));

    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t{1});
    const auto lauf = ui_->meldungen().back();
    QCOMPARE(lauf.symbol, platform::Symbol::Fehler);
    QCOMPARE(lauf.titel, QStringLiteral("Ausführung nicht möglich"));
    QVERIFY2(lauf.text.contains(QStringLiteral("Stoff 1 (Stickstoffdioxid): ") + grund) &&
                 lauf.text.contains(QStringLiteral("Flüssigphasen-Rechnung")) &&
                 lauf.text.contains(QStringLiteral("\"reine L-Phase\"")),
             qPrintable(lauf.text));
    frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(!w || !w->isVisible());
}

void StoffbankWegTest::methanolSumRowInView_data() {
    QTest::addColumn<double>("schrift");
    QTest::addColumn<QStringList>("inerte");
    const QStringList sieben = {QStringLiteral("Stickstoff"), QStringLiteral("Argon"), QStringLiteral("Helium"),
                                QStringLiteral("Neon"), QStringLiteral("Methan"), QStringLiteral("Ammoniak"),
                                QStringLiteral("Ethen")};
    QTest::newRow("5 substances") << 1.0 << QStringList();
    QTest::newRow("5 substances, font 1.5 times") << 1.5 << QStringList();
    QTest::newRow("12 substances") << 1.0 << sieben;
}

// Methanol synthesis CO + 2 H2 = CH3OH with CO2 and water beside it (five substances, or twelve
// with seven inert gases) in the main window at 1024x768: the sum row of the final mixture lies
// whole in view below the rows, in their columns, and it sums them.
void StoffbankWegTest::methanolSumRowInView() {
    QFETCH(double, schrift);
    QFETCH(QStringList, inerte);
    const GroessereSchrift groesser(schrift);
    haupt_->resize(1024, 768);
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return;
    stoffeWaehlen(QStringList{QStringLiteral("Kohlenmonoxid"), QStringLiteral("Kohlendioxid"), QStringLiteral("Wasserstoff"),
                              QStringLiteral("Methanol"), QStringLiteral("Wasser")} +
                  inerte);
    if (QTest::currentTestFailed()) return;
    const int n = 5 + static_cast<int>(inerte.size());
    std::vector<const char*> faktoren = {"-1", "0", "-2", "1", "0"};
    faktoren.resize(static_cast<std::size_t>(n), "0");
    ersteReaktionTippen(faktoren);
    if (QTest::currentTestFailed()) return;
    std::vector<std::size_t> alle(static_cast<std::size_t>(n));
    std::iota(alle.begin(), alle.end(), std::size_t(1));
    modelleWaehlen(QStringLiteral("ideale Mischung"), alle);
    if (QTest::currentTestFailed()) return;
    // 500 K, 5000 kPa; 1 kmol CO, 0.5 CO2, 3 H2, no methanol, 0.1 water, 0.1 of each inert gas
    QStringList n0 = {QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("3"), QStringLiteral("0"),
                      QStringLiteral("0.1")};
    for (qsizetype k = 0; k < inerte.size(); ++k) n0 << QStringLiteral("0.1");
    bedingungenTippen({QStringLiteral("nur Dampfphase"), QStringLiteral("500"), QStringLiteral("5000"), n0});
    if (QTest::currentTestFailed()) return;
    frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    QCoreApplication::processEvents();

    for (QWidget* summe : {static_cast<QWidget*>(w->labsum), static_cast<QWidget*>(w->txtSumV)})
        QVERIFY2(ganzZuSehen(summe), qPrintable(summe->objectName()));
    auto lage = [w](const QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    // no box squashed below the height its text needs
    for (int i = 1; i <= n; ++i) {
        QLineEdit* b = w->txtNres_V[static_cast<std::size_t>(i)];
        QVERIFY(b->height() >= b->minimumSizeHint().height());
    }
    QVERIFY(w->txtSumV->height() >= w->txtSumV->minimumSizeHint().height());
    // the rows scroll to the last one, the sums stay: below it, in the column of the rows and
    // of the head
    QLineEdit* letzte = w->txtNres_V[static_cast<std::size_t>(n)];
    for (QWidget* x = letzte->parentWidget(); x; x = x->parentWidget())
        if (auto* bereich = qobject_cast<QScrollArea*>(x)) {
            bereich->verticalScrollBar()->setValue(bereich->verticalScrollBar()->maximum());
            break;
        }
    QCoreApplication::processEvents();
    QVERIFY(ganzZuSehen(letzte));
    QVERIFY(ganzZuSehen(w->labsum) && ganzZuSehen(w->txtSumV));
    QVERIFY(lage(w->txtSumV).top() >= lage(letzte).bottom());
    QCOMPARE(lage(w->txtSumV).left(), lage(letzte).left());
    QCOMPARE(lage(w->txtSumV).width(), lage(letzte).width());
    QCOMPARE(lage(w->lblPhaseV).left(), lage(letzte).left());
    // 4.6 kmol at the start and 0.1 of each inert gas, two lost per kmol of methanol formed
    const double xi = zahl(w->txtXi[1]);
    QVERIFY(xi > 0.1 && xi < 1.0);
    const double erwartet = 4.6 + 0.1 * static_cast<double>(inerte.size()) - 2 * xi;
    QVERIFY2(std::fabs(zahl(w->txtSumV) - erwartet) < 1e-5, qPrintable(w->txtSumV->text()));
}

void StoffbankWegTest::modelWindowShowsItsRows_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("schrift");
    QTest::addColumn<QStringList>("stoffe");
    const QStringList fuenf = {QStringLiteral("Kohlenmonoxid"), QStringLiteral("Kohlendioxid"), QStringLiteral("Wasserstoff"),
                               QStringLiteral("Methanol"), QStringLiteral("Wasser")};
    const QStringList zwoelf = fuenf + QStringList{QStringLiteral("Stickstoff"), QStringLiteral("Argon"),
                                                   QStringLiteral("Helium"), QStringLiteral("Neon"), QStringLiteral("Methan"),
                                                   QStringLiteral("Ammoniak"), QStringLiteral("Ethen")};
    QTest::newRow("5 substances, 1024x768") << QSize(1024, 768) << 1.0 << fuenf;
    QTest::newRow("5 substances, 1400x900") << QSize(1400, 900) << 1.0 << fuenf;
    QTest::newRow("12 substances, 1024x768") << QSize(1024, 768) << 1.0 << zwoelf;
    QTest::newRow("12 substances, font 1.5 times") << QSize(1024, 768) << 1.5 << zwoelf;
}

// The model window of a new project shows every substance's row whole; only where the main
// window's area is too low for them all does the list scroll, and then the window takes the
// area's whole height.
void StoffbankWegTest::modelWindowShowsItsRows() {
    QFETCH(QSize, groesse);
    QFETCH(double, schrift);
    QFETCH(QStringList, stoffe);
    const GroessereSchrift groesser(schrift);
    haupt_->resize(groesse);
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return;
    stoffeWaehlen(stoffe);
    if (QTest::currentTestFailed()) return;
    std::vector<const char*> faktoren = {"-1", "0", "-2", "1", "0"};
    faktoren.resize(static_cast<std::size_t>(stoffe.size()), "0");
    ersteReaktionTippen(faktoren);
    if (QTest::currentTestFailed()) return;
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QCoreApplication::processEvents();

    // once laid out, the window rests: no layout request keeps coming back
    QTest::qWait(100);
    LayoutAnfragen anfragen(k);
    QTest::qWait(300);
    QVERIFY2(anfragen.zahl() == 0, qPrintable(QString::number(anfragen.zahl())));

    int gezeigt = 0;
    for (qsizetype i = 1; i <= stoffe.size(); ++i) {
        const auto z = static_cast<std::size_t>(i);
        gezeigt += ganzZuSehen(k->nam[z]) && ganzZuSehen(k->pKombi[z]) && ganzZuSehen(k->cpKombi[z]);
    }
    // at the larger font the window is wider than the area and scrolls sideways
    if (schrift == 1.0) QVERIFY(ganzZuSehen(k->cmdOKModell));
    if (gezeigt == stoffe.size()) return;
    // too low for every row: no room left below the window, and no row half shown above the models
    const QWidget* bereich = k->parentWidget();
    while (bereich && !qobject_cast<const QMdiArea*>(bereich)) bereich = bereich->parentWidget();
    QVERIFY(bereich);
    const QWidget* sub = k->parentWidget();
    while (sub && sub->parentWidget() != static_cast<const QMdiArea*>(bereich)->viewport()) sub = sub->parentWidget();
    QVERIFY(sub);
    QVERIFY2(sub->geometry().bottom() >= static_cast<const QMdiArea*>(bereich)->viewport()->height() - 2,
             qPrintable(QStringLiteral("%1 von %2 Zeilen, Fenster bis %3 von %4")
                            .arg(gezeigt)
                            .arg(stoffe.size())
                            .arg(sub->geometry().bottom())
                            .arg(static_cast<const QMdiArea*>(bereich)->viewport()->height())));
}

VESTRAL_QTEST(StoffbankWegTest)
#include "stoffbank_weg_test.moc"
