/*
 * Builds and drives the program's main window: a workspace area with menus, a toolbar and a row of
 * buttons. Its actions, buttons and menus sit in maps keyed by object name, so later code reaches
 * them by name. Each work step is switched through schalten, which stores the wish in gewuenscht_
 * and enables the action only if the window or service behind it exists; verfuegbarkeitAnwenden
 * replays those wishes once the services are known. starten prepares the session and may load a
 * project named on the command line. New, loaded, opened and saved projects pass through
 * projektAufgeben, projektGeladen and standMerken, which compare the project's file text with the
 * text last remembered. Modal windows registered with modalAnmelden lock the rest of the window.
 */
#include "shell/mdiVestral.hpp"
#include "shell/frmPhantom.hpp"

#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/QtUiServices.hpp"
#include "platform/Twips.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/ProjektDateiZugriff.hpp"
#include "shell/Routinen.hpp"
#include "shell/Sitzung.hpp"
#include "platform/QText.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace vestral::shell {

using platform::Symbol;
using platform::ui;

namespace {

using vestral::platform::q;

// Last part of the revision shown in the information message, giving "Revision 8.9.0".
constexpr int kRevision = 0;

// Status of the program and the project, when the later modules provide it.
void programmsituationMelden(const Dienste& d) {
    if (d.ProgrammsituationMelden) d.ProgrammsituationMelden();
}

// Closes the windows that show the open project; a new or loaded project closes them. The
// substance editor is among them: left open, its OK would write the old substance into the new
// project.
void projektFensterSchliessen(const Fensterliste& f) {
    FensterDienst* const reihe[] = {f.frmStoffwahl,      f.frmConditions, f.frmCalcResults,
                                    f.frmResultTabelle,  f.frmThAnalysis, f.frmKModell,
                                    f.frmStoechioMatrix, f.frmGraph2D,    f.frmGraphInput,
                                    f.frmBankEdit};
    for (FensterDienst* w : reihe) FensterEntladen(w);
}

}  // namespace

// The menus, toolbar and buttons are built before the first schalten call, because schalten looks
// up actions and buttons by name and uses the result without a null check.
mdiVestral::mdiVestral(Sitzung& sitzung, Dienste& dienste, QWidget* parent)
    : QMainWindow(parent), sitzung_(sitzung), dienste_(dienste) {
    setObjectName(QStringLiteral("mdiVestral"));
    setWindowTitle(titel());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiBereich"));
    setCentralWidget(mdi_);
    menuesAnlegen();
    werkzeugleisteAnlegen();
    knoepfeAnlegen();
    platform::BereichEinrichten(mdi_);
    platform::AufBildschirmLegen(this, QSize(1024, 720), 0.9);
    // Registers itself as main window in the services. The destructor removes those entries only
    // while they still point here.
    dienste_.haupt = this;
    dienste_.mdi = this;
    // Model, stoichiometry, calculation and editor start switched off. Options, saving, toolbar
    // slot 7 and the data situation start wished on, yet each is enabled only if verfuegbar
    // agrees.
    for (Arbeitsschritt a : {Arbeitsschritt::Modell, Arbeitsschritt::Stoechio, Arbeitsschritt::Calc,
                             Arbeitsschritt::Edit})
        schalten(a, false);
    schalten(Arbeitsschritt::Optionen, true);
    schalten(Arbeitsschritt::SaveProject, true);
    schalten(Arbeitsschritt::Toolbar7, true);
    schalten(Arbeitsschritt::Datensituation, true);
}

mdiVestral::~mdiVestral() {
    if (dienste_.haupt == this) dienste_.haupt = nullptr;
    if (dienste_.mdi == this) dienste_.mdi = nullptr;
}

// Puts the window on top of the modal stack. Removing it first keeps a window that is registered
// again from being listed twice.
void mdiVestral::modalAnmelden(QWidget* fenster) {
    modal_.removeAll(QPointer<QWidget>(fenster));
    modal_.append(fenster);
    // The connection is queued, so the lock is recomputed only after the window is gone and its
    // QPointer reads null.
    connect(fenster, &QObject::destroyed, this, [this] { eingabeSperreAktualisieren(); },
            Qt::QueuedConnection);
    eingabeSperreAktualisieren();
}

// The last entry of modal_ that is still alive and visible is the top window. While one exists,
// every other subwindow, the menu bar and all toolbars are disabled and its own subwindow is
// activated; with none left, everything is enabled again. A window that is merely hidden is
// dropped from the list at the next update.
void mdiVestral::eingabeSperreAktualisieren() {
    modal_.removeIf([](const QPointer<QWidget>& w) { return !w || w->isHidden(); });
    QWidget* oben = modal_.isEmpty() ? nullptr : modal_.last().data();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) sub->setEnabled(!oben || platform::EingebettetesFenster(sub) == oben);
    menuBar()->setEnabled(!oben);
    for (QToolBar* leiste : findChildren<QToolBar*>()) leiste->setEnabled(!oben);
    if (oben) {
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (platform::EingebettetesFenster(sub) == oben) mdi_->setActiveSubWindow(sub);
    }
}

// A null menu registers the action without placing it anywhere; menuesAnlegen later puts such
// actions straight into the menu bar.
QAction* mdiVestral::neueAktion(QMenu* menu, const QString& name, const QString& text) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (menu) menu->addAction(a);
    aktionen_.insert(name, a);
    return a;
}

QMenu* mdiVestral::menueMerken(QMenu* m, const QString& name) {
    m->setObjectName(name);
    menues_.insert(name, m);
    return m;
}

// These lookups give nullptr for a name that was never registered.
QAction* mdiVestral::aktion(const QString& name) const { return aktionen_.value(name, nullptr); }
QPushButton* mdiVestral::knopf(const QString& name) const { return knoepfe_.value(name, nullptr); }
QMenu* mdiVestral::menue(const QString& name) const { return menues_.value(name, nullptr); }

