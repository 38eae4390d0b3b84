// The whole road by the windows of the running program, with the real console programs in a
// program folder of their own: a new project on the shipped bank through the substance choice,
// the matrix, the models and the conditions to the result window, for the ammonia synthesis in
// the ideal gas and for the esterification with vapour and liquid. Dialogs are answered by the
// test double; pictures of the windows along the road go into the build folder.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "test_paths.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/frmStoffwahl.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "shell/frmOptions.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <array>
#include <cmath>
#include <memory>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;
using runs::frmCalcResults;
using namespace vestral::app::test;

namespace {

// A mouse click on a cell of a grid.
void zelleKlicken(QTableWidget* gitter, int zeile, int spalte) {
    const QRect r = gitter->visualRect(gitter->model()->index(zeile, spalte));
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, r.center());
}

QString sechs(double x) { return QString::number(x, 'f', 6); }

QString tabelle(const char* text) { return QString::fromUtf8(text); }

// What scripts/demo prints for the demo project: "  N2   0.994248 kmol ...".
QMap<QString, QString> demoAusgabe() {
    QProcess demo;
    demo.start(QStringLiteral("bash"),
               {vestral::platform::Quellpfad("scripts/demo"), vestral::platform::Programmpfad(".")});
    demo.waitForFinished(60000);
    const QString text = QString::fromUtf8(demo.readAllStandardOutput());
    QMap<QString, QString> gedruckt;
    const QRegularExpression zeile(QStringLiteral("^  (N2|H2|NH3)\\s+(\\d+\\.\\d+) kmol"), QRegularExpression::MultilineOption);
    for (auto it = zeile.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        gedruckt[m.captured(1)] = m.captured(2);
    }
    return gedruckt;
}

// Lines of a project file without its first two (date and comment).
QStringList projektZeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("nicht lesbar: ") + pfad};
    QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    return zeilen.mid(2);
}

// What the windows show of one run: per substance the amounts in kmol (vapour, liquid, total),
// as texts, and the upper rows.
struct Ergebnis {
    QString titel, K, deltaG0, xi;
    QStringList v, l, glob;
};

}  // namespace

class GanzerWegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ammoniaByTheWindows();
    void esterificationByTheWindows();
    void announcedKeysDoWhatTheySay();

private:
    QString ordnerDatei(const char* name) const {
        return QString::fromStdString((ordner_->pfad() / name).string());
    }
    frmCalcResults* ergebnis() const { return runs::ergebnisFenster(fensterliste()).fenster(); }
    void bild(QWidget* w, const char* name);

    // The road's steps; each checks that its window is open and leaves the next one open.
    void neuesProjekt(int reaktionen);
    void stoffeWaehlen(const QStringList& namen);
    void matrixTippen(const QStringList& faktoren);
    void modelleWaehlen(const QString& ge, const QString& cp);
    conditions::frmConditions* bedingungenTippen(const char* phasen, const char* T, const char* p,
                                                 const QStringList& mengen);
    void projektSpeichern(const QString& pfad);
    void projektOeffnen(const QString& datei);
    Ergebnis ergebnisLesen(int stoffe);

    QString weg_;  // names the pictures of one road
};

void GanzerWegTest::init() {
    hauptfensterStarten();
}

void GanzerWegTest::cleanup() { beenden(); }

void GanzerWegTest::bild(QWidget* w, const char* name) {
    QVERIFY(w);
    QTest::qWait(20);
    QVERIFY(w->grab().save(
        vestral::platform::Programmpfad("../ganzer_weg_%1_%2.png").arg(weg_, QString::fromUtf8(name))));
}

// "Projekt neu": the number of reactions, then the shipped bank from the bank chooser.
void GanzerWegTest::neuesProjekt(int reaktionen) {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    QVERIFY(r);
    tippen(r->txtKR, QString::number(reaktionen));
    ui_->dateien = {ordnerDatei("BEISPIEL.Z07")};
    r->mnuWeiter->click();
    QVERIFY(offenesFenster<frmR_Input>(*haupt_) == nullptr);
}

