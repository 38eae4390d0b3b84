/*
 * Keeps and writes the result record, a semicolon-or-other separated text file in the program
 * directory. Each run's results become one row through ProtokollZeileAufnehmen, stored column by
 * column in the ProtokollSatz. ProtokollAblegen first takes a file name if none is held yet: date
 * digits plus a counter from 1 to 99, the first one not found in the folder. ProtokollText then
 * builds the file from a header, a substance table, the title row from ProtokollTitel and the
 * stored rows, with CR LF line ends and CP1252 text. ProtokollClipboardText turns such file text
 * into tab-separated UTF-8.
 */
#include "runs/Protokolldatei.hpp"
#include "shell/Platz.hpp"

#include "common/clock.hpp"
#include "common/constants.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "runs/Zahlformen.hpp"
#include "Projektzugriff.hpp"
#include "shell/Routinen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vestral::runs {

namespace fs = std::filesystem;

namespace {

// Every line of the file and of the clipboard text ends with CR LF, whatever the platform.
constexpr const char* kCrLf = "\r\n";

using vestral::shell::platz;

using zugriff::wert;

// Limited by the size of the substance field, not by a fixed maximum; a negative count gives 0.
int stoffe(const projekt::Komponenten& komponenten) {
    return std::clamp<int>(komponenten.AnzahlStoffe, 0, komponenten.Stoffe.size());
}
// A negative active count gives 0 reactions; there is no upper limit here.
int aktive(const projekt::Reaktionen& reaktionen) { return std::max<int>(reaktionen.AnzahlReaktionenAktiv, 0); }

// A share; 0 when the total is 0. A trace's share below the range of a double keeps its digits;
// the share of a value at its field's bound is that bound.
WideReal anteil(const WideReal& teil, double summe) {
    // A zero total means there is nothing to share out; without this test the division would give
    // infinity or NaN.
    if (summe == 0) return 0.0;
    return AbgeleitetVon(teil, Geteilt(teil, summe));
}

std::string datumText(const Datum& d) {
    char puffer[32];
    // Month first, then day, then a four-digit year; the remainders keep each field within the
    // width its format gives it, so the text fits the 32-byte buffer.
    std::snprintf(puffer, sizeof puffer, "%02d-%02d-%04d", d.monat % 100, d.tag % 100, d.jahr % 10000);
    return puffer;
}

// A cell: up to 15 digits, below the range of a double too; at the field's bound of the solver
// the word its windows show there.
std::string zelle(const WideReal& w, bool komma) {
    return atExponentFieldBound(w) ? std::string(kFieldBoundWord) : FormatAllgemeinOrtBreit(w, komma);
}

// The text of a K column of a row: a K that a double cannot hold is formed again from the row's own
// delta(R)g0 and final temperature, up to 15 digits; at or beyond the field's bounds of the solver
// the word its windows show there.
std::string kText(double gespeichert, double deltaG0, double t, bool komma) {
    // A normal stored K is printed as it is; so is every K when no final temperature exists yet,
    // which is the 0 that ProtokollZeile stores before a run. A 0 or subnormal value from a run
    // falls through and is formed again.
    if (std::isnormal(gespeichert) || !(t > 0)) return FormatAllgemeinOrt(gespeichert, komma);
    // lg is log10 K = -delta(R)g0 / (R T ln 10), worked in long double so that exponents far
    // beyond those of a double stay exact.
    const long double lg = -static_cast<long double>(deltaG0) / (static_cast<long double>(kGasConstant) * t * std::log(10.0L));
    if (!std::isfinite(lg)) return kFieldBoundWord;
    long long exponent = static_cast<long long>(std::floor(lg));
    // Split into a power of ten and a mantissa: lg = 350.3 gives exponent 350 and mantissa 10^0.3,
    // about 1.995, so K is about 1.995e350.
    double mantisse = static_cast<double>(std::pow(10.0L, lg - static_cast<long double>(exponent)));
    // Rounding in pow can give exactly 10 when the fractional part of lg lies just below 1; the
    // mantissa is brought back to 1 and the exponent raised, so the mantissa always stays below
    // 10.
    if (mantisse >= 10.0) {
        mantisse /= 10.0;
        ++exponent;
    }
    return zelle(WideReal(mantisse, exponent), komma);
}

}  // namespace

Datum heutigesDatum() {
    const ClockTime h = systemClock();
    return {h.year, h.month, h.day};
}

