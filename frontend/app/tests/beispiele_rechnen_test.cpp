// Every shipped example and the project without bank, calculated by the running program: the
// project opened (or made) through the main window, the run files written by the front end,
// the real PUREFN and EQSOLV run in a program folder of their own, the result read back into
// the result window, and the numbers there checked against the mass-action law and the element
// balances worked out here.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmMMInput.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmKijInput.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmCalcResults.hpp"
#include "runs/frmResultTabelle.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmOptions.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include "Demoprojekt.hpp"
#include "Fensterweg.hpp"
#include "Hauptfensterumgebung.hpp"
#include "Vergleichswerte.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;
using runs::frmCalcResults;
using namespace vestral::app::test;

namespace {

constexpr double kP0 = 101.325;  // kPa

// N2O4 = 2 NO2 from 1 kmol N2O4: n = (1 - x, 2x), sum 1 + x, and
// K = y(NO2)^2 / y(N2O4) * p/p0 = 4 x^2 / (1 - x^2) * p/p0, so x = sqrt(K' / (4 + K')) with K' = K p0/p.
double distickstoffXi(double K, double p) {
    const double k = K * kP0 / p;
    return std::sqrt(k / (4.0 + k));
}

// log10 of a number text of a window, a protocol or a result file, below the range of a double
// too: "5.518998E-877", "0.5518998-876" (the exponent letter left out for three digits); NaN for
// anything else.
double log10Text(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)(?:E?([-+][0-9]+))?\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return std::nan("");
    return std::log10(m.captured(1).toDouble()) + m.captured(2).toDouble();
}

// The records of a result file, numbered as its layout counts them (element 0 left empty).
std::vector<std::string> ergebnisSaetze(const std::filesystem::path& datei) {
    std::vector<std::string> satz{""};
    const std::string text = runs::test::dateiLesen(datei);
    for (std::size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
        satz.push_back(text.substr(a, e - a));
    return satz;
}

// A protocol file: its lines, the line of the column titles (-1 without one), and the titles and
// the row under them split at the separator.
struct Protokoll {
    QStringList zeilen, titel, werte;
    qsizetype kopf = -1;
    bool gelesen() const { return kopf > 0 && kopf + 1 < zeilen.size(); }
    QString wert(const char* t) const { return werte.value(titel.indexOf(QString::fromLatin1(t))); }
};
Protokoll protokollLesen(const std::filesystem::path& datei) {
    Protokoll p;
    p.zeilen = QString::fromLatin1(runs::test::dateiLesen(datei)).split(QStringLiteral("\r\n"));
    p.kopf = p.zeilen.indexOf(QRegularExpression(QStringLiteral("^T/K\\(start\\);.*")));
    if (!p.gelesen()) return p;
    p.titel = p.zeilen[p.kopf].split(QLatin1Char(';'));
    p.werte = p.zeilen[p.kopf + 1].split(QLatin1Char(';'));
    return p;
}

// Messages as the program's message box gives them: while one is open, the main window is not the
// active window; the window system gives the activation back after the handler that showed it.
struct ModaleMeldungen : platform::ScriptedUi {
    void meldung(const QString& titel, const QString& text, platform::Symbol symbol) override {
        ScriptedUi::meldung(titel, text, symbol);
        QWidget kasten;
        kasten.show();
        QApplication::setActiveWindow(&kasten);
        QCoreApplication::processEvents();
    }
};

}  // namespace

class BeispieleRechnenTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ammoniaExampleComputes();
    void dinitrogenTetroxideExampleKeepsItsDeltaGAndComputes();
    void esterificationExampleComputesAndListsActivityCoefficients();
    void newProjectWithoutBankComputes();
    void protocolHoldsTheNumbersOfTheResultFile();
    void extentBelowTheRangeOfADoubleAsTheResultFileHoldsIt();
    void failedRunKeepsTheTypedValues();
    void failedRunShowsItsWindowInFront_data();
    void failedRunShowsItsWindowInFront();
    void failedRunKeepsTheStartValuesAndListsNoEquilibrium();
    void realGasModelOpensTheKijWindow_data();
    void realGasModelOpensTheKijWindow();
    void projectSavedWithTheLockOffOpensAgain();
    void unbalancedProjectIsJudgedAtTheRunStart();
    void unconvergedVariationShowsItsOwnRun();
    void deltaGTheProjectCannotKeepIsRefusedInItsBox();
    void typedDeltaGOrKThatIsNoUsableNumberIsRefusedBeforeTheRun();
    void kBeyondADoubleLeftAsShownKeepsItsDeltaG();
    void registryNumberOfSevenDigitsOpensAndSavesWhole();

private:
    bool fehlerGemeldet() const {
        for (const auto& m : ui_->meldungen())
            if (m.symbol == platform::Symbol::Fehler) return true;
        return false;
    }
    frmCalcResults* ergebnis() const { return runs::ergebnisFenster(fensterliste()).fenster(); }
    void beispielOeffnen(const char* datei);
    conditions::frmConditions* bisZuDenBedingungen();
    void ammoniakBeiKleinschirmRechnen(conditions::frmConditions*& c);
    frmCalcResults* distickstoffRechnen();
    // What a new project without bank of two substances and one reaction is typed with: names,
    // formulas, molar masses, start amounts (kmol), the reaction's factors and delta(R)g0
    // (kJ/kmol); the conditions 298.15 K and 101.325 kPa.
    struct OhneBankProjekt {
        std::array<const char*, 2> namen, formeln, massen, anfang, faktoren;
        const char* deltaG0;
    };
    // Typed through the windows from "Projekt neu" on and computed: the result window; nullptr
    // where a window on the way does not open or an error is reported.
    frmCalcResults* ohneBankRechnen(const OhneBankProjekt& p);
    void distickstoffPruefen(frmCalcResults* w);
    void unausgeglichenSpeichern(const QString& pfad, QByteArray& inhalt);

};

void BeispieleRechnenTest::init() {
    // the console programs are started without complaints of the process layer
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QProcess")));
    hauptfensterStarten();
}

void BeispieleRechnenTest::cleanup() { beenden(); }

// "Projekt laden" of the main window: the shipped file copied into the program folder, chosen
// in the open dialog's list, OK.
void BeispieleRechnenTest::beispielOeffnen(const char* datei) {
    const QString name = QString::fromUtf8(datei);
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + name,
                        QString::fromStdString((ordner_->pfad() / datei).string())));
    QVERIFY2(projektLaden(name), datei);
}

// After a load: the model window, where it opens, confirmed; then the conditions window.
conditions::frmConditions* BeispieleRechnenTest::bisZuDenBedingungen() {
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) k->cmdOKModell->click();
    return offenesFenster<conditions::frmConditions>(*haupt_);
}

