/*
 * Starts the calculation from the conditions window and shows its results. weiter checks the
 * inputs in a fixed order and stops at the first error-styled message. When a databank is in use
 * it runs the pure-substance calculation, and it then either fills the start values or prepares
 * the result window. GemischBerechnen runs the equilibrium calculation through
 * GleichgewichtRechnen and lays out the result window according to the run's status.
 * ErgebnisFensterDienst builds that window on demand and builds a new one after it was unloaded.
 * LaufDienste registers these services in the shared Dienste slots for as long as it lives.
 */
#include "runs/Berechnungsstart.hpp"
#include "shell/Platz.hpp"

#include "common/number_text.hpp"
#include "conditions/Bedingungen.hpp"
#include "conditions/FensterDienste.hpp"
#include "conditions/frmCalcN0Min.hpp"  // complete the window type the conditions window holds
#include "conditions/frmConditions.hpp"
#include "databank/BankDatei.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/ZahlFeld.hpp"
#include "platform/UiServices.hpp"
#include "runs/Ergebnisanzeige.hpp"
#include "runs/ProtokollDienst.hpp"
#include "runs/Startpruefungen.hpp"
#include "runs/Textfenster.hpp"
#include "runs/Zahlformen.hpp"
#include "runs/frmCalcResults.hpp"
#include "runs/frmGFenster.hpp"
#include "runs/frmResultTabelle.hpp"
#include "runs/frmThAnalysis.hpp"
#include "shell/Routinen.hpp"
#include "platform/Sanduhr.hpp"
#include "shell/Sitzung.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/QText.hpp"
#include "platform/Twips.hpp"

#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <exception>
#include <functional>
#include <optional>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

using vestral::shell::platz;
using vestral::platform::q;

// Holds the conditions window last passed to weiter. As a QPointer it turns null once that window
// is destroyed, so callers get null rather than a dangling pointer.
QPointer<conditions::frmConditions>& letztesBedingungsfenster() {
    static QPointer<conditions::frmConditions> f;
    return f;
}

// The conditions window of the list.
conditions::frmConditions* bedingungsfenster(const shell::Fensterliste& fenster) {
    // Prefers the window held by the registered conditions service. When the slot holds another
    // type, or the service has no window yet, the one remembered from weiter is used, and that may
    // be null.
    if (auto* d = dynamic_cast<conditions::BedingungenFensterDienst*>(fenster.frmConditions))
        if (d->fenster()) return d->fenster();
    return letztesBedingungsfenster();
}

// A step of the launch: a failure of its own is reported, and the launch goes on.
void schritt(const char* name, const std::function<void()>& f) {
    // Only std::exception and its subclasses are caught. After the message the caller carries on,
    // so anything the step was to assign keeps its earlier value.
    try {
        f();
    } catch (const std::exception& e) {
        platform::ui().meldung(QStringLiteral("Fehler"),
                               QStringLiteral("Fehler bei der Berechnung (%1):\r\n%2").arg(QString::fromUtf8(name),
                                                                                       QString::fromUtf8(e.what())),
                               platform::Symbol::Fehler);
    }
}

// Reports a check's message if there is one. It tells the caller to stop only for the error style:
// warnings and notes are shown but return false, so the launch goes on. An empty result shows
// nothing.
bool fehlerMelden(const Pruefergebnis& m) {
    if (!m) return false;
    Melden(*m);
    return m->stil == kStilFehler;
}

// Start amounts still to give: the message, then the focus in the first box it names.
bool mengenFehlen(const projekt::Komponenten& komponenten, const FehlendeMengen& fehlend, conditions::frmConditions* f) {
    // Returns true only when the message about missing amounts is error-styled. The focus moves
    // only when a window exists and the first missing substance number is positive.
    if (!fehlerMelden(AnfangsmengenMeldung(komponenten, fehlend))) return false;
    if (f && fehlend.erster() > 0) f->txtCInput[platz(fehlend.erster())]->setFocus(Qt::OtherFocusReason);
    return true;
}

