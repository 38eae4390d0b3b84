/*
 * Turns run and project data into the texts of the result window. Equilibrium constants and
 * delta(R)g0 are converted both ways by K = exp(-delta(R)g0 / (R T)), with WideReal carrying
 * values beyond the range of a double. ProjektZeile, StartZeile and ErgebnisZeile each build one
 * reaction row, falling back to the project's delta(R)g0 when the run failed or gave no usable K.
 * SummenBilden totals amounts and masses by phase in the result set, and EndgemischTabelle reads
 * those totals to lay out the final-mixture table in one of five units. Further functions build
 * hint texts and check whether typed values can be stored.
 */
#include "runs/Ergebnisanzeige.hpp"

#include "Projektzugriff.hpp"
#include "common/constants.hpp"
#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "projekt/Projekt.hpp"
#include "runs/Zahlformen.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;

namespace {

// A K equal to this value is shown like one at its field's bound.
constexpr double kMarke = 1e308;

using zugriff::n;
using zugriff::reinphase;
using zugriff::wert;

std::optional<double> endlich(double x) { return std::isfinite(x) ? std::optional<double>(x) : std::nullopt; }

std::string kpText(const stand::ErgebnisSatz& e, int j) {
    // Kp is the product of ErgProd2 and ErgProd4. Either factor at the field's bound gives the
    // bound's word, and a non-finite product gives an empty text, which ErgebnisZeile takes as a
    // failed row.
    if (atExponentFieldBound(wert(e.ErgProd2, j)) || atExponentFieldBound(wert(e.ErgProd4, j))) return kFieldBoundWord;
    const WideReal kp = wert(e.ErgProd2, j) * wert(e.ErgProd4, j);
    return kp.isFinite() ? FormatE6(kp) : std::string();
}

// A table value: below 1E-4 (zero and negative included) in "0.000000E+00", else general with
// seven digits; taken as read, with the digits the result file gives it, below the range of a
// double too; at its field's bound the bound's word.
std::string tabellenText(const WideReal& v) {
    if (atExponentFieldBound(v)) return kFieldBoundWord;
    if (!v.isDouble()) return FormatE6(v);
    const double d = v.significand();
    // For example, 0.00005 gives the E-notation form and 0.5 the general form with seven digits.
    return d < 0.0001 ? FormatE6(d) : FormatAllgemeinOrt(d, false, 7);
}

}  // namespace

std::string KText(const WideReal& k) { return FormatE6(k, 3); }

// Returns nothing for T = 0 or a non-finite ln K; for example, delta(R)g0 = 0 gives ln K = 0 and K
// = 1. When exp underflows to zero or a subnormal, or overflows, K is rebuilt from log10 K = ln K
// / ln 10, so ln K = -1000 gives about -434.3. Such a K is refused at the field's bound.
std::optional<WideReal> KAusDeltaG0(double deltaG0, double t) {
    if (!(t != 0.0)) return std::nullopt;
    const double lnK = -deltaG0 / (t * kGasConstant);
    if (!std::isfinite(lnK)) return std::nullopt;
    const double k = std::exp(lnK);
    if (std::isnormal(k)) return WideReal(k);
    // beyond the range of a double: from its logarithm, within the field the solver writes
    const WideReal breit = WideReal::fromLog10(lnK / std::log(10.0));
    if (!breit.isFinite() || atExponentFieldBound(breit)) return std::nullopt;
    return breit;
}

std::optional<double> DeltaG0AusK(const WideReal& k, double t) {
    // Only a K with a positive significand has a logarithm. Since delta(R)g0 = -R T ln K, K = 1
    // gives 0 at any T.
    if (!(k.significand() > 0.0)) return std::nullopt;
    return endlich(t * -kGasConstant * naturalLog(k));
}

std::optional<WideReal> KAusText(std::string_view text) {
    // A decimal comma is read as a point. Empty text is accepted like a valid number, and text
    // that is no number gives nothing. Any other fault is retried as a single wide number.
    const std::string t = commaToPoint(text);
    const NumberTextCheck c = checkNumberText(t);
    if (c.fault == NumberTextFault::none || c.fault == NumberTextFault::empty) return WideReal(c.value);
    if (c.fault == NumberTextFault::notANumber) return std::nullopt;
    // one number beyond the range of a double, as the box shows such a K
    const ReadResult<WideReal> breit = parseWideRealField(t, 0);
    if (!breit.ok() || !breit.value.isFinite()) return std::nullopt;
    return breit.value;
}

