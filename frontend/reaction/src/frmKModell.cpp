/*
 * Lets the user choose the calculation models of a reaction project: each substance's
 * vapour-pressure and heat-capacity equation, the vapour-phase model with its mixing rule, the
 * activity model with its parameter unit, and the Ulich option for reaction heat capacities.
 * aufbauen builds the fixed frames once; Form_Load builds one row per substance, fills every list
 * from projekt_ and selects the stored choice through waehlen, which sets the index with signals
 * blocked and calls the handler itself. Each handler writes the chosen entry back into projekt_,
 * mostly by matching its text against the project's name tables. The k(ij) and GE parameter
 * windows open over this one, which stays disabled until they are destroyed; OK checks the Wilson
 * parameters and moves on to the conditions window.
 */
#include "reaction/frmKModell.hpp"
#include "shell/Platz.hpp"

#include "Fensterhilfen.hpp"
#include "common/number_text.hpp"
#include "reaction/Modellwahl.hpp"
#include "reaction/frmGEInput.hpp"
#include "reaction/frmKijInput.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Fenster.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/Fettschrift.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/QText.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/Hilfetaste.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::reaction {

namespace CpGleichungen = projekt::CpGleichungen;

namespace {

using vestral::shell::platz;
using vestral::platform::q;

const QString kToolTipDampfdruck = QStringLiteral(" Dampfdruckgleichung pLV=Fu(T) aus der Datenbank ");
// Tooltips of DampfKombi by entry: the first two have none, entries 2 and 3 are the cubic
// equations; QStringList::value gives an empty text for any other index, including -1.
const QStringList kDampfToolTip{QString(), QString(), QStringLiteral(" Kubische Zustandsgleichung "),
                                QStringLiteral(" Kubische Zustandsgleichung ")};
// Tooltips of cmbUlich, one for each entry of kUlichEintraege in the same order.
const QStringList kUlichToolTip{
    QStringLiteral(" \"Spezialvariante\": Im Gültigkeitsbereich gilt cp(k) = f(T), für T>Tmax gilt cp(k) = const = "
                   "cp(k),Tmax; wird nur auf Polynomgl. angewendet, nicht auf sinh-Gl."),
    QStringLiteral(" delta(R)cp aus den cp(k) = f(T), auch oberhalb der T-Gültigkeitsgrenze "),
    QStringLiteral(" delta(R)cp = 0; d. h. Wärmekapazitäten werden für die Rechnung nicht benötigt "),
    QStringLiteral(" delta(R)cp aus den Wärmekapazitäten für 298,15 K "),
    QStringLiteral(" delta(R)cp aus den Wärmekapazitäten für den T-Mittelwert "),
    QStringLiteral(" delta(R)cp aus den Wärmekapazitäten für eine selbstgewählte Temperatur ")};
const QStringList kUlichEintraege{QStringLiteral(" aus Gl. cp(k) = f(T), spezial"),
                                  QStringLiteral(" aus Gl. cp(k) = f(T) für alle Temperat."),
                                  QStringLiteral(" 1. ULICHsche Näherung"),
                                  QStringLiteral(" 2. ULICHsche Näherung"),
                                  QStringLiteral(" 3. ULICHsCHE Näherung"),
                                  QStringLiteral(" cp(k) = const, T wählbar")};

// The activity models in the order of their list.
constexpr std::array kGEListe{projekt::Aktivitaetsmodell::IdealeMischung, projekt::Aktivitaetsmodell::Wilson,
                              projekt::Aktivitaetsmodell::NRTL, projekt::Aktivitaetsmodell::OriginalUnifac,
                              projekt::Aktivitaetsmodell::ModifiedUnifac};
// The units in the order of the buttons Option_parEinheit.
constexpr std::array kEinheiten{projekt::GEParameterEinheit::JouleProMol, projekt::GEParameterEinheit::KalorienProMol,
                                projekt::GEParameterEinheit::Dimensionslos, projekt::GEParameterEinheit::Kelvin};
// The Ulich options in the order of the entries of cmbUlich.
constexpr std::array kUlichCodes{
    projekt::UlichNaeherung::CpFunktionenSpezial, projekt::UlichNaeherung::CpFunktionen,
    projekt::UlichNaeherung::ErsteNaeherung,      projekt::UlichNaeherung::ZweiteNaeherung,
    projekt::UlichNaeherung::DritteNaeherung,     projekt::UlichNaeherung::KonstantBeiTUlich};

// Entry of cmbUlich for an option; a code without an entry selects the special variant.
int UlichEintrag(projekt::UlichNaeherung u) { return std::max(0, projekt::Position(kUlichCodes, u)); }

// The Chueh rules, which the virial equation's two-entry rule list cannot show; DampfKombi_Click
// replaces them with Lewis there.
bool ChuehRegel(projekt::Mischungsregel r) {
    return r == projekt::Mischungsregel::Chueh || r == projekt::Mischungsregel::ChuehMitKij;
}

// Tooltip of a substance's cp list by its equation code; the polynomial and sinh forms share the
// ideal-gas text, and any other code gets none.
QString cpToolTip(int code) {
    switch (code) {
    case CpGleichungen::IdealgasPolynom:
    case CpGleichungen::IdealgasSinh: return QStringLiteral(" Idealgas-Wärmekapazität cp=Fu(T) aus der Datenbank ");
    case CpGleichungen::Feststoff: return QStringLiteral(" Feststoff-Wärmekapazität cp=Fu(T) aus der Datenbank ");
    case CpGleichungen::Fluessigkeit: return QStringLiteral(" Flüssigkeits-Wärmekapazität cp=Fu(T) aus der Datenbank ");
    default: return QString();
    }
}

}  // namespace