// The example without bank loaded and computed once from its conditions window: its result
// window, nullptr where the way there fails.
frmCalcResults* BeispieleRechnenTest::distickstoffRechnen() {
    beispielOeffnen("Distickstofftetroxid_ohne_Datenbank.PJ6");
    if (QTest::currentTestFailed()) return nullptr;
    auto* c = bisZuDenBedingungen();
    if (!c) return nullptr;
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    return ergebnis();
}

// The ammonia example computed once from its conditions window, the main window at 1024x768.
void BeispieleRechnenTest::ammoniakBeiKleinschirmRechnen(conditions::frmConditions*& c) {
    haupt_->resize(1024, 768);
    beispielOeffnen("Ammoniaksynthese.PJ6");
    c = bisZuDenBedingungen();
    QVERIFY(c);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
}

void BeispieleRechnenTest::ammoniaExampleComputes() {
    beispielOeffnen("Ammoniaksynthese.PJ6");
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const double K = zahl(w->txtK[1]);
    QVERIFY(K > 0);
    QVERIFY(std::fabs(std::exp(-zahl(w->txtdeltaG0[1]) / (kR * 700.0)) / K - 1) < 1e-5);
    const double xi = ammoniakXi(K);
    QVERIFY2(std::fabs(zahl(w->txtXi[1]) - xi) < 1e-6, qPrintable(w->txtXi[1]->text()));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    double n[3];
    for (std::size_t i = 0; i < 3; ++i) n[i] = zahl(w->txtNres_V[i + 1]);
    // N and H balances from 1 kmol N2 and 3 kmol H2
    QVERIFY(std::fabs(2 * n[0] + n[2] - 2.0) < 1e-5);
    QVERIFY(std::fabs(2 * n[1] + 3 * n[2] - 6.0) < 1e-5);
}

// The shown K, delta(R)g0, extent and mole fractions of N2O4 = 2 NO2 at 298.15 K and 101.325 kPa
// with delta(R)g0 = 4730 kJ/kmol.
void BeispieleRechnenTest::distickstoffPruefen(frmCalcResults* w) {
    const double K = std::exp(-4730.0 / (kR * 298.15));
    QCOMPARE(w->txtK[1]->text().trimmed().left(6), QStringLiteral("1.4836"));
    QVERIFY2(std::fabs(zahl(w->txtK[1]) / K - 1) < 1e-5, qPrintable(w->txtK[1]->text()));
    QVERIFY2(std::fabs(zahl(w->txtdeltaG0[1]) - 4730.0) < 0.01, qPrintable(w->txtdeltaG0[1]->text()));
    QVERIFY(w->txtXi[1]->isVisible());
    const double xi = distickstoffXi(K, 101.325);
    QCOMPARE(QString::number(xi, 'f', 3), QStringLiteral("0.189"));
    QVERIFY2(std::fabs(zahl(w->txtXi[1]) - xi) < 1e-6, qPrintable(w->txtXi[1]->text()));
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);
    QVERIFY(std::fabs(zahl(w->txtNres_V[1]) - (1 - xi)) < 1e-6);
    QVERIFY(std::fabs(zahl(w->txtNres_V[2]) - 2 * xi) < 1e-6);
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);  // mole fractions
    const double y1 = zahl(w->txtNres_V[1]), y2 = zahl(w->txtNres_V[2]);
    QVERIFY2(std::fabs(y2 * y2 / y1 * 101.325 / kP0 / K - 1) < 1e-5, qPrintable(QString::number(y2 * y2 / y1)));
}

void BeispieleRechnenTest::dinitrogenTetroxideExampleKeepsItsDeltaGAndComputes() {
    beispielOeffnen("Distickstofftetroxid_ohne_Datenbank.PJ6");
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    // before the run the boxes hold the project's delta(R)g0 and its K
    QVERIFY(w->cmdWeiter_2->isVisible());
    QVERIFY2(std::fabs(zahl(w->txtdeltaG0[1]) - 4730.0) < 0.01, qPrintable(w->txtdeltaG0[1]->text()));
    QCOMPARE(w->txtK[1]->text().trimmed().left(6), QStringLiteral("1.4836"));
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    w = ergebnis();
    QVERIFY(w && w->isVisible());
    distickstoffPruefen(w);
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 4730.0);
}

// Started with the example as its argument, the program opens the conditions window at once.
void BeispieleRechnenTest::esterificationExampleComputesAndListsActivityCoefficients() {
    const char* datei = "Veresterung_Dampf_Fluessig.PJ6";
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + QString::fromUtf8(datei),
                        QString::fromStdString((ordner_->pfad() / datei).string())));
    haupt_.reset();
    sitzung_.projekt = Projekt{};
    haupt_ = std::make_unique<mdiVestral>(sitzung_, module_->registrierte());
    haupt_->resize(1280, 960);
    haupt_->show();
    haupt_->starten(QString::fromStdString((ordner_->pfad() / datei).string()));
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_) == nullptr);
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const auto& p = sitzung_.projekt;
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    double glob[4], x[4], y[4];
    for (std::size_t i = 0; i < 4; ++i) glob[i] = zahl(w->txtNres_Glob[i + 1]);
    // C, H, O balances from 1 kmol acetic acid C2H4O2 and 1 kmol ethanol C2H6O
    const double atome[3][4] = {{2, 2, 4, 0}, {4, 6, 8, 2}, {2, 1, 2, 1}};
    const double anfang[3] = {4, 10, 3};
    for (int a = 0; a < 3; ++a) {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += atome[a][i] * glob[i];
        QVERIFY2(std::fabs(s - anfang[a]) < 1e-5, qPrintable(QString::number(s)));
    }
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);  // mole fractions
    for (std::size_t i = 0; i < 4; ++i) {
        y[i] = zahl(w->txtNres_V[i + 1]);
        x[i] = zahl(w->txtNres_L[i + 1]);
    }
    const double K = zahl(w->txtK[1]);
    QVERIFY(std::fabs(y[2] * y[3] / (y[0] * y[1]) / K - 1) < 1e-4);

    // The result summary: the activity coefficients of the liquid by modified UNIFAC are those
    // of the phase equilibrium, y(i) p = x(i) f(i) p0(i), with the vapour pressures at 355 K the
    // run used (ideal vapour, Poynting factor below 0.2 % at 120 kPa).
    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = runs::ergebnislisteFenster(fensterliste()).fenster();
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("(Modell: Modified UNIFAC")));
    for (int i = 1; i <= 4; ++i) {
        const QRegularExpression zeile(QStringLiteral("f\\(%1\\) =\\s*([-0-9.E+]+)").arg(i));
        const auto m = zeile.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("f(%1) fehlt: ").arg(i) + text.mid(text.indexOf(QStringLiteral("f(1)")) - 300, 600)));
        const double f = m.captured(1).toDouble();
        const auto k = static_cast<std::size_t>(i);
        const double erwartet = y[k - 1] * 120.0 / (x[k - 1] * p.komponenten.Stoffe.at(k).DampfdruckT);
        QVERIFY2(std::fabs(f / erwartet - 1) < 0.01, qPrintable(QStringLiteral("f(%1) = %2, aus dem Phasengleichgewicht %3")
                                                                 .arg(i).arg(f).arg(erwartet)));
    }
}