// datenMenueAnlegen must run before the loop, since it creates the top-level actions mnuModell to
// mnuDexil that the loop fetches by name.
void mdiVestral::menuesAnlegen() {
    QMenuBar* bar = menuBar();
    datenMenueAnlegen(bar);
    for (const char* name : {"mnuModell", "mnuStoechio", "mnuCalc", "mnuOptions", "mnuDexil"})
        bar->addAction(aktion(QString::fromUtf8(name)));

    mnuWindow_ = menueMerken(bar->addMenu(QStringLiteral("&Fenster...")), QStringLiteral("mnuWindow"));
    connect(mnuWindow_, &QMenu::aboutToShow, this, [this] { fensterMenueAktualisieren(); });
    hilfeMenueAnlegen(bar);
    xyKontextMenueAnlegen();
}

void mdiVestral::datenMenueAnlegen(QMenuBar* bar) {
    QMenu* daten = menueMerken(bar->addMenu(QStringLiteral("    &Daten...")), QStringLiteral("m1Daten"));
    // Both bank entries start disabled, and the Z06 entry and its separator start hidden; starten
    // later makes those two visible.
    auto* bank7 = neueAktion(daten, QStringLiteral("mnuOpenBank_0"),
                             QStringLiteral("Stoffdatenbank *.Z07 öffnen / neues Projekt"));
    auto* trenner = daten->addSeparator();
    trenner->setObjectName(QStringLiteral("mnuOpenBank_1"));
    // The separator is stored as an action so that starten can find it by its name.
    aktionen_.insert(QStringLiteral("mnuOpenBank_1"), trenner);
    auto* bank6 = neueAktion(daten, QStringLiteral("mnuOpenBank_2"),
                             QStringLiteral("Stoffdatenbank *.Z06 öffnen / neues Projekt"));
    bank7->setEnabled(false);
    bank6->setEnabled(false);
    trenner->setVisible(false);
    bank6->setVisible(false);
    // The menu index is passed on unchanged, and bankOeffnen turns it into a bank type.
    connect(bank7, &QAction::triggered, this, [this] { mnuOpenBank_Click(0); });
    connect(bank6, &QAction::triggered, this, [this] { mnuOpenBank_Click(2); });
    daten->addSeparator();

    connect(neueAktion(daten, QStringLiteral("mnuProjekt_neu"), QStringLiteral("Projekt neu ...")),
            &QAction::triggered, this, [this] { mnuProjekt_Neu_Click(); });
    connect(neueAktion(daten, QStringLiteral("mnuLoadLastSession"), QStringLiteral("letzte Sitzung laden")),
            &QAction::triggered, this, [this] { mnuLoadLastSession_Click(); });
    connect(neueAktion(daten, QStringLiteral("mnuLoadProject"),
                       QStringLiteral("existierendes Projekt *.PJ6 laden ... ")),
            &QAction::triggered, this, [this] { mnuLoadProject_Click(); });
    connect(neueAktion(daten, QStringLiteral("mnuSaveProject"),
                       QStringLiteral("aktuelles Projekt speichern unter ...")),
            &QAction::triggered, this, [this] { mnuSaveProject_Click(); });
    daten->addSeparator();
    connect(neueAktion(daten, QStringLiteral("mnuDatensituation"), QStringLiteral("Projekt-Datensituation")),
            &QAction::triggered, this, [this] { mnuDatenSituation_Click(); });
    connect(neueAktion(daten, QStringLiteral("mnuStatus"), QStringLiteral("Berechnungs-Status")), &QAction::triggered,
            this, [this] { programmsituationMelden(dienste_); });
    daten->addSeparator();
    // The XY editor is unloaded before it is shown, so each call opens it afresh.
    connect(neueAktion(daten, QStringLiteral("mnuEditXY"), QStringLiteral("XY-Editor Eingabe / Laden  NEU")),
            &QAction::triggered, this, [this] {
                FensterEntladen(dienste_.fenster.frmManuInput);
                FensterZeigen(dienste_.fenster.frmManuInput);
            });

    QMenu* edit =
        menueMerken(daten->addMenu(QStringLiteral("Datenbank-Editor für Stoff ... ")), QStringLiteral("mnuEdit"));
    // The submenu's own action is stored under "mnuEdit" so that schalten can enable or disable
    // the whole editor submenu at once.
    aktionen_.insert(QStringLiteral("mnuEdit"), edit->menuAction());
    edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    // There is one entry for every possible substance, and stoffnamenAnzeigen later labels or
    // hides them. Each click stores its number in EditStoffIndex before the editor is shown.
    for (int i = 1; i <= projekt::kMaxStoffe; ++i) {
        auto* a = neueAktion(edit, QStringLiteral("mnuSubEdit_%1").arg(i), QStringLiteral("stoff%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            sitzung_.editor.EditStoffIndex = static_cast<std::int16_t>(i);
            FensterZeigen(dienste_.fenster.frmBankEdit);
        });
    }

    QMenu* joback = menueMerken(
        daten->addMenu(QStringLiteral("Abschätzung von Stoffdaten aus Molekül-Strukturgruppen")),
        QStringLiteral("mnuJOBACK"));
    aktionen_.insert(QStringLiteral("mnuJOBACK"), joback->menuAction());
    const std::pair<const char*, const char*> jobackEintraege[] = {
        {"mnuJOBACK_CritData", "Kritische Daten nach LYDERSEN/JOBACK, azentr. Faktor"},
        {"mnuJOBACK_bildung", "Bildungsgrößen (Idealgas-Zustand) nach JOBACK"},
        {"mnuJOBACK_cpIdG", "Wärmekapazität (Idealgas-Zustand) nach JOBACK"}};
    // The mode passed to the estimation window does not follow the menu order: critical data send
    // 2, formation values 0 and heat capacity 1. The window is unloaded before the mode is set.
    const int jobackModus[] = {2, 0, 1};
    for (int k = 0; k < 3; ++k) {
        auto* a = neueAktion(joback, QString::fromUtf8(jobackEintraege[k].first),
                             QString::fromUtf8(jobackEintraege[k].second));
        const int modus = jobackModus[k];
        connect(a, &QAction::triggered, this, [this, modus] {
            FensterEntladen(dienste_.fenster.frmJOBACK);
            sitzung_.editor.JobackModus = static_cast<std::int16_t>(modus);
            FensterZeigen(dienste_.fenster.frmJOBACK);
        });
    }
    daten->addSeparator();
    connect(neueAktion(daten, QStringLiteral("mnuShowStartPfad"), QStringLiteral("Zeige aktuelles Arbeitsverzeichnis")),
            &QAction::triggered, this, [] {
                ui().meldung(QStringLiteral("aktuelles Arbeitsverzeichnis"), q(ProgrammVerzeichnis()),
                             Symbol::Information);
            });
    daten->addSeparator();
    // The exit label pads 44 spaces between the text and the shortcut name.
    connect(neueAktion(daten, QStringLiteral("mnuExit"), QStringLiteral("E&xit") + QString(44, u' ') +
                                                             QStringLiteral("Alt+F4")),
            &QAction::triggered, this, [this] { close(); });

    // These top-level actions are only registered here; menuesAnlegen puts them into the bar.
    connect(neueAktion(nullptr, QStringLiteral("mnuModell"), QStringLiteral("&Modelle")), &QAction::triggered, this,
            [this] { FensterZeigen(dienste_.fenster.frmKModell); });
    connect(neueAktion(nullptr, QStringLiteral("mnuStoechio"), QStringLiteral("&Stöchiometrie")), &QAction::triggered,
            this, [this] { FensterZeigen(dienste_.fenster.frmStoechioMatrix); });
    connect(neueAktion(nullptr, QStringLiteral("mnuCalc"), QStringLiteral("&Gleichgew.-berechnung")),
            &QAction::triggered, this, [this] {
                // The conditions window takes the focus only when FensterZeigen reports success.
                if (FensterZeigen(dienste_.fenster.frmConditions)) dienste_.fenster.frmConditions->fokus();
            });
    connect(neueAktion(nullptr, QStringLiteral("mnuOptions"), QStringLiteral("&Optionen")), &QAction::triggered, this,
            [this] { FensterZeigen(dienste_.fenster.frmOptions, true); });
    connect(neueAktion(nullptr, QStringLiteral("mnuDexil"), QStringLiteral("Ein&heiten umrechnen")),
            &QAction::triggered, this, [] {
                // Looks up "Dexil" in the program folder through resolveFileNoCase. A failed start
                // gives an error message.
                const fs::path programm = resolveFileNoCase(fs::path(ProgrammVerzeichnis()), "Dexil");
                if (!ui().programmStarten(q(programm.string()), {}))
                    ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                                 QStringLiteral("Datei Dexil.EXE nicht im VESTRAL-Verzeichnis gefunden"),
                                 Symbol::Fehler);
            });
}

