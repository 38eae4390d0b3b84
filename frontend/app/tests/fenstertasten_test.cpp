// The keys of the windows as a user meets them inside the main window: Escape in an open
// drop-down list closes the list only, F1 opens the window's help page, Return presses the
// default button; and what a search, a check mark and a unit button show and store.

#include "conditions/frmConditions.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/TestPfade.hpp"
#include "databank/frmMMInput.hpp"
#include "databank/frmStoffwahl.hpp"
#include "labtool/MDIDexil.hpp"
#include "labtool/frmCalcMolmasse.hpp"
#include "diagrams/frmGraphInput.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmOptions.hpp"
#include "shell/frmR_Input.hpp"
#include "synonymcheck/Form1.hpp"

#include "Hauptfensterumgebung.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <vector>

using namespace vestral;
using namespace vestral::app::test;
using shell::frmR_Input;

namespace {

QString fensterName(const QWidget* f) { return f ? f->objectName() : QStringLiteral("(none)"); }

// A click on the arrow of a drop-down list, as the mouse opens it.
void listeAufklappen(QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect pfeil = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, pfeil.isValid() ? pfeil.center() : c->rect().center());
}

// The toggle action that assistive technology gives a check box or option button.
void umschalten(QAbstractButton* b) {
    QVERIFY2(b, "no such button");
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(b);
    QVERIFY(ai && ai->actionInterface());
    ai->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

template <class W>
W* kind(QWidget* fenster, const char* name) {
    return fenster ? fenster->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// Tab (or Shift+Tab) to the focused control until `ziel` has the focus; false when it never does.
bool perTabZu(QWidget* ziel, bool rueckwaerts) {
    for (int k = 0; k < 120 && ziel; ++k) {
        if (fokus() == ziel) return true;
        if (!fokus()) return false;
        QTest::keyClick(fokus(), rueckwaerts ? Qt::Key_Backtab : Qt::Key_Tab, rueckwaerts ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return ziel && fokus() == ziel;
}

// A top-level window shown and active, as the program shows its main window.
bool aktivZeigen(QWidget* w) {
    w->resize(1024, 768);
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The name assistive technology reads for a control, white space collapsed.
QString vorgelesen(QWidget* w) {
    QAccessibleInterface* ai = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return ai ? ai->text(QAccessible::Name).simplified() : QStringLiteral("(no control)");
}

}  // namespace

class FenstertastenTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void escapeInAnOpenListAndF1InEveryWindow();
    void returnPressesTheDefaultButton();
    void returnPressesTheFocusedButton();
    void controlsWithoutTextAreNamed();
    void returnRightAfterARunOpensTheResultList();
    void typedNamesAreSearchedAsTyped();
    void settingsFollowTheAccessibilityToggle();
    void nameBoxShowsWhatTheSearchFound();
    void unitButtonsStoreTheUnitShown();
    void aClickOnTheReactionMarkTogglesIt();

private:
    QString ordnerDatei(const char* name) const { return QString::fromStdString((ordner_->pfad() / name).string()); }
    void beispielKopieren(const char* datei) {
        QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/") + QString::fromLatin1(datei),
                            ordnerDatei(datei)));
    }
    // A shipped example open, its models shown.
    reaction::frmKModell* beispielOeffnen(const char* datei);
    // ... its models taken and its equilibrium computed: the result window.
    runs::frmCalcResults* beispielRechnen(const char* datei);
    // "Projekt neu", the bank BEISPIEL.Z07 chosen, "Weiter": the substance choice (null if not shown).
    databank::frmStoffwahl* stoffwahlAufBeispielbank();
    // Escape in each open list of the window, then F1 after a click into it; faults into fehler_.
    void fensterPruefen(QWidget* f);

    QStringList fehler_, geprueft_;
};

void FenstertastenTest::init() {
    platform::KnopfEingabeEinrichten();  // as the programs' application does
    hauptfensterStarten();
    fehler_.clear();
    geprueft_.clear();
}

void FenstertastenTest::cleanup() { beenden(); }

reaction::frmKModell* FenstertastenTest::beispielOeffnen(const char* datei) {
    beispielKopieren(datei);
    ui_->antworten.assign(4, platform::Antwort::Nein);  // the open project is not kept
    if (!projektLaden(QString::fromLatin1(datei), [this](shell::frmCmnDlg* d) { fensterPruefen(d); })) return nullptr;
    return offenesFenster<reaction::frmKModell>(*haupt_);
}

runs::frmCalcResults* FenstertastenTest::beispielRechnen(const char* datei) {
    auto* k = beispielOeffnen(datei);
    if (!k) return nullptr;
    fensterPruefen(k);
    k->cmdOKModell->click();
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return nullptr;
    fensterPruefen(c);
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    return offenesFenster<runs::frmCalcResults>(*haupt_);
}

void FenstertastenTest::fensterPruefen(QWidget* f) {
    if (!f || !f->isVisible()) {
        fehler_ << fensterName(f) + QStringLiteral(": not open");
        return;
    }
    const QString name = fensterName(f);
    geprueft_ << name;
    const QPointer<QWidget> fenster(f);

    // Escape in an open list: the list closes, the window and the list's entry stay
    for (const QPointer<QComboBox> c : f->findChildren<QComboBox*>()) {
        if (!c->isVisible() || !c->isEnabled() || c->count() == 0) continue;
        const QString vorher = c->currentText();
        const QString liste = name + QLatin1Char('/') + c->objectName();
        listeAufklappen(c);
        if (!QApplication::activePopupWidget()) {
            fehler_ << name + QLatin1Char('/') + c->objectName() + QStringLiteral(": the click opened no list");
            continue;
        }
        ui_->leeren();
        taste(Qt::Key_Escape);
        QCoreApplication::processEvents();
        // the window system gives the activation back to the main window when a popup closes
        QApplication::setActiveWindow(haupt_.get());
        if (!fenster || !fenster->isVisible() || !c) {
            fehler_ << liste + QStringLiteral(": Escape in the open list closed the window");
            return;
        }
        if (!ui_->aufrufe.empty())
            fehler_ << liste + QStringLiteral(": Escape in the open list went to the window (%1 \"%2\")")
                                   .arg(ui_->aufrufe[0].art, ui_->aufrufe[0].titel + QLatin1Char(' ') + ui_->aufrufe[0].text);
        if (QApplication::activePopupWidget()) {
            fehler_ << name + QLatin1Char('/') + c->objectName() + QStringLiteral(": the list stayed open");
            QApplication::activePopupWidget()->close();
        }
        if (c->currentText() != vorher)
            fehler_ << name + QLatin1Char('/') + c->objectName() + QStringLiteral(": the entry changed");
    }

    // F1: the page of one of the window's "Hilfe" buttons
    QSet<int> seiten;
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || !b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Hilfe")))
            continue;
        ui_->leeren();
        b->click();
        for (const auto& h : ui_->von(QStringLiteral("hilfe"))) seiten.insert(h.thema);
    }
    if (seiten.isEmpty()) return;
    QWidget* ziel = nullptr;
    for (QWidget* w : f->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QTableWidget*>(w)) && w->isVisible() && w->isEnabled() &&
            w->focusPolicy() & Qt::ClickFocus) {
            ziel = w;
            break;
        }
    if (ziel) QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(4, ziel->height() / 2));
    else f->setFocus();
    ui_->leeren();
    taste(Qt::Key_F1);
    const auto hilfe = ui_->von(QStringLiteral("hilfe"));
    if (hilfe.size() != 1 || !seiten.contains(hilfe[0].thema))
        fehler_ << name + QStringLiteral(": F1 after a click on %1 opened %2 help pages%3")
                              .arg(ziel ? ziel->objectName() : QStringLiteral("the window"))
                              .arg(hilfe.size())
                              .arg(hilfe.empty() ? QString() : QStringLiteral(" (topic %1)").arg(hilfe[0].thema));
}

