// Every window of VESTRAL, Dexil and aliaschk, opened as a user opens it (menus, buttons), in
// its main window at the main window's own size, on the screen the test runs on (the test is
// registered for 1024x768 and 1920x1080, and with a font 1.5 times as large): each window lies
// inside the visible part of its area, or the area scrolls to it; each control lies inside its
// window, at least as large as its contents need and over no neighbour; where the window is
// larger than the room it has, it scrolls. With the normal font, a window needs no horizontal
// scroll bar and shows its command buttons without scrolling, also with the largest content it
// can get (twelve substances, twelve reactions).

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/frmConditions.hpp"
#include "databank/BankDatei.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/frmStoffwahl.hpp"
#include "labtool/MDIDexil.hpp"
#include "platform/Anordnung.hpp"
#include "platform/ScriptedUi.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"
#include "synonymcheck/Form1.hpp"

#include "Demoprojekt.hpp"
#include "Hauptfensterumgebung.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vestral;
using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

// The nearest scrolling widget above `w` (below `bis`), or null.
const QAbstractScrollArea* scrollendUeber(const QWidget* w, const QWidget* bis) {
    for (const QWidget* p = w->parentWidget(); p && p != bis; p = p->parentWidget())
        if (auto* s = qobject_cast<const QAbstractScrollArea*>(p)) return s;
    return nullptr;
}

const QMdiSubWindow* unterfensterVon(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<const QMdiSubWindow*>(p)) return s;
    return nullptr;
}