// The road of a new user: "Projekt neu", own substance definition with molar masses, the
// matrix, the conditions, delta(R)g0 typed into the result window, then the equilibrium.
frmCalcResults* BeispieleRechnenTest::ohneBankRechnen(const OhneBankProjekt& p) {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    if (!r) return nullptr;
    tippen(r->txtKR, QStringLiteral("1"));
    QTest::mouseClick(r->chkEigeneDefinition, Qt::LeftButton);
    tippen(r->txtKInput, QStringLiteral("2"));
    r->cmdMMInput->click();
    auto* mm = offenesFenster<databank::frmMMInput>(*haupt_);
    if (!r->chkEigeneDefinition->isChecked() || !mm) return nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
        tippen(mm->txtName[i], QString::fromUtf8(p.namen[i]));
        tippen(mm->txtFormel[i], QString::fromUtf8(p.formeln[i]));
        tippen(mm->txtM[i], QString::fromUtf8(p.massen[i]));
    }
    mm->cmdOK->click();
    r->mnuWeiter->click();
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    if (fehlerGemeldet() || !m) return nullptr;
    const QRect zelle = m->VSFlexGrid1->visualRect(m->VSFlexGrid1->model()->index(2, 2));
    QTest::mouseClick(m->VSFlexGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
    for (const char* f : p.faktoren) {
        tasten(QString::fromUtf8(f));
        enter();
    }
    m->cmdWeiter->click();
    auto* c = bisZuDenBedingungen();
    if (fehlerGemeldet() || !c) return nullptr;
    tippen(c->txtTP[0], QStringLiteral("298.15"));
    tippen(c->txtTP[1], QStringLiteral("101.325"));
    QTest::mouseClick(c->optInput_Unit[0], Qt::LeftButton);
    for (std::size_t i = 0; i < 2; ++i) tippen(c->txtCInput[i + 1], QString::fromUtf8(p.anfang[i]));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    frmCalcResults* w = ergebnis();
    if (fehlerGemeldet() || !w || !w->isVisible() || !w->cmdWeiter_2->isVisible()) return nullptr;
    if (!w->optInput_K[0]->isChecked()) QTest::mouseClick(w->optInput_K[0], Qt::LeftButton);  // delta(R)g0 typed
    tippen(w->txtdeltaG0[1], QString::fromUtf8(p.deltaG0));
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    w = ergebnis();
    return fehlerGemeldet() || !w || !w->isVisible() ? nullptr : w;
}

void BeispieleRechnenTest::newProjectWithoutBankComputes() {
    // IUPAC 2021 conventional atomic weights N 14.007, O 15.999
    frmCalcResults* w = ohneBankRechnen({{"Distickstofftetroxid", "Stickstoffdioxid"}, {"N2O4", "NO2"},
                                         {"92.011", "46.0055"}, {"1", "0"}, {"-1", "2"}, "4730"});
    QVERIFY2(w, qPrintable(meldungen()));
    QVERIFY(sitzung_.projekt.status.OhneDatenbank);
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[2][1], 2.0);
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 4730.0);
    distickstoffPruefen(w);
}

// A new project without bank, n-butane = isobutane from 1 : 2 kmol at 298.15 K and 101.325 kPa,
// delta(R)g0 0 typed, computed and recorded in the protocol: each number of the row is the number
// the result file writes, and the shares and masses are those of the typed amounts and molar mass.
// Without a bank H is 0 at the start and in equilibrium, and the amount stays 3 kmol, so V does
// too: V = 3 x 8.31451 x 298.15 / 101.325 = 73.396629 m^3, written .7339663E+02, and
// U = H - p V = -101.325 x 73.39663 = -7436.91353475 kJ both times.
void BeispieleRechnenTest::protocolHoldsTheNumbersOfTheResultFile() {
    // 4 x 12.011 + 10 x 1.008 (IUPAC 2021)
    frmCalcResults* w = ohneBankRechnen({{"n-Butan", "Isobutan"}, {"nC4H10", "iC4H10"}, {"58.124", "58.124"},
                                         {"1", "2"}, {"-1", "1"}, "0"});
    QVERIFY2(w && w->cmdProtokoll->isVisible(), qPrintable(meldungen()));
    const QString protokoll = w->lblProtText2->text();
    QTest::mouseClick(w->cmdProtokoll, Qt::LeftButton);
    QTest::mouseClick(w->cmdOpenNew, Qt::LeftButton);

    // the result file's records: 4 T, 5 p, 6 Xi, 11 and 12 the amounts, 36 and 37 H(glob) at the
    // end and the start, 42 and 43 S, 48 and 49 V, 58 delta(R)g
    const std::vector<std::string> satz = ergebnisSaetze(ordner_->pfad() / "FROM_DL2.DAT");
    QVERIFY(satz.size() > 58);
    QCOMPARE(satz[49], std::string("0.7339663E+02"));
    // the protocol: the substance lines, then the titles and the row
    const Protokoll zeile = protokollLesen(ordner_->pfad() / protokoll.toStdString());
    QVERIFY2(zeile.gelesen(), qPrintable(zeile.zeilen.join(QLatin1Char('\n'))));
    const QString& stoff1 = zeile.zeilen[zeile.kopf - 3];
    QVERIFY2(stoff1.startsWith(QStringLiteral("1;n-Butan")) && stoff1.endsWith(QStringLiteral(";58.124")), qPrintable(stoff1));
    QCOMPARE(zeile.werte.size(), zeile.titel.size());
    const std::pair<const char*, std::size_t> ausDerDatei[] = {
        {"T/K(equ)", 4},   {"p(equ)", 5},    {"Xi(1)", 6},     {"n_equ(1)", 11}, {"n_equ(2)", 12},        {"H(equ)", 36},
        {"H(start)", 37}, {"S(equ)", 42},   {"S(start)", 43}, {"V(equ)", 48},   {"V(start)", 49}, {"delta(R)g(1)", 58}};
    for (const auto& [t, nr] : ausDerDatei)
        QVERIFY2(zeile.wert(t).toDouble() == std::stod(satz[nr]),
                 qPrintable(QStringLiteral("%1: %2, file %3").arg(QLatin1String(t), zeile.wert(t), QString::fromStdString(satz[nr]))));
    const std::pair<const char*, const char*> vonHand[] = {
        {"p(start)", "101.325"},          {"p(equ)", "101.325"},          {"U(start)", "-7436.91353475"},
        {"U(equ)", "-7436.91353475"},     {"x0(1)", "0.333333333333333"}, {"x0(2)", "0.666666666666667"},
        {"m0(1)", "58.124"},              {"m0(2)", "116.248"},           {"m0-frac(1)", "0.333333333333333"}};
    for (const auto& [t, text] : vonHand) QCOMPARE(zeile.wert(t), QString::fromLatin1(text));
}