std::string KNichtVerwendbar(std::string_view name, std::string_view text, const WideReal& k, double t) {
    // Returns an empty string when K is usable, otherwise a message quoting the box name and the
    // trimmed text. K must be above 0, lie inside the field, and give a delta(R)g0 that
    // DeltaG0NichtSpeicherbar accepts.
    const std::string zitat = std::string(name) + " = \"" + std::string(trimSpaces(text)) + "\"";
    if (!(k.significand() > 0.0)) return zitat + " ist keine Gleichgewichtskonstante: einen Wert über 0 eingeben!";
    if (atExponentFieldBound(k))
        return zitat + " liegt außerhalb des Bereichs, den das Feld aufnimmt: einen Wert über 1E-1000 und unter "
                       "9.999999E+998 eingeben!";
    const auto g = DeltaG0AusK(k, t);
    if (g && DeltaG0NichtSpeicherbar({}, {}, *g).empty()) return {};
    return zitat + " ergibt kein delta(R)g0, das gespeichert werden kann.";
}

Reaktionszeile ProjektZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen, int j) {
    // Builds the row from the project's delta(R)g0 at the system temperature. When K cannot be
    // formed, the row is marked as an error with the overflow word and keeps its delta(R)g0 text.
    Reaktionszeile z;
    const double g = wert(reaktionen.DeltaRG0, j);
    const auto k = KAusDeltaG0(g, bedingungen.TSystem);
    z.deltaG0 = FormatE6Kurz(g);
    if (!k) {
        z.art = Reaktionszeile::Art::Fehler;
        z.k = kUeberlauf;
        return z;
    }
    z.k = KText(*k);
    return z;
}

Reaktionszeile StartZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen,
                          const stand::ErgebnisSatz& e, int j) {
    Reaktionszeile z;
    const WideReal k = wert(e.ErgProd3, j);
    // Uses the run's K at its temperature ErgT unless the run failed, or K is not positive or sits
    // at the field's bound; in those cases the project row stands in.
    if (e.LaufFehler || !(k.significand() > 0.0) || atExponentFieldBound(k)) return ProjektZeile(reaktionen, bedingungen, j);
    const auto g = DeltaG0AusK(k, e.ErgT);
    if (!g) {
        z.art = Reaktionszeile::Art::Fehler;
        z.k = kUeberlauf;
        return z;
    }
    z.k = KText(k);
    z.deltaG0 = FormatE6Kurz(*g);
    z.kp = kpText(e, j);
    return z;
}

Reaktionszeile ErgebnisZeile(const projekt::Reaktionen& reaktionen, const projekt::Bedingungen& bedingungen,
                             const stand::ErgebnisSatz& e, int j, bool phaseAufgebraucht) {
    if (e.LaufFehler) return ProjektZeile(reaktionen, bedingungen, j);
    // a held reaction: the file gives its constant, and 0 for the products it has no use for
    const bool gehalten = phaseAufgebraucht && wert(e.ErgProd2, j) == 0;
    const std::string kp = gehalten ? FormatE6OderGrenze(wert(e.ErgProd5, j)) : kpText(e, j);
    Reaktionszeile z;
    const WideReal k = wert(e.ErgProd3, j);
    // A K at the marker or at the field's bound shows the bound's word. For the isentropic and
    // later modes, delta(R)g0 is then left to the result list.
    if (k == kMarke || atExponentFieldBound(k)) {
        z.art = Reaktionszeile::Art::Marke;
        z.k = kFieldBoundWord;
        z.deltaG0 = bedingungen.ProzessModus >= Prozessmodi::IsentropIsobar ? "s. Erg.-Liste"
                                                                             : FormatE6Kurz(wert(reaktionen.DeltaRG0, j));
    } else {
        const auto g = DeltaG0AusK(k, e.ErgT);
        // A K without a finite delta(R)g0, or an empty Kp text, makes the row an error.
        if (!g || kp.empty()) {
            z.art = Reaktionszeile::Art::Fehler;
            z.k = kUeberlauf;
            return z;
        }
        z.k = KText(k);
        z.deltaG0 = FormatE6Kurz(*g);
    }
    z.kp = kp;
    return z;
}

namespace {

// delta(R)g0 of reaction j at T and p0 (kJ/kmol) from the one at T and p of the pure-substance
// run: the gas's RT ln(p/p0) and the pure phases' (p - p0) V taken out.
std::optional<double> standardDeltaG0(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein, int j) {
    // Needs a positive T and p. For example, at p = p0 both corrections vanish and the run's value
    // is returned unchanged.
    const double t = p.bedingungen.TSystem, druck = p.bedingungen.pSystem;
    if (!(t > 0.0) || !(druck > 0.0)) return std::nullopt;
    double g = wert(rein.ErgDeltaRG0, j);
    for (int i = 1; i <= n(p.komponenten); ++i) {
        const double nu = p.reaktionen.ArbeitsMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        // Substances that reinphase accepts take the volume term and all others the gas term, each
        // weighted by its coefficient in reaction j.
        if (reinphase(p.komponenten, i))
            g -= nu * (druck - kStandardPressure) * wert(rein.V0Rein, i);
        else
            g -= nu * kGasConstant * t * std::log(druck / kStandardPressure);
    }
    return endlich(g);
}

}  // namespace