// The name is the twoDigits forms of year, month, day and counter, followed by the extension .CSV.
std::string ProtokollName(const Datum& d, int zaehler) {
    return twoDigits(d.jahr) + twoDigits(d.monat) + twoDigits(d.tag) + twoDigits(zaehler) + ".CSV";
}

std::optional<std::string> FreierProtokollName(const fs::path& ordner, const Datum& d) {
    // Counters are tried from 1 upwards; the first name not found in the folder, in any letter
    // case, is taken, and nullopt is returned once all 99 exist.
    for (int zaehler = 1; zaehler <= 99; ++zaehler) {
        const std::string name = ProtokollName(d, zaehler);
        if (!findFileNoCase(ordner, name)) return name;
    }
    return std::nullopt;
}

std::string ProtokollDateinameBilden() {
    // The program directory is set before it is read. An empty result means no name is free, and
    // ProtokollDateiSchreiben turns that into its error.
    shell::ProgrammVerzeichnisSetzen();
    return FreierProtokollName(fs::path(shell::ProgrammVerzeichnis()), heutigesDatum()).value_or(std::string());
}

std::vector<std::string> ProtokollTitel(int n, int r) {
    // The 14 fixed columns come first; ProtokollZeile fills them in the same order, and
    // ProtokollText finds the K columns by counting past them.
    std::vector<std::string> t = {"T/K(start)", "T/°C(start)", "T/K(equ)", "T/°C(equ)", "p(start)", "p(equ)",
                                  "V(start)",   "V(equ)",      "S(start)", "S(equ)",    "H(start)", "H(equ)",
                                  "U(start)",   "U(equ)"};
    // Eight per-substance groups of n columns each, then four per-reaction groups of r columns,
    // then 11 fixed columns; n = 2 and r = 1 give 14 + 16 + 4 + 11 = 45 titles.
    for (const char* g : {"n0(", "x0(", "m0(", "m0-frac(", "n_equ(", "x_equ(", "m_equ(", "m_equ-frac("})
        for (int i = 1; i <= n; ++i) t.push_back(g + std::to_string(i) + ")");
    for (int j = 1; j <= r; ++j) t.push_back("Xi(" + std::to_string(j) + ")");
    for (int j = 1; j <= r; ++j) t.push_back("equ.const K" + std::to_string(j));
    for (int j = 1; j <= r; ++j) t.push_back("delta(R)g0(" + std::to_string(j) + ")");
    for (int j = 1; j <= r; ++j) t.push_back("delta(R)g(" + std::to_string(j) + ")");
    for (const char* a : {"T/K", "eta(C)", "del(R)g(0)", "ex(q)therm", "ex(V)therm", "q(rev)", "ex(q)rev", "del(R)g(0)%",
                          "ex(q)%", "ex(q)+w(el)%", "ex(V)%"})
        t.emplace_back(a);
    return t;
}