// The example without bank (N2O4 = 2 NO2 from 1 kmol N2O4 at 298.15 K and p0) in the main window
// at 1024x768, delta(R)g0 typed 1E7 kJ/kmol in the result window and the equilibrium computed by
// the real EQSOLV: NO2 is formed from nothing at ln K = -1E7 / (8.31451 x 298.15) = -4033.93, far
// below the range of a double. With K = 4 x^2 / (1 - x^2) and x^2 negligible beside 1, the extent
// is x = sqrt(K) / 2, log10 x = ln K / (2 ln 10) - log10 2 = -876.258, x = 5.518998E-877 kmol. The
// extent box shows that, as record 6 of the result file holds it, half the NO2 shown below; the
// result list and the protocol file hold the same.
void BeispieleRechnenTest::extentBelowTheRangeOfADoubleAsTheResultFileHoldsIt() {
    haupt_->resize(1024, 768);
    beispielOeffnen("Distickstofftetroxid_ohne_Datenbank.PJ6");
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible() && w->cmdWeiter_2->isVisible());
    if (!w->optInput_K[0]->isChecked()) QTest::mouseClick(w->optInput_K[0], Qt::LeftButton);  // delta(R)g0 typed
    tippen(w->txtdeltaG0[1], QStringLiteral("1E7"));
    ui_->leeren();
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    w = ergebnis();
    QVERIFY(w && w->isVisible() && w->txtXi[1]->isVisible());

    const double lgXi = -1e7 / (kR * 298.15) / (2 * std::log(10.0)) - std::log10(2.0);
    const double exponent = std::floor(lgXi);
    const QString vonHand =
        QStringLiteral("%1E-%2").arg(std::pow(10.0, lgXi - exponent), 0, 'f', 6).arg(-exponent, 0, 'f', 0);
    QCOMPARE(vonHand, QStringLiteral("5.518998E-877"));
    const QString xi = w->txtXi[1]->text();
    QCOMPARE(xi, vonHand);
    const QRect box(w->txtXi[1]->mapTo(haupt_->mdiBereich(), QPoint(0, 0)), w->txtXi[1]->size());
    QVERIFY2(haupt_->mdiBereich()->rect().contains(box), "the extent box lies outside the main window's area");

    const std::vector<std::string> satz = ergebnisSaetze(ordner_->pfad() / "FROM_DL2.DAT");
    QVERIFY(satz.size() > 6);
    const double lgDatei = log10Text(QString::fromStdString(satz[6]));
    QVERIFY2(std::fabs(log10Text(xi) - lgDatei) < 1e-9, satz[6].c_str());

    // n(NO2) = 2 x of the amounts shown, each to seven digits
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);
    const QString no2 = w->txtNres_V[2]->text();
    QVERIFY2(std::fabs(log10Text(xi) - (log10Text(no2) - std::log10(2.0))) < 5e-7, qPrintable(no2 + QStringLiteral(" / 2 vs ") + xi));

    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = runs::ergebnislisteFenster(fensterliste()).fenster();
    QVERIFY(liste);
    const QString listenText = liste->txtDetails()->toPlainText();
    QVERIFY2(listenText.contains(QStringLiteral("  Xi/kmol = ") + vonHand), qPrintable(listenText));
    runs::ergebnislisteFenster(fensterliste()).entladen();

    w = ergebnis();
    QVERIFY(w && w->cmdProtokoll->isVisible());
    const QString protokoll = w->lblProtText2->text();
    QTest::mouseClick(w->cmdProtokoll, Qt::LeftButton);
    QTest::mouseClick(w->cmdOpenNew, Qt::LeftButton);
    const Protokoll zeile = protokollLesen(ordner_->pfad() / protokoll.toStdString());
    QVERIFY2(zeile.gelesen(), qPrintable(zeile.zeilen.join(QLatin1Char('\n'))));
    const QString xiZelle = zeile.wert("Xi(1)");
    QVERIFY2(std::fabs(log10Text(xiZelle) - lgDatei) < 1e-9, qPrintable(xiZelle));
}

// A run the solver refuses (here: no solver in the program folder) leaves what the user typed.
void BeispieleRechnenTest::failedRunKeepsTheTypedValues() {
    frmCalcResults* w = distickstoffRechnen();
    QVERIFY(w && w->isVisible());
    // a solver that refuses a value: it says which on standard error, chatter on standard output
    const char* zeile = "EQSOLV: TO_DAL2.DAT, Satz 13 (I_Cp(2)): Wert \\\"7\\\" nicht zulässig";
    ordner_->falschesProgramm("EQSOLV", std::string("echo Rechnung; echo \"") + zeile +
                                            "\" >&2; printf '  90\\r\\n' > FROM_DL2.DAT; : > WRITEEND.END");
    ui_->leeren();
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Fehler aufgetreten (T2-90)"));
    QVERIFY2(ui_->meldungen()[0].text.startsWith(QStringLiteral("Fehler beim File-Öffnen/Lesen von TO_DAL2.DAT\r\n\r\n"
                                                                "EQSOLV: TO_DAL2.DAT, Satz 13 (I_Cp(2)): Wert \"7\" nicht zulässig")),
             qPrintable(ui_->meldungen()[0].text));
    QVERIFY(!ui_->meldungen()[0].text.contains(QStringLiteral("Rechnung")));
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 4730.0);
    w = ergebnis();
    QVERIFY(w && w->isVisible());
    QVERIFY2(std::fabs(zahl(w->txtdeltaG0[1]) - 4730.0) < 0.01, qPrintable(w->txtdeltaG0[1]->text()));
    QCOMPARE(w->txtK[1]->text().trimmed().left(6), QStringLiteral("1.4836"));
}

void BeispieleRechnenTest::failedRunShowsItsWindowInFront_data() {
    QTest::addColumn<bool>("nachGutemLauf");
    QTest::newRow("first run") << false;
    QTest::newRow("after a good run") << true;
}