// Every window a project passes through, as the menus and buttons open them.
void FenstertastenTest::escapeInAnOpenListAndF1InEveryWindow() {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    QVERIFY(r);
    fensterPruefen(r);
    tippen(r->txtKR, QStringLiteral("1"));
    ui_->dateien = {ordnerDatei("BEISPIEL.Z07")};
    r->mnuWeiter->click();
    fensterPruefen(offenesFenster<databank::frmStoffwahl>(*haupt_));

    auto* w = beispielRechnen("Veresterung_Dampf_Fluessig.PJ6");  // vapour and liquid
    QVERIFY2(w, qPrintable(meldungen()));
    fensterPruefen(w);
    w = beispielRechnen("Ammoniaksynthese.PJ6");  // one phase, one reaction: the diagram
    QVERIFY2(w, qPrintable(meldungen()));
    w->cmdGrafik->click();
    auto* g = offenesFenster<diagrams::frmGraphInput>(*haupt_);
    fensterPruefen(g);
    QVERIFY(g);
    g->cmdOK->click();
    QCoreApplication::processEvents();
    if (QMdiSubWindow* sub = haupt_->mdiBereich()->activeSubWindow()) fensterPruefen(platform::EingebettetesFenster(sub));
    for (const char* aktion : {"mnuStoechio", "mnuEditXY", "mnuSubEdit_1", "mnuJOBACK_cpIdG"}) {
        haupt_->aktion(QString::fromLatin1(aktion))->trigger();
        QCoreApplication::processEvents();
        if (QMdiSubWindow* sub = haupt_->mdiBereich()->activeSubWindow()) fensterPruefen(platform::EingebettetesFenster(sub));
    }
    qInfo("checked: %s", qPrintable(geprueft_.join(QStringLiteral(", "))));
    for (const QString& f : fehler_) qWarning("%s", qPrintable(f));
    QVERIFY2(fehler_.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(fehler_.size())));
}

