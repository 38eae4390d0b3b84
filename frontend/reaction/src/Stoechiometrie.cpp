/*
 * Works on the stoichiometric matrix of the reaction module. It builds working copies limited to
 * the chosen reactions and packed to the substances that take part, computes matrix ranks, and
 * turns the rank comparison into the message of the rank test. The remaining routines supply
 * message texts for blocked stoichiometry, parse and format cell texts, and write the chosen
 * reactions as equations. RangTestAusfuehren reads StoffOhneReaktion and ReaktionsIndex, so
 * StoffOhneReaktionSetzen and AuswahlSetzen must have run on the current data first. Matrices hold
 * a substance per row and a reaction per column, with counts running from 1 through platz.
 */
#include "reaction/Stoechiometrie.hpp"
#include "shell/Platz.hpp"

#include "common/number_text.hpp"
#include "shell/Routinen.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace vestral::reaction {

namespace {

using projekt::Komponenten;
using projekt::Reaktionen;

using vestral::shell::platz;
// n, e and r clamp the substance, reaction and active-reaction counts to the table limits, so the
// loops stay inside the fixed arrays even when a stored count is out of range.
int n(const Komponenten& komponenten) { return std::clamp<int>(komponenten.AnzahlStoffe, 0, projekt::kMaxStoffe); }
int e(const Reaktionen& reaktionen) { return std::clamp<int>(reaktionen.AnzahlReaktionen, 0, projekt::kMaxReaktionen); }
int r(const Reaktionen& reaktionen) {
    return std::clamp<int>(reaktionen.AnzahlReaktionenAktiv, 0, projekt::kMaxReaktionen);
}

// Chosen reaction k as an entered reaction number, 0 when outside 1..12.
int gewaehlteReaktion(const Reaktionen& reaktionen, int k) {
    // Guards against a ReaktionsIndex shorter than the active count; callers skip the result 0.
    if (platz(k) >= reaktionen.ReaktionsIndex.size()) return 0;
    const int j = reaktionen.ReaktionsIndex[platz(k)];
    return j >= 1 && j <= projekt::kMaxReaktionen ? j : 0;
}

std::string zahl(long long v) { return std::to_string(v); }

}  // namespace

// Computes the rank by Gaussian elimination with complete pivoting on a transposed copy. Example:
// reaction columns (1,-1,0) and (2,-2,0) leave a zero second row after one step, so the rank is 1.
int MATRANG(int nK, int nR, const projekt::Matrix12& m) {
    nK = std::clamp(nK, 0, projekt::kMaxStoffe);
    nR = std::clamp(nR, 0, projekt::kMaxReaktionen);
    // one row per reaction, one column per substance
    std::array<std::array<double, projekt::kMaxStoffe>, projekt::kMaxReaktionen> a{};
    double groesste = 0.0;
    for (int j = 0; j < nR; ++j)
        for (int i = 0; i < nK; ++i) {
            // The source has substances in rows and reactions in columns; the copy swaps them.
            a[platz(j)][platz(i)] = m[platz(i + 1)][platz(j + 1)];
            if (std::isfinite(a[platz(j)][platz(i)])) groesste = std::max(groesste, std::fabs(a[platz(j)][platz(i)]));
        }
    // An all-zero matrix, or one with no rows or columns, has rank 0.
    if (groesste == 0.0) return 0;
    // The tolerance is relative to the largest entry, so scaling the whole matrix does not change
    // the rank found.
    const double toleranz = 1e-10 * groesste;
    int rang = 0;
    for (; rang < std::min(nK, nR); ++rang) {
        // pivot: the largest remaining entry
        int pz = rang, ps = rang;
        double best = 0.0;
        for (int z = rang; z < nR; ++z)
            for (int s = rang; s < nK; ++s)
                if (std::fabs(a[platz(z)][platz(s)]) > best) {
                    best = std::fabs(a[platz(z)][platz(s)]);
                    pz = z;
                    ps = s;
                }
        // Stops as soon as every remaining entry is at or below the tolerance; the number of
        // pivots taken so far is the rank.
        if (!(best > toleranz)) break;
        // The pivot row and pivot column are both moved to position rang. The column swap runs
        // over all rows so that the rows already reduced stay consistent.
        std::swap(a[platz(rang)], a[platz(pz)]);
        for (int z = 0; z < nR; ++z) std::swap(a[platz(z)][platz(rang)], a[platz(z)][platz(ps)]);
        // Only rows below the pivot are eliminated; the rows above are not needed for the rank.
        for (int z = rang + 1; z < nR; ++z) {
            const double f = a[platz(z)][platz(rang)] / a[platz(rang)][platz(rang)];
            for (int s = rang; s < nK; ++s) a[platz(z)][platz(s)] -= f * a[platz(rang)][platz(s)];
        }
    }
    return rang;
}