// Holds the project and the services by reference; the substance rows and the lists' contents are
// built by Form_Load, not here.
frmKModell::frmKModell(projekt::Projekt& projekt, shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), dienste_(dienste) {
    setObjectName(QStringLiteral("frmKModell"));
    setWindowTitle(QStringLiteral("Berechnungsmodelle"));
    aufbauen();
}

frmKijInput* frmKModell::kijFenster() const { return kij_; }
frmGEInput* frmKModell::geFenster() const { return ge_; }

// Number of substance rows, kept within 0..kMaxStoffe so the rows never outnumber the largest
// project.
int frmKModell::n() const { return std::clamp<int>(projekt_.komponenten.AnzahlStoffe, 0, projekt::kMaxStoffe); }

void frmKModell::sicher(const std::function<void()>& handler) { sicherAusfuehren(handler); }

// Sets the index with signals blocked, then calls the handler itself, but only when the index
// names an entry; index -1 clears the selection and runs no handler. This lets Form_Load select
// stored choices through the same code as a user's choice.
void frmKModell::waehlen(QComboBox* liste, int index, const std::function<void()>& klick) {
    {
        const QSignalBlocker still(liste);
        liste->setCurrentIndex(index);
    }
    if (index >= 0 && index < liste->count()) klick();
}

// ---- construction ----------------------------------------------------------------------------