// A run that ends with status 10 (a failure of the solver), the first or after a good one, in the
// main window at 1024x768: after the message the result window lies in front, active, with the
// upper frame only, no Kp column, and no empty room below its commands.
void BeispieleRechnenTest::failedRunShowsItsWindowInFront() {
    QFETCH(bool, nachGutemLauf);
    haupt_->resize(1024, 768);
    beispielOeffnen("Ammoniaksynthese.PJ6");
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    if (nachGutemLauf) {
        QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
        QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
        QVERIFY(ergebnis() && ergebnis()->fraKp->isVisible() && ergebnis()->txtKp[1]->isVisible());
    }
    ordner_->falschesProgramm("EQSOLV", "printf '  10\\r\\n' > FROM_DL2.DAT; : > WRITEEND.END");
    tausch_.reset();
    ui_ = std::make_unique<ModaleMeldungen>();
    tausch_ = std::make_unique<platform::UiTausch>(*ui_);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QApplication::setActiveWindow(haupt_.get());
    QCoreApplication::processEvents();
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Fehler aufgetreten (T2-10)"));

    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    QMdiSubWindow* sub = platform::Unterfenster(w);
    QVERIFY(sub);
    QCOMPARE(haupt_->mdiBereich()->activeSubWindow(), sub);
    QCOMPARE(haupt_->mdiBereich()->subWindowList(QMdiArea::StackingOrder).last(), sub);
    QVERIFY(fokus() && w->isAncestorOf(fokus()));
    QVERIFY(w->Frame1->isVisible() && w->txtK[1]->isVisible());
    QVERIFY(!w->fraResult->isVisible() && !w->fraXi->isVisible());
    QVERIFY(!w->fraKp->isVisible());
    QVERIFY(!w->txtKp[1]->isVisible());
    // as high as the upper frame of one reaction (950 + 250 twips) and 2200 twips, 15 twips a
    // pixel, or as its shown controls need: no empty room below them
    const int hoehe = std::max((950 + 250 + 2200) / 15, w->sizeHint().height());
    QVERIFY2(w->height() <= hoehe + 2, qPrintable(QStringLiteral("%1 px high, %2 px needed").arg(w->height()).arg(hoehe)));
}

// A good ammonia run at 1024x768, then one whose solver finds no equilibrium (status 20): the
// conditions window keeps the start volume the good run gave, and the result list shows the
// typed start conditions with no equilibrium column, mixture or extent.
void BeispieleRechnenTest::failedRunKeepsTheStartValuesAndListsNoEquilibrium() {
    conditions::frmConditions* c = nullptr;
    ammoniakBeiKleinschirmRechnen(c);
    if (QTest::currentTestFailed()) return;
    const QString volumen = c->lblV_Start->text();
    QVERIFY2(zahl(c->lblV_Start) > 1, qPrintable(volumen));
    ordner_->falschesProgramm("EQSOLV", "printf '  20\\r\\n' > FROM_DL2.DAT; : > WRITEEND.END");
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Fehler aufgetreten (T2-20)"));
    QCOMPARE(c->lblV_Start->text(), volumen);
    QVERIFY(sitzung_.laeufe.Ergebnis.LaufFehler);
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->cmdDetails->isVisible());
    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = offenesFenster<runs::frmResultTabelle>(*haupt_);
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText().remove(QLatin1Char('\r'));
    QVERIFY2(text.contains(QStringLiteral("- Bedingungen         Anfang\n")), qPrintable(text));
    for (const QString& fehlt : {QStringLiteral("Gleichgewicht\n"), QStringLiteral("Gleichgewichtsgemisch"),
                                 QStringLiteral("Reaktionsfortschritt"), QStringLiteral("Volumen/m^3")})
        QVERIFY2(!text.contains(fehlt), qPrintable(fehlt + QStringLiteral(" in:\n") + text));
}

void BeispieleRechnenTest::realGasModelOpensTheKijWindow_data() {
    QTest::addColumn<QString>("modell");
    QTest::addColumn<int>("code");
    QTest::newRow("virial") << QStringLiteral("Virialgleichung") << static_cast<int>(Dampfphasenmodell::Virialgleichung);
    QTest::newRow("srk") << QStringLiteral("Soave-Redlich-Kwong") << static_cast<int>(Dampfphasenmodell::SoaveRedlichKwong);
    QTest::newRow("pr") << QStringLiteral("Peng-Robinson") << static_cast<int>(Dampfphasenmodell::PengRobinson);
}