void mdiVestral::hilfeMenueAnlegen(QMenuBar* bar) {
    QMenu* hilfeMenue = menueMerken(bar->addMenu(QStringLiteral("&Info / Hilfe...")), QStringLiteral("m92Hilfe"));
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuAbout"), QStringLiteral("Über das Programm")),
            &QAction::triggered, this, [this] { hilfe(80090); });
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuHilfeHinweis"), QStringLiteral("Hinweis zur HTML-Hilfe")),
            &QAction::triggered, this, [] {
                // The help folder is the "help" subfolder of the program folder, shown with the
                // platform's separators.
                const QString ordner = QDir::toNativeSeparators(q((fs::path(ProgrammVerzeichnis()) / "help").string()));
                const QStringList zeilen{
                    QStringLiteral("Die umfangreiche HTML-Hilfe ist ein wichtiger"),
                    QStringLiteral("Bestandteil des Programms."),
                    QString(),
                    QStringLiteral("Jedes Hilfe-Thema ist eine HTML-Seite im Ordner"),
                    QStringLiteral("   ") + ordner,
                    QStringLiteral("und erscheint im Hilfefenster von VESTRAL."),
                    QString(),
                    QStringLiteral("Wenn die Hilfe nicht funktionieren sollte:"),
                    QStringLiteral("   Überprüfen Sie, ob dieser Ordner existiert und"),
                    QStringLiteral("   die Hilfe-Seiten (*.html) enthält.")};
                // The lines are joined with CRLF into one message text.
                ui().meldung(QStringLiteral("Hinweis zur HTML-Hilfe"), zeilen.join(QStringLiteral("\r\n")),
                             Symbol::Ausruf);
            });
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuIndex"), QStringLiteral("Hilfe zur Hilfe, Hilfe-Index")),
            &QAction::triggered, this, [this] { hilfe(80095); });
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuTip"), QStringLiteral("Tipps && Tricks zeigen")),
            &QAction::triggered, this, [this] { hilfe(11124); });
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuProjektInfo"), QStringLiteral("Projekt-Info")),
            &QAction::triggered, this, [this] { programmsituationMelden(dienste_); });
    connect(neueAktion(hilfeMenue, QStringLiteral("mnuInfo"),
                       QStringLiteral("Rechtlicher Hinweis, Kontakt, Version")),
            &QAction::triggered, this, [] {
                const QStringList zeilen{
                    QStringLiteral("VESTRAL 8 - Thermodynamik chemischer Reaktionsgleichgewichte"),
                    QString(),
                    QStringLiteral("Die Ergebnisse sind vor ihrer Verwendung fachkundig zu prüfen;"),
                    QStringLiteral("für Folgen ihrer Verwendung wird keine Haftung übernommen."),
                    QStringLiteral("Kontakt: über die Projektseite des Programms."),
                    QString(),
                    QStringLiteral("Revision 8.9.") + QString::number(kRevision)};
                ui().meldung(QStringLiteral("VESTRAL-8"), zeilen.join(QStringLiteral("\r\n")),
                             Symbol::Information);
            });
}