// Substances found by their names: the first Enter finds, the second takes the substance.
void GanzerWegTest::stoffeWaehlen(const QStringList& namen) {
    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    for (const QString& n : namen) {
        tippen(s->NameCombo, n);  // the box beside "Stoffname/CAS-RN:"
        enter();
        enter();
    }
    QCOMPARE(s->AnzahlGewaehlt(), int(namen.size()));
    for (int i = 0; i < namen.size(); ++i)
        QVERIFY2(s->lstSelected->item(i)->text().contains(namen[i]), qPrintable(s->lstSelected->item(i)->text()));
    bild(s, "stoffwahl");
    s->cmdGemischOK->click();
}

// One column of factors, typed from the first factor cell on, Enter going down the column.
void GanzerWegTest::matrixTippen(const QStringList& faktoren) {
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    QVERIFY(m);
    zelleKlicken(m->VSFlexGrid1, 2, 2);
    QCOMPARE(m->LabInput->text(), QStringLiteral("(R1, K1) ="));
    QCOMPARE(fokus(), static_cast<QWidget*>(m->txtInput));  // the click put the focus into the input box
    for (const QString& f : faktoren) {
        tasten(f);
        enter();
    }
    bild(m, "matrix");
    m->cmdWeiter->click();
    QVERIFY(offenesFenster<reaction::frmStoechioMatrix>(*haupt_) == nullptr);
}

// The ideal gas for the vapour, the given activity model and, where given, the heat-capacity
// function of every substance.
void GanzerWegTest::modelleWaehlen(const QString& ge, const QString& cp) {
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QVERIFY(waehlen(k->DampfKombi, tabelle("Idealgasgleichung")));
    QVERIFY(waehlen(k->GEKombi, ge));
    if (!cp.isEmpty())
        for (int i = 1; i <= sitzung_.projekt.komponenten.AnzahlStoffe; ++i) QVERIFY(waehlen(k->cpKombi[static_cast<std::size_t>(i)], cp));
    bild(k, "modelle");
    k->cmdOKModell->click();
    QVERIFY(offenesFenster<reaction::frmKModell>(*haupt_) == nullptr);
}

// Isothermal-isobaric, mixture to mixture, the phases, T, p and the start amounts in kmol.
conditions::frmConditions* GanzerWegTest::bedingungenTippen(const char* phasen, const char* T, const char* p,
                                                            const QStringList& mengen) {
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return nullptr;
    bool ok = waehlen(c->cmbReakTyp, tabelle("isotherm-isobar")) && waehlen(c->cmbPhasen, tabelle(phasen)) &&
              waehlen(c->cmbDefAnfangsEndZustand, tabelle("Mischung   => Mischung"));
    tippen(c->txtTP[0], QString::fromUtf8(T));
    tippen(c->txtTP[1], QString::fromUtf8(p));
    QTest::mouseClick(c->optInput_Unit[0], Qt::LeftButton);
    for (int i = 0; i < mengen.size(); ++i) tippen(c->txtCInput[static_cast<std::size_t>(i + 1)], mengen[i]);
    ok = ok && c->optInput_Unit[0]->isChecked();
    return ok ? c : nullptr;
}

// "Projekt speichern" with the given file from the save chooser.
void GanzerWegTest::projektSpeichern(const QString& pfad) {
    ui_->dateien = {pfad};
    haupt_->aktion(QStringLiteral("mnuSaveProject"))->trigger();
    QVERIFY(QFile::exists(pfad));
}

// "Projekt laden" of the main window: the open dialog, the file chosen in its list, OK.
void GanzerWegTest::projektOeffnen(const QString& datei) { QVERIFY2(projektLaden(datei), qPrintable(datei)); }

Ergebnis GanzerWegTest::ergebnisLesen(int stoffe) {
    Ergebnis e;
    frmCalcResults* w = ergebnis();
    if (!w) return e;
    QTest::mouseClick(w->optResUnit[0], Qt::LeftButton);  // kmol
    e.titel = w->fraResult->title();
    e.K = w->txtK[1]->text();
    e.deltaG0 = w->txtdeltaG0[1]->text();
    e.xi = w->txtXi[1]->text();
    for (int i = 1; i <= stoffe; ++i) {
        const auto j = static_cast<std::size_t>(i);
        e.v << (w->txtNres_V[j]->isVisible() ? w->txtNres_V[j]->text() : QString());
        e.l << (w->txtNres_L[j]->isVisible() ? w->txtNres_L[j]->text() : QString());
        e.glob << (w->txtNres_Glob[j]->isVisible() ? w->txtNres_Glob[j]->text() : QString());
    }
    return e;
}

