#include "labtool/MDIDexil.hpp"

#include "labtool/Frmunits.hpp"
#include "labtool/Gemischprotokoll.hpp"
#include "labtool/Sitzungsdatei.hpp"
#include "labtool/frmCalcMolmasse.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"

#include "Fensterhilfen.hpp"
#include "platform/Fettschrift.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#ifndef DEXIL_VERSION
#define DEXIL_VERSION "0.0.0"
#endif

namespace vestral::labtool {

namespace {

constexpr int kBreite = 8976;  // twips
constexpr int kHoehe = 9800;

}  // namespace

MDIDexil::MDIDexil(DexilUmgebung umgebung, QWidget* parent)
    : QMainWindow(parent), umgebung_(std::move(umgebung)), z_(DexilStartzustand(umgebung_.programmOrdner)) {
    setObjectName(QStringLiteral("MDIDexil"));
    setWindowTitle(QStringLiteral("Dexil - Einheitenumrechnung / Hilfsprogramm für das Chemielabor"));
    menuesBauen();
    werkzeugleisteBauen();

    auto* mitte = new QWidget(this);
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    mdiArea_ = new QMdiArea(mitte);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    platform::BereichEinrichten(mdiArea_);
    spalte->addWidget(mdiArea_, 1);

    // the strip along the lower edge ends the program, as does its button at the right end
    Picture1 = new QFrame(mitte);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setToolTip(QStringLiteral(" Programm Dexil beenden "));
    auto* leiste = new QHBoxLayout(Picture1);
    leiste->addStretch(1);
    cmdExit = new QPushButton(QStringLiteral("Dexil Beenden"), Picture1);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(Picture1->toolTip());
    leiste->addWidget(cmdExit);
    spalte->addWidget(Picture1);
    setCentralWidget(mitte);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    Picture1->installEventFilter(this);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    Form_Load();
}

void MDIDexil::menuesBauen() {
    auto aktion = [this](QMenu* menue, const char* name, const QString& text) {
        QAction* a = menue ? menue->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuUnit = aktion(nullptr, "mnuUnit", QStringLiteral("Einheitenumrechnung"));
    mnuKonzentration = menuBar()->addMenu(QStringLiteral("Mischungen"));
    mnuKonzentration->setObjectName(QStringLiteral("mnuKonzentration"));
    const char* aufgaben[] = {
        "Vorgabe Stoffmengenanteile => Massenanteile",
        "Vorgabe Massenanteile          => Stoffmengenanteile",
        "Vorgabe Einwaage                =>  Stoffmengen- und Massenanteile",
        "-",
        "Vorgabe Massenanteile und Probevolumen           => Einwaage-Rezeptur",
        "Vorgabe Stoffmengenanteile und Probevolumen   => Einwaage-Rezeptur"};
    for (int k = 1; k <= 6; ++k) {
        mnuKonz[k] = k == 4 ? mnuKonzentration->addSeparator()
                            : mnuKonzentration->addAction(QString::fromUtf8(aufgaben[k - 1]));
        mnuKonz[k]->setObjectName(QStringLiteral("mnuKonz_%1").arg(k));
        if (k != 4) connect(mnuKonz[k], &QAction::triggered, this, [this, k] { mnuKonz_Click(k); });
    }
    mnuMolCalc = aktion(nullptr, "mnuMolCalc", QStringLiteral(" Molmasse-Rechner"));
    mnuOptions = aktion(nullptr, "mnuOptions", QStringLiteral("Optionen"));
    mnuInfo = menuBar()->addMenu(QStringLiteral("Info"));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
    mnuHomePage = aktion(mnuInfo, "mnuHomePage", QStringLiteral("go to Homepage / Update"));
    mnuHomePage->setEnabled(!umgebung_.homepage.isEmpty());  // no address is made up
    mnuVersion = aktion(mnuInfo, "mnuVersion", QStringLiteral("Copyright / Version"));

    connect(mnuUnit, &QAction::triggered, this, [this] { mnuUnit_Click(); });
    connect(mnuMolCalc, &QAction::triggered, this, [this] { mnuMolCalc_Click(); });
    connect(mnuOptions, &QAction::triggered, this, [this] { mnuOptions_Click(); });
    connect(mnuHomePage, &QAction::triggered, this, [this] { mnuHomePage_Click(); });
    connect(mnuVersion, &QAction::triggered, this, [this] { mnuVersion_Click(); });
}

void MDIDexil::werkzeugleisteBauen() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // positions 1, 2 and 4 start nothing: separators
    const struct {
        int index;
        QStyle::StandardPixmap bild;
        const char* tipp;
    } knoepfe[] = {{3, QStyle::SP_BrowserReload, " letzte Sitzung  laden  "},
                   {5, QStyle::SP_DialogOpenButton, " eine gespeicherte Sitzung  laden "},
                   {6, QStyle::SP_DialogSaveButton, " aktuelle Sitzung speichern unter... "}};
    Toolbar1->addSeparator();
    for (const auto& k : knoepfe) {
        if (k.index == 5) Toolbar1->addSeparator();
        QAction* a = Toolbar1->addAction(style()->standardIcon(k.bild), QString());
        a->setToolTip(QString::fromUtf8(k.tipp));
        // a picture button says what it does to assistive technology too
        if (QWidget* knopf = Toolbar1->widgetForAction(a))
            knopf->setAccessibleName(QString::fromUtf8(k.tipp).simplified());
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(k.index));
        Toolbar1Knopf[static_cast<std::size_t>(k.index)] = a;
        connect(a, &QAction::triggered, this, [this, i = k.index] { Toolbar1_ButtonClick(i); });
    }
}