// Start volume and, by the process mode, the start entropy, enthalpy or internal energy as the
// conditions window shows them; of the pure start substances or of the start mixture.
struct Startwerte {
    QString v;
    std::optional<QString> shu;  // none for the modes that show no second value
};
// Takes the pure-substance start values (the _Beg0 fields) when the conditions define the start by
// pure substances, otherwise those of the start mixture (_GlobBeg). The two isentropic modes fill
// shu with entropy, the isenthalpic isobaric mode with enthalpy and the isoenergetic isochoric
// mode with internal energy. In any other mode shu stays empty.
Startwerte startwerte(const projekt::Bedingungen& bedingungen, const stand::ErgebnisSatz& e) {
    const bool rein = projekt::ReinstoffeAmAnfang(bedingungen.AnfangsEndDefinition);
    const auto text = [](double w) { return q(conditions::Zahltext(w)); };
    Startwerte s{text(rein ? e.ErgV_Beg0 : e.ErgV_GlobBeg), std::nullopt};
    const int modus = bedingungen.ProzessModus;
    if (modus == Prozessmodi::IsentropIsobar || modus == Prozessmodi::IsentropIsochor)
        s.shu = text(rein ? e.ErgS_Beg0 : e.ErgS_GlobBeg);
    if (modus == Prozessmodi::IsenthalpIsobar) s.shu = text(rein ? e.ErgH_Beg0 : e.ErgH_GlobBeg);
    if (modus == Prozessmodi::IsoenergetischIsochor) s.shu = text(rein ? e.ErgU_Beg0 : e.ErgU_GlobBeg);
    return s;
}

// Shows the label, the delta(R)G0 box and the K box of reaction row j and names the row; for
// example, j = 3 gives "Reaktion 3".
void zeilenSichtbar(frmCalcResults* w, int j) {
    w->labNo[platz(j)]->setVisible(true);
    w->labNo[platz(j)]->setText(QStringLiteral("Reaktion %1").arg(j));
    w->txtdeltaG0[platz(j)]->setVisible(true);
    w->txtK[platz(j)]->setVisible(true);
}

// Launch steps 17 to 21: the result window prepared and, without own constants, the run.
void ergebnisfensterVorbereiten(projekt::Projekt& p, stand::Laufstand& l, stand::Grafikstand& g,
                                const shell::Fensterliste& fenster) {
    // Any earlier result window is unloaded first, so the following call builds a fresh one.
    shell::ErgebnisFensterEntladen(fenster);
    frmCalcResults* w = ergebnisFenster(fenster).fenster(true);
    w->fraResult->setVisible(false);
    w->fraProtokoll->setVisible(false);
    w->cmdGFenster->setVisible(false);
    // At most 12 reaction rows are filled, and a negative count fills none.
    const int r = std::clamp<int>(p.reaktionen.AnzahlReaktionenAktiv, 0, 12);
    // With own constants the window waits for input. The continue button, wired in
    // ErgebnisFensterDienst::fenster, runs the mixture calculation once the boxes can be stored.
    if (p.optionen.ManuellK) {
        w->cmdWeiter_2->setVisible(true);
        w->fraXi->setVisible(false);
        w->fraKp->setVisible(false);
        const char* text = !p.status.OhneDatenbank
                               ? (r == 1 ? "das berechnete K (bzw. delta(R)G0) kann jetzt modifiziert werden "
                                         : "die berechneten K (bzw. die delta(R)G0) können jetzt modifiziert werden ")
                               : (r == 1 ? " geben Sie die Gleichgewichtskonstante (bzw. delta(R)G0) ein "
                                         : " geben Sie die Gleichgewichtskonstanten (bzw. die delta(R)G0) ein");
        w->Frame1->setTitle(QString::fromUtf8(text));
    } else {
        w->cmdWeiter_2->setVisible(false);
        // Modes up to the isothermal isochoric one name the constants plainly; later modes say the
        // constants hold for the final state of the reaction.
        w->Frame1->setTitle(p.bedingungen.ProzessModus <= Prozessmodi::IsothermIsochor
                                ? QStringLiteral("Freie Reaktions-Grundenthalpie(n), Gleichgewichtskonstante(n)")
                                : QStringLiteral("Freie Reaktions-Grundenthalpie(n), Gleichgew.-konstante(n) für "
                                                 "Reaktions-Endzustand"));
        if (w->cmdDetails->isVisibleTo(w)) w->cmdDetails->setFocus();
    }
    // Kp values are shown only for the gas and vapour-liquid states, and only with a databank.
    const bool kp =
        (p.bedingungen.PhasenZustand == Phasenzustaende::Gas || p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig) && !p.status.OhneDatenbank;
    for (int j = 1; j <= r; ++j) {
        // Clears any style an earlier check put on the K box before the row is filled.
        w->txtK[platz(j)]->setStyleSheet(QString());
        zeilenSichtbar(w, j);
        const Reaktionszeile z = StartZeile(p.reaktionen, p.bedingungen, l.Ergebnis, j);
        // Shown values are no input: the boxes' change handlers would take back rounded values.
        const QSignalBlocker sperreK(w->txtK[platz(j)]), sperreG(w->txtdeltaG0[platz(j)]);
        // Rows whose K could not be formed are written in dark red, all others in black.
        QPalette pal = w->txtK[platz(j)]->palette();
        pal.setColor(QPalette::Text, z.art == Reaktionszeile::Art::Fehler ? QColor(128, 0, 0) : QColor(Qt::black));
        w->txtK[platz(j)]->setPalette(pal);
        platform::ZahlZeigen(w->txtK[platz(j)], q(z.k));
        // An empty delta(R)G0 or Kp text leaves the box's earlier content in place.
        if (!z.deltaG0.empty()) platform::ZahlZeigen(w->txtdeltaG0[platz(j)], q(z.deltaG0));
        // This is set inside the loop, so with no active reaction the Kp frame keeps its earlier
        // visibility.
        w->fraKp->setVisible(kp);
        if (!z.kp.empty()) w->txtKp[platz(j)]->setText(q(z.kp));
        w->txtKp[platz(j)]->setVisible(kp);
    }
    // With own constants the window is only shown; otherwise the equilibrium mixture is calculated
    // at once.
    if (p.optionen.ManuellK)
        ergebnisFenster(fenster).zeigen(false);
    else
        GemischBerechnen(p, l, g, fenster);
}

}  // namespace