std::string StandardwerteHinweis(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein) {
    const auto& b = p.bedingungen;
    // A hint is given only with an active pure phase, the gas state, a mode before the isentropic
    // isobaric one, a databank and no own constants; in every other case the text is empty.
    if (!(b.ReinphaseSAktiv || b.ReinphaseLAktiv) || b.PhasenZustand != projekt::Phasenzustaende::Gas ||
        b.ProzessModus >= Prozessmodi::IsentropIsobar || p.status.OhneDatenbank || p.optionen.ManuellK)
        return {};
    const int r = std::clamp<int>(p.reaktionen.AnzahlReaktionenAktiv, 0, projekt::kMaxReaktionen);
    std::string t = "Reinstoffphasen: K und delta(R)g0 oben gelten für das Gas bei p = " + FormatAllgemein(b.pSystem) +
                    " kPa. Standardwerte bei T und p0 = 101.325 kPa:";
    // Each active reaction adds its standard delta(R)g0 and K, or "?" and the overflow word where
    // they cannot be formed, with ";" between reactions.
    for (int j = 1; j <= r; ++j) {
        const auto g = standardDeltaG0(p, rein, j);
        const auto k = g ? KAusDeltaG0(*g, b.TSystem) : std::nullopt;
        t += "  Reaktion " + std::to_string(j) + ": delta(R)g0 = " + (g ? FormatE6Kurz(*g) : std::string("?")) +
             " kJ/kmol, K = " + (k ? KText(*k) : std::string(kUeberlauf)) + (j < r ? ";" : "");
    }
    return t;
}

void SummenBilden(const projekt::Komponenten& komponenten, stand::ErgebnisSatz& e) {
    // All totals are reset first, so totals from an earlier call do not carry over.
    e.SummeN = e.SummeMasse = e.SummeNV = e.SummeMasseV = e.SummeNL = e.SummeMasseL = e.SummeNRein =
        e.SummeMasseRein = 0.0;
    for (int i = 1; i <= n(komponenten); ++i) {
        const double m = komponenten.Stoffe.oderLeer(i).Komponente.Molmasse;
        const double ni = wert(e.ErgN, i).toDouble();
        e.SummeN += ni;
        e.SummeMasse += m * ni;
        // Pure-phase substances count only in the overall and pure totals, the others in the V and
        // L totals. Each mass is the molar mass times the amount.
        if (reinphase(komponenten, i)) {
            e.SummeNRein += ni;
            e.SummeMasseRein += m * ni;
        } else {
            const double nv = wert(e.ErgNV, i).toDouble(), nl = wert(e.ErgNL, i).toDouble();
            e.SummeNV += nv;
            e.SummeMasseV += m * nv;
            e.SummeNL += nl;
            e.SummeMasseL += m * nl;
        }
    }
}

