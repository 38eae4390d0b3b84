/*
 * Binds the reaction module's windows and routines into the program's services. Each window
 * service creates its window through the factory passed to FensterDienstVon. ReaktionsDienste
 * forwards the working-matrix build, the mass-balance test and the UNIFAC check to the window-free
 * functions on the project's data. FensterAnmelden registers one ReaktionsFensterSatz in the
 * Dienste, and its destructor clears only the entries that still point to its own members.
 */
#include "reaction/FensterDienste.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/UiServices.hpp"
#include "reaction/Stoechiometrie.hpp"
#include "reaction/UnifacPruefen.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"

namespace vestral::reaction {

StoechioFensterDienst::StoechioFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d)
    : FensterDienstVon(d, [&projekt, &laeufe, &d] { return new frmStoechioMatrix(projekt, laeufe, d); }) {}

void StoechioFensterDienst::optionenGeaendert() {
    // Only a window that is already loaded is updated.
    if (geladen()) fenster()->optionenAnwenden();
}

ModellFensterDienst::ModellFensterDienst(projekt::Projekt& projekt, shell::Dienste& d)
    : FensterDienstVon(d, [&projekt, &d] { return new frmKModell(projekt, d); }) {}

ModellFensterDienst::~ModellFensterDienst() = default;

void ModellFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    // neu is read before showing, so the window is placed as a child only on the show that created
    // it.
    if (neu) platform::UnterfensterLegen(fenster(), {});
}

void ReaktionsDienste::ArbeitsMatrixBilden() { reaction::ArbeitsMatrixBilden(komponenten_, reaktionen_); }

int ReaktionsDienste::Stoechio_Test() { return reaction::Stoechio_Test(komponenten_, reaktionen_); }

void ReaktionsDienste::UnifacPruefen() {
    const auto pruefung = reaction::UnifacPruefen(modelle_.UnifacBefund, komponenten_, modelle_);
    // The check stores its findings and UnifacOK itself; only the warning about missing files
    // needs a message here.
    if (pruefung.warnung)
        platform::ui().meldung(QStringLiteral("Warnung"), QString::fromStdString(*pruefung.warnung),
                               platform::Symbol::Ausruf);
}

void FensterAnmelden(ReaktionsFensterSatz& f) {
    auto& d = f.dienste;
    d.fenster.frmStoechioMatrix = &f.stoechio;
    d.fenster.frmKModell = &f.modelle;
    d.reaktion = &f.routinen;
}

ReaktionsFensterSatz::ReaktionsFensterSatz(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d)
    : dienste(d),
      stoechio(projekt, laeufe, d),
      modelle(projekt, d),
      routinen(projekt.komponenten, projekt.reaktionen, projekt.modelle) {}

ReaktionsFensterSatz::~ReaktionsFensterSatz() {
    auto& d = dienste;
    // Each pointer is cleared only while it still names this set, so a set registered later is
    // left in place.
    if (d.fenster.frmStoechioMatrix == &stoechio) d.fenster.frmStoechioMatrix = nullptr;
    if (d.fenster.frmKModell == &modelle) d.fenster.frmKModell = nullptr;
    if (d.reaktion == &routinen) d.reaktion = nullptr;
}

}  // namespace vestral::reaction