void frmKModell::aufbauen() {
    // Button factory: each click calls the given member through sicher.
    auto knopf = [this](const char* name, const QString& text, void (frmKModell::*klick)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, klick] { sicher([&] { (this->*klick)(); }); });
        return b;
    };
    // Help buttons pass their topic number to the platform's help.
    auto hilfe = [this](const char* name, int thema) {
        auto* b = new QPushButton(QStringLiteral("Hilfe"), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [thema] { platform::ui().hilfe(thema); });
        return b;
    };
    auto liste = [this](const char* name, void (frmKModell::*klick)()) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(name));
        c->setStyleSheet(QStringLiteral("QComboBox { background: #FFFFC0; color: black; }"));
        // a user's choice; choices from code call the handler themselves
        connect(c, &QComboBox::activated, this, [this, klick] { sicher([&] { (this->*klick)(); }); });
        return c;
    };
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };

    // the frames' captions as heads of their columns, in the first row of each frame's grid, so
    // that each stands over its column whatever the font and the lists' widths
    frame4 = new QGroupBox(this);
    frame4->setObjectName(QStringLiteral("frame4"));
    Frame5 = new QGroupBox(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setToolTip(QStringLiteral(" verfügbare L- bzw. S-Dichtefunktionen rho(T) "));
    Frame6 = new QGroupBox(this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setToolTip(QStringLiteral(" verfügbare L- bzw. S-Wärmekapazitäten cp(T)"));
    lblKopfDampfdruck = label("lblKopfDampfdruck", QStringLiteral("Dampfdruck-Gl.  (bzw. Henry-Gesetz)"));
    lblKopfCp = label("lblKopfCp", QStringLiteral("Wärmekapazität"));
    lblKopfRho = label("lblKopfRho", QStringLiteral("Rho"));
    lblKopfCpRein = label("lblKopfCpRein", QStringLiteral("cp"));
    auto* g4 = new QGridLayout(frame4);
    // Row 0 of frame4, Frame5 and Frame6 holds the heads; zeilenAufbauen adds the substances from
    // row 1 on in the same grids.
    g4->addWidget(lblKopfDampfdruck, 0, 2, 1, 2);
    g4->addWidget(lblKopfCp, 0, 4);
    (new QGridLayout(Frame5))->addWidget(lblKopfRho, 0, 0, 1, 2);
    (new QGridLayout(Frame6))->addWidget(lblKopfCpRein, 0, 0, 1, 2);

    // vapour phase
    Frame2 = new QGroupBox(QStringLiteral("Dampfphasen-Berechnung"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1 = label("Label1", QStringLiteral("Zustandsgleichung:"));
    DampfKombi = liste("DampfKombi", &frmKModell::DampfKombi_Click);
    Label1->setBuddy(DampfKombi);
    Label2 = label("Label2", QStringLiteral("Mischungsregel für Param. A:"));
    cmbMixRule = liste("cmbMixRule", &frmKModell::cmbMixRule_Click);
    Label2->setBuddy(cmbMixRule);
    cmdKijInput = knopf("cmdKijInput", QStringLiteral("k(ij)-Parameter eingeben/sichten"), &frmKModell::cmdKijInput_Click);
    cmdHelpVPhase = hilfe("cmdHelpVPhase", 25690);
    // each label above its list: the three frames side by side fit a small screen
    auto* dampf = new QGridLayout(Frame2);
    dampf->addWidget(Label1, 0, 0, 1, 2);
    dampf->addWidget(DampfKombi, 1, 0, 1, 2);
    dampf->addWidget(Label2, 2, 0, 1, 2);
    dampf->addWidget(cmbMixRule, 3, 0, 1, 2);
    dampf->addWidget(cmdKijInput, 4, 0, 1, 2);
    dampf->addWidget(cmdHelpVPhase, 5, 1, Qt::AlignRight);

    // liquid phase
    Frame1 = new QGroupBox(QStringLiteral("Flüssigphasen-Berechnung"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label6 = label("Label6", QStringLiteral("Aktivitätskoeffizienten-Modell"));
    GEKombi = liste("GEKombi", &frmKModell::GEKombi_Click);
    Label6->setBuddy(GEKombi);
    Bezeichnung4 = label("Bezeichnung4", QStringLiteral("Einheit der GE-Modell-Parameter:"));
    const QStringList einheiten{QStringLiteral("J/mol  "), QStringLiteral("cal/mol"), QStringLiteral("dimensionslos"),
                                QStringLiteral("K")};
    auto* einheitenZeile = new QHBoxLayout;
    // The four buttons follow kEinheiten, so button k stands for kEinheiten[k].
    for (int k = 0; k < 4; ++k) {
        auto* o = new QRadioButton(einheiten[k], this);
        o->setObjectName(QStringLiteral("Option_parEinheit_%1").arg(k));
        // stored on every way the mark is set: click, keys, assistive technology
        connect(o, &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) sicher([&] { Option_parEinheit_Click(k); });
        });
        Option_parEinheit[platz(k)] = o;
        einheitenZeile->addWidget(o);
    }
    GEParButton = knopf("GEParButton", QStringLiteral("Eingabe &GE-Parameter"), &frmKModell::GEParButton_Click);
    cmdGEHelp = hilfe("cmdGEHelp", 25620);
    auto* fluessig = new QGridLayout(Frame1);
    fluessig->addWidget(Label6, 0, 0, 1, 2);
    fluessig->addWidget(GEKombi, 1, 0, 1, 2);
    fluessig->addWidget(Bezeichnung4, 2, 0, 1, 2);
    fluessig->addLayout(einheitenZeile, 3, 0, 1, 2);
    fluessig->addWidget(GEParButton, 4, 0);
    fluessig->addWidget(cmdGEHelp, 4, 1, Qt::AlignRight);

    // heat capacities
    Frame3 = new QGroupBox(QStringLiteral("Wärmekapazitäten"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Label9 = label("Label9", QStringLiteral("Optionen für die Berechnung der mol. Reaktions-Wärmekapazitäte(n)"));
    Label9->setWordWrap(true);
    cmbUlich = liste("cmbUlich", &frmKModell::cmbUlich_Click);
    cmbUlich->setEditable(true);
    Label9->setBuddy(cmbUlich);
    cmdHelpUlich = hilfe("cmdHelpUlich", 25750);
    // F1 in a frame opens the frame's page; elsewhere the vapour phase's, the first of them
    platform::HilfeThemaSetzen(Frame2, 25690);
    platform::HilfeThemaSetzen(Frame1, 25620);
    platform::HilfeThemaSetzen(Frame3, 25750);
    platform::HilfeTaste(this, 25690);
    auto* waerme = new QVBoxLayout(Frame3);
    waerme->addWidget(Label9);
    waerme->addWidget(cmbUlich);
    waerme->addWidget(cmdHelpUlich, 0, Qt::AlignRight);
    waerme->addStretch();

    fraUntenGesamt = new QGroupBox(this);
    fraUntenGesamt->setObjectName(QStringLiteral("fraUntenGesamt"));
    auto* unten = new QHBoxLayout(fraUntenGesamt);
    unten->addWidget(Frame2, 1);
    unten->addWidget(Frame1, 1);
    unten->addWidget(Frame3, 1);

    cmdOKModell = knopf("cmdOKModell", QStringLiteral("Modelle OK\nWeiter >"), &frmKModell::cmdOKModell_Click);
    cmdOKModell->setToolTip(QStringLiteral(" ... zu den Vorgaben für die Gleichgewichtsberechnung "));
    cmdCancel = knopf("cmdCancel", QStringLiteral("Abbrechen <Esc>"), &frmKModell::cmdCancel_Click);
    platform::EscapeKnopf(cmdCancel);
    cmdBack = knopf("cmdBack", QStringLiteral("< Zurück zur Stöchiometrie"), &frmKModell::cmdBack_Click);
    cmdDataState = knopf("cmdDataState", QStringLiteral("Daten-Diagnose"), &frmKModell::cmdDataState_Click);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdBack);
    knoepfe->addWidget(cmdDataState);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdCancel);
    knoepfe->addWidget(cmdOKModell);

    // the substances' rows scroll when the window is lower than they need; the models below
    // and the commands stay in view
    auto* stoffe = new QWidget(this);
    auto* oben = new QHBoxLayout(stoffe);
    oben->setContentsMargins(0, 0, 0, 0);
    oben->addWidget(frame4, 1);
    oben->addWidget(Frame5);
    oben->addWidget(Frame6);
    auto* haupt = new QVBoxLayout(this);
    // Rollbereich takes the substance rows; stretch factor 1 gives it the spare height.
    haupt->addWidget(new platform::Rollbereich(stoffe, this), 1);
    haupt->addWidget(fraUntenGesamt);
    haupt->addLayout(knoepfe);
}

void frmKModell::zeilenAufbauen() {
    const int nn = n();
    // Rebuilt on every Form_Load: each row vector gets platz(nn + 1) null entries before the
    // widgets of rows 1..nn are stored at platz(i).
    const auto leer = [](auto& v, std::size_t g) { v.assign(g, nullptr); };
    leer(nr, platz(nn + 1));
    leer(nam, platz(nn + 1));
    leer(pKombi, platz(nn + 1));
    leer(cpKombi, platz(nn + 1));
    for (auto* v : {&chkHenry, &chkRhoS, &chkRhoL, &chkcpS, &chkcpL}) leer(*v, platz(nn + 1));
    // The static_casts rely on aufbauen having given each of the three frames a QGridLayout.
    auto* g4 = static_cast<QGridLayout*>(frame4->layout());
    auto* g5 = static_cast<QGridLayout*>(Frame5->layout());
    auto* g6 = static_cast<QGridLayout*>(Frame6->layout());
    const auto marke = [](QGroupBox* rahmen, const QString& name, const QString& text) {
        auto* c = new QCheckBox(text, rahmen);
        c->setObjectName(name);
        // The density and cp marks start checked; stoffLaden decides per substance which of them
        // show.
        c->setChecked(true);
        return c;
    };
    for (int i = 1; i <= nn; ++i) {
        const auto k = platz(i);
        nr[k] = new QLabel(QStringLiteral("%1").arg(i, 2), frame4);
        nr[k]->setObjectName(QStringLiteral("nr_%1").arg(i));
        nam[k] = new QLabel(frame4);
        nam[k]->setObjectName(QStringLiteral("nam_%1").arg(i));
        nam[k]->setCursor(Qt::PointingHandCursor);
        // Both the number and the name react to a click through eventFilter.
        for (QLabel* l : {nr[k], nam[k]}) l->installEventFilter(this);
        pKombi[k] = new QComboBox(frame4);
        pKombi[k]->setObjectName(QStringLiteral("pKombi_%1").arg(i));
        chkHenry[k] = new QCheckBox(QStringLiteral("als Henry-K."), frame4);
        chkHenry[k]->setObjectName(QStringLiteral("chkHenry_%1").arg(i));
        chkHenry[k]->setToolTip(QStringLiteral(
            " Henry-Gesetz statt Dampfdruckgleichung: Verwendung der Dampfdruckgl. zur Beschreibung der Henry-Konst. "
            "K(H)/kPa  => Datenbank-Editor; Beispiel ANTOINE: A = log(K(H)); B = 0 "));
        cpKombi[k] = new QComboBox(frame4);
        cpKombi[k]->setObjectName(QStringLiteral("cpKombi_%1").arg(i));
        for (QComboBox* c : {pKombi[k], cpKombi[k]}) c->setStyleSheet(QStringLiteral("QComboBox { background: #FFFFC0; }"));
        connect(pKombi[k], &QComboBox::activated, this, [this, i] { sicher([&] { pKombi_Click(i); }); });
        connect(cpKombi[k], &QComboBox::activated, this, [this, i] { sicher([&] { cpKombi_Click(i); }); });
        g4->addWidget(nr[k], i, 0);
        g4->addWidget(nam[k], i, 1);
        g4->addWidget(pKombi[k], i, 2);
        g4->addWidget(chkHenry[k], i, 3);
        g4->addWidget(cpKombi[k], i, 4);
        chkRhoS[k] = marke(Frame5, QStringLiteral("chkRhoS_%1").arg(i), QStringLiteral("S"));
        chkRhoL[k] = marke(Frame5, QStringLiteral("chkRhoL_%1").arg(i), QStringLiteral("L"));
        // Unchecking the L density mark calls chkRhoL_Click, which checks it again, so the user
        // cannot clear it.
        connect(chkRhoL[k], &QCheckBox::toggled, this, [this, i](bool an) {
            if (!an) chkRhoL_Click(i);
        });
        chkcpS[k] = marke(Frame6, QStringLiteral("chkcpS_%1").arg(i), QStringLiteral("S"));
        chkcpL[k] = marke(Frame6, QStringLiteral("chkcpL_%1").arg(i), QStringLiteral("L"));
        // Every grid gets the list's height as the row's minimum, so row i lines up across the
        // three frames side by side.
        const int h = pKombi[k]->sizeHint().height();
        for (auto* g : {g4, g5, g6}) g->setRowMinimumHeight(i, h);
        g5->addWidget(chkRhoS[k], i, 0);
        g5->addWidget(chkRhoL[k], i, 1);
        g6->addWidget(chkcpS[k], i, 0);
        g6->addWidget(chkcpL[k], i, 1);
    }
    g4->setColumnStretch(1, 1);
    // The stretch row below the last substance keeps the rows packed at the top.
    for (auto* g : {g4, g5, g6}) g->setRowStretch(nn + 1, 1);
}

// ---- load -------------------------------------------------------------------------------------

void frmKModell::Form_Load() {
    auto& p = projekt_;
    // ladenFertig_ stays false while the lists are filled, so cmbUlich_Click neither stores nor
    // asks for a temperature and DampfKombi_Click does not resize the window.
    ladenFertig_ = false;
    // The name tables are filled when their first vapour-pressure name is empty.
    if (p.namen.DampfdruckGlName[0].empty()) projekt::NamenTabellenFuellen(p.namen);
    zeilenAufbauen();
    for (int i = 1; i <= n(); ++i) nam[platz(i)]->setToolTip(QStringLiteral(" Klick = Stoffdaten sichten/editieren "));
    // The unit is marked before the model list is filled; GEKombi_Click marks it again after its
    // model has enabled or disabled the buttons.
    parEinheitWaehlen(p.modelle.GEParEinheit);
    if (auto* bank = dienste_.bank) bank->DatenVerfuegbarkeitPruefen();
    GEModellNamenFuellen(p.namen);

    // All rows are filled before any is selected; stoffLaden may replace a zero vapour-pressure
    // code and correct the cp code that stoffAuswahl then shows.
    for (int i = 1; i <= n(); ++i) stoffLaden(i);
    for (int i = 1; i <= n(); ++i) stoffAuswahl(i);

    if (auto* reaktion = dienste_.reaktion) reaktion->UnifacPruefen();
    const ListenWahl ge = GEListe(p.modelle, p.namen);
    GEKombi->clear();
    for (const auto& t : ge.eintraege) GEKombi->addItem(q(t));
    waehlen(GEKombi, ge.index, [this] { GEKombi_Click(); });

    const ListenWahl dampf = DampfListe(p.modelle, p.namen, p.verfuegbar);
    DampfKombi->clear();
    for (const auto& t : dampf.eintraege) DampfKombi->addItem(q(t));
    waehlen(DampfKombi, dampf.index, [this] { DampfKombi_Click(); });
    DampfKombi->setToolTip(kDampfToolTip.value(DampfKombi->currentIndex()));

    // An unset rule becomes van der Waals; cmbMixRule_Click then runs once on the list
    // DampfKombi_Click left, and when Realgasmodell holds for the vapour model the stored rule is
    // selected again.
    if (p.modelle.MischRegel == projekt::Mischungsregel::Ungesetzt)
        p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    cmbMixRule_Click();
    if (projekt::Realgasmodell(p.modelle.DampfModell))
        waehlen(cmbMixRule, MischRegelEintrag(p.modelle.MischRegel), [this] { cmbMixRule_Click(); });

    cmbUlich->clear();
    cmbUlich->addItems(kUlichEintraege);
    // UlichEintrag maps the stored option to its entry; as ladenFertig_ is still false the handler
    // returns at once, so loading never asks for a temperature and the tooltip is set below
    // instead.
    waehlen(cmbUlich, UlichEintrag(p.modelle.UlichOption), [this] { cmbUlich_Click(); });
    cmbUlich->setToolTip(kUlichToolTip.value(cmbUlich->currentIndex()));

    // Label2 names what the rule is for: virial coefficients, EOS parameter A, or nothing for the
    // ideal gas.
    Label2->setText(projekt::Virialgleichung(p.modelle.DampfModell)
                        ? QStringLiteral("Mischungsregel für Virial-koeff.:")
                    : p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas
                        ? QString()
                        : QStringLiteral("Mischungsregel für EOS-Par. A:"));
    p.status.ProjektDefiniert = true;
    ladenFertig_ = true;
}

void frmKModell::stoffLaden(int i) {
    auto& p = projekt_;
    const auto k = platz(i);
    chkHenry[k]->setChecked(p.komponenten.Stoffe.oderLeer(i).HenryKonst);
    nam[k]->setText(q(StoffAnzeigeName(p.komponenten.Stoffe.at(k).Komponente.Name)));

    pKombi[k]->clear();
    for (int code : DampfdruckCodes(p.komponenten, i)) pKombi[k]->addItem(q(p.namen.DampfdruckGlName[platz(code)]));
    // A substance without a vapour-pressure code takes the first code DampfdruckCodes offers for
    // it.
    if (p.komponenten.Stoffe.at(i).DampfdruckGl == 0) p.komponenten.Stoffe.at(i).DampfdruckGl = static_cast<std::int16_t>(DampfdruckCodes(p.komponenten, i).front());

    cpKombi[k]->clear();
    for (const auto& t : CpListe(p.komponenten, p.namen, i)) cpKombi[k]->addItem(q(t));
    // CpKorrigieren runs after the list is filled and before the tooltip below reads CpGl.
    CpKorrigieren(p.komponenten, i);

    // The L density mark shows only when the liquid density set has a positive lower temperature
    // limit.
    chkRhoL[k]->setVisible(p.komponenten.Stoffe.mitVorschau(k).RhoLSatz.TLo > 0);
    chkRhoL[k]->setToolTip(QStringLiteral(" Flüssigkeits-Dichtedaten vorhanden "));
    chkRhoS[k]->setVisible(p.komponenten.Stoffe.oderLeer(i).HatRhoS);
    chkcpS[k]->setVisible(p.komponenten.Stoffe.oderLeer(i).HatCpS);
    chkcpL[k]->setVisible(p.komponenten.Stoffe.oderLeer(i).HatCpL);
    cpKombi[k]->setToolTip(cpToolTip(p.komponenten.Stoffe.at(i).CpGl));
    pKombi[k]->setToolTip(kToolTipDampfdruck);
}

void frmKModell::stoffAuswahl(int i) {
    auto& p = projekt_;
    const auto k = platz(i);
    // The stored code, kept within 0..6, is looked up by its name in the substance's list; a name
    // the list lacks selects entry 0.
    const int index = std::max(0, pKombi[k]->findText(q(p.namen.DampfdruckGlName[platz(std::clamp<int>(p.komponenten.Stoffe.at(i).DampfdruckGl, 0, 6))])));
    waehlen(pKombi[k], index, [this, i] { pKombi_Click(i); });

    auto* cp = cpKombi[k];
    switch (p.komponenten.Stoffe.at(i).CpGl) {
    case CpGleichungen::IdealgasSinh:
        // Sinh equation: entry 1 when the substance also has a polynomial ideal-gas cp, else entry
        // 0.
        waehlen(cp, p.komponenten.Stoffe.oderLeer(i).HatCpIGPoly ? 1 : 0, [this, i] { cpKombi_Click(i); });
        break;
    case CpGleichungen::Feststoff:
    case CpGleichungen::Fluessigkeit: {
        // A solid or liquid cp is fixed: the list is cut to that one name and coloured, black for
        // a solid and navy for a liquid. cpKombi_Click matches only the none, polynomial and sinh
        // names, so selecting it leaves CpGl unchanged.
        cp->clear();
        cp->addItem(q(p.namen.CpFunktionName[platz(p.komponenten.Stoffe.at(i).CpGl)]));
        const bool fest = p.komponenten.Stoffe.at(i).CpGl == CpGleichungen::Feststoff;
        cp->setStyleSheet(fest ? QStringLiteral("QComboBox { background: black; color: white; }")
                               : QStringLiteral("QComboBox { background: #000080; color: white; }"));
        waehlen(cp, 0, [this, i] { cpKombi_Click(i); });
        break;
    }
    // Otherwise the first entry, or -1 for an empty list, in which case no handler runs.
    default: waehlen(cp, cp->count() > 0 ? 0 : -1, [this, i] { cpKombi_Click(i); }); break;
    }
}

// ---- handlers ---------------------------------------------------------------------------------

void frmKModell::DampfKombi_Click() {
    auto& p = projekt_;
    // Starts from the state of a real-gas model; the branches below disable or hide what their
    // model lacks. A text matching no model name leaves DampfModell unchanged.
    cmbMixRule->setVisible(true);
    cmdKijInput->setEnabled(true);
    cmdKijInput->setText(QStringLiteral("k(ij)-Parameter eingeben/sichten"));
    DampfKombi->setToolTip(kDampfToolTip.value(DampfKombi->currentIndex()));
    const std::string text = DampfKombi->currentText().toStdString();
    if (text == p.namen.DampfModellName[0]) {
        p.modelle.DampfModell = projekt::Dampfphasenmodell::Idealgas;
        cmdKijInput->setEnabled(false);
        cmbMixRule->setVisible(false);
        Label2->setText(QString());
    } else if (text == p.namen.DampfModellName[1]) {
        // the model first: the rule's handler decides on k(ij) by it
        p.modelle.DampfModell = projekt::Dampfphasenmodell::Virialgleichung;
        cmbMixRule->clear();
        cmbMixRule->addItem(q(p.namen.MischRegelName[0]));
        cmbMixRule->addItem(q(p.namen.MischRegelName[1]));
        // The virial list holds only the first two rules, so a Chueh rule falls back to Lewis; any
        // rule but Lewis selects entry 1.
        if (ChuehRegel(p.modelle.MischRegel)) p.modelle.MischRegel = projekt::Mischungsregel::Lewis;
        waehlen(cmbMixRule, p.modelle.MischRegel == projekt::Mischungsregel::Lewis ? 0 : 1,
                [this] { cmbMixRule_Click(); });
        Label2->setText(QStringLiteral("Mischungsregel für Virial-koeff.:"));
        if (p.modelle.MischRegel == projekt::Mischungsregel::Lewis) cmdKijInput->setEnabled(false);
    } else if (text == p.namen.DampfModellName[2] || text == p.namen.DampfModellName[3]) {
        // Entry 3's name selects Peng-Robinson, entry 2's Soave-Redlich-Kwong; both offer every
        // rule.
        p.modelle.DampfModell = text == p.namen.DampfModellName[3] ? projekt::Dampfphasenmodell::PengRobinson
                                                                   : projekt::Dampfphasenmodell::SoaveRedlichKwong;
        cmbMixRule->clear();
        for (const auto& r : p.namen.MischRegelName) cmbMixRule->addItem(q(r));
        waehlen(cmbMixRule, MischRegelEintrag(p.modelle.MischRegel), [this] { cmbMixRule_Click(); });
        Label2->setText(QStringLiteral("Mischungsregel für EOS-Par. A:"));
        cmdKijInput->setText(QStringLiteral("k(ij)-Parameter suchen/eingeben"));
    }
    // the rule's line shown or hidden: the window takes the room its rows need, as on opening
    if (ladenFertig_) {
        if (auto* l = layout()) l->activate();
        platform::UnterfensterAnpassen(this);
    }
}

void frmKModell::cmbMixRule_Click() {
    auto& p = projekt_;
    cmdKijInput->setEnabled(true);
    // The rule is found by its name among the first three entries of MischRegelName; any other
    // text keeps the stored rule.
    const std::string text = cmbMixRule->currentText().toStdString();
    if (text == p.namen.MischRegelName[0]) {
        p.modelle.MischRegel = projekt::Mischungsregel::Lewis;
        cmdKijInput->setEnabled(false);
    } else if (text == p.namen.MischRegelName[1]) {
        p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    } else if (text == p.namen.MischRegelName[2]) {
        p.modelle.MischRegel = projekt::Mischungsregel::Chueh;
    }
    // the ideal gas has no k(ij), whatever rule its hidden list still holds
    if (p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas) cmdKijInput->setEnabled(false);
}

void frmKModell::GEKombi_Click() {
    auto& p = projekt_;
    const std::string text = GEKombi->currentText().toStdString();
    // Each of the five models is compared by name; no match keeps the stored model.
    for (const auto m : kGEListe)
        if (text == projekt::GEModellNameVon(p.namen, m)) p.modelle.GEModell = m;
    // The unit buttons and the parameter window are offered only for models with binary
    // parameters; the unit is then marked again so the buttons match the stored unit.
    const bool mitParametern = projekt::MitBinaerparametern(p.modelle.GEModell);
    Bezeichnung4->setEnabled(mitParametern);
    GEParButton->setEnabled(mitParametern);
    for (auto* o : Option_parEinheit) o->setEnabled(mitParametern);
    parEinheitWaehlen(p.modelle.GEParEinheit);
}

void frmKModell::parEinheitWaehlen(projekt::GEParameterEinheit einheit) {
    const int k = projekt::Position(kEinheiten, einheit);
    // A unit missing from kEinheiten changes nothing. The handler is also called directly because
    // setChecked emits no toggled signal for a button already checked.
    if (k < 0) return;
    Option_parEinheit[platz(k)]->setChecked(true);
    Option_parEinheit_Click(k);
}

void frmKModell::Option_parEinheit_Click(int k) {
    projekt_.modelle.GEParEinheit = kEinheiten[platz(k)];
    platform::FettWahl(Option_parEinheit, k);
}

void frmKModell::pKombi_Click(int i) {
    auto& p = projekt_;
    const std::string text = pKombi[platz(i)]->currentText().toStdString();
    // Codes are compared by name in this order and the last match wins; a text that matches none
    // keeps the stored code.
    for (int code : {6, 5, 4, 1, 2, 0})
        if (text == p.namen.DampfdruckGlName[platz(code)]) p.komponenten.Stoffe.at(i).DampfdruckGl = static_cast<std::int16_t>(code);
}

void frmKModell::cpKombi_Click(int i) {
    auto& p = projekt_;
    const std::string text = cpKombi[platz(i)]->currentText().toStdString();
    // Only these three codes can be chosen here; a solid or liquid name matches none and CpGl
    // stays.
    for (int code : {CpGleichungen::Keine, CpGleichungen::IdealgasPolynom, CpGleichungen::IdealgasSinh})
        if (text == p.namen.CpFunktionName[platz(code)]) p.komponenten.Stoffe.at(i).CpGl = static_cast<std::int16_t>(code);
    cpKombi[platz(i)]->setToolTip(cpToolTip(p.komponenten.Stoffe.at(i).CpGl));
}

void frmKModell::cmbUlich_Click() {
    if (!ladenFertig_) return;
    auto& p = projekt_;
    const int eintrag = cmbUlich->currentIndex();
    cmbUlich->setToolTip(kUlichToolTip.value(eintrag));
    // The list is editable, so the current index can lie outside the six entries; then only the
    // tooltip changes. Entry 5, a constant cp at a chosen temperature, asks for that temperature.
    if (eintrag < 0 || eintrag >= static_cast<int>(kUlichCodes.size())) return;
    p.modelle.UlichOption = kUlichCodes[platz(eintrag)];
    if (eintrag == 5) ulichFrage();
}

void frmKModell::ulichFrage() {
    auto& p = projekt_;
    // Loops until TUlich is not negative. Cancelling counts as 0, which ends the loop and falls
    // back to the first Ulich approximation, as does entering 0; a text that is no number is
    // stored as -1 and asked for again, as is any negative number. Entering 350 leaves TUlich =
    // 350 and keeps the constant-cp option.
    do {
        const auto antwort = platform::ui().eingabe(
            QStringLiteral("Temperatureingabe für delta(R)cp = const."),
            QStringLiteral("\r\n\r\n\r\nTemperatureingabe in K\r\nT / K ="), q(printNumber(p.modelle.TUlich)));
        const auto wert = antwort ? shell::ZahlFeldLesen(*antwort) : std::optional<double>(0.0);
        // a text that is no number is named, and the question comes again
        if (!wert)
            platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                                   platform::ZahlFeldFehler(QStringLiteral("T"), *antwort), platform::Symbol::Fehler);
        p.modelle.TUlich = wert.value_or(-1.0);
    } while (p.modelle.TUlich < 0.0);
    if (p.modelle.TUlich == 0.0) p.modelle.UlichOption = projekt::UlichNaeherung::ErsteNaeherung;
}

void frmKModell::nam_Click(int i) { shell::StoffdatenZeigen(dienste_.fenster, i); }

void frmKModell::chkRhoL_Click(int i) { chkRhoL[platz(i)]->setChecked(true); }

bool frmKModell::eventFilter(QObject* obj, QEvent* e) {
    // A mouse release on a row's number or name opens that substance's data and is consumed; every
    // other event goes on to QWidget.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 1; i <= n(); ++i)
            if (obj == nr[platz(i)] || obj == nam[platz(i)]) {
                sicher([&] { nam_Click(i); });
                return true;
            }
    return QWidget::eventFilter(obj, e);
}

void frmKModell::ueberlagern(QWidget* kind) {
    // This window stays disabled until the child is destroyed; WA_DeleteOnClose makes closing the
    // child delete it, which emits destroyed and enables this window again.
    setEnabled(false);
    connect(kind, &QObject::destroyed, this, [this] { setEnabled(true); });
    kind->setAttribute(Qt::WA_DeleteOnClose);
    // a modal step of the main window: its menus, toolbars and other windows wait as well
    shell::FensterModalEinbetten(dienste_, kind);
}

void frmKModell::GEParButton_Click() {
    // The child edits the project's Modelle in place and is loaded before it is embedded; the
    // k(ij) window below follows the same order.
    ge_ = new frmGEInput(projekt_.komponenten, projekt_.modelle, projekt_.verfuegbar);
    ge_->Form_Load();
    ueberlagern(ge_);
}

void frmKModell::cmdKijInput_Click() {
    kij_ = new frmKijInput(projekt_.komponenten, projekt_.modelle);
    kij_->Form_Load();
    ueberlagern(kij_);
}

void frmKModell::cmdDataState_Click() {
    if (auto* bank = dienste_.bank) bank->DatensituationMelden();
}

void frmKModell::cmdCancel_Click() { close(); }

void frmKModell::cmdBack_Click() {
    // close also closes any open parameter window through closeEvent.
    close();
    shell::FensterZeigen(dienste_.fenster.frmStoechioMatrix, false);
}

void frmKModell::cmdOKModell_Click() {
    auto& p = projekt_;
    // ModelleGesetzt is decided by the Wilson parameters; the Henry marks and the refined mixing
    // rule are stored before that result is acted on, so they are kept even when the warning holds
    // the window open.
    p.modelle.ModelleGesetzt = WilsonParameterVollstaendig(p.komponenten, p.modelle);
    henryUebernehmen();
    MischRegelVerfeinern(p.komponenten, p.modelle);
    if (!p.modelle.ModelleGesetzt) {
        platform::ui().meldung(QStringLiteral("WARNUNG"),
                               QStringLiteral("WILSON-Parameter LAMBDA = 0 unzulässig!") + q(p.umgebung.Zeilenumbruch) +
                                   QStringLiteral("(Das gilt für alle Subsysteme i - j).") + q(p.umgebung.Zeilenumbruch) +
                                   QStringLiteral("=> Eingabe GE-Parameter"),
                               platform::Symbol::Ausruf);
        return;
    }
    close();
    // On success the project counts as complete and the later work steps are enabled before the
    // conditions window is shown.
    p.status.ProjektKomplett = true;
    if (auto* h = dienste_.haupt) {
        for (auto a : {shell::Arbeitsschritt::Modell, shell::Arbeitsschritt::Stoechio, shell::Arbeitsschritt::Optionen,
                       shell::Arbeitsschritt::SaveProject, shell::Arbeitsschritt::Calc, shell::Arbeitsschritt::Toolbar7})
            h->schalten(a, true);
    }
    shell::FensterZeigen(dienste_.fenster.frmConditions, false);
}

void frmKModell::henryUebernehmen() {
    // The Henry marks reach the project only through this copy, made on OK and in
    // eingabenUebernehmen.
    for (int i = 1; i <= n(); ++i) projekt_.komponenten.Stoffe.at(i).HenryKonst = chkHenry[platz(i)]->isChecked();
}

bool frmKModell::eingabenUebernehmen() {
    // A parameter window counts as open when it exists and is not hidden; all its visible values
    // must be storable, otherwise false is returned and the Henry marks are not copied.
    const auto offen = [](const QWidget* w) { return w && !w->isHidden(); };
    if (offen(kij_) && !kij_->werteSpeicherbar()) return false;
    if (offen(ge_) && !ge_->werteSpeicherbar()) return false;
    henryUebernehmen();
    return true;
}

void frmKModell::closeEvent(QCloseEvent* e) {
    // The parameter windows close with this one; the GE window thereby stops writing to the model.
    if (kij_) kij_->close();
    if (ge_) ge_->close();
    e->accept();
}

}  // namespace vestral::reaction