// Return after a click on an option presses "Ergebnis-Liste" and "Zeichne Kurve".
void FenstertastenTest::returnPressesTheDefaultButton() {
    auto* w = beispielRechnen("Ammoniaksynthese.PJ6");
    QVERIFY2(w, qPrintable(meldungen()));
    QVERIFY(w->cmdDetails->isVisible());
    klicken(w->optResUnit[1]);
    enter();
    QCoreApplication::processEvents();
    QVERIFY2(offenesFenster<runs::frmResultTabelle>(*haupt_), "Return did not open the result list");

    w->cmdGrafik->click();
    auto* g = offenesFenster<diagrams::frmGraphInput>(*haupt_);
    QVERIFY(g);
    klicken(g->optFunktionsart[0]);
    enter();
    QCoreApplication::processEvents();
    QVERIFY2(offenesFenster<diagrams::frmGraphInput>(*haupt_) == nullptr, "Return did not draw the curve");
    QVERIFY(haupt_->mdiBereich()->activeSubWindow());
    QCOMPARE(platform::EingebettetesFenster(haupt_->mdiBereich()->activeSubWindow())->objectName(),
             QStringLiteral("frmGraph2D"));
}

// Return on a push button reached with Tab or Shift+Tab from where its window leaves the focus
// presses that button, in the windows of the three windowed programs; the main window at 1024x768.
void FenstertastenTest::returnPressesTheFocusedButton() {
    haupt_->resize(1024, 768);
    labtool::MDIDexil dexil(labtool::DexilUmgebung{ordner_->pfad().string(), QDate(2026, 3, 7), QString()});
    synonymcheck::Form1 aliaschk(ordner_->pfad());
    struct Fall {
        const char* fenster;
        std::function<QWidget*()> oeffnen;  // shows the window, leaves the focus where it puts it
        const char* knopf;
        bool rueckwaerts;  // reached with Shift+Tab
    };
    const std::vector<Fall> faelle = {
        {"frmKModell", [&]() -> QWidget* { return beispielOeffnen("Ammoniaksynthese.PJ6"); }, "cmdDataState", false},
        {"frmConditions", [&]() -> QWidget* {
             auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
             if (k) k->cmdOKModell->click();
             return offenesFenster<conditions::frmConditions>(*haupt_);
         }, "cmdWeiter_1", true},
        {"frmCalcResults", [&]() -> QWidget* { return offenesFenster<runs::frmCalcResults>(*haupt_); }, "cmdThAnalysis", false},
        {"frmR_Input", [&]() -> QWidget* {
             ui_->antworten.assign(4, platform::Antwort::Nein);  // the open project is not kept
             haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
             auto* r = offenesFenster<frmR_Input>(*haupt_);
             if (!r) return nullptr;
             tippen(r->txtKR, QStringLiteral("1"));
             klicken(r->chkEigeneDefinition);
             tippen(r->txtKInput, QStringLiteral("2"));
             return r;
         }, "cmdMMInput", false},
        {"Dexil frmCalcMolmasse", [&]() -> QWidget* {
             if (!aktivZeigen(&dexil)) return nullptr;
             dexil.mnuMolCalc->trigger();
             QMdiSubWindow* s = dexil.mdiArea()->activeSubWindow();
             return s ? platform::EingebettetesFenster(s) : nullptr;
         }, "cmdAtomtabelle", false},
        {"aliaschk Form1", [&]() -> QWidget* {
             if (!aktivZeigen(&aliaschk)) return nullptr;
             klicken(kind<QWidget>(&aliaschk, "txtFileToTest"));  // the file name box, then on with Tab
             return &aliaschk;
         }, "cmdStart", false},
    };
    QStringList fehler;
    for (const Fall& f : faelle) {
        const QString name = QString::fromLatin1(f.fenster) + QLatin1Char('/') + QString::fromLatin1(f.knopf);
        QWidget* w = f.oeffnen();
        QCoreApplication::processEvents();
        auto* knopf = kind<QPushButton>(w, f.knopf);
        if (!knopf || !knopf->isVisible()) {
            fehler << name + QStringLiteral(": not shown (") + meldungen() + QLatin1Char(')');
            continue;
        }
        if (!perTabZu(knopf, f.rueckwaerts)) {
            fehler << name + QStringLiteral(": Tab never reached it, the focus is on ") + fensterName(fokus());
            continue;
        }
        QSignalSpy gedrueckt(knopf, &QAbstractButton::clicked);
        ui_->leeren();
        taste(Qt::Key_Return);
        QCoreApplication::processEvents();
        if (gedrueckt.count() != 1) fehler << name + QStringLiteral(": Return pressed it %1 times").arg(gedrueckt.count());
    }
    for (const QString& f : fehler) qWarning("%s", qPrintable(f));
    QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(fehler.size())));
}

