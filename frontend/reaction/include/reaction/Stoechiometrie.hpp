#pragma once

// Window-free part of the reaction system: mass-balance test, rank test, working matrix, the
// cell texts of the matrix grid and the equations display.

#include "databank/Meldung.hpp"
#include "projekt/ProjektDatei.hpp"
#include "shell/Declare.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vestral::reaction {

using databank::Meldung;

using projekt::Stoechio_Test;

// Rank of the nK x nR matrix m(substance, reaction), 1-based. Elimination with full pivoting; an
// entry counts as zero below 1E-10 times the largest magnitude of the matrix.
int MATRANG(int nK, int nR, const projekt::Matrix12& m);

// ArbeitsMatrix(i, k) = StoechMatrix(i, ReaktionsIndex(k)) for the chosen reactions.
void ArbeitsMatrixBilden(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen);
// Packed matrices without the substances of StoffOhneReaktion (rows below the last one 0).
void ArbeitsMatrixBildenMaske(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen);
void StoechioMatrixMaskieren(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen);
// StoffOhneReaktion(i) for i = 1..N: all factors of the entered reactions are exactly 0.
void StoffOhneReaktionSetzen(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen);

// The choice from the ticks of the entered reactions: ReaktionsIndex, R, ReaktionGewaehlt.
void AuswahlSetzen(projekt::Reaktionen& reaktionen, const std::vector<bool>& gewaehlt);

// ---- rank test --------------------------------------------------------------------------------

struct RangErgebnis {
    int gesamt = 0;  // rank of the entered system
    int aktiv = 0;   // rank of the chosen reactions
    Meldung meldung;
};

// After a passed mass-balance test: builds the working and packed matrices, ranks them, sets
// RangTest and returns the verdict to show.
RangErgebnis RangTestAusfuehren(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen,
                                const projekt::Arbeitsumgebung& umgebung);
// Message of the rank-test button when the mass-balance test returned t != 0.
Meldung RangTestStoechioMeldung(const projekt::Reaktionen& reaktionen, int t);

// ---- stoichiometry gate of "Weiter" -----------------------------------------------------------

Meldung MatrixLeerMeldung();
// Where the block is met: the matrix window holds the switch itself, elsewhere the text names it.
enum class SperreOrt { Matrixfenster, Rechenstart };
// The block for t > 0 with StoechTestAus clear.
Meldung StoechioSperreMeldung(const projekt::Reaktionen& reaktionen, const projekt::Projektstatus& status, int t,
                              SperreOrt ort = SperreOrt::Matrixfenster);
// The warnings with the block switched off: after a failed mass balance, after a failed rank test.
Meldung StoechioWarnung();
Meldung RangWarnung();

// ---- cell texts -------------------------------------------------------------------------------

// Factor of a cell text: every ',' a '.', the whole text one number (readTypedNumber); 0 for an
// empty cell, nothing for any other text.
std::optional<double> ZelleLesen(std::string_view text);
// True when the cell text is empty or a number (after the comma rule), with blanks around it,
// that the matrix takes as a factor (StoechFaktorZulaessig).
bool ZelleGueltig(std::string_view text);
// True when the cell text is a number that the matrix does not take as a factor, one beyond the
// range of a double included.
bool ZelleAusserhalb(std::string_view text);
// Shortest general form ("-1", "0.5", "1.5e-05").
std::string ZahlAllgemein(double wert);

// One line per chosen reaction: "R1:      K1 + 2 K2 <==> K3 " (kurz) or with the formulas.
std::string GleichungenText(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                            bool mitFormel);

}  // namespace vestral::reaction
