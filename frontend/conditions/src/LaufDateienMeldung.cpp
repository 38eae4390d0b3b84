// The run-file writers in the program's form: a failure is shown in a message box.

#include "conditions/LaufDateien.hpp"

#include "platform/UiServices.hpp"

#include <filesystem>

namespace vestral::conditions {

namespace {

bool programmForm(LaufDateiErgebnis e, const char* titel) {
    // Returns true on success. On failure it shows the message under the given title and returns
    // false.
    if (e) return true;
    platform::ui().meldung(QString::fromLatin1(titel), QString::fromStdString(e.meldung),
                           platform::Symbol::Keins);
    return false;
}

}  // namespace

bool ReinstoffEingabeSchreiben(const projekt::Projekt& p) {
    std::error_code ec;
    // Both files go into the process's current directory; if that cannot be found, the error is
    // shown under the same title.
    const auto ordner = std::filesystem::current_path(ec);
    if (ec) return programmForm({LaufDateiStatus::Schreibfehler, ec.message()}, "error to_DAL1");
    return programmForm(ReinstoffEingabeSchreiben(p, ordner), "error to_DAL1");
}

bool GleichgewichtEingabeSchreiben(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein) {
    std::error_code ec;
    const auto ordner = std::filesystem::current_path(ec);
    if (ec) return programmForm({LaufDateiStatus::Schreibfehler, ec.message()}, "error to_DAL2");
    return programmForm(GleichgewichtEingabeSchreiben(p, rein, ordner), "error to_DAL2");
}

}  // namespace vestral::conditions