// Controls without a text of their own carry the name of what they are: the own-K options of the
// result window, the name and formula boxes of the molar-mass window, the T and p boxes of the
// conditions window (by their labels, not by their frame's title), its start amounts by their
// substances and their sum by its sign.
void FenstertastenTest::controlsWithoutTextAreNamed() {
    haupt_->resize(1024, 768);
    auto* w = beispielRechnen("Ammoniaksynthese.PJ6");
    QVERIFY2(w, qPrintable(meldungen()));
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY(c);
    databank::frmMMInput mm(sitzung_.projekt.komponenten);
    const std::vector<std::tuple<QWidget*, const char*, const char*>> faelle = {
        {w, "optInput_K_0", "delta(R)g0 eingeben"},
        {w, "optInput_K_1", "Gleichgewichtskonstante K eingeben"},
        {c, "txtTP_0", "Temperatur"},
        {c, "txtTP_1", "Druck p/kPa"},
        {c, "txtCInput_1", "Stickstoff"},
        {c, "txtCInput_3", "Ammoniak"},
        {c, "txtSumN0", "\u03a3"},
        {&mm, "txtName_0", "Stoffname K1"},
        {&mm, "txtFormel_0", "Formel K1"},
        {&mm, "txtName_11", "Stoffname K12"},
        {&mm, "txtFormel_11", "Formel K12"},
    };
    for (const auto& [fenster, control, name] : faelle)
        QCOMPARE(vorgelesen(kind<QWidget>(fenster, control)), QString::fromUtf8(name));
}

// Right after a run the window keeps the focus where it put it, in the first delta(R)g0 row;
// Return there presses "Ergebnis-Liste", the default button it shows.
void FenstertastenTest::returnRightAfterARunOpensTheResultList() {
    haupt_->resize(1024, 768);
    auto* w = beispielRechnen("Ammoniaksynthese.PJ6");
    QVERIFY2(w, qPrintable(meldungen()));
    QCoreApplication::processEvents();
    QVERIFY(w->cmdDetails->isVisible() && w->cmdDetails->isDefault());
    QCOMPARE(fensterName(fokus()), QStringLiteral("txtdeltaG0_1"));
    enter();
    QCoreApplication::processEvents();
    QVERIFY2(offenesFenster<runs::frmResultTabelle>(*haupt_), "Return did not open the result list");
}