void MDIDexil::Form_Load() {
    z_.DezimalKomma = QLocale().toString(0.75).contains(QLatin1Char(','));
    const QDate& d = umgebung_.heute;
    SchreibProtKopf(z_, d.day(), d.month(), d.year());
    einheitenZeigen();
    groesseFestlegen();
    move(x(), 0);
    letzteSitzungLesen();
}

void MDIDexil::letzteSitzungLesen() {
    // first the start option alone, then, when it asks for it, the whole last session
    z_.NurOptionenLesen = true;
    LoadProject(z_.LetzteSitzungDatei);
    z_.NurOptionenLesen = false;
    if (z_.StartModus == 0) LoadProject(z_.LetzteSitzungDatei);
}

void MDIDexil::groesseFestlegen() {
    // room for the unit conversion window, as far as the screen allows; the user may change it
    QSize innen(platform::px(kBreite), platform::px(kHoehe));
    if (!mdiArea_->subWindowList().isEmpty()) {
        const QSize rahmen(4, menuBar()->sizeHint().height() + Toolbar1->sizeHint().height() +
                                  Picture1->sizeHint().height() + statusBar()->sizeHint().height() + 4);
        innen = innen.expandedTo(mdiArea_->subWindowList().front()->size() + rahmen);
    }
    platform::AufBildschirmLegen(this, innen.expandedTo(minimumSizeHint()), 0.0);
}

void MDIDexil::mnuUnit_Click() {
    z_.AktivesFenster = FensterEinheiten;
    einheitenZeigen();
}

void MDIDexil::einheitenZeigen() {
    werkzeugZeigen(einheiten_, [this] { return new Frmunits(z_); });
}

void MDIDexil::mnuMolCalc_Click() {
    z_.AktivesFenster = FensterMolmasse;
    werkzeugZeigen(molmasse_, [this] { return new frmCalcMolmasse(z_, [this] { AtomtabelleZeigen(); }); })->setFocus();
}

void MDIDexil::einheitenSchliessen() {
    if (!einheiten_) return;
    einheiten_->close();
    einheiten_ = nullptr;  // deleted once the events run; a new one opens afresh
}

