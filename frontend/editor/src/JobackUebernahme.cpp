/*
 * Copies results from a JobackRechner into one substance, either as text in an open editor's boxes
 * or straight into the project's substance record. JobackUebernehmen takes mode 0 for the BildungH
 * and BildungG values and mode 1 for the Cp coefficients. It refuses with a message when no fresh
 * result exists or the chosen substance is not in the project, then dispatches to Bildung or Cp.
 * With an editor, values go through EditorBoxSetzen and the editor's own apply stores them later.
 * Without one, the record is written and data availability is rechecked at once.
 */
#include "editor/JobackUebernahme.hpp"

#include <cmath>
#include <string>

#include "common/number_text.hpp"
#include "shell/CpSatzDa.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "editor/OffenerEditor.hpp"

namespace vestral::editor {

namespace {

using databank::Meldung;
using databank::Symbol;

// Every message built in this file carries this title.
const char* const kTitel = "Übernahme nicht möglich";

Meldung Hinweis(Symbol s, const std::string& text) { return Meldung{s, kTitel, text}; }

Meldung KeinErgebnis() {
    return Hinweis(Symbol::Information,
                   "Seit dem Öffnen des Fensters oder dem letzten Reset wurde noch kein Ergebnis berechnet, "
                   "das übernommen werden kann.");
}

Meldung KeinStoff(int i, int n) {
    return Hinweis(Symbol::Ausruf, "Die Ergebnisse können nur in einen Stoff des Projekts übernommen werden "
                                   "(gewählt ist Stoff Nr. " + std::to_string(i) + ", das Projekt hat " +
                                       std::to_string(n) + " Stoffe).");
}

// Only indices 1..AnzahlStoffe qualify, so index 0 is refused here even when hatMitVorschau(0)
// holds.
bool ProjektStoff(const projekt::Komponenten& komponenten, int i) {
    return i >= 1 && i <= komponenten.AnzahlStoffe && komponenten.Stoffe.hatMitVorschau(i);
}

std::optional<Meldung> Bildung(const JobackRechner& r, Projektteile p, OffenerEditor* editor, int i) {
    const JobackWerte& w = r.Werte();
    // BildungG is taken only when it is freshly computed and nonzero; a zero value never
    // overwrites an existing entry.
    const bool g = r.BildungGNeu() && w.BildungG != 0;
    if (editor) {
        if (w.BildungH != 0) EditorBoxSetzen(*editor, 12, printNumber(w.BildungH));
        if (g) EditorBoxSetzen(*editor, 13, printNumber(w.BildungG));
    } else {
        auto& k = p.komponenten.Stoffe.mitVorschau(i).Komponente;
        if (w.BildungH != 0) k.BildungHIG = static_cast<float>(w.BildungH);
        if (g) k.BildungGIG = static_cast<float>(w.BildungG);
        // Only the direct write rechecks availability; on the editor path the editor's apply does
        // this later.
        databank::DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
    }
    // This note is returned even though BildungH was already taken, so the caller shows a notice
    // rather than nothing.
    if (!r.BildungGNeu())
        return Hinweis(Symbol::Information, "delta(F)g wurde nicht übernommen: für die Gruppe \"-N= (nonring)\" "
                                            "gibt es kein Inkrement.");
    return std::nullopt;
}

std::optional<Meldung> Cp(const JobackRechner& r, Projektteile p, OffenerEditor* editor, int i) {
    const JobackWerte& w = r.Werte();
    // If any of C0, C1 or C2 is zero, the product is zero and nothing is taken, with no message;
    // C3 alone may be zero.
    if (w.C0 * w.C1 * w.C2 == 0) return std::nullopt;
    if (editor) {
        const double c[] = {w.C0, w.C1, w.C2, w.C3};
        for (int k = 0; k < 4; ++k) EditorBoxSetzen(*editor, 15 + k, printNumber(c[k]));
        // Box 19 is C4 and boxes 20 and 21 are the limits, matching the record path below, where
        // C4 gets kLeererWert with limits 250 and 1000.
        EditorBoxSetzen(*editor, 19, " 0");
        EditorBoxSetzen(*editor, 20, " 250");
        EditorBoxSetzen(*editor, 21, " 1000");
        return std::nullopt;
    }
    auto& s = p.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly;
    s.C0 = static_cast<float>(w.C0);
    s.C1 = static_cast<float>(w.C1);
    s.C2 = static_cast<float>(w.C2);
    s.C3 = static_cast<float>(w.C3);
    s.C4 = projekt::kLeererWert;
    s.TLo = 250;
    s.THi = 1000;
    // The flag is recomputed from the set just written, so it always matches the new coefficients.
    p.komponenten.Stoffe.mitVorschau(i).HatCpIGPoly = shell::CpSatzDa(s);
    databank::DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
    return std::nullopt;
}

}  // namespace

std::optional<Meldung> JobackUebernehmen(const JobackRechner& r, int modus, int stoff, Projektteile p,
                                         OffenerEditor* editor) {
    // Any other mode does nothing and reports nothing.
    if (modus != 0 && modus != 1) return std::nullopt;
    if (!(modus == 0 ? r.BildungHNeu() : r.CpNeu())) return KeinErgebnis();
    // An open editor's own substance takes precedence over the stoff argument.
    const int i = editor ? editor->Modell().Stoff() : stoff;
    if (!ProjektStoff(p.komponenten, i)) return KeinStoff(i, p.komponenten.AnzahlStoffe);
    return modus == 0 ? Bildung(r, p, editor, i) : Cp(r, p, editor, i);
}

}  // namespace vestral::editor