// A name typed after a longer one that was taken before ("Methan" after "Methanol", "Wasser"
// after "Wasserstoff") is searched as typed, never completed from the box's list; the earlier
// entries stay in the list to choose from.
void FenstertastenTest::typedNamesAreSearchedAsTyped() {
    haupt_->resize(1024, 768);
    auto* s = stoffwahlAufBeispielbank();
    QVERIFY(s);
    int gewaehlt = 0;
    for (const char* name : {"Methanol", "Methan", "Wasserstoff", "Wasser"}) {
        const QString n = QString::fromLatin1(name);
        tippen(s->NameCombo, n);
        QCOMPARE(s->NameCombo->currentText(), n);
        enter();
        QCOMPARE(s->NameCombo->currentText().trimmed(), n);
        enter();
        QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));
        QCOMPARE(s->AnzahlGewaehlt(), ++gewaehlt);
        const QString genommen = s->lstSelected->item(gewaehlt - 1)->text();
        QVERIFY2(genommen.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n))), qPrintable(genommen));
    }
    QVERIFY(s->NameCombo->findText(QStringLiteral("Methanol")) >= 0);
    QVERIFY(s->NameCombo->findText(QStringLiteral("Wasserstoff")) >= 0);
}

// Option buttons set by assistive technology's toggle take effect as a click's do: the options
// window's own xi range, and the diagram window's manual scaling, manual origin and frame.
void FenstertastenTest::settingsFollowTheAccessibilityToggle() {
    haupt_->resize(1024, 768);
    auto* w = beispielRechnen("Ammoniaksynthese.PJ6");
    QVERIFY2(w, qPrintable(meldungen()));

    haupt_->aktion(QStringLiteral("mnuOptions"))->trigger();
    auto* o = offenesFenster<shell::frmOptions>(*haupt_);
    QVERIFY(o);
    umschalten(o->optXiStandard[1]);  // "eigene Wahl"
    QVERIFY(o->optXiStandard[1]->isChecked());
    QVERIFY(o->txtXi[0]->isEnabled() && o->txtXi[1]->isEnabled());
    QVERIFY(!sitzung_.projekt.optionen.XiBereichStandard);
    umschalten(o->optXiStandard[0]);
    QVERIFY(!o->txtXi[0]->isEnabled() && !o->txtXi[1]->isEnabled());
    QVERIFY(sitzung_.projekt.optionen.XiBereichStandard);
    o->cmdClose->click();

    w->cmdGrafik->click();
    auto* g = offenesFenster<diagrams::frmGraphInput>(*haupt_);
    QVERIFY(g);
    klicken(g->optFunktionsart[0]);
    enter();
    QCoreApplication::processEvents();
    QVERIFY(haupt_->mdiBereich()->activeSubWindow());
    QWidget* d = platform::EingebettetesFenster(haupt_->mdiBereich()->activeSubWindow());
    QCOMPARE(fensterName(d), QStringLiteral("frmGraph2D"));
    auto* gitter = kind<QLineEdit>(d, "txtXGridValue");
    QVERIFY(gitter && !gitter->isEnabled());
    umschalten(kind<QRadioButton>(d, "optScaling_1"));  // "manuell"
    QVERIFY(gitter->isEnabled());
    auto* ursprung = kind<QWidget>(d, "fraOrigin");
    QVERIFY(ursprung && ursprung->isHidden());
    umschalten(kind<QRadioButton>(d, "optStandardOrigin_1"));  // "manuell"
    QVERIFY(!ursprung->isHidden());
    auto* breite = kind<QWidget>(d, "UpDownRBreite");
    umschalten(kind<QRadioButton>(d, "optFrameType_0"));  // "ohne": no frame width
    QVERIFY(breite && !breite->isEnabled());
    umschalten(kind<QRadioButton>(d, "optFrameType_2"));  // "normal"
    QVERIFY(breite->isEnabled());
    auto* raender = kind<QWidget>(d, "frRandBreite");
    QVERIFY(raender && !raender->isEnabled());
    umschalten(kind<QCheckBox>(d, "chkAutoRand"));  // "Ränder automatisch" off
    QVERIFY(raender->isEnabled());
}

databank::frmStoffwahl* FenstertastenTest::stoffwahlAufBeispielbank() {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    if (!r) return nullptr;
    ui_->dateien = {ordnerDatei("BEISPIEL.Z07")};
    r->mnuWeiter->click();
    return offenesFenster<databank::frmStoffwahl>(*haupt_);
}