// The ammonia example's models at 1024x768, from its ideal gas to a real-gas model chosen in the
// list: the rule list shows van der Waals, and the k(ij) button opens the k(ij) window.
void BeispieleRechnenTest::realGasModelOpensTheKijWindow() {
    QFETCH(QString, modell);
    QFETCH(int, code);
    haupt_->resize(1024, 768);
    beispielOeffnen("Ammoniaksynthese.PJ6");
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QCOMPARE(k->DampfKombi->currentText().trimmed(), QStringLiteral("Idealgasgleichung"));
    QVERIFY(!k->cmdKijInput->isEnabled());
    // chosen in the open list with the mouse, straight from the ideal gas
    k->DampfKombi->showPopup();
    QAbstractItemView* liste = k->DampfKombi->view();
    const int eintrag = k->DampfKombi->findText(modell, Qt::MatchStartsWith);
    QVERIFY(liste && liste->isVisible() && eintrag > 0);
    const QRect zeile = liste->visualRect(liste->model()->index(eintrag, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
    QVERIFY(!liste->isVisible());
    QCOMPARE(k->DampfKombi->currentIndex(), eintrag);
    QCOMPARE(static_cast<int>(sitzung_.projekt.modelle.DampfModell), code);
    QCOMPARE(k->cmbMixRule->currentText().trimmed(), QStringLiteral("van-der-Waals-MR"));
    QVERIFY(k->cmdKijInput->isEnabled());
    QTest::mouseClick(k->cmdKijInput, Qt::LeftButton);
    auto* kij = offenesFenster<reaction::frmKijInput>(*haupt_);
    QVERIFY2(kij, "no k(ij) window");
    QCOMPARE(kij->Rahmen->title(), QStringLiteral("System (1 - 2)"));
    kij->OK->click();
    QTest::qWait(1);
    QVERIFY(offenesFenster<reaction::frmKijInput>(*haupt_) == nullptr);
    QVERIFY(k->isEnabled());
}

// The ammonia example with NH3's factor typed as 3 past the stoichiometry lock in the matrix
// window, saved at `pfad` by "Projekt speichern"; `inhalt` the file's bytes.
void BeispieleRechnenTest::unausgeglichenSpeichern(const QString& pfad, QByteArray& inhalt) {
    beispielOeffnen("Ammoniaksynthese.PJ6");
    haupt_->aktion(QStringLiteral("mnuStoechio"))->trigger();
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    QVERIFY(m);
    QTest::mouseClick(m->chkStoechTestAus, Qt::LeftButton);
    QVERIFY(sitzung_.projekt.optionen.StoechTestAus);
    // NH3 is the third substance: row 4 of the first reaction's column
    const QRect zelle = m->VSFlexGrid1->visualRect(m->VSFlexGrid1->model()->index(4, 2));
    QTest::mouseClick(m->VSFlexGrid1->viewport(), Qt::LeftButton, {}, zelle.center());
    tasten(QStringLiteral("3"));
    enter();
    ui_->leeren();
    QTest::mouseClick(m->cmdWeiter, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("WARNUNG"));
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[3][1], 3.0);
    ui_->dateien = {pfad};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QFile gespeichert(pfad);
    QVERIFY(gespeichert.open(QIODevice::ReadOnly));
    inhalt = gespeichert.readAll();
}

// The ammonia example with NH3's factor typed as 3 past the stoichiometry lock, saved, and opened
// again at 1024x768: by "Projekt laden" in the same session and by "letzte Sitzung laden" in a new
// one. Both load the project as saved (2 x 17.031 is not 3 x 17.031: the file's reaction does not
// balance); the matrix window then warns while the lock is off and refuses once it is on again.
void BeispieleRechnenTest::projectSavedWithTheLockOffOpensAgain() {
    haupt_->resize(1024, 768);
    const QString pfad = QString::fromStdString((ordner_->pfad() / "Ammoniak3.PJ6").string());
    QByteArray inhalt;
    unausgeglichenSpeichern(pfad, inhalt);
    if (QTest::currentTestFailed()) return;

    // the matrix window as a user meets it after a load: "Weiter" with the factors as loaded
    auto weiter = [&](const QString& titel) {
        haupt_->aktion(QStringLiteral("mnuStoechio"))->trigger();
        auto* w = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
        QVERIFY(w);
        QCOMPARE(w->VSFlexGrid1->item(4, 2)->text().trimmed(), QStringLiteral("3"));
        ui_->leeren();
        QTest::mouseClick(w->cmdWeiter, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, titel);
    };
    ui_->leeren();
    QVERIFY(projektLaden(QStringLiteral("Ammoniak3.PJ6")));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[3][1], 3.0);
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_));
    weiter(QStringLiteral("WARNUNG"));

    // a new session: the lock is on; the last session's file is the saved project
    beenden();
    ordnerEinrichten();
    QFile sitzung(QString::fromStdString((ordner_->pfad() / "VestralLastSession.PJ6").string()));
    QVERIFY(sitzung.open(QIODevice::WriteOnly));
    sitzung.write(inhalt);
    sitzung.close();
    hauptfensterOeffnen();
    haupt_->resize(1024, 768);
    QVERIFY(!sitzung_.projekt.optionen.StoechTestAus);
    ui_->leeren();
    haupt_->aktion(QStringLiteral("mnuLoadLastSession"))->trigger();
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[3][1], 3.0);
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[1][1], -1.0);
    weiter(QStringLiteral("Weiterechnen nicht möglich"));
    QCOMPARE(ui_->meldungen()[0].text.left(44), QStringLiteral("Die Stöchiometrie der Reaktion stimmt nicht."));
    QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_));
}

// The unbalanced ammonia project (N2 + 3 H2 = 3 NH3: 28.014 + 6.048 is not 3 x 17.031) saved, then
// opened by "Projekt laden" in a new session at 1024x768 and run by a click on "Weiter >" in its
// conditions window: with the lock on (as a new session starts) the run is refused with the
// stoichiometry window's block, nothing is computed and "Optionen" is open to switch it off; with
// the lock switched off there, the run warns as the stoichiometry window does and computes.
void BeispieleRechnenTest::unbalancedProjectIsJudgedAtTheRunStart() {
    const QString name = QStringLiteral("Ammoniak3.PJ6");
    const auto pfad = [&] { return QString::fromStdString((ordner_->pfad() / name.toStdString()).string()); };
    QByteArray inhalt;
    unausgeglichenSpeichern(pfad(), inhalt);
    if (QTest::currentTestFailed()) return;
    beenden();
    ordnerEinrichten();
    {
        QFile datei(pfad());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    hauptfensterOeffnen();
    haupt_->resize(1024, 768);
    QVERIFY(!sitzung_.projekt.optionen.StoechTestAus);
    QVERIFY(projektLaden(name));
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[3][1], 3.0);
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    haupt_->aktion(QStringLiteral("mnuOptions"))->setEnabled(false);

    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    const auto sperre = ui_->meldungen()[0];
    QCOMPARE(sperre.titel, QStringLiteral("Weiterechnen nicht möglich"));
    QCOMPARE(sperre.symbol, platform::Symbol::Fehler);
    QCOMPARE(sperre.text, QStringLiteral("Die Stöchiometrie der Reaktion stimmt nicht.\r\n\r\n(Diese Blockierung kann im "
                                         "Fenster 'Stöchiometrie' oder unter 'Optionen' ausgeschaltet werden.)"));
    QVERIFY(!ergebnis());
    QVERIFY(!QFile::exists(QString::fromStdString((ordner_->pfad() / "TO_DAL1.DAT").string())));
    QVERIFY(haupt_->aktion(QStringLiteral("mnuOptions"))->isEnabled());

    // the lock switched off in the options window, then the run again
    haupt_->aktion(QStringLiteral("mnuOptions"))->trigger();
    auto* o = offenesFenster<shell::frmOptions>(*haupt_);
    QVERIFY(o);
    // on its caption, where a click takes (the box is wider than its caption)
    QTest::mouseClick(o->chkStoechTestAus, Qt::LeftButton, {},
                      QPoint(o->chkStoechTestAus->sizeHint().width() / 2, o->chkStoechTestAus->height() / 2));
    QTest::mouseClick(o->cmdOK, Qt::LeftButton);
    QVERIFY(sitzung_.projekt.optionen.StoechTestAus);
    c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY(!ui_->meldungen().empty());
    const auto warnung = ui_->meldungen()[0];
    QCOMPARE(warnung.titel, QStringLiteral("WARNUNG"));
    QCOMPARE(warnung.symbol, platform::Symbol::Ausruf);
    QVERIFY2(warnung.text.contains(QStringLiteral("fehlerhafte stöchiometrische Matrix")), qPrintable(warnung.text));
    QVERIFY(QFile::exists(QString::fromStdString((ordner_->pfad() / "TO_DAL1.DAT").string())));
    QVERIFY(ergebnis() && ergebnis()->isVisible());
}