void MDIDexil::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 3: LoadProject(z_.LetzteSitzungDatei); break;
    case 5: SelectForLoadProject(); break;
    case 6: ProjektSpeichernUnter(); break;
    default: break;
    }
}

void MDIDexil::SaveProject(const std::string& datei) {
    // the window to reopen: the last menu choice while the molar-mass window is open
    if (!molmasse_ && !gemische_) z_.AktivesFenster = einheiten_ ? FensterEinheiten : FensterKeins;
    const QDate& d = umgebung_.heute;
    const FileWriteResult r = SitzungSpeichern(z_, datei, {d.day(), d.month(), d.year()});
    if (!r.ok) {
        platform::ui().meldung(QString::fromUtf8(SitzungSpeicherFehlerTitel), QString::fromStdString(r.error),
                               platform::Symbol::Fehler);
    }
}

void MDIDexil::LoadProject(const std::string& datei) {
    // a missing file is not reported; a short one and values that cannot be taken are
    const SitzungsLadung l = SitzungLaden(z_, datei, z_.NurOptionenLesen);
    if (!l.fehler.empty()) {
        const QString text = QString::fromStdString(LadefehlerText(SitzungsPfad(datei), l.fehler));
        auto melden = [text] {
            platform::ui().meldung(QString::fromUtf8(SitzungLadeFehlerTitel), text, platform::Symbol::Ausruf);
        };
        // at start-up over the main window once it is shown
        if (isVisible()) melden();
        else QTimer::singleShot(0, this, melden);
    }
    if (z_.NurOptionenLesen) return;
    fensterWiederOeffnen();
}

void MDIDexil::fensterWiederOeffnen() {
    const int f = z_.AktivesFenster;
    if (f < 0 || f == 2) return;
    einheitenSchliessen();
    if (f == FensterEinheiten) mnuUnit_Click();
    if (f == FensterMolmasse) mnuMolCalc_Click();
    if (f > FensterMolmasse) mnuKonz_Click(f - 20);
}

void MDIDexil::mnuKonz_Click(int k) {
    if (k < 1 || k > 6 || k == 4) return;  // 4 is the separator; other codes name no task
    z_.AktivesFenster = k + 20;
    z_.GemischModus = k < 4 ? k : k - 1;
    if (gemische_) {
        gemische_->close();
        gemische_ = nullptr;
    }
    gemische_ = new frmGemische(z_, [this] { ProtokollZeigen(); }, [this] {
        if (druckblatt_) druckblatt_->TextZeigen();
    });
    gemische_->setAttribute(Qt::WA_DeleteOnClose);
    platform::InBereichEinbetten(mdiArea_, gemische_);
    platform::HauptfensterErweitern(gemische_);
    SchreibProtAufgabe(z_);
}

void MDIDexil::SelectForLoadProject() {
    const auto gewaehlt = platform::ui().dateiOeffnen(
        {QStringLiteral("Projekt laden"), QString::fromStdString(z_.ProjektOrdner),
         QString::fromStdString(z_.ProjektDatei), QStringLiteral("Dexil-Projektfile (*.DX2)"), QStringLiteral("DX2")});
    if (!gewaehlt) return;
    z_.ProjektDatei = gewaehlt->toStdString();
    z_.ProjektOrdner = QFileInfo(*gewaehlt).absolutePath().toStdString();
    LoadProject(z_.ProjektDatei);
}

void MDIDexil::ProjektSpeichernUnter() {
    const auto gewaehlt = platform::ui().dateiSpeichern(
        {QStringLiteral("Projekt speichern unter ..."), QString::fromStdString(z_.ProjektOrdner),
         QString::fromStdString(z_.ProjektDatei), QStringLiteral("Dexil-Projektfile (*.DX2)"), QStringLiteral("DX2")});
    if (!gewaehlt) return;
    QString name = *gewaehlt;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".DX2");
    z_.ProjektDatei = name.toStdString();
    z_.ProjektOrdner = QFileInfo(name).absolutePath().toStdString();
    SaveProject(z_.ProjektDatei);
}