void GanzerWegTest::ammoniaByTheWindows() {
    weg_ = QStringLiteral("ammoniak");
    const QMap<QString, QString> gedruckt = demoAusgabe();
    QCOMPARE(gedruckt.size(), 3);

    neuesProjekt(1);
    stoffeWaehlen({tabelle("Stickstoff"), tabelle("Wasserstoff"), tabelle("Ammoniak")});
    matrixTippen({QStringLiteral("-1"), QStringLiteral("-3"), QStringLiteral("2")});
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[2][1], -3.0);
    modelleWaehlen(tabelle("ideale Mischung"), tabelle("cp(iG)-Polynom"));  // the demo's polynomials
    QCOMPARE(sitzung_.projekt.modelle.DampfModell, Dampfphasenmodell::Idealgas);

    // the conditions of the demo: 700 K, 101.325 kPa, 1 kmol N2 and 3 kmol H2, vapour only
    auto* c = bedingungenTippen("nur Dampfphase", "700", "101.325", {"1", "3", "0"});
    QVERIFY(c);
    QCOMPARE(sitzung_.projekt.komponenten.Stoffe.at(2).Anfangsmenge, 3.0);
    QCOMPARE(c->lblSumN0->text().trimmed(), QStringLiteral("4"));

    // "<Berechne": the volume of the start mixture, 4 kmol of ideal gas, V = n R T / p in m3
    QTest::mouseClick(c->cmdV_Start, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    QVERIFY(ergebnis() == nullptr || !ergebnis()->isVisible());
    const double v0 = 4.0 * kR * 700.0 / 101.325;
    QVERIFY2(std::fabs(zahl(c->lblV_Start) / v0 - 1) < 1e-6, qPrintable(c->lblV_Start->text()));
    QCOMPARE(c->cmdWeiter_1->text(), QStringLiteral("Weiter >"));
    // isenthalpic: the enthalpy of the start mixture besides; the elements' formation enthalpies
    // are zero, so H = H(700 K) - H(298.15 K) of 1 kmol N2 and 3 kmol H2, 11.937 and 11.749 kJ/mol
    // (NIST-JANAF Thermochemical Tables, 4th ed., 1998)
    QVERIFY(waehlen(c->cmbReakTyp, tabelle("isenthalp-isobar")));
    QCOMPARE(c->lblEntrText->text(), tabelle("Enthalpie H/kJ"));
    QTest::mouseClick(c->cmdV_Start, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    const double h0 = 1000.0 * (11.937 + 3 * 11.749);
    QVERIFY2(std::fabs(zahl(c->lblSHU_Start) / h0 - 1) < 0.001, qPrintable(c->lblSHU_Start->text()));
    QVERIFY2(std::fabs(zahl(c->lblV_Start) / v0 - 1) < 1e-6, qPrintable(c->lblV_Start->text()));
    QCOMPARE(sitzung_.projekt.bedingungen.ProzessModus, std::int16_t(5));
    bild(c, "bedingungen");
    QVERIFY(waehlen(c->cmbReakTyp, tabelle("isotherm-isobar")));
    // a changed temperature clears the start volume
    tippen(c->txtTP[0], QStringLiteral("700.0"));
    QCOMPARE(c->lblV_Start->text(), QString());

    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    QVERIFY(offenesFenster<frmCalcResults>(*haupt_) == w);
    QCOMPARE(w->fraResult->title(), QStringLiteral("Endgemisch bei T = 700.00 K, p =  101.325 kPa"));

    // delta(R)g0 against 2 x the Gibbs energy of formation of ammonia at 700 K, 27.190 kJ/mol at
    // 100 kPa (NIST-JANAF Thermochemical Tables, 4th ed., 1998), moved by the bank's formation
    // enthalpy at 298.15 K, -45.556 kJ/mol (Active Thermochemical Tables), against JANAF's
    // -45.898 kJ/mol, and taken to 101.325 kPa for the two moles of gas lost.
    const double janaf = 2 * (27190.0 + (45898.0 - 45556.0)) - 2 * kR * 700.0 * std::log(101.325 / 100.0);
    QVERIFY2(std::fabs(zahl(w->txtdeltaG0[1]) / janaf - 1) < 0.002, qPrintable(w->txtdeltaG0[1]->text()));
    // K as shown and the same K from the shown delta(R)g0
    const double K = zahl(w->txtK[1]);
    QVERIFY(K > 0);
    QVERIFY(std::fabs(std::exp(-zahl(w->txtdeltaG0[1]) / (kR * 700.0)) / K - 1) < 1e-5);
    // the extent and the amounts: the closed form from the shown K, and what scripts/demo prints
    const double xi = ammoniakXi(K);
    QCOMPARE(sechs(zahl(w->txtXi[1])), sechs(xi));
    const Ergebnis e = ergebnisLesen(3);
    const double n[] = {1 - xi, 3 - 3 * xi, 2 * xi};
    const char* namen[] = {"N2", "H2", "NH3"};
    for (int i = 0; i < 3; ++i) {
        const QString gezeigt = sechs(e.v[i].trimmed().toDouble());
        QCOMPARE(gezeigt, sechs(n[i]));
        QCOMPARE(gezeigt, gedruckt[QString::fromLatin1(namen[i])]);
        QVERIFY(e.l[i].isEmpty() && e.glob[i].isEmpty());  // no liquid
    }
    bild(w, "ergebnis");
    bild(haupt_.get(), "hauptfenster");

    // the project the windows built is the shipped demo project, but for its date and comment
    const QString gespeichert = ordnerDatei("Ammoniak_Fenster.PJ6");
    projektSpeichern(gespeichert);
    // the conditions window's status line names the project by its new name at once
    QVERIFY(c == offenesFenster<conditions::frmConditions>(*haupt_));
    QVERIFY2(c->statusText->text().endsWith(QStringLiteral("Ammoniak_Fenster.PJ6")), qPrintable(c->statusText->text()));
    QVERIFY(c->statusText->text().startsWith(QStringLiteral(" Datenbank: BEISPIEL.Z07,  Projekt: ")));
    QCOMPARE(projektZeilen(gespeichert), projektZeilen(vestral::platform::Quellpfad("data/demo/Ammoniak.PJ6")));
}

void GanzerWegTest::esterificationByTheWindows() {
    weg_ = QStringLiteral("veresterung");
    const QString beispiel = QStringLiteral("Veresterung_Dampf_Fluessig.PJ6");
    const QString modUnifac = tabelle("Modified UNIFAC (Dortmund)");

    neuesProjekt(1);
    stoffeWaehlen({tabelle("Essigsäure"), tabelle("Ethanol"), tabelle("Ethylacetat"), tabelle("Wasser")});
    matrixTippen({QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("1")});
    modelleWaehlen(modUnifac, tabelle("cp(iG)-Polynom"));
    QCOMPARE(sitzung_.projekt.modelle.GEModell, Aktivitaetsmodell::ModifiedUnifac);

    // the example's conditions: 355 K, 120 kPa, vapour and liquid, 1 kmol acid and 1 kmol ethanol
    auto* c = bedingungenTippen("wahrscheinl. V- und L-Phase", "355", "120", {"1", "1", "0", "0"});
    QVERIFY(c);
    QCOMPARE(sitzung_.projekt.bedingungen.PhasenZustand, std::int16_t(3));
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& m : ui_->meldungen()) QVERIFY2(m.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));

    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    const Ergebnis e = ergebnisLesen(4);
    // both phases: vapour, liquid and total columns, total = vapour + liquid
    std::array<double, 4> glob{}, v{}, l{};
    for (std::size_t i = 0; i < 4; ++i) {
        v[i] = e.v[int(i)].trimmed().toDouble();
        l[i] = e.l[int(i)].trimmed().toDouble();
        glob[i] = e.glob[int(i)].trimmed().toDouble();
        QVERIFY2(v[i] > 0 && l[i] > 0, qPrintable(QStringLiteral("%1: %2 + %3").arg(i).arg(v[i]).arg(l[i])));
        QVERIFY(std::fabs(glob[i] - v[i] - l[i]) <= 2e-6 * glob[i]);
    }
    // element balances from 1 kmol acetic acid C2H4O2 and 1 kmol ethanol C2H6O over
    // C2H4O2, C2H6O, ethyl acetate C4H8O2 and water H2O (C, H, O)
    const double atome[3][4] = {{2, 2, 4, 0}, {4, 6, 8, 2}, {2, 1, 2, 1}};
    const double anfang[3] = {4, 10, 3};
    for (int a = 0; a < 3; ++a) {
        double summe = 0;
        for (std::size_t i = 0; i < 4; ++i) summe += atome[a][i] * glob[i];
        QVERIFY2(std::fabs(summe - anfang[a]) < 1e-5, qPrintable(QStringLiteral("element %1: %2").arg(a).arg(summe)));
    }
    // the mass-action law in the ideal vapour (sum of nu = 0, so p/p0 drops out):
    // K = y(ester) y(water) / (y(acid) y(ethanol))
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);  // mole fractions
    double y[4] = {};
    for (std::size_t i = 0; i < 4; ++i) y[i] = zahl(w->txtNres_V[i + 1]);
    const double K = zahl(w->txtK[1]);
    const double produkt = y[2] * y[3] / (y[0] * y[1]);
    QVERIFY2(std::fabs(produkt / K - 1) < 1e-4, qPrintable(QStringLiteral("%1 / %2").arg(produkt).arg(K)));
    QVERIFY(std::fabs(std::exp(-zahl(w->txtdeltaG0[1]) / (kR * 355.0)) / K - 1) < 1e-5);
    // the liquid's activities over its mole fractions are the modified-UNIFAC activity
    // coefficients of the liquid shown, at 355 K
    fluessigkeitWieModUnifac(w, 355.0);
    QCOMPARE(w->txtSumV->text(), QStringLiteral("1.0000000"));
    QCOMPARE(w->txtSumL->text(), QStringLiteral("1.0000000"));
    bild(w, "ergebnis");
    bild(haupt_.get(), "hauptfenster");

    // the project the windows built is the shipped example, but for its date and comment
    const QString gespeichert = ordnerDatei("Veresterung_Fenster.PJ6");
    projektSpeichern(gespeichert);
    QCOMPARE(projektZeilen(gespeichert), projektZeilen(vestral::platform::Quellpfad("data/examples/") + beispiel));

    // the example opened through the main window and run shows the same result, digit by digit
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + beispiel, ordnerDatei("") + beispiel));
    projektOeffnen(beispiel);
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    QCOMPARE(k->GEKombi->currentText(), modUnifac);
    k->cmdOKModell->click();
    c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    ui_->leeren();
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    for (const auto& m : ui_->meldungen()) QVERIFY2(m.symbol != platform::Symbol::Fehler, qPrintable(meldungen()));
    const Ergebnis beispielErgebnis = ergebnisLesen(4);
    QCOMPARE(beispielErgebnis.titel, e.titel);
    QCOMPARE(beispielErgebnis.deltaG0, e.deltaG0);
    QCOMPARE(beispielErgebnis.K, e.K);
    QCOMPARE(beispielErgebnis.xi, e.xi);
    QCOMPARE(beispielErgebnis.v, e.v);
    QCOMPARE(beispielErgebnis.l, e.l);
    QCOMPARE(beispielErgebnis.glob, e.glob);
}