// The ammonia example at 700 K, then at 650 K with a solver whose variation did not converge
// (status 62, worded as warning 162) over the values of that run: the result window, its
// delta(R)g0 box and the result list show the 650 K run, not the 700 K one. The independent check
// is van 't Hoff's: with delta(R)h of N2 + 3 H2 = 2 NH3 between -80 and -115 kJ/kmol x 1000
// (-91.8 MJ/kmol at 298 K, larger in magnitude when hot), ln(K650/K700) = -dH/R (1/650 - 1/700)
// puts K650/K700 between 2.9 and 4.6.
void BeispieleRechnenTest::unconvergedVariationShowsItsOwnRun() {
    conditions::frmConditions* c = nullptr;
    ammoniakBeiKleinschirmRechnen(c);
    if (QTest::currentTestFailed()) return;
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const double K700 = zahl(w->txtK[1]);

    const std::string echt = (runs::test::binOrdner() / "EQSOLV").string();
    ordner_->falschesProgramm("EQSOLV", "'" + echt + "' && sed -i '1s/.*/  62/' FROM_DL2.DAT");
    tippen(c->txtTP[0], QStringLiteral("650"));
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCOMPARE(ui_->meldungen().size(), std::size_t(1));
    QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Warnung (T2-162)"));
    w = ergebnis();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->fraResult->title().left(26), QStringLiteral("Endgemisch bei T = 650.00 "));
    const double K = zahl(w->txtK[1]);
    QVERIFY2(K / K700 > 2.9 && K / K700 < 4.6, qPrintable(QStringLiteral("K(650)/K(700) = %1").arg(K / K700)));
    QVERIFY(std::fabs(std::exp(-zahl(w->txtdeltaG0[1]) / (kR * 650.0)) / K - 1) < 1e-5);
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    double n[3];
    for (std::size_t i = 0; i < 3; ++i) n[i] = zahl(w->txtNres_V[i + 1]);
    QVERIFY2(std::fabs(n[2] - 2 * ammoniakXi(K)) < 1e-5, qPrintable(QString::number(n[2])));
    QVERIFY(std::fabs(2 * n[0] + n[2] - 2.0) < 1e-5);

    QTest::mouseClick(w->cmdDetails, Qt::LeftButton);
    auto* liste = offenesFenster<runs::frmResultTabelle>(*haupt_);
    QVERIFY(liste);
    const QString text = liste->txtDetails()->toPlainText();
    const QString zeile = text.mid(text.indexOf(QStringLiteral("Temperatur/K")), 60).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(zeile.simplified(), QStringLiteral("Temperatur/K 650 650"));
}

// delta(R)g0 typed into the result window of the example without bank, at 1024x768: a value whose
// 15-digit form no double holds (1.7976931348623151E308 up to the largest double
// 1.7976931348623157E308 are written 1.79769313486232E+308, above it) is refused by the run start, named with its box, the keys left
// in it and the project keeping the value it had. 1.797693134862315E308 reads as the double just
// below that decimal, is written 1.79769313486231E+308, saved and opens again.
void BeispieleRechnenTest::deltaGTheProjectCannotKeepIsRefusedInItsBox() {
    haupt_->resize(1024, 768);
    frmCalcResults* w = distickstoffRechnen();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->cmdWeiter_2->isVisible());
    QTest::mouseClick(w->optInput_K[0], Qt::LeftButton);  // "delta(R)g0 eingeben"
    QVERIFY(!w->txtdeltaG0[1]->isReadOnly());
    for (const char* wert : {"1.7976931348623151E308", "-1.7976931348623157E308"}) {
        tippen(w->txtdeltaG0[1], QString::fromLatin1(wert));
        QCOMPARE(w->txtdeltaG0[1]->text(), QString::fromLatin1(wert));
        ui_->leeren();
        QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, QStringLiteral("delta(R)g0 Reaktion 1 = ") + QString::fromLatin1(wert) +
                                               QStringLiteral(" kJ/kmol ist nicht möglich: einen Betrag unter "
                                                              "1.797693134862315E+308 kJ/kmol eingeben!"));
        QCOMPARE(fokus(), static_cast<QWidget*>(w->txtdeltaG0[1]));
        QCOMPARE(w->txtdeltaG0[1]->selectedText(), QString::fromLatin1(wert));
        QCOMPARE(ergebnis(), w);
        QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 4730.0);
    }

    tippen(w->txtdeltaG0[1], QStringLiteral("1.797693134862315E308"));
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 1.797693134862315e308);
    const QString datei = QString::fromStdString((ordner_->pfad() / "DELTAG.PJ6").string());
    ui_->dateien = {datei};
    ui_->eingaben = {QStringLiteral("gespeichert")};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.readAll().contains("\r\n1.79769313486231E+308\r\n"), qPrintable(datei));
    ui_->leeren();
    QVERIFY(projektLaden(QStringLiteral("DELTAG.PJ6")));
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    for (const auto& m : ui_->meldungen()) QVERIFY2(!m.titel.startsWith(QStringLiteral("Message from")), qPrintable(meldungen()));
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 1.79769313486231e308);
}

// The example without bank at 1024x768, its result window before the run: delta(R)g0 typed beyond
// any double, either sign, or with a thousands point, and K typed 0, below 0 or with a second
// decimal sign. "Gleichgewichts- gemisch berechnen" refuses each naming the box and why, leaves
// the keys in it and runs nothing (no result file comes); the project keeps 4730 kJ/kmol.
void BeispieleRechnenTest::typedDeltaGOrKThatIsNoUsableNumberIsRefusedBeforeTheRun() {
    haupt_->resize(1024, 768);
    frmCalcResults* w = distickstoffRechnen();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->cmdWeiter_2->isVisible());
    const QString ausserhalb = QStringLiteral("\" liegt außerhalb des Zahlenbereichs: einen Betrag unter 1.797693E+308 "
                                              "und, von 0 verschieden, ab 4.9E-324 eingeben!");
    const QString keineZahl = QStringLiteral("\" ist keine Zahl: eine Zahl eingeben, ohne Tausenderpunkte, mit "
                                             "Dezimalpunkt oder -komma und nach Bedarf Exponent (z. B. 1000.5 oder 1.5E-3)!");
    const QString keinK = QStringLiteral("\" ist keine Gleichgewichtskonstante: einen Wert über 0 eingeben!");
    const QString jenseits = QStringLiteral("\" liegt außerhalb des Bereichs, den das Feld aufnimmt: einen Wert über "
                                            "1E-1000 und unter 9.999999E+998 eingeben!");
    const QString g = QStringLiteral("delta(R)g0 Reaktion 1 = \"");
    const QString k = QStringLiteral("Reaktion 1: Gleichgewichtskonstante K = \"");
    const struct {
        int spalte;  // 0 delta(R)g0, 1 K
        const char* tasten;
        const char* gezeigt;
        QString meldung;
    } faelle[] = {
        {0, "1E309", "1E309", g + QStringLiteral("1E309") + ausserhalb},
        {0, "-1E309", "-1E309", g + QStringLiteral("-1E309") + ausserhalb},
        {0, "4.730,5", "4.730.5", g + QStringLiteral("4.730.5") + keineZahl},
        {1, "0", "0", k + QStringLiteral("0") + keinK},
        {1, "-2", "-2", k + QStringLiteral("-2") + keinK},
        {1, "1,5,7", "1.5.7", k + QStringLiteral("1.5.7") + keineZahl},
        // beyond the bounds the box shows K within
        {1, "1E-1200", "1E-1200", k + QStringLiteral("1E-1200") + jenseits},
        {1, "2E999", "2E999", k + QStringLiteral("2E999") + jenseits},
    };
    const auto ergebnisDatei = ordner_->pfad() / "FROM_DL2.DAT";
    for (const auto& f : faelle) {
        QTest::mouseClick(w->optInput_K[f.spalte], Qt::LeftButton);
        QLineEdit* box = f.spalte == 0 ? w->txtdeltaG0[1] : w->txtK[1];
        QVERIFY(!box->isReadOnly());
        tippen(box, QString::fromLatin1(f.tasten));
        QCOMPARE(box->text(), QString::fromLatin1(f.gezeigt));
        taste(Qt::Key_Tab);
        std::filesystem::remove(ergebnisDatei);
        ui_->leeren();
        QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
        QCOMPARE(ui_->meldungen().size(), std::size_t(1));
        QCOMPARE(ui_->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui_->meldungen()[0].text, f.meldung);
        QCOMPARE(fokus(), static_cast<QWidget*>(box));
        QCOMPARE(box->selectedText(), QString::fromLatin1(f.gezeigt));
        QCOMPARE(ergebnis(), w);
        QVERIFY(w->cmdWeiter_2->isVisible());
        QVERIFY(!std::filesystem::exists(ergebnisDatei));
        QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 4730.0);
        if (f.spalte == 0) tippen(box, QStringLiteral("4730"));
    }
}

