/*
 * Window services of the conditions module. The conditions service builds frmConditions through
 * the shell's generic service and counts it as loaded by its load flag. The minimum-amounts
 * service owns no window: it reaches frmCalcN0Min through the conditions window, so it has none
 * while that window is absent. FensterAnmelden enters both services into the registry.
 */
#include "conditions/FensterDienste.hpp"

#include "conditions/frmCalcN0Min.hpp"
#include "conditions/frmConditions.hpp"

#include "shell/Fenster.hpp"

namespace vestral::conditions {

BedingungenFensterDienst::BedingungenFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe,
                                                   shell::Dienste& d)
    : FensterDienstVon(d, [&projekt, &laeufe, &d] { return new frmConditions(projekt, laeufe, d); }) {}

void BedingungenFensterDienst::zeigen(bool) {
    // A window that exists but is not loaded is handed to deleteLater before showing; a loaded one
    // rechecks its start-value basis.
    if (!geladen() && fenster()) fenster()->deleteLater();
    else if (fenster()) fenster()->StartwerteGrundlagePruefen();
    FensterDienstVon::zeigen(false);
}

void BedingungenFensterDienst::entladen() {
    // The window's closing closes all project windows, this one again among them.
    QPointer<frmConditions> f = fenster();
    fensterLoesen();
    if (!f) return;
    if (f->geladen()) f->close();
    if (f) {
        f->hide();
        f->deleteLater();
    }
}

bool BedingungenFensterDienst::geladen() const { return fenster() && fenster()->geladen(); }

void BedingungenFensterDienst::fokus() {
    if (fenster()) fenster()->activateWindow();
}

frmCalcN0Min* MindestmengenFensterDienst::fenster() const {
    auto* f = bedingungen_.fenster();
    return f ? f->mindestmengenFenster() : nullptr;
}

void MindestmengenFensterDienst::zeigen(bool) {
    // Shown only when the conditions window has made one.
    if (auto* f = fenster()) shell::FensterEinbetten(dienste_, f);
}

void MindestmengenFensterDienst::entladen() {
    if (auto* f = fenster()) f->close();
}

bool MindestmengenFensterDienst::geladen() const {
    auto* f = fenster();
    // Here visibility counts as loaded, unlike the conditions window.
    return f && f->isVisible();
}

void FensterAnmelden(shell::Dienste& d, BedingungenFensterDienst& bedingungen,
                     MindestmengenFensterDienst& mindestmengen) {
    d.fenster.frmConditions = &bedingungen;
    d.fenster.frmCalcN0Min = &mindestmengen;
}

}  // namespace vestral::conditions
