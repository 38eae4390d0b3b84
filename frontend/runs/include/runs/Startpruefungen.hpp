#pragma once

// The input checks before a calculation, each on the project state and what the conditions
// window shows; an error ends the launch, a warning (style 48) lets it go on.

#include "runs/Statustexte.hpp"
#include "shell/Declare.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vestral::runs {

using Pruefergebnis = std::optional<Meldung>;  // nullopt: passed

// Before all others: a project without bank needs every substance's name and molar mass (the
// balance below is formed with them); the first substance without one is named.
Pruefergebnis EigeneStoffePruefen(const projekt::Projekt& p);
// Then the mass balance of the entered reactions as the stoichiometry window's
// "Weiter" judges it; a reaction that does not balance is refused with the lock on (or an empty
// matrix), a warning with it off.
Pruefergebnis StoechiometriePruefen(const projekt::Projekt& p);
// Refused while the extent input of the conditions window is still open.
Pruefergebnis XiFensterPruefen(bool xiEingabeOffen);
// The start amounts that must be above 0: in the one-degree-of-freedom case (sonderfall)
// those of the mixed phase (Anfangsmenge), with reinphasen those of the pure phases (as typed: box
// texts 1..N, element 0 unused, a text without a number read as 0). Substance numbers ascending.
struct FehlendeMengen {
    std::vector<int> gemisch, rein;
    bool leer() const { return gemisch.empty() && rein.empty(); }
    int erster() const;  // the lowest number of both lists, 0 when both are empty
};
FehlendeMengen FehlendeAnfangsmengen(const projekt::Komponenten& komponenten, const std::vector<std::string>& mengenTexte,
                                     bool sonderfall, bool reinphasen);
// One error for all of them: the reason of each kind that lacks an amount, then every substance
// listed with its name.
Pruefergebnis AnfangsmengenMeldung(const projekt::Komponenten& komponenten, const FehlendeMengen& fehlend);
// T and p (after they were taken from the boxes); sonderfall: the one-degree-of-freedom
// case with its computed Kx.
Pruefergebnis TundPPruefen(const projekt::Bedingungen& bedingungen, bool sonderfall, double kx);
// Liquid only at constant volume.
Pruefergebnis LPhaseVolumenPruefen(const projekt::Bedingungen& bedingungen);
// Validity range of the heat-capacity functions (warning); reads the substances, T, the
// option and the bank state.
Pruefergebnis CpBereichPruefen(const projekt::Projekt& p);
// The substances whose heat-capacity set T lies outside, by the rule of the console programs
// (thermo::cpRangeExcess), one line each with the excess and the set's range; empty when none.
std::string CpBereichVerlassen(const projekt::Komponenten& komponenten, double T);
// After a run, at its end temperature tEnde (warning): the heat-capacity sets tEnde lies outside
// (unless the run's note named them already, `bereichGenannt`) and the sets whose cp is negative
// there, each substance named.
Pruefergebnis CpEndzustandPruefen(const projekt::Projekt& p, double tEnde, bool bereichGenannt = false);
// Substances above their critical temperature with a liquid phase, each named: those marked as
// their own pure liquid, in any phase state; in a liquid mixture those of the start mixture and
// those the chosen reactions form. The option TkritSperreAus switches the lock off.
Pruefergebnis UeberkritischPruefen(const projekt::Projekt& p);
// A liquid or vapour-liquid run of a bank project with a mixture substance (fed or formed, not in
// its own phase, not by Henry's law) whose liquid the bank left out as wrong, by the sources table
// in the folder `ordner`: its liquid from gas and vapour pressure is that very liquid. The message
// names each such substance with the table's reason.
Pruefergebnis VerworfeneFluessigkeitPruefen(const projekt::Projekt& p, const std::string& ordner);
// A substance whose bank data are those of a pure solid only (databank::NurFeststoffDaten) but
// that is not marked as its own solid phase: the run has no data for it in the mixed phase.
Pruefergebnis FeststoffMarkePruefen(const projekt::Komponenten& komponenten);
// Liquid densities that could not be evaluated (the list of MolvolumenBerechnen; warning).
Pruefergebnis DichtePruefen(const std::string& dichtefehler);

}  // namespace vestral::runs