// ---- the result window as a service ------------------------------------------------------

ErgebnisFensterDienst& ergebnisFenster(const shell::Fensterliste& fenster) {
    // Returns the service registered in the list's result-window slot, which LaufDienste fills.
    return registrierterDienst<ErgebnisFensterDienst>(fenster.frmCalcResults);
}

// Without erzeugen this returns null when no window exists. With it, a new window is built
// whenever none exists, including after a close, since WA_DeleteOnClose deletes the window and the
// guarded fenster_ then reads null.
frmCalcResults* ErgebnisFensterDienst::fenster(bool erzeugen) {
    if (!fenster_ && erzeugen) {
        fenster_ = new frmCalcResults(projekt_, laeufe_, grafik_, dienste_);
        fenster_->setAttribute(Qt::WA_DeleteOnClose);
        platform::verbinde(fenster_->cmdWeiter_2, &QPushButton::clicked, fenster_.data(),
                           [this] {
                               // Stops when the window's input cannot be stored, so no calculation
                               // starts from boxes that fail that check.
                               if (fenster_ && !fenster_->eingabeSpeicherbar()) return;
                               GemischBerechnen(projekt_, laeufe_, grafik_, dienste_.fenster);
                           });
        // Form_Load runs after the button is wired, on the finished window.
        fenster_->Form_Load();
    }
    return fenster_;
}

// The flag is not used. The height in twips is read before embedding and set again after the
// sub-window is fitted, so the fitting does not change it. When embedding fails, the window is
// shown on its own.
void ErgebnisFensterDienst::zeigen(bool) {
    frmCalcResults* w = fenster(true);
    const int hoehe = w->twipsHoehe(w);
    if (shell::FensterEinbetten(dienste_, w)) {
        platform::UnterfensterAnpassen(w);
        w->hoeheSetzen(w, hoehe);
    } else {
        w->show();
    }
    platform::NachVorne(w);
}

void ErgebnisFensterDienst::entladen() {
    // fenster_ is cleared before the window is unloaded. From then on the service reports no
    // window, and fenster(true) builds a new one.
    QPointer<frmCalcResults> w = fenster_;
    fenster_ = nullptr;
    if (w) TextfensterEntladen(w);
}

bool ErgebnisFensterDienst::geladen() const { return fenster_ != nullptr; }