Endgemischtabelle EndgemischTabelle(const projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                                    const projekt::Projektstatus& status, const stand::ErgebnisSatz& e, int einheit,
                                    std::array<WideReal, 4>& w) {
    // w carries values from row to row, so entries a unit's case does not assign keep what the
    // previous row, or for the first row the caller, left there. Unit 0 gives amounts and unit 2
    // masses. Units 1 and 3 give their shares of the totals; for example, an amount of 2 in a
    // total of 8 gives 0.25. Any other unit gives the ErgFugV and ErgAktL values.
    Endgemischtabelle t;
    const bool reinAktiv = bedingungen.ReinphaseSAktiv || bedingungen.ReinphaseLAktiv;
    const auto summe = [](double s) { return FormatSieben(s); };
    const std::string eins = "1.0000000";
    // The global column is off without a databank and for unit 4.
    t.globalAktiv = !status.OhneDatenbank && einheit != 4;
    t.zeilen.assign(static_cast<std::size_t>(n(komponenten) + 1), {});
    for (int i = 1; i <= n(komponenten); ++i) {
        const bool rein = reinphase(komponenten, i);
        const double m = komponenten.Stoffe.oderLeer(i).Komponente.Molmasse;
        const WideReal ni = wert(e.ErgN, i), nv = wert(e.ErgNV, i), nl = wert(e.ErgNL, i);
        // shares and masses of an amount at its field's bound keep its word
        auto anteil = [](const WideReal& n, double summe) { return AbgeleitetVon(n, Geteilt(n, summe)); };
        auto masse = [m](const WideReal& n) { return AbgeleitetVon(n, Skaliert(n, m)); };
        switch (einheit) {
        case 0:
            w = {ni, rein ? WideReal(0.0) : nv, nl, rein ? ni : w[3]};
            t.summen = {summe(e.SummeN), summe(e.SummeNV), summe(e.SummeNL), summe(e.SummeNRein)};
            break;
        case 1:
            // Shares are formed only against a positive total.
            if (e.SummeN > 0) w[0] = anteil(ni, e.SummeN);
            if (e.SummeNV > 0) w[1] = anteil(nv, e.SummeNV);
            if (e.SummeNL > 0) w[2] = anteil(nl, e.SummeNL);
            if (reinAktiv) w[3] = 0.0;
            t.summen = {eins, e.SummeNV > 0 ? eins : "", e.SummeNL > 0 ? eins : "", ""};
            break;
        case 2:
            w = {masse(ni), rein ? WideReal(0.0) : masse(nv), masse(nl), rein ? masse(ni) : w[3]};
            t.summen = {summe(e.SummeMasse), summe(e.SummeMasseV), summe(e.SummeMasseL), summe(e.SummeMasseRein)};
            break;
        case 3:
            if (e.SummeMasse > 0) w[0] = anteil(masse(ni), e.SummeMasse);
            if (e.SummeMasseV > 0) w[1] = anteil(masse(nv), e.SummeMasseV);
            if (e.SummeMasseL > 0) w[2] = anteil(masse(nl), e.SummeMasseL);
            if (reinAktiv) w[3] = 0.0;
            t.summen = {eins, e.SummeMasseV > 0 ? eins : "", e.SummeMasseL > 0 ? eins : "", ""};
            break;
        default:
            w[1] = wert(e.ErgFugV, i);
            w[2] = wert(e.ErgAktL, i);
            if (rein) w[3] = 1.0;
            t.summen = {"", "", "", ""};
            break;
        }
        auto& z = t.zeilen[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < 4; ++k) z[k] = tabellenText(w[k]);
        // Pure substances show " 0" in the two mixture columns, and " 1" in the pure column for
        // the share units. When a pure phase is active, mixture substances show " 0" in the pure
        // column.
        if (rein) z[1] = z[2] = " 0";
        else if (reinAktiv) z[3] = " 0";
        if (rein && (einheit == 1 || einheit == 3)) z[3] = " 1";
        // Unit 4 leaves the first column empty.
        if (einheit == 4) z[0].clear();
    }
    return t;
}

std::string LaufZeilenText(const stand::ErgebnisSatz& e, const std::string& umbruch) {
    std::string t;
    // Lines are joined with umbruch between them and none before the first.
    for (const std::string& z : e.LaufZeilen) t += (t.empty() ? "" : umbruch) + z;
    return t;
}

std::string Hinweis101(double k) {
    const std::string crlf = "\r\n";
    std::string s;
    // A K above 1000 gives the right-hand text and one below 0.001 the left-hand one; for example,
    // 5000 names the maximal Xi. Any other K, NaN included, gives only the closing step.
    if (k > 1000 || k < 0.001) {
        const bool rechts = k > 1000;
        s = crlf +
            (rechts ? "    Sonderfall einer praktisch vollständigen Reaktion (=>)"
                    : "    Gleichgewicht praktisch vollständig auf der linken Seite (<=)") +
            crlf +
            (rechts ? "    Der oben angegebene Wert Xi ist damit der maximale" : "    Der oben angegebene Wert Xi ist damit der minimale") +
            "    Reaktionsfortschritt." + crlf + crlf +
            "   Um die Zusammensetzung des Gleichgewichtsgemisches zu berechnen, verfahren Sie folgendermaßen:" + crlf +
            "     1) Ändern Sie im linken Fenster die Option für den Reaktionsfortschritt Xi auf \"Vorgabe\"" + crlf +
            (rechts ? "     2) Nach Betätigung des Input-Buttons tragen Sie den Wert des obigen Maximal-Xi-Wertes ein"
                    : "     2) Nach Betätigung des Input-Buttons tragen Sie den Wert des obigen Minimal-Xi-Wertes ein");
    }
    return s + crlf + "     3) Über den Button \"Weiter\" erhalten Sie die gewünschte Gleichgewichts-Zusammensetzung";
}

std::string DeltaG0NichtSpeicherbar(std::string_view box, std::string_view text, double deltaG0) {
    // The value is written out and read back as it would be stored, and only a parsed value that
    // DeltaRG0Zulaessig accepts gives an empty string. A non-finite value always gives the
    // message.
    if (std::isfinite(deltaG0)) {
        const auto gespeichert = parseNumberText(writeDouble(deltaG0));
        if (gespeichert && projekt::DeltaRG0Zulaessig(*gespeichert)) return {};
    }
    return std::string(box) + " = " + std::string(projekt::GetippterText(text)) +
           " kJ/kmol ist nicht möglich: einen Betrag unter 1.797693134862315E+308 kJ/kmol eingeben!";
}

}  // namespace vestral::runs
