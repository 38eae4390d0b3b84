#pragma once

// What the result window shows, without the window: the reaction rows, the totals and the
// table of the final mixture in its five units, the advice after status 101, and the
// conversion between K and delta(R)g0.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::runs {

inline constexpr const char* kUeberlauf = " Überlauf";

// One reaction row of the upper frame.
struct Reaktionszeile {
    enum class Art { Wert, Marke, Fehler };  // filled; K at the overflow mark; K not usable
    Art art = Art::Wert;
    std::string k, deltaG0, kp;  // empty: keep what the box shows
};

// The K column's one form, "0.000000E+000", whatever filled it.
std::string KText(const WideReal& k);

// What the project holds: delta(R)g0 = DeltaRG0(j) with "#.######E+00" and its K at TSystem
// (" Überlauf" when K lies at or beyond the field's bounds).
Reaktionszeile ProjektZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen, int j);
// Before the first run (launch): K = ErgProd3(j), delta(R)g0 at ErgT with "#.######E+00",
// Kp = ErgProd4 ErgProd2. When the last run failed or holds no positive K or one at its field's
// bound, the project's own values (ProjektZeile).
Reaktionszeile StartZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen,
                          const stand::ErgebnisSatz& e, int j);
// After a run (refresh): the overflow mark 1E+308, and a K the solver wrote at its field's bound
// (.1000000E-999, .9999999E+999: beyond the field), show "Überlauf" and, for delta(R)g0,
// "s. Erg.-Liste" (modes 3 and above) or DeltaRG0(j); a Kp factor at its bound "Überlauf". After a failed run the project's own
// values (ProjektZeile). A reaction held off its equilibrium by a used-up pure phase
// (`phaseAufgebraucht`, and no coefficient product in the file) shows its constant K(p phi) as Kp.
Reaktionszeile ErgebnisZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen,
                             const stand::ErgebnisSatz& e, int j, bool phaseAufgebraucht = false);

// K from delta(R)g0 and back at T (kJ/kmol, K); nullopt where K lies at or beyond the bounds of
// the solver's field (1E-1000, 1E+1000) or is not positive. Either K may lie beyond the range of a
// double.
std::optional<WideReal> KAusDeltaG0(double deltaG0, double t);
std::optional<double> DeltaG0AusK(const WideReal& k, double t);
// A K box's text: its whole text one number (blanks at the ends aside, a comma a point, empty 0),
// beyond the range of a double too, as the box shows such a K; nothing for any other text.
std::optional<WideReal> KAusText(std::string_view text);
// Why the K read as k from `text` (KAusText) in the box `name` gives the project no delta(R)g0 at
// t: not above 0, at or beyond the bounds the box shows K within (1E-1000, 9.999999E+998), or a
// delta(R)g0 the project cannot keep; empty when it gives one.
std::string KNichtVerwendbar(std::string_view name, std::string_view text, const WideReal& k, double t);
// Why the project cannot keep delta(R)g0 = `deltaG0` typed as `text` into the box `box`: its file
// holds it with 15 digits, which from 1.797693134862315E+308 on no longer read back ("delta(R)g0
// Reaktion 1 = 2E308 kJ/kmol ist nicht möglich: einen Betrag unter 1.797693134862315E+308 kJ/kmol
// eingeben!"); empty when it can.
std::string DeltaG0NichtSpeicherbar(std::string_view box, std::string_view text, double deltaG0);

// Where substances form pure phases beside the gas, the K column holds the gas's mole-fraction
// product at the run's p; the standard delta(R)g0 and K at T and p0 follow from the
// pure-substance run by taking the pressure terms out. The window's note on them, empty where
// there is none: no pure phase, no gas alone, T not fixed, no data bank or own K values.
std::string StandardwerteHinweis(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein);

// The eight totals of the final mixture.
void SummenBilden(const projekt::Komponenten& komponenten, stand::ErgebnisSatz& e);

// Texts of the final-mixture table in one unit (0..4): per substance 1..N the columns global,
// vapour, liquid and pure phases, then the sums. werte holds the four row values, which a unit
// that does not set one of them keeps from the row before. Values below the range of a double
// are shown with the digits the result file gives them; a value at its field's bound, and what
// is formed from it, with the bound's word.
struct Endgemischtabelle {
    std::vector<std::array<std::string, 4>> zeilen;  // 1..N, element 0 unused
    std::array<std::string, 4> summen;
    bool globalAktiv = true;  // header and column "global" enabled
};
Endgemischtabelle EndgemischTabelle(const projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                                    const projekt::Projektstatus& status, const stand::ErgebnisSatz& e, int einheit,
                                    std::array<WideReal, 4>& werte);

// The solver's own lines of the last run joined by umbruch; empty when it gave none.
std::string LaufZeilenText(const stand::ErgebnisSatz& e, const std::string& umbruch);

// Advice of the result window after status 101 from the first K.
std::string Hinweis101(double k);

}  // namespace vestral::runs