// With no window there is nothing to take over, and that counts as success.
bool ErgebnisFensterDienst::eingabenUebernehmen() { return !fenster_ || fenster_->eingabenUebernehmen(); }

void ErgebnisFensterDienst::fokus() {
    if (fenster_) fenster_->activateWindow();
}

void ErgebnisFensterDienst::grafikKnopfText(const std::string& text) {
    if (fenster_) fenster_->cmdGrafik->setText(q(text));
}

// The factories and the graph service's lambda keep references to sitzung and to this object, so
// both must outlive every window they create.
LaufDienste::LaufDienste(shell::Sitzung& sitzung, const databank::OffeneBank& bank, shell::Dienste& d)
    : dienste_(d),
      ergebnis_(sitzung.projekt, sitzung.laeufe, sitzung.grafik, d),
      start_(sitzung, bank, d),
      protokoll_(sitzung.projekt, sitzung.laeufe),
      liste_(d, [&sitzung] { return new frmResultTabelle(sitzung.projekt, sitzung.laeufe); }),
      analyse_(d, [&sitzung] { return new frmThAnalysis(sitzung.projekt.umgebung); }),
      g_(sitzung.projekt.bedingungen, sitzung.projekt.umgebung, sitzung.laeufe, d,
         [this]() -> const frmCalcResults* { return ergebnis_.fenster(); }) {
    // Points the shared service slots and the run starter at this object's members, so other code
    // reaches them through Dienste.
    d.fenster.frmCalcResults = &ergebnis_;
    d.fenster.frmResultTabelle = &liste_;
    d.fenster.frmThAnalysis = &analyse_;
    d.fenster.frmGFenster = &g_;
    d.laeufe = &protokoll_;
    conditions::LaufStarterSetzen(&start_);
}

LaufDienste::~LaufDienste() {
    shell::Dienste& d = dienste_;
    // A slot is cleared only if it still points at this object's member, so a slot another object
    // has registered since is left alone.
    auto loesen = [](auto*& eintrag, auto* eigen) {
        if (eintrag == eigen) eintrag = nullptr;
    };
    loesen(d.fenster.frmCalcResults, &ergebnis_);
    loesen(d.fenster.frmResultTabelle, &liste_);
    loesen(d.fenster.frmThAnalysis, &analyse_);
    loesen(d.fenster.frmGFenster, &g_);
    loesen(d.laeufe, &protokoll_);
    if (conditions::laufStarter() == &start_) conditions::LaufStarterSetzen(nullptr);
}

// One set of time limits, shared by every pure-substance and equilibrium run.
Zeitgrenzen& laufZeitgrenzen() {
    static Zeitgrenzen z;
    return z;
}

// The error style maps to the error icon, the warning style to the exclamation icon, and any other
// style to the information icon.
void Melden(const Meldung& m) {
    const platform::Symbol s = m.stil == kStilFehler    ? platform::Symbol::Fehler
                               : m.stil == kStilWarnung ? platform::Symbol::Ausruf
                                                        : platform::Symbol::Information;
    platform::ui().meldung(q(m.titel), q(m.text), s);
}

// ---- equilibrium run ---------------------------------------------------------------------

GleichgewichtLauf GleichgewichtRechnen(projekt::Projekt& p, stand::Laufstand& l, const shell::Fensterliste& fenster) {
    shell::ProgrammVerzeichnisSetzen();
    // Guarded, so if the conditions window is destroyed during the run, its title is not restored.
    QPointer<conditions::frmConditions> f = bedingungsfenster(fenster);
    const QString titel = f ? f->windowTitle() : QString();
    // The title shows that the run is in progress only while it lasts, and is set back afterwards.
    if (f) f->setWindowTitle(QStringLiteral("Berechnung läuft ..."));
    const GleichgewichtLauf lauf = GleichgewichtStarten(p, l, shell::ProgrammVerzeichnis(), laufZeitgrenzen());
    if (f) f->setWindowTitle(titel);
    // Statuses 2 to 100 unload the result window, so callers must fetch it again. Status 0, status
    // 1 and values above 100 leave it in place.
    if (lauf.status >= 2 && lauf.status <= 100) ergebnisFenster(fenster).entladen();
    return lauf;
}