void mdiVestral::xyKontextMenueAnlegen() {
    // Context menu of the XY editor; never shown in the bar.
    mnuEdit2_ = menueMerken(new QMenu(QStringLiteral("PopupMenue frmManuInput"), this), QStringLiteral("mnuEdit2"));
    // Each action gets a handler that looks up the XY window only when clicked, so a click while
    // no such window exists does nothing.
    auto drueckeXY = [this](XYBefehl b) {
        return [this, b] {
            if (auto* f = dienste_.fenster.frmManuInput) f->befehl(b);
        };
    };
    connect(neueAktion(mnuEdit2_, QStringLiteral("mnuCopy2"), QStringLiteral("Kopieren")), &QAction::triggered,
            this, drueckeXY(XYBefehl::Kopieren));
    connect(neueAktion(mnuEdit2_, QStringLiteral("mnuPaste2"), QStringLiteral("Einfügen")), &QAction::triggered,
            this, drueckeXY(XYBefehl::Einfuegen));
    QMenu* loeschen = menueMerken(mnuEdit2_->addMenu(QStringLiteral("Löschen")), QStringLiteral("mnuErase2"));
    connect(neueAktion(loeschen, QStringLiteral("mnuSubDelNull2"), QStringLiteral("markierte Zelle(n) => 0")),
            &QAction::triggered, this, drueckeXY(XYBefehl::MarkierteLoeschen));
    connect(neueAktion(loeschen, QStringLiteral("mnuSubDelLine2"), QStringLiteral("markierte Zeile(n) entfernen")),
            &QAction::triggered, this, drueckeXY(XYBefehl::AllesLoeschen));
}

void mdiVestral::werkzeugleisteAnlegen() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    struct Knopf {
        int nr;
        const char* text;
        QStyle::StandardPixmap symbol;
        const char* tipp;
        std::function<void()> klick;
    };
    // Only six of the 13 toolbar slots are buttons: 2, 4, 6, 7, 8 and 13.
    const Knopf knoepfe[] = {
        {2, "Neu", QStyle::SP_FileIcon, " Neues Projekt  ", [this] { mnuProjekt_Neu_Click(); }},
        {4, "Sitzung", QStyle::SP_BrowserReload, " letzte Sitzung laden ", [this] { mnuLoadLastSession_Click(); }},
        {6, "Laden", QStyle::SP_DialogOpenButton, " ein existierendes Projekt laden ",
         [this] { mnuLoadProject_Click(); }},
        // shows that a project is set up; it has no command of its own
        {7, "Projekt", QStyle::SP_DialogApplyButton, " Projekt definiert ", nullptr},
        {8, "Speichern", QStyle::SP_DialogSaveButton, " aktuelles Projekt speichern",
         [this] { mnuSaveProject_Click(); }},
        {13, "Info", QStyle::SP_MessageBoxInformation, " Projekt-Info (gelad. Datenbank, Arbeitsverzeichnis ...) ",
         [this] { programmsituationMelden(dienste_); }},
    };
    QStyle* st = style();
    // Slots 1 to 13 are visited in order, and each gets an action named Toolbar1_n, so a name
    // always belongs to the same slot whether it is a button or a gap.
    for (int i = 1; i <= 13; ++i) {
        const QString name = QStringLiteral("Toolbar1_%1").arg(i);
        const auto k =
            std::find_if(std::begin(knoepfe), std::end(knoepfe), [i](const Knopf& x) { return x.nr == i; });
        QAction* a = nullptr;
        if (k != std::end(knoepfe)) {
            a = neueAktion(nullptr, name, QString::fromUtf8(k->text));
            a->setIcon(st->standardIcon(k->symbol));
            a->setToolTip(QString::fromUtf8(k->tipp));
            // Slot 7 has no handler; only its enabled state matters, and schalten(Toolbar7) sets
            // it.
            if (k->klick) connect(a, &QAction::triggered, this, k->klick);
        } else {
            // the other buttons are group gaps; one gap between neighbouring groups
            a = new QAction(this);
            a->setSeparator(true);
            a->setObjectName(name);
            // The separators at 1, 3, 5 and 9 show, while 10, 11 and 12 stay hidden, so only slot
            // 9 lies between Speichern and Info.
            a->setVisible(i != 10 && i != 11 && i != 12);
            aktionen_.insert(name, a);
        }
        toolbar_->addAction(a);
    }
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Adds a second toolbar row holding one expanding widget with three buttons, which are registered
// in knoepfe_ by object name.
void mdiVestral::knoepfeAnlegen() {
    addToolBarBreak();
    auto* zeile = addToolBar(QStringLiteral("Befehle"));
    zeile->setObjectName(QStringLiteral("Befehle"));
    zeile->setMovable(false);
    leiste_ = new QWidget(zeile);
    leiste_->setObjectName(QStringLiteral("Knopfleiste"));
    leiste_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    zeile->addWidget(leiste_);

    auto* diagnose = new QPushButton(QStringLiteral("Daten-Situation"), leiste_);
    diagnose->setObjectName(QStringLiteral("cmdDiagnose"));
    connect(diagnose, &QPushButton::clicked, this, [this] { mnuDatenSituation_Click(); });

    auto* erst = new QPushButton(QStringLiteral("Was tun?  Erste Schritte"), leiste_);
    erst->setObjectName(QStringLiteral("cmdErstnutzer"));
    erst->setToolTip(QStringLiteral(" Einführung in VESTRAL anhand von Beispielen "));
    connect(erst, &QPushButton::clicked, this, [this] { hilfe(11223); });

    auto* kStop = new QPushButton(QStringLiteral("manuelle K-Eingabe\r\n(Klick = Hilfe)"), leiste_);
    kStop->setObjectName(QStringLiteral("cmdKStop"));
    kStop->setToolTip(QStringLiteral(" unter \"Optionen\" abschaltbar "));
    kStop->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    // The K-stop button stays hidden until kStopZeigen shows it.
    kStop->setVisible(false);
    connect(kStop, &QPushButton::clicked, this, [this] { hilfe(25771); });

    for (auto* k : {diagnose, erst, kStop}) knoepfe_.insert(k->objectName(), k);
    diagnose->setMinimumSize(130, 36);
    erst->setMinimumSize(190, 36);
    kStop->setMinimumSize(150, 40);

    // "Daten-Situation" and the K-stop indicator from the left, "Erste Schritte" at the right
    auto* reihe = new QHBoxLayout(leiste_);
    reihe->setContentsMargins(platform::px(3500), 2, platform::px(120), 2);
    reihe->setSpacing(platform::px(150));
    reihe->addWidget(diagnose);
    reihe->addWidget(kStop);
    reihe->addStretch(1);
    reihe->addWidget(erst);
}