// Copies column j of StoechMatrix for the k-th chosen reaction into column k of ArbeitsMatrix, so
// working columns 1..r follow the selection order. Columns beyond r keep their old contents.
void ArbeitsMatrixBilden(const Komponenten& komponenten, Reaktionen& reaktionen) {
    for (int k = 1; k <= r(reaktionen); ++k) {
        const int j = gewaehlteReaktion(reaktionen, k);
        if (j == 0) continue;
        for (int i = 1; i <= n(komponenten); ++i)
            reaktionen.ArbeitsMatrix[platz(i)][platz(k)] = reaktionen.StoechMatrix[platz(i)][platz(j)];
    }
}

namespace {
// Fills an emptied target with the packed rows of the involved substances; spalte(c) names the
// source column of target column c, 0 to skip it.
template <typename Spalte>
void packen(const Komponenten& komponenten, const Reaktionen& reaktionen, projekt::Matrix12& ziel, int spalten,
            Spalte spalte) {
    // Cleared first so that unwritten rows and columns read as zero. Example: with substances 1 to
    // 3 and substance 2 flagged, source rows 1 and 3 become target rows 1 and 2.
    ziel = projekt::Matrix12{};
    int m = 0;
    for (int i = 1; i <= n(komponenten); ++i) {
        if (reaktionen.StoffOhneReaktion[platz(i)]) continue;
        ++m;
        for (int c = 1; c <= spalten; ++c)
            if (const int j = spalte(c); j != 0) ziel[platz(m)][platz(c)] = reaktionen.StoechMatrix[platz(i)][platz(j)];
    }
}
}  // namespace

// Same columns as ArbeitsMatrixBilden, but with the flagged substances left out.
void ArbeitsMatrixBildenMaske(const Komponenten& komponenten, Reaktionen& reaktionen) {
    packen(komponenten, reaktionen, reaktionen.ArbeitsMatrixMaske, r(reaktionen),
           [&reaktionen](int k) { return gewaehlteReaktion(reaktionen, k); });
}

// Packed form of all e entered reactions, used for the rank of the whole system.
void StoechioMatrixMaskieren(const Komponenten& komponenten, Reaktionen& reaktionen) {
    packen(komponenten, reaktionen, reaktionen.StoechMatrixMaske, e(reaktionen), [](int j) { return j; });
}

// A substance is flagged when every entered reaction has a zero coefficient for it; with no
// reactions entered, every substance is flagged.
void StoffOhneReaktionSetzen(const Komponenten& komponenten, Reaktionen& reaktionen) {
    for (int i = 1; i <= n(komponenten); ++i) {
        bool leer = true;
        for (int j = 1; j <= e(reaktionen); ++j) leer = leer && reaktionen.StoechMatrix[platz(i)][platz(j)] == 0.0;
        reaktionen.StoffOhneReaktion[platz(i)] = leer;
    }
}

// Entries of gewaehlt past its size count as unselected. ReaktionsIndex is only resized, so slots
// past the new active count keep old values, while ReaktionGewaehlt is rebuilt. Example: 2 and 4
// selected gives ReaktionsIndex slots 1 and 2 the values 2 and 4, and an active count of 2.
void AuswahlSetzen(Reaktionen& reaktionen, const std::vector<bool>& gewaehlt) {
    const int anzahl = e(reaktionen);
    reaktionen.ReaktionsIndex.resize(platz(std::max(anzahl, 0) + 1), 0);
    reaktionen.ReaktionGewaehlt.assign(platz(anzahl + 1), false);
    int k = 0;
    for (int j = 1; j <= anzahl; ++j) {
        if (platz(j) >= gewaehlt.size() || !gewaehlt[platz(j)]) continue;
        reaktionen.ReaktionsIndex[platz(++k)] = static_cast<std::int16_t>(j);
        reaktionen.ReaktionGewaehlt[platz(j)] = true;
    }
    reaktionen.AnzahlReaktionenAktiv = static_cast<std::int16_t>(k);
}

// ---- rank test ----------------------------------------------------------------------------------