void GemischBerechnen(projekt::Projekt& p, stand::Laufstand& stand, stand::Grafikstand& grafik,
                      const shell::Fensterliste& fenster) {
    frmCalcResults* w = ergebnisFenster(fenster).fenster(true);
    w->cmdWeiter_2->setText(QStringLiteral("... warte"));
    // Before the run, the window is sized to its two frames plus 3760 twips.
    w->hoeheSetzen(w, w->twipsHoehe(w->fraResult) + w->twipsHoehe(w->Frame1) + 3760);

    platform::SanduhrAn();
    GleichgewichtLauf lauf;
    // If the run throws, lauf keeps its default-constructed state, and that state decides the
    // display below.
    schritt("Gleichgewichtsrechnung", [&] { lauf = GleichgewichtRechnen(p, stand, fenster); });
    platform::SanduhrAus();
    const int status = lauf.status;
    // Any status other than 0 and 101 shows the run's message. After a failed run the message gets
    // a closing line, which for 99 and 100 says that no result can be shown.
    if (status != 0 && status != 101) {
        Meldung m = lauf.meldung;
        if (stand.Ergebnis.LaufFehler) {
            m.text += status == 99 || status == 100
                          ? "\r\n\r\nkeine Ergebnisausgabe möglich"
                          : "\r\n\r\nDie folgende Information im Ergebnisfenster soll lediglich als\r\nAnhaltspunkt "
                            "für die Beurteilung der Gleichgewichtslage dienen.";
        }
        Melden(m);
    }
    // Statuses 99 and 100 end here, with the window unloaded.
    if (status == 99 || status == 100) {
        ergebnisFenster(fenster).entladen();
        return;
    }
    w = ergebnisFenster(fenster).fenster(true);  // created anew after an error run

    // Start values into the conditions window; a failed run read none, and the window keeps its own.
    if (auto* f = stand.Ergebnis.LaufFehler ? nullptr : bedingungsfenster(fenster)) {
        const Startwerte s = startwerte(p.bedingungen, stand.Ergebnis);
        f->lblV_Start->setText(s.v);
        if (s.shu) f->lblSHU_Start->setText(*s.shu);
    }
    w->cmdWeiter_2->setText(QStringLiteral("Gleichgewichts- gemisch berechnen"));
    w->fraResult->setVisible(true);
    w->fraProtokoll->setVisible(true);
    w->fraResult->setTitle(q("Endgemisch bei T = " + FormatFest2(stand.Ergebnis.ErgT) +
                             " K, p = " + conditions::ZahltextEinfach(stand.Ergebnis.ErgP) + " kPa"));
    for (QPushButton* b : {w->cmdDetails, w->cmdThAnalysis, w->cmdGFenster, w->cmdGrafik}) b->setVisible(true);
    // Sums are formed before the phase flags below read SummeNV and SummeNL.
    SummenBilden(p.komponenten, stand.Ergebnis);
    ergebnisFenster(fenster).zeigen(false);

    const int n = std::clamp<int>(p.komponenten.AnzahlStoffe, 0, 12);
    const bool rein = p.bedingungen.ReinphaseSAktiv || p.bedingungen.ReinphaseLAktiv;
    // A phase counts as present when its total amount exceeds 1e-8. The global column is shown
    // when both phases are present or a pure phase is active.
    const bool v = stand.Ergebnis.SummeNV > 1e-8, l = stand.Ergebnis.SummeNL > 1e-8;
    for (int i = 1; i <= n; ++i) {
        w->labNoRes[platz(i)]->setVisible(true);
        w->txtNres_V[platz(i)]->setVisible(v);
        w->txtNres_Glob[platz(i)]->setVisible((v && l) || rein);
        w->txtNres_L[platz(i)]->setVisible(l);
        w->txtNres_L0[platz(i)]->setVisible(rein);
        w->StoffLine[platz(i)]->setVisible(v || l);
    }
    w->txtSumV->setVisible(v);
    w->txtSumL->setVisible(l);
    w->txtSumGlob->setVisible((v && l) || rein);
    w->lblPhaseL->setVisible(l);
    w->lblPhaseV->setVisible(v);
    w->lblPhaseGlob->setVisible((v && l) || rein);
    w->lblPhasePur->setVisible(rein);
    w->txtSumPur->setVisible(rein);
    // A pure solid phase takes precedence. With only a pure liquid phase, the liquid column is
    // also relabelled as the liquid mixture phase.
    if (p.bedingungen.ReinphaseSAktiv) {
        w->lblPhasePur->setText(QStringLiteral("S,L-Reinst.- Phase(n)"));
    } else if (p.bedingungen.ReinphaseLAktiv) {
        w->lblPhasePur->setText(QStringLiteral("S,L-Reinst.- Phase(n)"));
        w->lblPhaseL->setText(QStringLiteral("L-Misch- Phase"));
    }
    // The display unit is clamped to the range 0 to 4 before it is applied.
    w->optResUnit_Click(std::clamp<int>(stand.AusgabeEinheit, 0, 4));
    w->cmdExit101->setVisible(status == 101);

    const int r = std::clamp<int>(p.reaktionen.AnzahlReaktionenAktiv, 0, 12);
    // Shows the reaction-extent headers and one row per active reaction; a row that lies past the
    // end of ErgXi shows the text for 0.0.
    auto extentsZeigen = [&] {
        for (QWidget* x : {static_cast<QWidget*>(w->fraXi), static_cast<QWidget*>(w->lblXiHeader),
                           static_cast<QWidget*>(w->lblXiHeader1), static_cast<QWidget*>(w->lblXiHeader2)})
            x->setVisible(true);
        for (int j = 1; j <= r; ++j) {
            w->txtXi[platz(j)]->setVisible(true);
            const std::vector<WideReal>& xi = stand.Ergebnis.ErgXi;
            // the seven digits the result file gives, below the range of a double too, as the
            // constants beside it; at its field's bound the bound's word
            w->txtXi[platz(j)]->setText(q(FormatE6OderGrenze(j < static_cast<int>(xi.size()) ? xi[platz(j)] : 0.0)));
        }
    };
    // For status 101 only the constants, the extents and a hint remain. The hint reads the number
    // leading the K box at index 1, and own constants are switched off for the next run.
    if (status == 101) {
        for (QWidget* x : {static_cast<QWidget*>(w->fraResult), static_cast<QWidget*>(w->fraProtokoll),
                           static_cast<QWidget*>(w->cmdGrafik), static_cast<QWidget*>(w->cmdGFenster),
                           static_cast<QWidget*>(w->cmdThAnalysis), static_cast<QWidget*>(w->cmdDetails),
                           static_cast<QWidget*>(w->cmdEndCalc)})
            x->setVisible(false);
        w->hoeheSetzen(w, w->twipsHoehe(w->fraResult) + w->twipsHoehe(w->Frame1) + 1700);
        w->ResultFensterAktualisieren(101);
        w->lblMsg101->setVisible(true);
        w->lblMsg101->setMinimumHeight(platform::px(1800));
        w->lblMsg101->setText(q(Hinweis101(leadingNumber(w->txtK[1]->text().toStdString()))));
        p.optionen.ManuellK = false;
        extentsZeigen();
        w->hoeheSetzen(w, w->twipsHoehe(w));  // now that the rows are shown
        return;
    }
    // Statuses 1 to 98 leave no mixture to show. Status 0 and statuses above 101 show the extents,
    // since 99, 100 and 101 have returned above.
    const bool ohneGemisch = status >= 1 && status <= 98;
    if (ohneGemisch) {
        for (QWidget* x : {static_cast<QWidget*>(w->fraXi), static_cast<QWidget*>(w->fraResult),
                           static_cast<QWidget*>(w->fraProtokoll), static_cast<QWidget*>(w->cmdGrafik),
                           static_cast<QWidget*>(w->cmdGFenster), static_cast<QWidget*>(w->cmdThAnalysis)})
            x->setVisible(false);
        w->hoeheSetzen(w, w->twipsHoehe(w->Frame1) + 2200);
    } else {
        extentsZeigen();
    }
    w->ResultFensterAktualisieren(status);
    if (ohneGemisch) {
        // no mixture: no Kp of it either, whatever an earlier run left in the totals
        w->fraKp->setVisible(false);
        for (int j = 1; j <= 12; ++j) w->txtKp[platz(j)]->setVisible(false);
    }
    // Cleared after every run that reaches the display.
    grafik.GrafikDateiGelesen = false;
    w->hoeheSetzen(w, w->twipsHoehe(w));  // now that the rows are shown
    w->Form_Activate();
    platform::NachVorne(w);
    // the end temperature against the heat-capacity sets; the run's note has named those it leaves
    if (!ohneGemisch) fehlerMelden(CpEndzustandPruefen(p, stand.Ergebnis.ErgT, status == kStatusEndzustandCpBereich));
}

