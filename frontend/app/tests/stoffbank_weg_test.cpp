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
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <array>
#include <cmath>
#include <memory>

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

// Activity coefficients of acetic acid, ethanol, ethyl acetate and water by modified UNIFAC
// (Dortmund), written out by hand: Weidlich, Gmehling, Ind. Eng. Chem. Res. 26 (1987) 1372;
// Gmehling, Li, Schiller, Ind. Eng. Chem. Res. 32 (1993) 178; the group volumes R, areas Q and
// the a, b, c of the main-group pairs as DDBST publishes them ("Published Parameters UNIFAC
// (Dortmund)").
//   combinatorial: ln gC(i) = 1 - V'(i) + ln V'(i) - 5 q(i) (1 - V(i)/F(i) + ln(V(i)/F(i))),
//     V'(i) = r(i)^(3/4) / sum x r^(3/4), V(i) = r(i) / sum x r, F(i) = q(i) / sum x q
//   residual: ln gR(i) = sum over groups k of nu(k,i) (ln G(k) - ln G(k) in pure i),
//     ln G(k) = Q(k) (1 - ln sum_m th(m) psi(m,k) - sum_m th(m) psi(k,m) / sum_n th(n) psi(n,m)),
//     th(m) = Q(m) X(m) / sum Q X (X the group mole fractions), psi(m,n) = exp(-(a + b T + c T^2) / T)
//     of the main groups of m and n (1 for the same main group).
std::array<double, 4> esterGamma(const std::array<double, 4>& x, double T) {
    // subgroups CH3, CH2, OH(p), H2O, CH3COO, COOH with R, Q and their main group CH2, OH, H2O, CCOO, COOH
    constexpr std::array<double, 6> R = {0.6325, 0.6325, 1.2302, 1.7334, 1.27, 0.8};
    constexpr std::array<double, 6> Q = {1.0608, 0.7081, 0.8927, 2.4561, 1.6286, 0.9215};
    constexpr std::array<int, 6> haupt = {0, 0, 1, 2, 3, 4};
    // a(m,n) K, b(m,n), c(m,n) 1/K of the main groups 1 CH2, 5 OH, 7 H2O, 11 CCOO, 20 COOH
    struct Abc { double a, b, c; };
    constexpr Abc o{0, 0, 0};
    constexpr std::array<std::array<Abc, 5>, 5> p = {{
        {{o, {2777, -4.674, 0.001551}, {1391.3, -3.6156, 0.001144}, {98.656, 1.9294, -0.003133}, {1182.2, -3.2647, 0.009198}}},
        {{{1606, -4.746, 0.0009181}, o, {-801.9, 3.824, -0.007514}, {973.8, -5.633, 0.00769}, {-1295, 4.3634, 0}}},
        {{{-17.253, 0.8389, 0.0009021}, {1460, -8.673, 0.01641}, o, {-675.5, 3.609, 0}, {-1795.2, 12.708, -0.01546}}},
        {{{632.22, -3.3912, 0.003928}, {310.4, 1.538, -0.004885}, {322.3, -1.305, 0}, o, {62.031, 1.0567, 0}}},
        {{{2017.7, -9.0933, 0.01024}, {1525.8, -4.9155, 0}, {624.97, -4.6878, 0.005237}, {59.594, -0.712, 0}, o}},
    }};
    // acetic acid CH3 + COOH, ethanol CH3 + CH2 + OH(p), ethyl acetate CH3 + CH2 + CH3COO, water H2O
    constexpr std::array<std::array<double, 6>, 4> nu = {{{1, 0, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}}};
    const auto psi = [&](int m, int n) {
        const Abc& k = p[std::size_t(haupt[std::size_t(m)])][std::size_t(haupt[std::size_t(n)])];
        return std::exp(-(k.a + k.b * T + k.c * T * T) / T);
    };
    // ln G(k) of the groups in a mixture of the molecules' mole fractions z
    const auto lnG = [&](const std::array<double, 4>& z) {
        std::array<double, 6> X{}, th{}, g{};
        double summe = 0, qx = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            for (std::size_t i = 0; i < 4; ++i) X[k] += nu[i][k] * z[i];
            summe += X[k];
        }
        for (std::size_t k = 0; k < 6; ++k) qx += Q[k] * X[k] / summe;
        for (std::size_t k = 0; k < 6; ++k) th[k] = Q[k] * X[k] / summe / qx;
        for (int k = 0; k < 6; ++k) {
            double s1 = 0, s2 = 0;
            for (int m = 0; m < 6; ++m) {
                s1 += th[std::size_t(m)] * psi(m, k);
                double nenner = 0;
                for (int n = 0; n < 6; ++n) nenner += th[std::size_t(n)] * psi(n, m);
                s2 += th[std::size_t(m)] * psi(k, m) / nenner;
            }
            g[std::size_t(k)] = Q[std::size_t(k)] * (1 - std::log(s1) - s2);
        }
        return g;
    };
    std::array<double, 4> r{}, q{};
    double xr = 0, xr34 = 0, xq = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            r[i] += nu[i][k] * R[k];
            q[i] += nu[i][k] * Q[k];
        }
        xr += x[i] * r[i];
        xr34 += x[i] * std::pow(r[i], 0.75);
        xq += x[i] * q[i];
    }
    const std::array<double, 6> gemisch = lnG(x);
    std::array<double, 4> gamma{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double v34 = std::pow(r[i], 0.75) / xr34, v = r[i] / xr, f = q[i] / xq;
        const double kombinatorisch = 1 - v34 + std::log(v34) - 5 * q[i] * (1 - v / f + std::log(v / f));
        std::array<double, 4> rein{};
        rein[i] = 1;
        const std::array<double, 6> reinG = lnG(rein);
        double rest = 0;
        for (std::size_t k = 0; k < 6; ++k)
            if (nu[i][k] > 0) rest += nu[i][k] * (gemisch[k] - reinG[k]);
        gamma[i] = std::exp(kombinatorisch + rest);
    }
    return gamma;
}

}  // namespace

class StoffbankWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sulfurTrioxideOnTheLargeBank();
    void liquidDensitiesOnTheLargeBank();

private:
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
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));

    frmCalcResults* w = runs::ergebnisFenster(fensterliste()).fenster();
    QVERIFY(w && w->isVisible());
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
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);  // mole fractions
    std::array<double, 4> x{};
    for (std::size_t i = 0; i < 4; ++i) x[i] = zahl(w->txtNres_L[i + 1]);
    QTest::mouseClick(w->optResUnit[4], Qt::LeftButton);  // L: activities
    const std::array<double, 4> gamma = esterGamma(x, 355.0);
    for (std::size_t i = 0; i < 4; ++i) {
        const double a = zahl(w->txtNres_L[i + 1]);
        QVERIFY2(std::fabs(a / x[i] / gamma[i] - 1) < 1e-4,
                 qPrintable(QStringLiteral("%1: a %2, x %3, gamma %4").arg(i + 1).arg(a).arg(x[i]).arg(gamma[i])));
    }
}

VESTRAL_QTEST(StoffbankWegTest)
#include "stoffbank_weg_test.moc"