VESTRAL_QTEST(GanzerWegTest)
#include "ganzer_weg_test.moc"

// Every "<Enter>" and "<F1>" that a window on the road announces, tried as a user does it: a click
// on the control, then the keys to the control that has the focus. The table must name each
// announcement the windows show, so a new one without its row fails here.
void GanzerWegTest::announcedKeysDoWhatTheySay() {
    weg_ = QStringLiteral("tasten");
    QStringList angesagt, geprueft;
    const auto hilfeThema = [&](int erwartet) {
        ui_->leeren();
        taste(Qt::Key_F1);
        QCOMPARE(ui_->von("hilfe").size(), std::size_t(1));
        QCOMPARE(ui_->von("hilfe")[0].thema, erwartet);
    };

    neuesProjekt(1);
    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    angesagt << angesagteTasten(s);
    // "Eingabe mit <Enter> bestätigen, nochmaliges <Enter> = Übernahme in Gemisch-Liste"
    tippen(s->NameCombo, QStringLiteral("Ammonia"));
    enter();
    QVERIFY(s->StoffListe->currentItem()->text().contains(QStringLiteral("Ammoniak")));
    QCOMPARE(s->AnzahlGewaehlt(), 0);
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), 1);
    tippen(s->NameCombo, QStringLiteral("Unobtainium"));
    enter();
    QCOMPARE(ui_->meldungen().back().text, QStringLiteral("Unter dieser Bezeichnung nichts gefunden."));
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), 1);
    // the bank number box beside "VDB-Syst-Nr:": Enter takes its entry (2, nitrogen)
    tippen(s->Text1, QStringLiteral("2"));
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), 2);
    // a row picked with the keys in the bank list (Home: the first, hydrogen), Enter takes it
    klicken(s->StoffListe);
    taste(Qt::Key_Home);
    QCOMPARE(s->StoffListe->currentRow(), 0);
    enter();
    QCOMPARE(s->AnzahlGewaehlt(), 3);
    geprueft << QStringLiteral("frmStoffwahl/Label4");
    s->cmdGemischOK->click();

    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    QVERIFY(m);
    angesagt << angesagteTasten(m);
    // "<Enter> schaltet zeilenweise weiter": NH3, N2, H2 in the order chosen
    zelleKlicken(m->VSFlexGrid1, 2, 2);
    QCOMPARE(fokus(), static_cast<QWidget*>(m->txtInput));
    QCOMPARE(m->LabInput->text(), QStringLiteral("(R1, K1) ="));
    tasten(QStringLiteral("2"));
    enter();
    QCOMPARE(m->LabInput->text(), QStringLiteral("(R1, K2) ="));
    tasten(QStringLiteral("-1"));
    enter();
    tasten(QStringLiteral("-3"));
    enter();
    geprueft << QStringLiteral("frmStoechioMatrix/labKommentar");
    // "<F1> Hilfe"
    hilfeThema(28010);
    geprueft << QStringLiteral("frmStoechioMatrix/Label1");
    m->cmdWeiter->click();
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[1][1], 2.0);
    QCOMPARE(sitzung_.projekt.reaktionen.StoechMatrix[3][1], -3.0);

    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    angesagt << angesagteTasten(k);
    modelleWaehlen(tabelle("ideale Mischung"), tabelle("cp(iG)-Polynom"));

    auto* c = bedingungenTippen("nur Dampfphase", "700", "101.325", {"0", "1", "3"});
    QVERIFY(c);
    angesagt << angesagteTasten(c);
    // "Summe einstellbar (für Mischphase)", a new sum and "<Enter>": the amounts scaled to it
    klicken(c->chkSumIsVariable);
    QVERIFY(c->chkSumIsVariable->isChecked());
    tippen(c->txtSumN0, QStringLiteral("8"));
    enter();
    QCOMPARE(zahl(c->txtCInput[2]), 2.0);
    QCOMPARE(zahl(c->txtCInput[3]), 6.0);
    geprueft << QStringLiteral("frmConditions/lblEnter") << QStringLiteral("frmConditions/txtSumN0")
             << QStringLiteral("frmConditions/chkSumIsVariable");
    klicken(c->chkSumIsVariable);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    frmCalcResults* w = ergebnis();
    QVERIFY(w && w->isVisible());
    angesagt << angesagteTasten(w);

    // "Optionen" of the main window: "<F1> = Hilfe"
    bool optionen = false;
    QTimer::singleShot(0, [&] {
        auto* o = offenesFenster<frmOptions>(*haupt_);
        if (!o) return;
        angesagt << angesagteTasten(o);
        QVERIFY(o->isAncestorOf(fokus()));  // F1 right after the window opened
        hilfeThema(13000);
        geprueft << QStringLiteral("frmOptions/Label9");
        optionen = true;
        taste(Qt::Key_Escape);  // "Abbrechen <Esc>"
    });
    haupt_->aktion(QStringLiteral("mnuOptions"))->trigger();
    QTRY_VERIFY(optionen);
    QTRY_VERIFY(offenesFenster<frmOptions>(*haupt_) == nullptr);

    angesagt.sort();
    geprueft.sort();
    QCOMPARE(angesagt, geprueft);
}
