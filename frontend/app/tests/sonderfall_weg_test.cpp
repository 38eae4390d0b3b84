// The two calculations of one degree of freedom by the windows of the running program, with the
// real console programs: the front end writes -Kx in place of the quantity to be found, PUREFN
// searches it. The decomposition temperature of calcite, CaCO3 = CaO + CO2 with both solids as
// pure phases, at 101.325 kPa on the large bank; and the isosteric mode on the ammonia example,
// whose temperature is that at which K equals the start mixture's mole-fraction product.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmStoffwahl.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/Ergebnisliste.hpp"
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
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

using namespace vestral;
using runs::frmCalcResults;
using namespace vestral::app::test;

namespace {

const Nasa7 kCaCO3{1000.0,  // calcite, 298.15-1200 K
                   {-1.76968953, 0.0618884685, -8.82380139e-05, 4.61909015e-08, -2.9872974e-12, -1.46691812e+05, 6.32412532},
                   {14.4388162, -1.39777807e-03, 2.04333103e-06, 0.0, 0.0, -1.5040071e+05, -72.8445489}};
const Nasa7 kCaO{1000.0,
                 {1.6937688, 0.018149663, -2.8372609e-05, 2.0513539e-08, -5.5175768e-12, -7.7482769e+04, -9.3710081},
                 {5.6557517, 1.0165439e-03, -2.5576899e-07, 5.4514395e-11, -4.257995e-15, -7.8238381e+04, -28.223372}};
const Nasa7 kCO2{1000.0,
                 {2.35677352, 8.98459677e-03, -7.12356269e-06, 2.45919022e-09, -1.43699548e-13, -4.83719697e+04, 9.90105222},
                 {4.63659493, 2.74131991e-03, -9.95828531e-07, 1.60373011e-10, -9.16103468e-15, -4.90249341e+04, -1.93534855}};
const Nasa7 kN2{1000.0,
                {3.53100528, -1.23660987e-04, -5.02999437e-07, 2.43530612e-09, -1.40881235e-12, -1046.97628, 2.96747468},
                {2.95257626, 1.39690057e-03, -4.92631691e-07, 7.86010367e-11, -4.60755321e-15, -923.948645, 5.87189252}};
const Nasa7 kH2{1000.0,
                {2.34433112, 7.98052075e-03, -1.9478151e-05, 2.01572094e-08, -7.37611761e-12, -917.935173, 0.683010238},
                {2.93286579, 8.26607967e-04, -1.46402335e-07, 1.54100359e-11, -6.88804432e-16, -813.065597, -1.02432887}};
const Nasa7 kNH3{1000.0,
                 {4.30177808, -4.7712733e-03, 2.19341619e-05, -2.29856489e-08, 8.28992268e-12, -6748.06394, -0.690644393},
                 {2.71709692, 5.56856338e-03, -1.76886396e-06, 2.6741726e-10, -1.52731419e-14, -6584.51989, 6.09289837}};

// The root of f between a and b by bisection (f(a) and f(b) of opposite signs).
double nullstelle(const std::function<double(double)>& f, double a, double b) {
    for (int k = 0; k < 100; ++k) {
        const double m = (a + b) / 2;
        ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
    }
    return (a + b) / 2;
}

// Calcite decomposes where the CO2 pressure of CaCO3 = CaO + CO2 reaches p:
// K(T) at 100 kPa = p / 100 kPa, with Delta_r G = G(CaO) + G(CO2) - G(CaCO3).
double nasaZersetzungstemperatur(double p) {
    return nullstelle(
        [p](double T) { return kCaO.g(T) + kCO2.g(T) - kCaCO3.g(T) + kRNasa * T * std::log(p / 100.0); }, 900.0,
        1200.0);
}

// ln K of N2 + 3 H2 = 2 NH3 at T and 101.325 kPa from the NASA polynomials, with the bank's
// formation enthalpy of NH3 at 298.15 K (Active Thermochemical Tables, -45.556 kJ/mol) in place
// of NASA's: K(101.325 kPa) = K(100 kPa) (101.325/100)^2 for the two moles of gas lost.
double nasaLnKAmmoniak(double T) {
    const double verschiebung = -45556.0 - kNH3.h(298.15);
    const double dg = 2 * (kNH3.g(T) + verschiebung) - kN2.g(T) - 3 * kH2.g(T);
    return -dg / (kRNasa * T) + 2 * std::log(101.325 / 100.0);
}

// "Endgemisch bei T = 1167.83 K, p =  101.325 kPa": T and p of the result window's title.
std::array<double, 2> titelTp(const QString& titel) {
    const QRegularExpression m(QStringLiteral("T = *([0-9.]+) K, p = *([0-9.]+) kPa"));
    const auto r = m.match(titel);
    if (!r.hasMatch()) return {0, 0};
    return {r.captured(1).toDouble(), r.captured(2).toDouble()};
}

}  // namespace

class SonderfallWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calciteDecompositionTemperature();
    void calciteDecompositionPressure();
    void missingAmountsAreNamedAtOnce();
    void isostericAmmonia();

private:
    conditions::frmConditions* calcitVorbereiten(const QStringList& n0);
    void bild(QWidget* w, const char* name);
    frmCalcResults* ergebnis() const { return runs::ergebnisFenster(fensterliste()).fenster(); }
    // The run files the front end wrote: the temperature and pressure records of TO_DAL1.DAT.
    QStringList reinstoffTp() const;
};

void SonderfallWegTest::init() { hauptfensterStarten(); }

void SonderfallWegTest::cleanup() { beenden(); }

void SonderfallWegTest::bild(QWidget* w, const char* name) {
    QVERIFY(w);
    QTest::qWait(20);
    QVERIFY(w->grab().save(vestral::platform::Programmpfad("../sonderfall_weg_%1.png").arg(QString::fromUtf8(name))));
}

QStringList SonderfallWegTest::reinstoffTp() const {
    QFile f(QString::fromStdString((ordner_->pfad() / "TO_DAL1.DAT").string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList z = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    while (!z.isEmpty() && z.back().trimmed().isEmpty()) z.removeLast();
    // ... T, p, project field (blank here, so dropped above)
    return z.size() >= 2 ? z.mid(z.size() - 2) : QStringList{};
}

// "Projekt neu" with CaCO3 = CaO + CO2 on the large bank, the vapour only and the start amounts
// `n0` (kmol) typed, both solids marked as pure phases as they come (one degree of freedom) and
// the pressure chosen as the given quantity: the conditions window.
conditions::frmConditions* SonderfallWegTest::calcitVorbereiten(const QStringList& n0) {
    // "Projekt neu": one reaction on the large bank
    neuesProjektMitBank("STOFFBANK.Z07");
    if (QTest::currentTestFailed()) return nullptr;

    stoffeWaehlen({QStringLiteral("Calciumcarbonat"), QStringLiteral("Calciumoxid"), QStringLiteral("Kohlendioxid")});
    if (QTest::currentTestFailed()) return nullptr;

    // CaCO3 = CaO + CO2
    ersteReaktionTippen({"-1", "1", "1"});
    if (QTest::currentTestFailed()) return nullptr;

    modelleWaehlen(QStringLiteral("ideale Mischung"), {3});
    if (QTest::currentTestFailed()) return nullptr;

    // vapour only; both solids, which the bank holds as pure solids only, come marked as pure
    // phases: one degree of freedom
    bedingungenTippen({QStringLiteral("nur Dampfphase"), {}, {}, n0});
    if (QTest::currentTestFailed()) return nullptr;
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c->chkPureS[1]->isChecked() || !c->chkPureS[2]->isChecked() || c->chkPureS[3]->isChecked()) {
        qWarning("the solids are not marked as they come");
        return nullptr;
    }
    if (!ui_->meldungen().empty() || !c->lblSonderfallTp->isVisible()) {
        qWarning("no special case: %s", qPrintable(meldungen()));
        return nullptr;
    }
    klicken(c->optSelectInputTp[1]);
    return c;
}

void SonderfallWegTest::calciteDecompositionTemperature() {
    auto* c = calcitVorbereiten({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    QVERIFY(c);
    QVERIFY(sitzung_.projekt.komponenten.Stoffe.at(1).ReinphaseS && sitzung_.projekt.komponenten.Stoffe.at(2).ReinphaseS);
    // p given, T searched: the T box shows -Kx, with CO2 alone in the gas Kx = 1
    QVERIFY(!c->txtTP[0]->isEnabled());
    QCOMPARE(c->txtTP[0]->text().trimmed(), QStringLiteral("-1"));
    // F1 on the choice opens the page of the decomposition temperature, which names the choice
    ui_->leeren();
    taste(Qt::Key_F1);
    QCOMPARE(ui_->von(QStringLiteral("hilfe")).size(), std::size_t(1));
    const int thema = ui_->von(QStringLiteral("hilfe"))[0].thema;
    QFile seite(vestral::platform::Programmpfad("help/%1.html").arg(thema));
    QVERIFY2(seite.open(QIODevice::ReadOnly), qPrintable(seite.fileName()));
    const QString html = QString::fromUtf8(seite.readAll());
    for (const char* wort : {"Zersetzungstemperatur", "p gegeben", "T gegeben", "reine S-Phase"})
        QVERIFY2(html.contains(QString::fromUtf8(wort)), wort);
    // the page says the solids come marked, as the window shows them, rather than to tick them
    QVERIFY(html.simplified().contains(QStringLiteral("sind schon als „reine S-Phase“ markiert")));
    QVERIFY(!html.simplified().contains(QStringLiteral("das Häkchen „reine S-Phase“ setzen")));
    tippen(c->txtTP[1], QStringLiteral("101.325"));
    bild(c, "calcit_bedingungen");
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& mm : ui_->meldungen()) QVERIFY2(mm.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    // the run file carried -Kx for T, the pressure as typed
    const QStringList lauf = reinstoffTp();
    QCOMPARE(lauf.size(), 2);
    QCOMPARE(lauf[0].toDouble(), -1.0);
    QCOMPARE(lauf[1].toDouble(), 101.325);

    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const auto tp = titelTp(w->fraResult->title());
    const double T = tp[0];
    QCOMPARE(tp[1], 101.325);
    // NASA Glenn: 1167 K; the bank's data within 3 K of it
    const double tNasa = nasaZersetzungstemperatur(101.325);
    QVERIFY2(std::fabs(tNasa - 1167.0) < 1.0, qPrintable(QString::number(tNasa)));
    QVERIFY2(std::fabs(T - tNasa) < 3.0, qPrintable(QStringLiteral("%1 / %2").arg(T).arg(tNasa)));
    // at the temperature shown K = 1 and delta(R)g0 = -RT ln K = 0 (the window's 7 digits)
    QVERIFY2(std::fabs(zahl(w->txtK[1]) - 1.0) < 1e-5, qPrintable(w->txtK[1]->text()));
    QVERIFY2(std::fabs(zahl(w->txtdeltaG0[1])) < 1e-3 * kR * T, qPrintable(w->txtdeltaG0[1]->text()));
    // a zero in the column's forms: no sign, the K column's three exponent digits
    QVERIFY2(!w->txtdeltaG0[1]->text().startsWith(QStringLiteral("-0.")), qPrintable(w->txtdeltaG0[1]->text()));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\.\\d{6}E[+-]\\d{3}$")).match(w->txtK[1]->text()).hasMatch(),
             qPrintable(w->txtK[1]->text()));
    qInfo("calcite: T %.4f K (title %s), K %s, delta(R)g0 %s, NASA %.2f K", sitzung_.projekt.bedingungen.TSystem,
          qPrintable(w->fraResult->title()), qPrintable(w->txtK[1]->text()), qPrintable(w->txtdeltaG0[1]->text()), tNasa);
    bild(w, "calcit_ergebnis");
}

// "T gegeben", 1000 K, at 1024x768: the decomposition pressure of calcite, CO2 alone in the gas,
// p = K(1000 K) p0 with K from the NASA Glenn polynomials (5.49 kPa; the bank's data within 5 %).
void SonderfallWegTest::calciteDecompositionPressure() {
    haupt_->resize(1024, 768);
    auto* c = calcitVorbereiten({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    QVERIFY(c);
    klicken(c->optSelectInputTp[0]);
    QVERIFY(c->txtTP[0]->isEnabled() && !c->txtTP[1]->isEnabled());
    tippen(c->txtTP[0], QStringLiteral("1000"));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& mm : ui_->meldungen()) QVERIFY2(mm.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const auto tp = titelTp(w->fraResult->title());
    QCOMPARE(tp[0], 1000.0);
    const double T = 1000.0;
    // K at 100 kPa from NASA, at the bank's 101.325 kPa for the one mole of gas formed
    const double kNasa = std::exp(-(kCaO.g(T) + kCO2.g(T) - kCaCO3.g(T)) / (kRNasa * T)) * (100.0 / 101.325);
    QVERIFY2(std::fabs(tp[1] / 101.325 / kNasa - 1) < 0.05, qPrintable(QStringLiteral("%1 / %2").arg(tp[1]).arg(kNasa * 101.325)));
    // The boxes hold the gas's mole-fraction product at that p, CO2 alone: K x = 1, delta(R)g0 0.
    QVERIFY2(std::fabs(zahl(w->txtK[1]) - 1.0) < 1e-5, qPrintable(w->txtK[1]->text()));
    // The note below gives the standard values at 1000 K and p0 = 101.325 kPa. By hand from the
    // NASA Glenn polynomials above (100 kPa): G(CaCO3) = -1351.090, G(CaO) = -697.565,
    // G(CO2) = -629.397 kJ/mol, so delta(R)G = -697.565 - 629.397 + 1351.090 = 24.128 kJ/mol
    // (K = 0.05491); at 101.325 kPa for the one mole of gas: + RT ln(101.325/100) = 0.109,
    // delta(R)g0 = 2.4238E+04 kJ/kmol and K = 0.05420. The bank's data within 2 % in K.
    QVERIFY(w->lblStandardwerte->isVisible());
    const QString note = w->lblStandardwerte->text();
    const auto werte = QRegularExpression(QStringLiteral("Reaktion 1: delta\\(R\\)g0 = (\\S+) kJ/kmol, K = (\\S+)")).match(note);
    QVERIFY2(werte.hasMatch(), qPrintable(note));
    const double g0 = werte.captured(1).toDouble(), k0 = werte.captured(2).toDouble();
    QVERIFY2(std::fabs(g0 - 2.4238e4) < 0.02 * kR * T, qPrintable(note));
    QVERIFY2(std::fabs(k0 / 0.05420 - 1) < 0.02, qPrintable(note));
    QVERIFY2(std::fabs(std::exp(-g0 / (kR * T)) / k0 - 1) < 1e-5, qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("p0 = 101.325 kPa")), qPrintable(note));
    // the result list says the same
    QVERIFY2(QString::fromStdString(runs::ErgebnisBericht(sitzung_.projekt, sitzung_.laeufe, {})).contains(note),
             qPrintable(note));
    qInfo("calcite at 1000 K: p %g kPa (title %s), K %s, delta(R)g0 %s, Xi %s, NASA %g kPa", tp[1],
          qPrintable(w->fraResult->title()), qPrintable(w->txtK[1]->text()), qPrintable(w->txtdeltaG0[1]->text()),
          qPrintable(w->txtXi[1]->text()), kNasa * 101.325);
    bild(w, "calcit_druck_ergebnis");
}

// The calcite decomposition at 1024x768 with CaO (a pure phase) and CO2 (the gas) at 0 kmol: one
// click on "Weiter >" names both, with the reason of each kind, in one message and leaves the keys
// in CaO's box; the amounts typed there and, after Enter, in CO2's box, the next click computes.
void SonderfallWegTest::missingAmountsAreNamedAtOnce() {
    haupt_->resize(1024, 768);
    auto* c = calcitVorbereiten({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    QVERIFY(c);
    tippen(c->txtTP[1], QStringLiteral("101.325"));
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    const auto m = ui_->meldungen()[0];
    QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
    QCOMPARE(m.symbol, platform::Symbol::Fehler);
    QVERIFY2(m.text.startsWith(QStringLiteral("In diesem Fall sind nur Stoffmengen- bzw. Massenangaben > 0 zugelassen."
                                              "\r\n\r\nFür jeden Reinstoff wird eine Anfangsstoffmenge > 0 verlangt,")),
             qPrintable(m.text));
    QVERIFY2(m.text.endsWith(QStringLiteral("Es fehlt eine Angabe > 0 für:\r\nStoff 2 (Calciumoxid)\r\nStoff 3 (Kohlendioxid)")),
             qPrintable(m.text));
    QVERIFY(!ergebnis());
    QCOMPARE(fokus(), c->txtCInput[2]);
    tasten(QStringLiteral("0.5"));
    enter();
    QCOMPARE(fokus(), c->txtCInput[3]);
    tasten(QStringLiteral("0.001"));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Anfangsmenge, 0.5);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(3).Anfangsmenge, 0.001);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& mm : ui_->meldungen()) QVERIFY2(mm.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    QVERIFY(ergebnis() && ergebnis()->isVisible());
}

void SonderfallWegTest::isostericAmmonia() {
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/demo/Ammoniak.PJ6"),
                        QString::fromStdString((ordner_->pfad() / "Ammoniak.PJ6").string())));
    QVERIFY2(projektLaden(QStringLiteral("Ammoniak.PJ6")), qPrintable(meldungen()));
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    k->cmdOKModell->click();
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);

    // 1 kmol N2, 3 kmol H2, 2 kmol NH3: y = 1/6, 1/2, 1/3 and
    // Kx = y(NH3)^2 / (y(N2) y(H2)^3) = (1/9) / (1/48) = 16/3
    QTest::mouseClick(c->optInput_Unit[0], Qt::LeftButton);
    const std::array<const char*, 3> n0 = {"1", "3", "2"};
    for (std::size_t i = 0; i < 3; ++i) tippen(c->txtCInput[i + 1], QString::fromLatin1(n0[i]));
    QVERIFY(waehlen(c->cmbReakTyp, QStringLiteral("isoster (x(i)(V)=const); Xi=0")));
    QCOMPARE(sitzung_.projekt.bedingungen.ProzessModus, std::int16_t(7));
    QVERIFY(c->lblSonderfallTp->isVisible());
    klicken(c->optSelectInputTp[1]);
    QVERIFY(!c->txtTP[0]->isEnabled());
    const double kx = 16.0 / 3.0;
    QVERIFY2(std::fabs(-c->txtTP[0]->text().trimmed().toDouble() / kx - 1) < 1e-6, qPrintable(c->txtTP[0]->text()));
    tippen(c->txtTP[1], QStringLiteral("101.325"));
    bild(c, "isoster_bedingungen");
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& mm : ui_->meldungen()) QVERIFY2(mm.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    const QStringList tp = reinstoffTp();
    QCOMPARE(tp.size(), 2);
    QVERIFY2(std::fabs(-tp[0].toDouble() / kx - 1) < 1e-6, qPrintable(tp[0]));

    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const auto shown = titelTp(w->fraResult->title());
    const double T = shown[0];
    QCOMPARE(shown[1], 101.325);
    // the K shown is the start mixture's product, and -RT ln K gives the delta(R)g0 shown
    const double K = zahl(w->txtK[1]);
    QVERIFY2(std::fabs(K / kx - 1) < 1e-5, qPrintable(w->txtK[1]->text()));
    QVERIFY2(std::fabs(std::exp(-zahl(w->txtdeltaG0[1]) / (kR * T)) / kx - 1) < 1e-4, qPrintable(w->txtdeltaG0[1]->text()));
    // the temperature at which the NASA polynomials give that K
    const double tNasa = nullstelle([kx](double t) { return nasaLnKAmmoniak(t) - std::log(kx); }, 300.0, 700.0);
    QVERIFY2(std::fabs(T - tNasa) < 1.0, qPrintable(QStringLiteral("%1 / %2").arg(T).arg(tNasa)));
    // Xi = 0: the start mixture is the final one
    QCOMPARE(zahl(w->txtXi[1]), 0.0);
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    const std::array<double, 3> n = {1, 3, 2};
    for (std::size_t i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(zahl(w->txtNres_V[i + 1]) - n[i]) < 1e-6, qPrintable(w->txtNres_V[i + 1]->text()));
    qInfo("isosteric: T %.4f K (title %s), K %s, Kx %.7f, delta(R)g0 %s, NASA %.2f K", sitzung_.projekt.bedingungen.TSystem,
          qPrintable(w->fraResult->title()), qPrintable(w->txtK[1]->text()), kx, qPrintable(w->txtdeltaG0[1]->text()), tNasa);
    bild(w, "isoster_ergebnis");
}

VESTRAL_QTEST(SonderfallWegTest)
#include "sonderfall_weg_test.moc"