// An English name and a CAS number, Enter: the list marks the substance and the box names it;
// Enter again takes it.
void FenstertastenTest::nameBoxShowsWhatTheSearchFound() {
    auto* s = stoffwahlAufBeispielbank();
    QVERIFY(s);
    const std::pair<const char*, const char*> faelle[] = {{"7664-41-7", "Ammoniak"}, {"Hydrogen", "Wasserstoff"}};
    int gewaehlt = 0;
    for (const auto& [gesucht, name] : faelle) {
        tippen(s->NameCombo, QString::fromLatin1(gesucht));
        enter();
        QVERIFY(s->StoffListe->currentItem()->text().contains(QString::fromLatin1(name)));
        QCOMPARE(s->NameCombo->currentText(), QString::fromLatin1(name));
        QCOMPARE(s->AnzahlGewaehlt(), gewaehlt);
        enter();
        QCOMPARE(s->AnzahlGewaehlt(), ++gewaehlt);
    }
}

// A unit button set by assistive technology or the arrow keys stores its unit.
void FenstertastenTest::unitButtonsStoreTheUnitShown() {
    auto* k = beispielOeffnen("Veresterung_Dampf_Fluessig.PJ6");
    QVERIFY2(k, qPrintable(meldungen()));
    QVERIFY(waehlen(k->GEKombi, QStringLiteral("Wilson")));
    auto* kelvin = k->Option_parEinheit[3];
    QVERIFY(kelvin->isEnabled());
    klicken(k->Option_parEinheit[0]);
    QCOMPARE(sitzung_.projekt.modelle.GEParEinheit, projekt::GEParameterEinheit::JouleProMol);
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(kelvin);
    QVERIFY(ai && ai->actionInterface());
    ai->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(kelvin->isChecked());
    QCOMPARE(sitzung_.projekt.modelle.GEParEinheit, projekt::GEParameterEinheit::Kelvin);
    klicken(k->Option_parEinheit[0]);
    taste(Qt::Key_Right);
    QVERIFY(k->Option_parEinheit[1]->isChecked());
    QCOMPARE(sitzung_.projekt.modelle.GEParEinheit, projekt::GEParameterEinheit::KalorienProMol);
}

// A click on the check mark of "Reaktion aktiv" itself toggles it, in a project of two reactions
// (the row of the marks is shown from two on).
void FenstertastenTest::aClickOnTheReactionMarkTogglesIt() {
    haupt_->aktion(QStringLiteral("mnuProjekt_neu"))->trigger();
    auto* r = offenesFenster<frmR_Input>(*haupt_);
    QVERIFY(r);
    tippen(r->txtKR, QStringLiteral("2"));
    ui_->dateien = {ordnerDatei("BEISPIEL.Z07")};
    r->mnuWeiter->click();
    auto* s = offenesFenster<databank::frmStoffwahl>(*haupt_);
    QVERIFY(s);
    for (const char* cas : {"630-08-0", "124-38-9", "7782-42-5"}) {  // CO, CO2, graphite
        tippen(s->NameCombo, QString::fromLatin1(cas));
        enter();
        enter();
    }
    QCOMPARE(s->AnzahlGewaehlt(), 3);
    s->cmdGemischOK->click();
    auto* m = offenesFenster<reaction::frmStoechioMatrix>(*haupt_);
    QVERIFY(m);
    QCoreApplication::processEvents();
    QTableWidget* gitter = m->VSFlexGrid1;
    const QModelIndex marke = gitter->model()->index(1, 1 + 1);
    QCOMPARE(gitter->item(1, 2)->checkState(), Qt::Checked);
    QCOMPARE(int(sitzung_.projekt.reaktionen.AnzahlReaktionenAktiv), 2);
    QStyleOptionViewItem opt;
    opt.initFrom(gitter);
    opt.rect = gitter->visualRect(marke);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect feld = gitter->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, gitter);
    QVERIFY(feld.isValid());
    for (const auto& [stand, aktiv] : {std::pair{Qt::Unchecked, 1}, std::pair{Qt::Checked, 2}}) {
        QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, feld.center());
        QCOMPARE(gitter->item(1, 2)->checkState(), stand);
        QCOMPARE(int(sitzung_.projekt.reaktionen.AnzahlReaktionenAktiv), aktiv);
    }
}

VESTRAL_QTEST(FenstertastenTest)
#include "fenstertasten_test.moc"