QString text(const QRect& r) {
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The part of a scrolling widget's contents its scroll bars can bring into view, in the
// coordinates of its viewport as it stands.
QRect reichweite(const QAbstractScrollArea* s) {
    const QRect sicht = s->viewport()->rect();
    const QScrollBar* h = s->horizontalScrollBar();
    const QScrollBar* v = s->verticalScrollBar();
    const bool hAn = h->isVisible() && h->isEnabled();
    const bool vAn = v->isVisible() && v->isEnabled();
    return sicht.adjusted(hAn ? -h->value() : 0, vAn ? -v->value() : 0, hAn ? h->maximum() - h->value() : 0,
                          vAn ? v->maximum() - v->value() : 0);
}

// Faults of the place of a shown window: its sub-window against the area, the window against its
// sub-window, its controls against the window.
QStringList lageFehler(const QWidget* fenster, const QList<const QWidget*>& ueberlagernd = {}) {
    QStringList fehler;
    if (!fenster || !fenster->isVisible()) return {QStringLiteral("window not shown")};
    const QMdiSubWindow* sub = unterfensterVon(fenster);
    if (sub) {
        const QMdiArea* bereich = sub->mdiArea();
        if (!reichweite(bereich).contains(sub->geometry()))
            fehler << QStringLiteral("sub-window %1 outside the area's reach %2 (visible %3)")
                          .arg(text(sub->geometry()), text(reichweite(bereich)), text(bereich->viewport()->rect()));
        // the window inside its sub-window, or scrolling in it
        const QAbstractScrollArea* halter = scrollendUeber(fenster, sub);
        const QRect lage(fenster->mapTo(sub, QPoint(0, 0)), fenster->size());
        if (halter) {
            if (!reichweite(halter).contains(fenster->geometry()))
                fehler << QStringLiteral("window %1 beyond its scroll range %2").arg(text(fenster->geometry()),
                                                                                      text(reichweite(halter)));
        } else if (!sub->contentsRect().contains(lage)) {
            fehler << QStringLiteral("window %1 cut by its sub-window %2").arg(text(lage), text(sub->contentsRect()));
        }
    } else {
        const QRect schirm = fenster->screen()->availableGeometry();
        if (!schirm.contains(fenster->frameGeometry()))
            fehler << QStringLiteral("window %1 off the screen %2").arg(text(fenster->frameGeometry()), text(schirm));
    }
    const QSize mindestens = fenster->minimumSizeHint();
    if (fenster->layout() && (fenster->width() < mindestens.width() || fenster->height() < mindestens.height()))
        fehler << QStringLiteral("window %1x%2 below its least size %3x%4")
                      .arg(fenster->width())
                      .arg(fenster->height())
                      .arg(mindestens.width())
                      .arg(mindestens.height());
    fehler += platform::AnordnungsFehler(fenster, ueberlagernd);
    return fehler;
}

// Faults of a window that must be whole with the normal font: no horizontal scroll bar of its
// holder or its area, each command button in the visible part of both.
QStringList ganzFehler(const QWidget* fenster) {
    QStringList fehler;
    const QMdiSubWindow* sub = fenster ? unterfensterVon(fenster) : nullptr;
    if (!sub) return fehler;
    const QMdiArea* bereich = sub->mdiArea();
    const QAbstractScrollArea* halter = scrollendUeber(fenster, sub);
    if (bereich->horizontalScrollBar()->isVisible())
        fehler << QStringLiteral("area scrolls sideways to its sub-window %1 (visible %2)")
                      .arg(text(sub->geometry()), text(bereich->viewport()->rect()));
    if (halter && halter->horizontalScrollBar()->isVisible())
        fehler << QStringLiteral("window %1 scrolls sideways in %2").arg(text(fenster->geometry()),
                                                                          text(halter->viewport()->rect()));
    for (const QPushButton* b : fenster->findChildren<QPushButton*>()) {
        if (!b->isVisible() || scrollendUeber(b, fenster)) continue;
        const QRect imBereich(b->mapTo(bereich->viewport(), QPoint(0, 0)), b->size());
        const bool sichtbar = bereich->viewport()->rect().contains(imBereich) &&
                              (!halter || halter->viewport()->rect().contains(
                                              QRect(b->mapTo(halter->viewport(), QPoint(0, 0)), b->size())));
        if (!sichtbar)
            fehler << QStringLiteral("button %1 \"%2\" %3 not in view without scrolling")
                          .arg(b->objectName(), b->text().simplified(), text(imBereich));
    }
    return fehler;
}

QAbstractButton* knopf(const QWidget* fenster, const char* name) {
    return fenster ? fenster->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// A click on a shown, enabled button, as the mouse gives it.
bool klicken(const QWidget* fenster, const char* name) {
    QAbstractButton* b = knopf(fenster, name);
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    b->click();
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

class AnordnungTest : public QObject, app::test::Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vestralWindows();
    void dexilWindows();
    void aliaschkWindow();

private:
    template <class W>
    W* offen() const {
        for (QMdiSubWindow* sub : haupt_->mdiBereich()->subWindowList())
            for (W* w : sub->findChildren<W*>())
                if (w->isVisible()) return w;
        return nullptr;
    }
    QWidget* offen(const char* name) const {
        for (QMdiSubWindow* sub : haupt_->mdiBereich()->subWindowList())
            for (QWidget* w : sub->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (w->isVisible()) return w;
        return nullptr;
    }
    // Notes the faults of the window under its name.
    void pruefen(const QString& name, const QWidget* fenster, const QList<const QWidget*>& ueberlagernd = {}) {
        QCoreApplication::processEvents();
        if (!fenster) {
            fehler_ << name + QStringLiteral(": not open");
            return;
        }
        for (const QString& f : lageFehler(fenster, ueberlagernd)) fehler_ << name + QStringLiteral(": ") + f;
        if (normaleSchrift_)
            for (const QString& f : ganzFehler(fenster)) fehler_ << name + QStringLiteral(": ") + f;
        geprueft_ << name;
    }
    void pruefen(const char* name) { pruefen(QString::fromLatin1(name), offen(name)); }
    // Notes each row of the window's grid that lies outside the grid's view, and with `ganz`
    // outside the visible part of every scrolling widget around it.
    void zeilenImBlick(const QString& name, const QWidget* fenster, bool ganz) {
        const auto* gitter = fenster ? fenster->findChild<QTableWidget*>() : nullptr;
        if (!gitter) {
            fehler_ << name + QStringLiteral(": no grid");
            return;
        }
        for (int z = 0; z < gitter->rowCount(); ++z) {
            if (gitter->isRowHidden(z)) continue;
            const QRect zeile = gitter->visualRect(gitter->model()->index(z, 0));
            if (zeile.top() < 0 || zeile.bottom() >= gitter->viewport()->height())
                fehler_ << name + QStringLiteral(": grid row %1 at %2 outside the grid's view %3")
                                      .arg(z)
                                      .arg(text(zeile), text(gitter->viewport()->rect()));
            for (const QWidget* w = gitter; ganz && (w = scrollendUeber(w, nullptr));) {
                const auto* s = static_cast<const QAbstractScrollArea*>(w);
                const QPoint oben = gitter->viewport()->mapTo(s->viewport(), zeile.topLeft());
                if (oben.y() < 0 || oben.y() + zeile.height() > s->viewport()->height())
                    fehler_ << name + QStringLiteral(": grid row %1 scrolled out of %2").arg(z).arg(w->objectName());
            }
        }
    }
    void schliessen(const char* name) {
        if (QWidget* w = offen(name)) {
            if (QMdiSubWindow* sub = const_cast<QMdiSubWindow*>(unterfensterVon(w))) sub->close();
        }
        QCoreApplication::processEvents();
    }
    void trigger(const char* aktion) {
        QAction* a = haupt_->aktion(QString::fromLatin1(aktion));
        QVERIFY2(a && a->isEnabled(), aktion);
        a->trigger();
        QCoreApplication::processEvents();
    }
    void projektOeffnen(const QString& datei);
    void diagrammPanelsPruefen();
    void rechnen();
    QString ordnerDatei(const QString& name) const { return QString::fromStdString((ordner_->pfad() / name.toStdString()).string()); }
    void berichten(const char* programm);

    void grossesProjekt();

    QStringList fehler_, geprueft_;
    bool normaleSchrift_ = true;
};

void AnordnungTest::initTestCase() {
    // a user's larger font, as the test is registered with
    if (const QByteArray faktor = qgetenv("ANORDNUNG_SCHRIFT"); !faktor.isEmpty() && faktor.toDouble() != 1.0) {
        normaleSchrift_ = false;
        QFont f = QApplication::font();
        f.setPointSizeF(f.pointSizeF() * faktor.toDouble());
        QApplication::setFont(f);
    }
    qInfo("screen %dx%d, font %g pt", QGuiApplication::primaryScreen()->size().width(),
          QGuiApplication::primaryScreen()->size().height(), QApplication::font().pointSizeF());
}

void AnordnungTest::init() {
    ordnerEinrichten();
    fehler_.clear();
    geprueft_.clear();
}

void AnordnungTest::cleanup() { beenden(); }

void AnordnungTest::berichten(const char* programm) {
    qInfo("%s: %s", programm, qPrintable(geprueft_.join(QStringLiteral(", "))));
    for (const QString& f : fehler_) qWarning("%s", qPrintable(f));
    QVERIFY2(fehler_.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(fehler_.size())));
}

// "existierendes Projekt laden": the open dialog is checked, the file chosen in its list, OK.
void AnordnungTest::projektOeffnen(const QString& datei) {
    QVERIFY(QFile::exists(ordnerDatei(datei)) ||
            QFile::copy(vestral::platform::Quellpfad("data/examples/") + datei, ordnerDatei(datei)));
    const bool gewaehlt = projektLaden(datei, [this](frmCmnDlg* d) { pruefen(QStringLiteral("frmCmnDlg"), d); });
    QVERIFY2(gewaehlt, qPrintable(datei));
}

// Each floating panel of the diagram window, opened from the window's menus, lies whole in the
// window below its menu bar; a panel taller than that room scrolls.
void AnordnungTest::diagrammPanelsPruefen() {
    QWidget* g = offen("frmGraph2D");
    QVERIFY(g);
    const auto* menue = g->findChild<const QWidget*>(QStringLiteral("menue"));
    QVERIFY(menue);
    const QRect raum(0, menue->geometry().bottom() + 1, g->width(), g->height() - menue->geometry().bottom() - 1);
    static const char* const eintraege[] = {"mnuCoord",        "mnuKurvenDesign", "mnuDesignMore",   "mnuTextDesign_1",
                                            "mnuTextDesign_2", "mnuTextDesign_3", "mnuTextDesign_4", "mnuBild_1",
                                            "mnuBild_2",       "mnuBild_3"};
    for (const char* name : eintraege) {
        auto* a = g->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(a && a->isEnabled(), name);
        for (QGroupBox* f : g->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) f->hide();
        a->trigger();
        QCoreApplication::processEvents();
        const QString fall = QStringLiteral("frmGraph2D ") + QString::fromLatin1(name);
        int offen = 0;
        for (const QGroupBox* f : g->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (!f->isVisible()) continue;
            ++offen;
            if (!raum.contains(f->geometry()))
                fehler_ << fall + QStringLiteral(": panel %1 %2 outside the window's room %3")
                                      .arg(f->objectName(), text(f->geometry()), text(raum));
        }
        if (offen != 1) fehler_ << fall + QStringLiteral(": %1 panels open").arg(offen);
        if (normaleSchrift_)
            for (const QString& f : ganzFehler(g)) fehler_ << fall + QStringLiteral(": ") + f;
        geprueft_ << fall;
    }
    for (QGroupBox* f : g->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) f->hide();
}

// From the models to the result window.
void AnordnungTest::rechnen() {
    auto* k = offen<reaction::frmKModell>();
    QVERIFY(k);
    QVERIFY(klicken(k, "cmdOKModell"));
    auto* c = offen<conditions::frmConditions>();
    QVERIFY(c);
    QVERIFY(klicken(c, "cmdWeiter_1"));
    QVERIFY(offen<runs::frmCalcResults>());
}

void AnordnungTest::vestralWindows() {
    module_ = std::make_unique<app::ModuleAnmelden>(sitzung_);
    haupt_ = std::make_unique<mdiVestral>(sitzung_, module_->registrierte());
    haupt_->show();
    haupt_->starten(QString());
    QApplication::setActiveWindow(haupt_.get());
    QCoreApplication::processEvents();
    pruefen(QStringLiteral("mdiVestral"), haupt_.get());

    // a new project: the dialog, then without data bank, with its molar masses
    trigger("mnuProjekt_neu");
    auto* r = offen<frmR_Input>();
    pruefen(QStringLiteral("frmR_Input"), r);
    QVERIFY(r);
    r->txtKR->setText(QStringLiteral("4"));
    QVERIFY(klicken(r, "chkEigeneDefinition"));
    pruefen(QStringLiteral("frmR_Input without bank"), r);
    QVERIFY(klicken(r, "cmdMMInput"));
    pruefen("frmMMInput");
    schliessen("frmMMInput");
    QVERIFY(klicken(r, "chkEigeneDefinition"));
    // with the shipped bank: the substance choice
    r->txtKR->setText(QStringLiteral("1"));
    ui_->dateien = {ordnerDatei(QStringLiteral("BEISPIEL.Z07"))};
    QVERIFY(klicken(r, "mnuWeiter"));
    pruefen(QStringLiteral("frmStoffwahl"), offen<databank::frmStoffwahl>());
    schliessen("frmStoffwahl");

    // the ammonia example: models, conditions with three substances, the results and what they open
    projektOeffnen(QStringLiteral("Ammoniaksynthese.PJ6"));
    auto* k = offen<reaction::frmKModell>();
    pruefen(QStringLiteral("frmKModell"), k);
    QVERIFY(k);
    QVERIFY(klicken(k, "cmdOKModell"));
    auto* c = offen<conditions::frmConditions>();
    pruefen(QStringLiteral("frmConditions (3 substances)"), c);
    QVERIFY(c);
    QVERIFY(klicken(c, "optXi_1"));  // "Vorgabe": the extents are typed
    QVERIFY(klicken(c, "cmdXiInput"));
    pruefen(QStringLiteral("frmConditions with the extents"), c, {static_cast<const QWidget*>(c->FraXiInput)});
    // the frame lies over the start mixture on purpose, never over the navigation
    for (const char* knopf : {"cmdGoToStoichio", "cmdGoToModels", "cmdWeiter_1"})
        if (platform::Lage(c->FraXiInput, c).intersects(platform::Lage(c->findChild<QWidget*>(QString::fromLatin1(knopf)), c)))
            fehler_ << QStringLiteral("frmConditions with the extents: the extent frame covers ") + QString::fromLatin1(knopf);
    QVERIFY(klicken(c, "cmdCalcMinN0"));
    pruefen("frmCalcN0Min");
    schliessen("frmCalcN0Min");
    QVERIFY(klicken(c, "cmdXiInputClose"));
    QVERIFY(klicken(c, "optXi_0"));
    trigger("mnuStoechio");
    QWidget* matrix = offen("frmStoechioMatrix");
    pruefen(QStringLiteral("frmStoechioMatrix"), matrix);
    QVERIFY(klicken(matrix, "cmdZeigeGleichungen"));
    pruefen(QStringLiteral("frmStoechioMatrix with the equations"), matrix);
    zeilenImBlick(QStringLiteral("frmStoechioMatrix with the equations"), matrix, true);
    schliessen("frmStoechioMatrix");
    c = offen<conditions::frmConditions>();
    if (!c) {
        trigger("mnuCalc");
        c = offen<conditions::frmConditions>();
    }
    QVERIFY(c);
    QVERIFY(klicken(c, "cmdWeiter_1"));
    auto* w = offen<runs::frmCalcResults>();
    pruefen(QStringLiteral("frmCalcResults"), w);
    QVERIFY(w);
    QVERIFY(klicken(w, "cmdDetails"));
    pruefen("frmResultTabelle");
    schliessen("frmResultTabelle");
    QVERIFY(klicken(w, "cmdThAnalysis"));
    pruefen("frmThAnalysis");
    schliessen("frmThAnalysis");
    QVERIFY(klicken(w, "cmdGrafik"));
    QWidget* vorgaben = offen("frmGraphInput");
    pruefen(QStringLiteral("frmGraphInput"), vorgaben);
    QVERIFY(klicken(vorgaben, "cmdOK"));
    pruefen("frmGraph2D");
    diagrammPanelsPruefen();
    trigger("mnuEditXY");
    QWidget* xy = offen("frmManuInput");
    pruefen(QStringLiteral("frmManuInput"), xy);
    // a points file, then "Zahlen modifizieren"
    ordner_->schreiben("punkte.XY", "Punkte\r\n.1000000E+01\t-.5000000E-01\r\n.4000000E+01\t.5000000E+01\r\n");
    ui_->dateien = {ordnerDatei(QStringLiteral("punkte.XY"))};
    QVERIFY(klicken(xy, "cmdLoad"));
    QVERIFY(klicken(xy, "cmdManip"));
    pruefen(QStringLiteral("frmManuInput with the number changes"), xy);
    schliessen("frmManuInput");
    schliessen("frmGraph2D");

    // the data-bank editor, its exergy table and the estimations
    trigger("mnuSubEdit_1");
    QWidget* edit = offen("frmBankEdit");
    pruefen(QStringLiteral("frmBankEdit"), edit);
    QVERIFY(klicken(edit, "cmdExHelp"));
    pruefen("frmExergietafel");
    schliessen("frmExergietafel");
    // beside the open editor the estimation writes into the editor's boxes, else into the project
    QVERIFY(klicken(edit, "cmdJOBACKbildung"));
    QCOMPARE(knopf(offen("frmJOBACK"), "cmdApply")->text(), QStringLiteral("Übertragen in Daten-Editor"));
    schliessen("frmJOBACK");
    schliessen("frmBankEdit");
    for (const char* modus : {"mnuJOBACK_CritData", "mnuJOBACK_bildung", "mnuJOBACK_cpIdG"}) {
        trigger(modus);
        QCOMPARE(knopf(offen("frmJOBACK"), "cmdApply")->text(), QStringLiteral("Übernehmen in Datenbasis"));
        pruefen(QStringLiteral("frmJOBACK ") + QString::fromLatin1(modus), offen("frmJOBACK"));
        schliessen("frmJOBACK");
    }
    trigger("mnuOptions");
    pruefen("frmOptions");
    schliessen("frmOptions");

    // the esterification example: four substances, vapour and liquid, the G window
    projektOeffnen(QStringLiteral("Veresterung_Dampf_Fluessig.PJ6"));
    k = offen<reaction::frmKModell>();
    QVERIFY(k);
    // an activity model with parameters to type, chosen from the list
    auto* ge = k->findChild<QComboBox*>(QStringLiteral("GEKombi"));
    QVERIFY(ge);
    ge->setCurrentIndex(1);
    emit ge->activated(1);
    QVERIFY(klicken(k, "GEParButton"));
    {
        pruefen("frmGEInput");
        schliessen("frmGEInput");
    }
    // the k(ij) window belongs to an equation of state: Peng-Robinson for it, then the ideal gas again
    auto* dampf = k->findChild<QComboBox*>(QStringLiteral("DampfKombi"));
    QVERIFY(dampf);
    const int ideal = dampf->currentIndex();
    const int pr = dampf->findText(QStringLiteral("Peng-Robinson"), Qt::MatchStartsWith);
    QVERIFY(pr >= 0);
    dampf->setCurrentIndex(pr);
    emit dampf->activated(pr);
    auto* regel = k->findChild<QComboBox*>(QStringLiteral("cmbMixRule"));
    QVERIFY(regel);
    const int vdw = regel->findText(QStringLiteral("van-der-Waals-MR"), Qt::MatchStartsWith);
    QVERIFY(vdw >= 0);
    regel->setCurrentIndex(vdw);
    emit regel->activated(vdw);
    QVERIFY(klicken(k, "cmdKijInput"));
    pruefen("frmKijInput");
    schliessen("frmKijInput");
    dampf->setCurrentIndex(ideal);
    emit dampf->activated(ideal);
    ge->setCurrentIndex(ge->findText(QStringLiteral("Modified UNIFAC (Dortmund)")));
    emit ge->activated(ge->currentIndex());
    QVERIFY(klicken(k, "cmdOKModell"));
    c = offen<conditions::frmConditions>();
    pruefen(QStringLiteral("frmConditions (4 substances)"), c);
    QVERIFY(c);
    QVERIFY(klicken(c, "cmdWeiter_1"));
    w = offen<runs::frmCalcResults>();
    pruefen(QStringLiteral("frmCalcResults (vapour and liquid)"), w);
    QVERIFY(w);
    QVERIFY(klicken(w, "cmdGFenster"));
    pruefen("frmGFenster");
    schliessen("frmGFenster");

    grossesProjekt();
    berichten("VESTRAL");
}

// The largest content the windows can get: twelve substances of the shipped bank in a ring of
// twelve reactions (the stoichiometry check switched off), through models, matrix, conditions with
// the extents, the run and its result window. The run takes the eleven reactions of the chain: the
// ring's twelfth depends on them, and a dependent set has no unique extents.
void AnordnungTest::grossesProjekt() {
    QVERIFY(projektLaden(QStringLiteral("Ammoniaksynthese.PJ6")));  // opens the shipped bank
    haupt_->mdiBereich()->closeAllSubWindows();
    QCoreApplication::processEvents();
    projekt::Projekt& p = sitzung_.projekt;
    const int n = projekt::kMaxStoffe;
    const int gewaehlt = projekt::kMaxReaktionen - 1;
    projekt::ProjektDimensionieren(p, n, projekt::kMaxReaktionen, gewaehlt);
    p.modelle.WWParameter.dimensionieren(n);
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(static_cast<std::size_t>(i)).BankSatzNr = static_cast<std::int16_t>(i);
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, module_->offeneBank());
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.komponenten.Stoffe.at(k).CpGl = 1;
        p.komponenten.Stoffe.at(k).Anfangsmenge = 1;
        p.reaktionen.StoechMatrix[k][k] = -1;
        p.reaktionen.StoechMatrix[k % static_cast<std::size_t>(n) + 1][k] = 1;
        if (i > gewaehlt) continue;
        p.reaktionen.ReaktionGewaehlt[k] = true;
        p.reaktionen.ReaktionsIndex[k] = static_cast<std::int16_t>(i);
    }
    p.optionen.StoechTestAus = true;
    p.bedingungen.PhasenZustand = 1;  // vapour only
    p.bedingungen.ProzessModus = 1;   // isothermal, isobaric
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 700.0;
    stand::LaufstandDimensionieren(sitzung_.laeufe, n, projekt::kMaxReaktionen, projekt::kMaxReaktionen);

    trigger("mnuStoechio");
    QWidget* matrix = offen("frmStoechioMatrix");
    pruefen(QStringLiteral("frmStoechioMatrix (12 reactions)"), matrix);
    QVERIFY(klicken(matrix, "cmdZeigeGleichungen"));
    pruefen(QStringLiteral("frmStoechioMatrix (12 reactions) with the equations"), matrix);
    zeilenImBlick(QStringLiteral("frmStoechioMatrix (12 reactions) with the equations"), matrix, false);
    schliessen("frmStoechioMatrix");
    trigger("mnuModell");
    auto* k = offen<reaction::frmKModell>();
    pruefen(QStringLiteral("frmKModell (12 substances)"), k);
    QVERIFY(k);
    QVERIFY(klicken(k, "cmdOKModell"));
    auto* c = offen<conditions::frmConditions>();
    pruefen(QStringLiteral("frmConditions (12 substances)"), c);
    QVERIFY(c);
    QVERIFY(klicken(c, "optXi_1"));
    QVERIFY(klicken(c, "cmdXiInput"));
    pruefen(QStringLiteral("frmConditions with 11 extents"), c, {static_cast<const QWidget*>(c->FraXiInput)});
    // the frame lies over the start mixture on purpose, never over the navigation
    for (const char* knopf : {"cmdGoToStoichio", "cmdGoToModels", "cmdWeiter_1"})
        if (platform::Lage(c->FraXiInput, c).intersects(platform::Lage(c->findChild<QWidget*>(QString::fromLatin1(knopf)), c)))
            fehler_ << QStringLiteral("frmConditions with 11 extents: the extent frame covers ") + QString::fromLatin1(knopf);
    QVERIFY(klicken(c, "cmdXiInputClose"));
    QVERIFY(klicken(c, "optXi_0"));
    QVERIFY(klicken(c, "cmdWeiter_1"));
    auto* w = offen<runs::frmCalcResults>();
    pruefen(QStringLiteral("frmCalcResults (12 substances)"), w);
    // The chain has an equilibrium: the run reports no failure, although its determinant lies
    // beyond the range of a double.
    QVERIFY2(!meldungen().contains(QStringLiteral("Fehler aufgetreten")), qPrintable(meldungen()));
}