// Tells whether the thing behind a step exists. For the window steps and options this is the
// window; for the data situation it is the bank service. Saving and toolbar slot 7 are always
// available, and enum values outside the switch count as available too.
bool mdiVestral::verfuegbar(Arbeitsschritt item) const {
    switch (item) {
        case Arbeitsschritt::Modell:
            return FensterVorhanden(dienste_.fenster.frmKModell);
        case Arbeitsschritt::Stoechio:
            return FensterVorhanden(dienste_.fenster.frmStoechioMatrix);
        case Arbeitsschritt::Calc:
            return FensterVorhanden(dienste_.fenster.frmConditions);
        case Arbeitsschritt::Optionen:
            return FensterVorhanden(dienste_.fenster.frmOptions);
        case Arbeitsschritt::Edit:
            return FensterVorhanden(dienste_.fenster.frmBankEdit);
        case Arbeitsschritt::Datensituation:
            return dienste_.bank != nullptr;
        case Arbeitsschritt::SaveProject:
        case Arbeitsschritt::Toolbar7:
            return true;
    }
    return true;
}

// The wish is stored even when it cannot take effect, so a later verfuegbarkeitAnwenden can still
// enable it. The data-situation button follows the bank service alone, not the wish.
void mdiVestral::schalten(Arbeitsschritt item, bool an) {
    gewuenscht_[item] = an;
    const bool wirksam = an && verfuegbar(item);
    switch (item) {
    case Arbeitsschritt::Modell: aktion(QStringLiteral("mnuModell"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Stoechio: aktion(QStringLiteral("mnuStoechio"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Calc: aktion(QStringLiteral("mnuCalc"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Optionen: aktion(QStringLiteral("mnuOptions"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Edit: aktion(QStringLiteral("mnuEdit"))->setEnabled(wirksam); break;
    case Arbeitsschritt::SaveProject: aktion(QStringLiteral("mnuSaveProject"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Toolbar7: aktion(QStringLiteral("Toolbar1_7"))->setEnabled(wirksam); break;
    case Arbeitsschritt::Datensituation:
        aktion(QStringLiteral("mnuDatensituation"))->setEnabled(wirksam);
        knopf(QStringLiteral("cmdDiagnose"))->setEnabled(dienste_.bank != nullptr);
        break;
    }
}

// Replays every stored wish, then sets the actions that depend only on which windows and handlers
// exist. It is meant to be called once those are registered.
void mdiVestral::verfuegbarkeitAnwenden() {
    for (auto it = gewuenscht_.cbegin(); it != gewuenscht_.cend(); ++it) schalten(it.key(), it.value());
    const auto setze = [this](const char* name, bool an) { aktion(QString::fromUtf8(name))->setEnabled(an); };
    setze("mnuProjekt_neu", FensterVorhanden(dienste_.fenster.frmR_Input));
    setze("Toolbar1_2", FensterVorhanden(dienste_.fenster.frmR_Input));
    const bool situation = static_cast<bool>(dienste_.ProgrammsituationMelden);
    setze("mnuStatus", situation);
    setze("mnuProjektInfo", situation);
    setze("Toolbar1_13", situation);
    setze("mnuEditXY", FensterVorhanden(dienste_.fenster.frmManuInput));
    aktion(QStringLiteral("mnuJOBACK"))->setEnabled(FensterVorhanden(dienste_.fenster.frmJOBACK));
}

void mdiVestral::kStopZeigen(bool sichtbar) {
    if (auto* k = knopf(QStringLiteral("cmdKStop"))) k->setVisible(sichtbar);
}

// With no substances nothing changes, so the entries keep their last state. Entries beyond the
// count, or whose substance hatMitVorschau rejects, are hidden; the others show the name passed
// through FesterText with kNameLaenge.
void mdiVestral::stoffnamenAnzeigen() {
    const auto& p = sitzung_.projekt;
    if (p.komponenten.AnzahlStoffe < 1) return;
    for (int i = 1; i <= projekt::kMaxStoffe; ++i) {
        auto* a = aktion(QStringLiteral("mnuSubEdit_%1").arg(i));
        if (i > p.komponenten.AnzahlStoffe || !p.komponenten.Stoffe.hatMitVorschau(i)) {
            a->setVisible(false);
        } else {
            a->setVisible(true);
            a->setText(q(projekt::FesterText(p.komponenten.Stoffe.at(i).Komponente.Name, projekt::kNameLaenge)));
        }
    }
}

void mdiVestral::hilfe(int thema) { ui().hilfe(thema); }

void mdiVestral::fensterSchliessen(std::initializer_list<FensterDienst*> liste) {
    for (FensterDienst* f : liste) FensterEntladen(f);
}

// The menu is rebuilt each time it is about to open, so it lists the current subwindows. Each
// entry activates its window, and the active one is checked.
void mdiVestral::fensterMenueAktualisieren() {
    mnuWindow_->clear();
    QList<QMdiSubWindow*> liste = mdi_->subWindowList();
    // the placeholder "Hauptfenster" is no window of the list
    liste.removeIf([](const QMdiSubWindow* w) {
        // Hidden windows and the frmPhantom window are left out.
        return w->isHidden() || qobject_cast<const frmPhantom*>(platform::EingebettetesFenster(w));
    });
    for (QMdiSubWindow* w : liste) {
        auto* a = mnuWindow_->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    }
    // An empty list gets a single disabled entry so the menu is not blank.
    if (liste.isEmpty()) mnuWindow_->addAction(QStringLiteral("(keine Fenster geöffnet)"))->setEnabled(false);
}

void mdiVestral::starten(const QString& kommandozeile) {
    auto& p = sitzung_.projekt;
    setWindowTitle(titel());
    // A locale that writes 0.75 as "0,75" sets the comma flag; one that writes "0.75" clears it.
    p.umgebung.KommaAlsDezimalzeichen = QLocale().toString(0.75).contains(QLatin1Char(','));
    // Each model file name starts as "(not found)" and is replaced only when the file exists.
    p.modelle.OUnifacDatei = "(not found)";
    p.modelle.ModUnifacDatei = "(not found)";
    if (DateiExistiert("OUNIF1.PAR")) p.modelle.OUnifacDatei = "OUNIF1.PAR";
    if (DateiExistiert("MODUNIF4B.PAR")) p.modelle.ModUnifacDatei = "MODUNIF4B.PAR";
    aktion(QStringLiteral("mnuOpenBank_1"))->setVisible(true);
    aktion(QStringLiteral("mnuOpenBank_2"))->setVisible(true);
    kStopZeigen(false);
    // The protocol path is set before SitzungStarten runs, and it stays empty without a run
    // service.
    sitzung_.laeufe.Aufzeichnung.ProtokollPfad =
        dienste_.laeufe ? dienste_.laeufe->ProtokollDateinameBilden() : std::string();
    SitzungStarten(sitzung_, ProgrammVerzeichnis(), this);  // includes the reset
    if (auto* qt = dynamic_cast<platform::QtUiServices*>(&ui()))
        qt->setHelpFolder(q(ProgrammVerzeichnis()) + QStringLiteral("/help"));
    // Keeps the horizontal position and moves the window to the top edge.
    move(x(), 0);
    // Edit and the data situation are switched off, and verfuegbarkeitAnwenden then replays all
    // wishes now that the windows are known.
    schalten(Arbeitsschritt::Edit, false);
    schalten(Arbeitsschritt::Datensituation, false);
    verfuegbarkeitAnwenden();
    FensterZeigen(dienste_.fenster.frmPhantom);

    QString pfad = kommandozeile;
    // Quotes are stripped, so a quoted "a b.PJ6" becomes the plain path a b.PJ6, and an empty
    // command line loads nothing.
    pfad.remove(QLatin1Char('"'));
    p.umgebung.ProjektPfad = pfad.toStdString();
    if (!pfad.isEmpty()) {
        const LadeErgebnis e = LoadProject(sitzung_, p.umgebung.ProjektPfad, false, dienste_);
        if (e.ok) {
            p.umgebung.ProjektPfad = pfad.toStdString();
            // the open dialog starts in the project's folder
            p.umgebung.ProjektVerzeichnis = (QFileInfo(pfad).absolutePath() + QLatin1Char('/')).toStdString();
            p.umgebung.ProjektKommentar = e.kommentar;
            // A project named on the command line goes straight to the conditions window.
            projektGeladen(true, Naechstes::Bedingungen);
        } else {
            // the reader words a faulty file; a substance the bank lacks is worded here
            stoffeFehlenMelden(e.fehlt);
            // A failed load resets the session.
            SitzungZuruecksetzen(sitzung_, this);
        }
    }
    p.modelle.CpDipprGrenze = 100.0f;
    // After a successful load projektGeladen has already remembered the state. Otherwise the
    // freshly started session becomes the state to compare against.
    if (gemerkterStand_.empty()) standMerken();
}

// Finishes every load. It marks the project complete and defined, builds the working matrix and,
// when a bank is in use, takes over the components and checks data availability; it then switches
// the steps and opens the next window. mitHinweis shows the bankless notice or, with a bank, the
// K-stop button as the ManuellK option says.
void mdiVestral::projektGeladen(bool mitHinweis, Naechstes naechstes) {
    auto& p = sitzung_.projekt;
    if (mitHinweis) {
        if (p.status.OhneDatenbank) {
            OhneDatenbankHinweis();
        } else {
            kStopZeigen(p.optionen.ManuellK);
        }
    }
    p.status.ProjektKomplett = true;
    if (dienste_.reaktion) dienste_.reaktion->ArbeitsMatrixBilden();
    if (!p.status.OhneDatenbank && dienste_.bank) dienste_.bank->KomponentenUebernehmen();
    p.status.ProjektDefiniert = true;
    if (!p.status.OhneDatenbank && dienste_.bank) dienste_.bank->DatenVerfuegbarkeitPruefen();

    // Without a bank the model step stays off and the data situation is left as it was; the models
    // count as set only when a bank is in use.
    schalten(Arbeitsschritt::Modell, !p.status.OhneDatenbank);
    schalten(Arbeitsschritt::Edit, true);
    schalten(Arbeitsschritt::SaveProject, true);
    schalten(Arbeitsschritt::Toolbar7, true);
    if (!p.status.OhneDatenbank) {
        schalten(Arbeitsschritt::Datensituation, true);
        p.modelle.ModelleGesetzt = true;
    }
    schalten(Arbeitsschritt::Stoechio, true);
    schalten(Arbeitsschritt::Calc, true);
    schalten(Arbeitsschritt::Optionen, true);

    stoffnamenAnzeigen();
    // Without a bank the run uses the ideal models: there is no model choice to offer.
    const bool bedingungen = naechstes == Naechstes::Bedingungen || p.status.OhneDatenbank;
    FensterZeigen(bedingungen ? dienste_.fenster.frmConditions : dienste_.fenster.frmKModell);
    // what the windows set as they open is part of the project as opened
    standMerken();
}

// Stores the project's file text, produced with an empty path, as the state to compare against.
void mdiVestral::standMerken() {
    try {
        gemerkterStand_ = ProjektDateiText(sitzung_.projekt, std::string());
    } catch (const std::exception&) {
        gemerkterStand_.clear();  // a project that cannot be written has no saved state to compare with
    }
}

// A project without substances never counts as changed, so nothing is asked about it.
bool mdiVestral::projektGeaendert() const {
    const auto& p = sitzung_.projekt;
    if (p.komponenten.AnzahlStoffe < 1) return false;
    try {
        return ProjektDateiText(p, std::string()) != gemerkterStand_;
    } catch (const std::exception&) {
        return false;  // a project that cannot be written has nothing to save
    }
}

// Returns true when the current project may be dropped. Answering yes saves, and the method still
// returns false if the save dialog was cancelled or writing failed, since the text then still
// differs.
bool mdiVestral::projektAufgeben() {
    // what the windows show counts as the project's
    if (!EingabenUebernehmen(dienste_.fenster)) return false;
    if (!projektGeaendert()) return true;
    switch (ui().frageMitAbbruch(QStringLiteral("VESTRAL"), QStringLiteral("Projekt speichern?"), Symbol::Frage)) {
    case platform::Antwort::Ja:
        mnuSaveProject_Click();
        return !projektGeaendert();
    case platform::Antwort::Nein: return true;
    case platform::Antwort::Abbrechen: break;
    }
    return false;
}

// Before the dialog opens, the Cp warning is reset, the project windows are closed, the path is
// cleared and the substance count is set to zero.
void mdiVestral::mnuProjekt_Neu_Click() {
    if (!projektAufgeben()) return;
    auto& p = sitzung_.projekt;
    p.optionen.CpWarnungAus = false;
    projektFensterSchliessen(dienste_.fenster);
    p.umgebung.ProjektPfad.clear();
    p.komponenten.AnzahlStoffe = 0;
    // The dialog is a modal step inside this window; its "Weiter >" goes on with
    // neuesProjektBankWahl.
    FensterEntladen(dienste_.fenster.frmR_Input);
    FensterZeigen(dienste_.fenster.frmR_Input, true);
}

// Runs after "Weiter >" in the new-project dialog. It returns at once for a cancelled dialog, a
// bankless project or a bank that is already loaded.
void mdiVestral::neuesProjektBankWahl() {
    auto& p = sitzung_.projekt;
    if (p.status.NeuProjektAbbruch || p.status.OhneDatenbank || p.status.BankGeladen) return;
    // A bank read from its file stays open after a cancelled dialog and is still loaded; the
    // list of a project without bank names no file and is no bank to choose from.
    const std::int16_t offeneArt = p.bankliste.BankTyp;
    // An open bank is one with records, an active file name and a type of Z06 or Z07.
    const bool offen = p.bankliste.BankAnzahl > 0 && !p.bankliste.aktiveBankDatei().empty() &&
                       (offeneArt == projekt::Banktypen::Z06 || offeneArt == projekt::Banktypen::Z07);
    // the project being set up is the new one: nothing to ask
    bankOeffnen(0);
    // BankGeladen was false on entry, and bankOeffnen restores nothing in that case. On failure,
    // this step restores the earlier type and counts the bank as loaded if it was open, so the
    // substance choice can still open on it.
    if (!p.status.BankGeladen) {
        p.bankliste.BankTyp = offeneArt;
        p.status.BankGeladen = offen;
    }
    if (p.status.BankGeladen) FensterZeigen(dienste_.fenster.frmStoffwahl);
}

// The bank is opened only after the current project may be dropped.
void mdiVestral::mnuOpenBank_Click(int index) {
    if (projektAufgeben()) bankOeffnen(index);
}

// Rounds Z07 minus half the index, so index 0 gives Z07 itself and index 2 gives the type one
// below Z07.
void mdiVestral::bankOeffnen(int index) {
    auto& p = sitzung_.projekt;
    const std::int16_t offeneArt = p.bankliste.BankTyp;
    p.bankliste.BankTyp = static_cast<std::int16_t>(roundHalfEven(projekt::Banktypen::Z07 - index / 2.0));
    projektFensterSchliessen(dienste_.fenster);
    // fehler starts true, so without a bank service the load counts as failed.
    bool fehler = true;
    if (dienste_.bank) dienste_.bank->DatenbankLaden(p.bankliste.BankTyp, fehler);
    if (fehler) {
        // the bank read last stays open: its kind still describes its records
        if (p.status.BankGeladen) p.bankliste.BankTyp = offeneArt;
        return;
    }
    // A new bank starts a new substance choice: the steps that need substances are switched off
    // and the count is set to zero.
    schalten(Arbeitsschritt::Modell, false);
    schalten(Arbeitsschritt::Calc, false);
    schalten(Arbeitsschritt::Stoechio, false);
    p.komponenten.AnzahlStoffe = 0;
    FensterZeigen(dienste_.fenster.frmStoffwahl);
}

// Loads the session file. On success the project takes that file as its path and moves on to the
// model choice, or to the conditions when it has no bank.
void mdiVestral::mnuLoadLastSession_Click() {
    if (!projektAufgeben()) return;
    auto& p = sitzung_.projekt;
    const LadeErgebnis e = LoadProject(sitzung_, p.umgebung.SitzungsDatei, false, dienste_);
    if (e.ok) {
        p.umgebung.ProjektPfad = p.umgebung.SitzungsDatei;
        p.umgebung.ProjektKommentar = e.kommentar;
        projektGeladen(true, Naechstes::Modelle);
        return;
    }
    // a failed read leaves the open project as it was; a substance the bank lacks is worded here
    stoffeFehlenMelden(e.fehlt);
}

void mdiVestral::mnuLoadProject_Click() {
    if (!projektAufgeben()) return;
    auto& p = sitzung_.projekt;
    const OeffnenErgebnis e = ProjektOeffnen(sitzung_, dienste_);
    if (e.cancelled) return;
    const Fensterliste& f = dienste_.fenster;
    // Unlike projektFensterSchliessen, this list leaves the substance choice open.
    fensterSchliessen({f.frmConditions, f.frmCalcResults, f.frmResultTabelle, f.frmThAnalysis, f.frmKModell,
                       f.frmStoechioMatrix, f.frmGraph2D, f.frmGraphInput, f.frmBankEdit});
    if (e.ok) {
        projektGeladen(false, Naechstes::Modelle);
        return;
    }
    // A failed open without a loaded bank is reported as a missing bank; with one, only a missing
    // substance is reported.
    if (!p.status.BankGeladen) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     QStringLiteral("Erst Datenbank laden!\r\n=> Daten/Datenbank laden"), Symbol::Fehler);
    } else {
        stoffeFehlenMelden(e.fehlt);
    }
}

// Does nothing without a missing substance. After the message, the options step is switched on.
void mdiVestral::stoffeFehlenMelden(const std::optional<FehlenderBankStoff>& fehlt) {
    if (!fehlt) return;
    ui().meldung(QStringLiteral("Ausführung nicht möglich"), q(StoffFehltText(*fehlt)), Symbol::Fehler);
    schalten(Arbeitsschritt::Optionen, true);
}

void mdiVestral::mnuDatenSituation_Click() {
    if (dienste_.bank) dienste_.bank->DatensituationMelden();
}

// The windows' entries are taken over first, and a refused box stops the save.
void mdiVestral::mnuSaveProject_Click() {
    if (!EingabenUebernehmen(dienste_.fenster)) return;
    auto& p = sitzung_.projekt;
    std::string vorgabe = p.umgebung.ProjektPfad;
    // A default name ending in '4' gets '5' instead, so "x.PJ4" is offered as "x.PJ5".
    if (!vorgabe.empty() && vorgabe.back() == '4') vorgabe.back() = '5';
    platform::DateiFilter f;
    f.titel = QStringLiteral("VESTRAL-Projekt speichern unter ...");
    f.ordner = q(p.umgebung.ProjektVerzeichnis);
    f.dateiname = q(vorgabe);
    f.filter = QStringLiteral("VESTRAL-Projektdatei (*.PJ6)");
    f.standardEndung = QStringLiteral("PJ6");
    const auto gewaehlt = ui().dateiSpeichern(f);
    if (!gewaehlt) return;
    const QFileInfo info(*gewaehlt);
    // the project takes the name only once the file holds it
    if (!ProjektSchreiben(p, gewaehlt->toStdString()).ok) return;
    p.umgebung.ProjektPfad = gewaehlt->toStdString();
    p.umgebung.ProjektVerzeichnis = (info.absolutePath() + QLatin1Char('/')).toStdString();
    // The written text becomes the remembered state, so projektGeaendert reads false until the
    // next edit.
    standMerken();
    emit projektGespeichert();
}

// Runs once on closing. The last session is written only if there is at least one substance, the
// project is bankless or names a bank file, and a session file name is set.
void mdiVestral::MDIForm_QueryUnload() {
    auto& p = sitzung_.projekt;
    // The last session keeps every project that has substances, of either bank kind or none.
    const bool bankOderOhne = p.status.OhneDatenbank || !p.bankliste.BankDateiZ06.empty() || !p.bankliste.BankDateiZ07.empty();
    if (p.komponenten.AnzahlStoffe >= 1 && bankOderOhne && !p.umgebung.SitzungsDatei.empty()) ProjektSchreiben(p, p.umgebung.SitzungsDatei);
    const stand::ProtokollSatz& aufzeichnung = sitzung_.laeufe.Aufzeichnung;
    // An open protocol is written first, and a protocol file of size zero is then removed.
    // Filesystem errors are held in ec and not raised.
    if (aufzeichnung.ProtokollOffen && dienste_.laeufe) dienste_.laeufe->ProtokollSchreiben();
    std::error_code ec;
    if (!aufzeichnung.ProtokollPfad.empty() && DateiExistiert(aufzeichnung.ProtokollPfad)) {
        const fs::path protokoll = resolveFileNoCase(fs::path(ProgrammVerzeichnis()), aufzeichnung.ProtokollPfad);
        if (fs::file_size(protokoll, ec) == 0 && !ec) fs::remove(protokoll, ec);
    }
    // A WRITEEND.END file left in the program folder is removed.
    if (DateiExistiert("WRITEEND.END"))
        fs::remove(resolveFileNoCase(fs::path(ProgrammVerzeichnis()), "WRITEEND.END"), ec);
    // All help windows are closed as the last step.
    ui().hilfeAlleSchliessen();
}

// beendet_ makes the closing steps run only once, and any later close event is accepted at once. A
// box that refuses its input keeps the program open.
void mdiVestral::closeEvent(QCloseEvent* e) {
    if (!beendet_) {
        // the last session holds what the windows show; a box refused keeps the program open
        if (!EingabenUebernehmen(dienste_.fenster)) {
            e->ignore();
            return;
        }
        beendet_ = true;
        // the child windows close with their own closing steps first
        mdi_->closeAllSubWindows();
        // Runs only after all subwindows have closed.
        MDIForm_QueryUnload();
        emit beendet();
    }
    e->accept();
}

}  // namespace vestral::shell