RangErgebnis RangTestAusfuehren(const Komponenten& komponenten, Reaktionen& reaktionen,
                                const projekt::Arbeitsumgebung& umgebung) {
    // The masks are rebuilt from the current selection before ranking. g is the rank of all
    // entered reactions and a is the rank of the chosen ones.
    ArbeitsMatrixBilden(komponenten, reaktionen);
    ArbeitsMatrixBildenMaske(komponenten, reaktionen);
    StoechioMatrixMaskieren(komponenten, reaktionen);
    RangErgebnis erg;
    const int g = erg.gesamt = MATRANG(n(komponenten), e(reaktionen), reaktionen.StoechMatrixMaske);
    const int a = erg.aktiv = MATRANG(n(komponenten), r(reaktionen), reaktionen.ArbeitsMatrixMaske);
    const int rr = r(reaktionen);
    const std::string& z = umgebung.Zeilenumbruch;

    std::string t = "Ihr gesamtes Reaktionssystem besitzt " + zahl(g) + " unabhängige Reaktionen." + z + z +
                    "Prüfungsergebnis für die Reaktionen ";
    const auto& index = reaktionen.ReaktionsIndex;
    for (int k = 1; k <= rr; ++k) t += zahl(platz(k) < index.size() ? index[platz(k)] : 0) + " ";
    t += ":" + z;
    // The rank line appears only when a does not exceed g.
    if (a <= g) t += "Rang der Matrix: " + zahl(a) + z + z;

    auto& m = erg.meldung;
    // Four outcomes. a==g with exactly g chosen gives RangTest 0. Fewer than g chosen gives 2.
    // Exactly g chosen but dependent gives 2. More than g chosen gives 1. Example: g=3 with
    // reactions 1, 2 and 4 chosen and a=2 takes the third branch.
    if (a == g && rr == g) {
        reaktionen.RangTest = 0;
        m = {databank::Symbol::Information, "Matrix in Ordnung", ""};
        t += "Alle ausgewählten Reaktionen sind unabhängig;" + z + "es kann problemlos weitergerechnet werden." + z;
    } else if (rr < g) {
        reaktionen.RangTest = 2;
        m = {databank::Symbol::Stopp, " Weiterrechnen nicht möglich", ""};
        t += zahl(g) + " Reaktionen auswählen!" + z;
    } else if (rr == g) {
        reaktionen.RangTest = 2;
        m = {databank::Symbol::Stopp, " Weiterrechnen nicht möglich", ""};
        t += "Sie haben noch keine Kombination unabhängiger Reaktionen gefunden." + z + z +
             "Wählen Sie eine andere Kombination aus " + zahl(g) + " Reaktionen und testen Sie erneut." + z;
    } else {
        reaktionen.RangTest = 1;
        m = {databank::Symbol::Ausruf, " WARNUNG - Weiterrechnen bedingt möglich", ""};
        t += "Das selektierte Gleichungssystem enthält noch " + zahl(rr - g) + " abhängige Reaktion(en)." + z + z +
             "Wählen Sie insgesamt " + zahl(g) + " Reaktionen aus (Anklicken der entspr. Check-Box \"aktiv\")" + z +
             "und prüfen Sie erneut." + z + z + "Wiederholen Sie gegebenfalls mit einer anderen " + zahl(g) +
             "er Kombination, bis Sie " + zahl(g) + " unabhängige " + z + "Reaktionen gefunden haben." + z + z +
             "Bei Nichteliminierung der abhängigen Reaktionen ist normalerweise keine Berechnung" + z +
             "des Gleichgewichtsgemisches möglich, es werden aber Gleichgewichtskonstanten erhalten.";
    }
    m.text = t + z;
    return erg;
}

// t == -1 means the matrix has not been filled in; otherwise t names the reaction, and the number
// is left out when only one reaction exists.
Meldung RangTestStoechioMeldung(const Reaktionen& reaktionen, int t) {
    std::string text;
    if (t == -1)
        text = "Stöchiometrische Matrix ausfüllen!";
    else if (e(reaktionen) > 1)
        text = "Die Stöchiometrie von Reaktion " + zahl(t) + " stimmt noch nicht.";
    else
        text = "Die Stöchiometrie der Reaktion stimmt noch nicht.";
    return {databank::Symbol::Stopp, "Ausführung nicht möglich", text};
}

// ---- gate ---------------------------------------------------------------------------------------

Meldung MatrixLeerMeldung() { return {databank::Symbol::Stopp, "FEHLER", "Stöchiometrische Matrix ausfüllen!"}; }