void AnordnungTest::dexilWindows() {
    labtool::MDIDexil dexil(labtool::DexilUmgebung{ordner_->pfad().string(), QDate(2026, 3, 7), QString()});
    dexil.show();
    QCoreApplication::processEvents();
    pruefen(QStringLiteral("MDIDexil"), &dexil);
    const auto offenIn = [&dexil](const char* name) -> QWidget* {
        for (QWidget* w : dexil.mdiArea()->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible()) return w;
        return nullptr;
    };
    const auto dexilPruefen = [&](const char* name) { pruefen(QString::fromLatin1(name), offenIn(name)); };
    dexil.mnuUnit->trigger();
    dexilPruefen("Frmunits");
    dexil.mnuMolCalc->trigger();
    dexilPruefen("frmCalcMolmasse");
    QVERIFY(klicken(offenIn("frmCalcMolmasse"), "cmdAtomtabelle"));
    dexilPruefen("frmAtomtabelle");
    dexil.mnuOptions->trigger();
    dexilPruefen("frmLabOptions");
    dexil.mnuKonz[1]->trigger();
    QWidget* gemische = offenIn("frmGemische");
    pruefen(QStringLiteral("frmGemische"), gemische);
    QVERIFY(klicken(gemische, "cmdDruckblatt"));
    dexilPruefen("frmDruckblatt");
    berichten("Dexil");
}

void AnordnungTest::aliaschkWindow() {
    synonymcheck::Form1 form(ordner_->pfad());
    form.show();
    QCoreApplication::processEvents();
    pruefen(QStringLiteral("Form1"), &form);
    berichten("aliaschk");
}

VESTRAL_QTEST(AnordnungTest)
#include "anordnung_test.moc"
