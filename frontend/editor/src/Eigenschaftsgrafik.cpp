/*
 * Checks whether a property graph of kind art can be drawn from the editor's box texts, returning
 * why not or nullopt. Each kind tests its own boxes. Kind 103 is always allowed, kind 109 depends
 * only on dampfdruckDa, and unknown kinds are refused.
 */
#include "editor/Eigenschaftsgrafik.hpp"

#include "common/number_text.hpp"

#include <cmath>

namespace vestral::editor {

namespace {

const char* const kUnvollstaendig = "kein vollständiger Parametersatz vorhanden";
const char* const kKeinSatz = "kein Parametersatz vorhanden";

// "Small" is below 1e-6; exactly 1e-6 counts as present.
bool klein(double v) { return v < 1e-6; }

}  // namespace

std::optional<std::string> GrafikVerweigert(int art, const std::array<std::string, 107>& pp, bool dampfdruckDa) {
    // a text that is no number ("<>" among them) counts 0
    const auto wert = [&](int k) { return checkEditorNumber(pp[static_cast<std::size_t>(k)]).value; };
    const auto betrag = [&](int k) { return std::fabs(wert(k)); };
    // C0 or C1 given, both limits given
    const auto polynom = [&](int c0, int tlo) {
        // Kind 101 example: C0 "0", C1 "2.5", lower limit "298" and upper limit "" give an upper
        // limit of 0, so the set is incomplete. With C0 and C1 both 0, the set is incomplete
        // whatever the limits.
        const bool fehlt = (klein(betrag(c0)) && klein(betrag(c0 + 1))) || klein(betrag(tlo)) || klein(betrag(tlo + 1));
        return fehlt ? std::optional<std::string>(kUnvollstaendig) : std::nullopt;
    };
    switch (art) {
    case 101: return polynom(15, 20);
    case 102:
        if (klein(betrag(22)) || klein(betrag(23)) || klein(betrag(27)) || klein(betrag(28))) return kUnvollstaendig;
        return std::nullopt;
    case 103: return std::nullopt;
    case 104: return polynom(39, 44);
    case 105: return polynom(98, 103);
    case 106:
        // Kinds 106 and 108 test the signed value without fabs, so a negative value also counts as
        // small here.
        if (klein(wert(57)) && klein(wert(58))) return kKeinSatz;
        return std::nullopt;
    case 107:
        if (klein(betrag(59)) && klein(betrag(61))) return kKeinSatz;
        return std::nullopt;
    case 108:
        if (klein(wert(89)) && klein(wert(96))) return kKeinSatz;
        return std::nullopt;
    case 109:
        if (!dampfdruckDa) return kKeinSatz;
        return std::nullopt;
    default: return kKeinSatz;
    }
}

}  // namespace vestral::editor