// With OhneDatenbank the text adds that the check uses the entered molar masses. The closing
// sentence names where the block is switched off: this window when ort is Matrixfenster, the
// 'Stöchiometrie' window otherwise.
Meldung StoechioSperreMeldung(const Reaktionen& reaktionen, const projekt::Projektstatus& status, int t,
                               SperreOrt ort) {
    const bool mehrere = e(reaktionen) > 1;
    std::string text = mehrere ? "Die Stöchiometrie von Reaktion " + zahl(t) + " stimmt nicht."
                               : std::string("Die Stöchiometrie der Reaktion stimmt nicht.");
    if (status.OhneDatenbank)
        text += "\r\n\r\nBeachten Sie, dass der Stöchiometrie-Test anhand der Molmassen\r\n"
                "ausgeführt wird. Ihre angegebenen Molmassen stehen im Widerspruch\r\n" +
                std::string(mehrere ? "zu den Reaktionsgleichungungen." : "zur Reaktionsgleichung.");
    text += std::string("\r\n\r\n(Diese Blockierung kann ") +
            (ort == SperreOrt::Matrixfenster ? "hier" : "im Fenster 'Stöchiometrie'") +
            " oder unter 'Optionen' ausgeschaltet werden.)";
    return {databank::Symbol::Stopp, "Weiterechnen nicht möglich", text};
}

Meldung StoechioWarnung() {
    return {databank::Symbol::Ausruf, "WARNUNG",
            "\r\nfehlerhafte stöchiometrische Matrix\r\n\r\nDie Sperre wurde ausgeschaltet\r\n\r\n"
            "Weiterrechnen ist nur für bestimmte Testzwecke sinnvoll"};
}

Meldung RangWarnung() {
    return {databank::Symbol::Ausruf, "WARNUNG",
            "\r\n\r\nDie Sperre wurde ausgeschaltet\r\n\r\nWeiterrechnen ist nur für bestimmte Testzwecke sinnvoll"};
}

// ---- cell texts ---------------------------------------------------------------------------------

std::optional<double> ZelleLesen(std::string_view text) { return readTypedNumber(text); }

// Needs both a successful parse and a factor that StoechFaktorZulaessig accepts.
bool ZelleGueltig(std::string_view text) {
    const auto v = ZelleLesen(text);
    return v.has_value() && projekt::StoechFaktorZulaessig(*v);
}

// Unlike ZelleGueltig, text that does not parse is not reported as outside. Only overflow,
// underflow or a parsed value rejected by StoechFaktorZulaessig count, and a comma is read as a
// decimal point.
bool ZelleAusserhalb(std::string_view text) {
    const NumberTextCheck c = checkNumberText(commaToPoint(text));
    return c.fault == NumberTextFault::overflow || c.fault == NumberTextFault::underflow ||
           (c.fault == NumberTextFault::none && !projekt::StoechFaktorZulaessig(c.value));
}

// Shortest round-trip text of wert from to_chars; if conversion fails the result is "0".
std::string ZahlAllgemein(double wert) {
    std::array<char, 40> puffer{};
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    if (fehler != std::errc()) return "0";
    return std::string(puffer.data(), ende);
}

// One line per chosen reaction, with negative coefficients on the left and positive ones on the
// right; zero coefficients appear on neither side. A magnitude equal to 1 as a float is not
// written. K<i> replaces the formula when mitFormel is false or no preview record exists. Example:
// coefficients (-1,-2,1) in reaction 3 give "R3:      K1 + 2 K2  <==> K3 ".
std::string GleichungenText(const Komponenten& komponenten, const Reaktionen& reaktionen, bool mitFormel) {
    std::string text;
    const auto& stoffe = komponenten.Stoffe;
    const auto seite = [&](int j, int vorzeichen) {
        std::string s;
        for (int i = 1; i <= n(komponenten); ++i) {
            const double nu = reaktionen.StoechMatrix[platz(i)][platz(j)];
            if (nu * vorzeichen <= 0.0) continue;
            const float betrag = static_cast<float>(std::fabs(nu));
            if (betrag != 1.0f) {
                std::array<char, 24> puffer{};
                const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), betrag);
                s += (fehler == std::errc() ? std::string(puffer.data(), ende) : std::string("0")) + " ";
            }
            s += mitFormel && stoffe.hatMitVorschau(i) ? shell::LeerzeichenEntfernen(stoffe.mitVorschau(i).Komponente.Formel)
                                                        : "K" + zahl(i);
            s += " + ";
        }
        // Cuts the last two characters, which leaves one blank from the final " + ".
        return s.substr(0, s.size() >= 2 ? s.size() - 2 : 0);
    };
    for (int j = 1; j <= e(reaktionen); ++j) {
        if (platz(j) >= reaktionen.ReaktionGewaehlt.size() || !reaktionen.ReaktionGewaehlt[platz(j)]) continue;
        text += "R" + zahl(j) + ":      " + seite(j, -1) + " <==> " + seite(j, 1) + "\n";
    }
    return text;
}

}  // namespace vestral::reaction