void MDIDexil::SitzungSpeichernBeenden() { SaveProject(z_.LetzteSitzungDatei); }

void MDIDexil::closeEvent(QCloseEvent* e) {
    // every way of closing the main window saves the last session
    SitzungSpeichernBeenden();
    QMainWindow::closeEvent(e);
}

void MDIDexil::AtomtabelleZeigen() {
    werkzeugZeigen(atomtabelle_, [] { return new frmAtomtabelle; });
}

void MDIDexil::ProtokollZeigen() {
    werkzeugZeigen(druckblatt_, [this] { return new frmDruckblatt(z_, umgebung_.programmOrdner); })->TextZeigen();
}

void MDIDexil::mnuOptions_Click() {
    werkzeugZeigen(optionen_, [this] { return new frmLabOptions(z_); });
}

QString MDIDexil::VersionText(const QString& homepage) {
    QStringList zeilen{QString(), QStringLiteral("VESTRAL-Projekt"),
                       QStringLiteral("Dexil ist Teil des Programmpakets VESTRAL. Alle Rechte vorbehalten."), QString(),
                       QStringLiteral("Version ") + QStringLiteral(DEXIL_VERSION), QString()};
    if (!homepage.isEmpty()) zeilen << QStringLiteral("homepage / update:") << homepage;
    return zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
}

void MDIDexil::mnuVersion_Click() {
    platform::ui().meldung(QStringLiteral("Labor-Programm Dexil"), VersionText(umgebung_.homepage),
                           platform::Symbol::Information);
}

void MDIDexil::mnuHomePage_Click() {
    if (!umgebung_.homepage.isEmpty()) platform::ui().webseiteOeffnen(umgebung_.homepage);  // a failure is not reported
}

void MDIDexil::keyPressEvent(QKeyEvent* e) {
    // F1 that no tool window took
    if (e->key() == Qt::Key_F1) {
        platform::ui().hilfe(kHilfeDexil);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool MDIDexil::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Picture1 && ereignis->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

frmLabOptions::frmLabOptions(DexilZustand& zustand, QWidget* parent) : QWidget(parent), z_(zustand) {
    setObjectName(QStringLiteral("frmLabOptions"));
    setWindowTitle(QStringLiteral("Optionen"));
    auto* spalte = new QVBoxLayout(this);
    fraStart = new QGroupBox(QStringLiteral("den letzten Arbeitszustand wieder herstellen ... "), this);
    fraStart->setObjectName(QStringLiteral("fraStart"));
    auto* wahl = new QVBoxLayout(fraStart);
    const QString texte[] = {QStringLiteral("... automatisch beim Programmstart"),
                             QStringLiteral("... manuell über den grünen Button \"letzte Situng laden\"")};
    for (int k = 0; k < 2; ++k) {
        optStart[k] = new QRadioButton(texte[k], fraStart);
        optStart[k]->setObjectName(QStringLiteral("optStart_%1").arg(k));
        wahl->addWidget(optStart[k]);
        connect(optStart[k], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) optStart_Click(k);
        });
    }
    spalte->addWidget(fraStart);
    spalte->addStretch(1);
    cmdApply = new QPushButton(QStringLiteral("Übernehmen,  Schließen"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    spalte->addWidget(cmdApply, 0, Qt::AlignHCenter);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    HilfeTaste(this, kHilfeOptionen);

    optStart[z_.StartModus == 1 ? 1 : 0]->setChecked(true);
    fettMarkieren();
}

void frmLabOptions::fettMarkieren() { platform::FettGewaehlte(optStart); }

void frmLabOptions::optStart_Click(int k) {
    z_.StartModus = k;
    optStart[k]->setChecked(true);
    fettMarkieren();
}

void frmLabOptions::cmdApply_Click() {
    z_.StartModus = optStart[0]->isChecked() ? 0 : 1;
    fettMarkieren();
    close();
}

}  // namespace vestral::labtool