std::vector<WideReal> ProtokollZeile(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                     const projekt::Bedingungen& bedingungen, const stand::ErgebnisSatz& e) {
    const int n = stoffe(komponenten), r = aktive(reaktionen);
    const double ergP = e.ErgP;
    const double tSystem = bedingungen.TSystem, pSystem = bedingungen.pSystem;
    // The start values use the set T and p, the equilibrium values the run's results; the last two
    // columns form U = H - p V for each state.
    std::vector<WideReal> z = {tSystem,
                             tSystem - kZeroCelsius,
                             e.ErgT,
                             e.ErgT - kZeroCelsius,
                             pSystem,
                             ergP,
                             e.ErgV_GlobBeg,
                             e.ErgV_Glob,
                             e.ErgS_GlobBeg,
                             e.ErgS_Glob,
                             e.ErgH_GlobBeg,
                             e.ErgH_Glob,
                             e.ErgH_GlobBeg - pSystem * e.ErgV_GlobBeg,
                             e.ErgH_Glob - ergP * e.ErgV_Glob};
    // Sized with platz(n + 1) and indexed with platz(i) for the substance numbers i = 1..n.
    std::vector<WideReal> n0(platz(n + 1)), m0(platz(n + 1)), ne(platz(n + 1)), me(platz(n + 1));
    double sn0 = 0, sm0 = 0, sne = 0, sme = 0;
    for (int i = 1; i <= n; ++i) {
        // Start and final masses are amount times molar mass; the totals are summed as doubles and
        // serve only as divisors for the fractions.
        const double mm = komponenten.Stoffe.molmasse(i);
        n0[platz(i)] = komponenten.Stoffe.oderLeer(i).Anfangsmenge;
        m0[platz(i)] = Skaliert(n0[platz(i)], mm);
        ne[platz(i)] = wert(e.ErgN, i);
        me[platz(i)] = AbgeleitetVon(ne[platz(i)], Skaliert(ne[platz(i)], mm));
        sn0 += n0[platz(i)].toDouble();
        sm0 += m0[platz(i)].toDouble();
        sne += ne[platz(i)].toDouble();
        sme += me[platz(i)].toDouble();
    }
    // A negative total marks a group of plain values; any other total gives each value's share of
    // that total.
    auto gruppe = [&](const std::vector<WideReal>& v, double summe) {
        for (int i = 1; i <= n; ++i) z.push_back(summe < 0 ? v[platz(i)] : anteil(v[platz(i)], summe));
    };
    // The calls follow the title order: n0, x0, m0, m0-frac, n_equ, x_equ, m_equ, m_equ-frac.
    gruppe(n0, -1);
    gruppe(n0, sn0);
    gruppe(m0, -1);
    gruppe(m0, sm0);
    gruppe(ne, -1);
    gruppe(ne, sne);
    gruppe(me, -1);
    gruppe(me, sme);
    for (int j = 1; j <= r; ++j) z.push_back(wert(e.ErgXi, j));
    for (int j = 1; j <= r; ++j) {
        // No K before a run (final temperature 0), and 0 where it leaves the double range: the file's
        // writer forms that K again from this row.
        const double k = e.ErgT > 0 ? std::exp(-wert(reaktionen.DeltaRG0, j) / (kGasConstant * e.ErgT)) : 0.0;
        z.push_back(std::isfinite(k) ? k : 0.0);
    }
    for (int j = 1; j <= r; ++j) z.push_back(wert(reaktionen.DeltaRG0, j));
    for (int j = 1; j <= r; ++j) z.push_back(wert(e.ErgDeltaRg, j));
    // The run's own trailing values are appended as they are, after the four per-reaction groups.
    for (double w : e.ErgProtokollWerte) z.push_back(w);
    return z;
}

void ProtokollZeileAufnehmen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                             const projekt::Bedingungen& bedingungen, stand::Laufstand& l) {
    // Stored column by column: Protokoll[c] holds column c, and row k sits at platz(k) in it.
    stand::ProtokollSatz& a = l.Aufzeichnung;
    const std::vector<WideReal> zeile = ProtokollZeile(komponenten, reaktionen, bedingungen, l.Ergebnis);
    // The new row number is the old count, with a negative count taken as 0, plus 1.
    const int zeilen = std::max<int>(a.ProtokollZeilen, 0) + 1;
    // The stored column count is the index of the last column, one less than the row width.
    a.ProtokollSpalten = static_cast<std::int16_t>(zeile.size() - 1);
    a.ProtokollOffen = true;
    a.ProtokollZeilen = static_cast<std::int16_t>(zeilen);
    // Every column grows to take the new row; earlier rows keep their cells. A column new to this
    // row is 0.0 in all earlier rows.
    a.Protokoll.resize(zeile.size());
    for (std::size_t c = 0; c < zeile.size(); ++c) {
        a.Protokoll[c].resize(platz(zeilen + 1), 0.0);
        a.Protokoll[c][platz(zeilen)] = zeile[c];
    }
}