// The example without bank with delta(R)g0 = 6000000 kJ/kmol stored, in K input: K = exp(-6E6 /
// (8.31451 * 298.15)) = 1E-1051 lies beyond the bounds the K box shows, which says "Überlauf".
// Left as the window filled it, the box keeps the stored value: the run starts. A K typed below
// the range of a double, 1E-400, is taken: delta(R)g0 = 8.31451 * 298.15 * 400 ln 10.
void BeispieleRechnenTest::kBeyondADoubleLeftAsShownKeepsItsDeltaG() {
    haupt_->resize(1024, 768);
    QFile beispiel(vestral::platform::Quellpfad("data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6"));
    QVERIFY(beispiel.open(QIODevice::ReadOnly));
    QByteArray inhalt = beispiel.readAll();
    QVERIFY(inhalt.contains("\r\n4730\r\n"));
    inhalt.replace("\r\n4730\r\n", "\r\n6000000\r\n");
    QFile datei(QString::fromStdString((ordner_->pfad() / "UEBERLAUF.PJ6").string()));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();
    QVERIFY(projektLaden(QStringLiteral("UEBERLAUF.PJ6")));
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->optInput_K[1]->isChecked());
    QVERIFY(!w->txtK[1]->isReadOnly());
    QCOMPARE(w->txtK[1]->text().trimmed(), QStringLiteral("Überlauf"));
    const auto ergebnisDatei = ordner_->pfad() / "FROM_DL2.DAT";
    std::filesystem::remove(ergebnisDatei);
    ui_->leeren();
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    for (const auto& m : ui_->meldungen()) QVERIFY2(m.titel != QStringLiteral("Ausführung nicht möglich"), qPrintable(meldungen()));
    QVERIFY(std::filesystem::exists(ergebnisDatei));
    QCOMPARE(sitzung_.projekt.reaktionen.DeltaRG0[1], 6e6);

    w = ergebnis();
    QVERIFY(w && w->isVisible());
    if (!w->optInput_K[1]->isChecked()) QTest::mouseClick(w->optInput_K[1], Qt::LeftButton);
    tippen(w->txtK[1], QStringLiteral("1E-400"));
    const double erwartet = 8.31451 * 298.15 * 400 * std::log(10.0);
    QVERIFY2(std::fabs(sitzung_.projekt.reaktionen.DeltaRG0[1] / erwartet - 1) < 1e-12,
             qPrintable(QString::number(sitzung_.projekt.reaktionen.DeltaRG0[1], 'g', 17)));
}

// A bank entry whose registry number has seven digits before its first dash (nitrogen's entry of
// the shipped bank given 1190307-88-0, twelve characters): the ammonia example on that bank opens
// with its conditions, and saved through the menu with its comment the project holds the number
// whole: the bytes of the file it was opened from but the date.
void BeispieleRechnenTest::registryNumberOfSevenDigitsOpensAndSavesWhole() {
    haupt_->resize(1024, 768);
    const auto lesen = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto schreiben = [this](const char* name, const QByteArray& inhalt) {
        QFile f(QString::fromStdString((ordner_->pfad() / name).string()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    QByteArray bank = lesen(vestral::platform::Quellpfad("data/BEISPIEL.Z07"));
    const int feld = 2 * 950 + 290;  // CAS_NR of entry 2, record 3
    QCOMPARE(bank.mid(feld, 12), QByteArray("7727-37-9   "));
    bank.replace(feld, 12, "1190307-88-0");
    schreiben("CAS12.Z07", bank);
    QByteArray projekt = lesen(vestral::platform::Quellpfad("data/examples/Ammoniaksynthese.PJ6"));
    QVERIFY(projekt.contains("\r\nBEISPIEL.Z07\r\n7727-37-9  \r\n"));
    projekt.replace("\r\nBEISPIEL.Z07\r\n7727-37-9  \r\n", "\r\nCAS12.Z07\r\n1190307-88-0\r\n");
    schreiben("CAS12.PJ6", projekt);

    QVERIFY(projektLaden(QStringLiteral("CAS12.PJ6")));
    QVERIFY2(!fehlerGemeldet(), qPrintable(meldungen()));
    auto* c = bisZuDenBedingungen();
    QVERIFY(c);
    QCOMPARE(c->txtTP[0]->text().trimmed(), QStringLiteral("700"));
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(1).Komponente.CAS, std::string("1190307-88-0"));

    const QString gespeichert = QString::fromStdString((ordner_->pfad() / "CAS12B.PJ6").string());
    ui_->dateien = {gespeichert};
    ui_->eingaben = {QStringLiteral("Ammoniaksynthese N2 + 3 H2 = 2 NH3, ideales Gas, 700 K")};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    const QByteArray neu = lesen(gespeichert);
    QVERIFY(neu.contains("\r\nCAS12.Z07\r\n1190307-88-0\r\n1333-74-0  \r\n"));
    QCOMPARE(neu.mid(neu.indexOf("\r\n")), projekt.mid(projekt.indexOf("\r\n")));
}

VESTRAL_QTEST(BeispieleRechnenTest)
#include "beispiele_rechnen_test.moc"