// ---- the launch --------------------------------------------------------------------------

void Berechnungsstart::weiter(conditions::BedingungenZugriff& zugriff) {
    auto& p = projekt_;
    auto& l = laeufe_;
    // zugriff need not be a conditions window. In that case f is null, every use of it is guarded,
    // and the amount texts stay empty.
    auto* f = dynamic_cast<conditions::frmConditions*>(&zugriff);
    // Remembered so that GleichgewichtRechnen and GemischBerechnen can fall back to it when the
    // list holds no conditions window.
    letztesBedingungsfenster() = f;
    const int n = std::clamp<int>(p.komponenten.AnzahlStoffe, 0, 12);
    const int r = std::clamp<int>(p.reaktionen.AnzahlReaktionenAktiv, 0, 12);

    // Each check below stops the launch only on an error-styled message; warnings only inform.
    if (fehlerMelden(EigeneStoffePruefen(p))) return;
    if (fehlerMelden(StoechiometriePruefen(p))) {
        // the lock can be switched off under "Optionen"
        if (auto* h = dienste_.haupt) h->schalten(shell::Arbeitsschritt::Optionen, true);
        return;
    }
    // The Xi check is told whether the Xi input frame is visible. The access's own checks report
    // their failures themselves.
    if (fehlerMelden(XiFensterPruefen(f && f->FraXiInput->isVisibleTo(f)))) return;
    if (zugriff.XiVorgabeGewaehlt() && !zugriff.XiVorgabePruefen()) return;
    if (!zugriff.TundPLesen()) return;
    // ErgT starts at the system temperature; the runs below may overwrite it.
    l.Ergebnis.ErgT = p.bedingungen.TSystem;
    // Sets a pure-phase flag if any substance has a pure solid or pure liquid phase. For each
    // reaction it sums the coefficients of the mixture substances only; for example, coefficients
    // -1, -1 and +2 with the third substance a pure solid give a deltaNu of -2.
    schritt("Reinphasen", [&] {
        p.bedingungen.ReinphaseSAktiv = p.bedingungen.ReinphaseLAktiv = false;
        for (int i = 1; i <= n; ++i) {
            if (p.komponenten.Stoffe.at(i).ReinphaseS) p.bedingungen.ReinphaseSAktiv = true;
            if (p.komponenten.Stoffe.at(i).ReinphaseL) p.bedingungen.ReinphaseLAktiv = true;
        }
        for (int j = 1; j <= r; ++j) {
            double& deltaNu = l.Ergebnis.DeltaNuGemisch[platz(j)];
            deltaNu = 0.0;
            for (int i = 1; i <= n; ++i)
                if (!p.komponenten.Stoffe.at(i).ReinphaseS && !p.komponenten.Stoffe.at(i).ReinphaseL) deltaNu += p.reaktionen.ArbeitsMatrix[platz(i)][platz(j)];
        }
    });
    std::vector<std::string> mengen(platz(n + 1));
    if (f)
        for (int i = 1; i <= n; ++i) mengen[platz(i)] = f->txtCInput[platz(i)]->text().toStdString();
    // The special case is recognised by the first T/p selection option being visible in the
    // window.
    const bool sonderfall = f && f->optSelectInputTp[0]->isVisibleTo(f);
    // in the one-degree-of-freedom case every amount is named at once, the pure phases' too
    if (sonderfall &&
        mengenFehlen(p.komponenten, FehlendeAnfangsmengen(p.komponenten, mengen, true, !p.status.OhneDatenbank), f))
        return;
    if (fehlerMelden(TundPPruefen(p.bedingungen, sonderfall, zugriff.KxVorgabe()))) return;
    if (fehlerMelden(LPhaseVolumenPruefen(p.bedingungen))) return;
    // The cp range is only reported and never stops the launch.
    fehlerMelden(CpBereichPruefen(p));
    if (!zugriff.StoffmengenPruefen()) return;

    ReinstoffLauf rein;
    // Without a databank, the databank checks, the molar volume and the pure-substance run are all
    // skipped, and rein keeps its default.
    if (!p.status.OhneDatenbank) {
        if (fehlerMelden(UeberkritischPruefen(p))) return;
        if (fehlerMelden(VerworfeneFluessigkeitPruefen(p, shell::ProgrammVerzeichnis()))) return;
        if (fehlerMelden(FeststoffMarkePruefen(p.komponenten))) return;
        if (p.bedingungen.PhasenZustand == Phasenzustaende::Fluessig || p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig) {
            std::string dampfdruck, dichte;
            schritt("Molvolumen", [&] { databank::MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampfdruck, dichte); });
            fehlerMelden(DichtePruefen(dichte));
        }
        if (mengenFehlen(p.komponenten, FehlendeAnfangsmengen(p.komponenten, mengen, false, true), f)) return;

        // The button shows a waiting text during the run and returns to "Weiter >" afterwards,
        // even when the step throws, since schritt catches the exception.
        if (f) f->cmdWeiter_1->setText(QStringLiteral("... warte"));
        platform::SanduhrAn();
        schritt("Reinstoffrechnung", [&] {
            shell::ProgrammVerzeichnisSetzen();
            rein = ReinstoffRechnungStarten(p, l, shell::ProgrammVerzeichnis(), bank_, laufZeitgrenzen());
        });
        platform::SanduhrAus();
        if (f) f->cmdWeiter_1->setText(QStringLiteral("Weiter >"));
    }
    // The project counts as complete and the calculation step is enabled before the run's status
    // is judged, so both stay set even when the launch stops on a pure-substance error.
    p.status.ProjektKomplett = true;
    if (auto* h = dienste_.haupt) h->schalten(shell::Arbeitsschritt::Calc, true);
    // Any nonzero status up to 100, negative ones included, is an error and ends the launch.
    if (rein.status != 0 && rein.status <= 100) {
        Melden(ReinstoffFehlerMeldung(rein.status, rein.codes, rein.grund));
        return;
    }
    // the note of a T outside the cp data is a warning of their validity, which the user may switch off
    const bool cpNotiz = rein.status == kStatusReinstoffCpBereich && p.optionen.CpWarnungAus;
    // Statuses above 100 are warnings, shown before the launch goes on.
    if (rein.status != 0 && !cpNotiz) Melden(ReinstoffWarnungMeldung(rein.status, rein.codes, p.modelle.DampfModell));

    // For modes HaeltSHU accepts, and with own constants, the equilibrium is run once ahead; its
    // status is not looked at here.
    if (projekt::HaeltSHU(p.bedingungen.ProzessModus) || p.optionen.ManuellK)
        schritt("Gleichgewichtsrechnung", [&] { GleichgewichtRechnen(p, l, dienste_.fenster); });
    // For modes before the isentropic isobaric one, the temperature is reset to the system
    // temperature, which the preceding run may have changed.
    if (p.bedingungen.ProzessModus < Prozessmodi::IsentropIsobar) l.Ergebnis.ErgT = p.bedingungen.TSystem;

    // In start-value mode the run only fills the start values, and no result window is prepared.
    // Any nonzero status up to 100 shows " Error" in both fields.
    if (zugriff.AnfangswertModus()) {
        GleichgewichtLauf lauf;
        schritt("Gleichgewichtsrechnung", [&] { lauf = GleichgewichtRechnen(p, l, dienste_.fenster); });
        if (lauf.status != 0 && lauf.status <= 100) {
            zugriff.StartwerteZeigen(QStringLiteral(" Error"), QStringLiteral(" Error"));
            return;
        }
        const Startwerte s = startwerte(p.bedingungen, l.Ergebnis);
        // A mode with no second value keeps the label's current text, or an empty text when there
        // is no window.
        zugriff.StartwerteZeigen(s.v, s.shu.value_or(f ? f->lblSHU_Start->text() : QString()));
        return;
    }
    // Otherwise the result window is built, and without own constants the mixture is calculated
    // right away.
    schritt("Ergebnisfenster", [&] { ergebnisfensterVorbereiten(p, l, grafik_, dienste_.fenster); });
}

}  // namespace vestral::runs