std::string ProtokollText(const projekt::Projekt& p, stand::ProtokollSatz& a, const Datum& d) {
    const int n = stoffe(p.komponenten), r = aktive(p.reaktionen);
    const std::string& sep = p.optionen.Trennzeichen;
    const bool komma = p.umgebung.KommaAlsDezimalzeichen;
    const std::vector<std::string> titel = ProtokollTitel(n, r);
    // The column count is set again from the titles, which ProtokollText writes, in place of the
    // width of the last row.
    a.ProtokollSpalten = static_cast<std::int16_t>(titel.size() - 1);

    std::string t = "VESTRAL - Reaction Equilibria";
    t += kCrLf;
    t += "record from " + datumText(d) + kCrLf;
    t += kCrLf;
    t += "Units: [T] = K or °C   [p] = kPa; [V] = m^3   [n] = kmol   [m] = kg    [Xi] = kmol   [z] = kJ/kmol   [Z} = kJ";
    t += kCrLf;
    t += kCrLf;
    // The substance table lists number, name and molar mass, one line for each substance.
    t += "No." + sep + "Substance" + sep + "Mol. Mass" + kCrLf;
    for (int i = 1; i <= n; ++i) {
        const auto& k = p.komponenten.Stoffe.at(i).Komponente;
        t += std::to_string(i) + sep + k.Name + sep + FormatAllgemeinOrt(p.komponenten.Stoffe.molmasse(i), komma) + kCrLf;
    }
    t += kCrLf;
    // Each title, the last one too, is followed by the separator; the data rows do the same.
    for (const auto& s : titel) t += s + sep;
    t += kCrLf;
    // The K columns start after 14 fixed columns, 8 n substance columns and r Xi columns: n = 2
    // and r = 1 put the single K at index 31.
    const std::size_t kVon = platz(14 + 8 * n + r), kBis = kVon + platz(r);  // the K columns
    for (int zeile = 1; zeile <= a.ProtokollZeilen; ++zeile) {
        // A cell outside the stored columns or rows reads as 0, for instance when the titles are
        // wider than a stored row.
        auto w = [&](std::size_t c) {
            return c < a.Protokoll.size() && platz(zeile) < a.Protokoll[c].size() ? a.Protokoll[c][platz(zeile)]
                                                                                   : WideReal(0.0);
        };
        // the K columns, delta(R)g0 and T(equ) are doubles
        auto d = [&](std::size_t c) { return w(c).toDouble(); };
        // For a K column c, column c + r is the same reaction's delta(R)g0 and column 2 is T(equ).
        for (std::size_t c = 0; c < titel.size(); ++c)
            t += (c >= kVon && c < kBis ? kText(d(c), d(c + platz(r)), d(2), komma) : zelle(w(c), komma)) + sep;
        t += kCrLf;
    }
    // The text is built in UTF-8, with literals such as the degree sign, and stored in CP1252.
    return utf8ToCp1252(t);
}

FileWriteResult ProtokollDateiSchreiben(const projekt::Projekt& p, stand::ProtokollSatz& a, const fs::path& ordner,
                                        const Datum& d) {
    const std::string& pfad = a.ProtokollPfad;
    // An empty path is what ProtokollDateinameBilden gives when all 99 names of the day are taken.
    if (pfad.empty()) {
        FileWriteResult f;
        f.ok = false;
        f.error = "kein freier Dateiname für heute";
        return f;
    }
    // An existing file whose name differs only in letter case is written over rather than joined
    // by a second file.
    const fs::path ziel = findFileNoCase(ordner, pfad).value_or(ordner / pfad);
    return writeFileAtomic(ziel, ProtokollText(p, a, d));
}

std::optional<std::string> ProtokollAblegen(const projekt::Projekt& p, stand::ProtokollSatz& a) {
    // A name may have become free since (a new day, files removed).
    if (a.ProtokollPfad.empty()) a.ProtokollPfad = ProtokollDateinameBilden();
    const FileWriteResult f = ProtokollDateiSchreiben(p, a, fs::path(shell::ProgrammVerzeichnis()), heutigesDatum());
    // The result converts to true on success, and success gives no message.
    if (f) return std::nullopt;
    // The message names the path, or the program directory when no name was found. The rows in a
    // are not cleared, so a later write can try again.
    return std::string("Das Ergebnis-Protokoll konnte nicht geschrieben werden:") + kCrLf +
           (a.ProtokollPfad.empty() ? shell::ProgrammVerzeichnis() : a.ProtokollPfad) + kCrLf + f.error + kCrLf +
           "Die aufgezeichneten Zeilen bleiben erhalten.";
}

std::string ProtokollClipboardText(const std::string& dateiInhalt, const std::string& trennzeichen) {
    std::string t;
    // Each line found in the content is given a CR LF ending, whatever line ending it had.
    TextLines zeilen(dateiInhalt);
    std::string_view z;
    while (zeilen.next(z)) {
        t += z;
        t += kCrLf;
    }
    // An empty separator or a tab leaves the text as it is; any other separator is replaced by a
    // tab at each place it occurs, so ";" turns "1;2;" into "1\t2\t".
    if (!trennzeichen.empty() && trennzeichen != "\t") {
        std::string ergebnis;
        for (std::size_t pos = 0;;) {
            const auto treffer = t.find(trennzeichen, pos);
            // When no separator is left, treffer is npos and substr takes the rest of the text
            // before the loop ends.
            ergebnis += t.substr(pos, treffer - pos);
            if (treffer == std::string::npos) break;
            ergebnis += '\t';
            pos = treffer + trennzeichen.size();
        }
        t = ergebnis;
    }
    // The file text is CP1252 and the clipboard takes UTF-8.
    return cp1252ToUtf8(t);
}

}  // namespace vestral::runs
