/*
 * Writes the project's result record and, when that fails, shows the error text in a message box
 * and returns false; the service's two members pass its own project and recorded rows to the free
 * routines.
 */
#include "runs/ProtokollDienst.hpp"

#include "platform/UiServices.hpp"

#include <QString>

namespace vestral::runs {

bool ProtokollSchreiben(const projekt::Projekt& p, stand::ProtokollSatz& a) {
    const auto fehler = ProtokollAblegen(p, a);
    if (!fehler) return true;
    platform::ui().meldung(QString::fromUtf8(kProtokollFehlerTitel), QString::fromStdString(*fehler),
                           platform::Symbol::Fehler);
    return false;
}

std::string ProtokollDienst::ProtokollDateinameBilden() { return runs::ProtokollDateinameBilden(); }

bool ProtokollDienst::ProtokollSchreiben() { return runs::ProtokollSchreiben(projekt_, laeufe_.Aufzeichnung); }

}  // namespace vestral::runs
