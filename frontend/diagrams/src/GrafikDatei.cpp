/*
 * Reads the graph table file into a GrafikTabelle: four header lines, then four summary rows, then
 * data rows. The first problem found is reported as a LeseBefund with reason, line, field and a
 * German message. GrafikDateiEinlesen finds the file by name in any letter case, parses it, then
 * renames it to the copy name. Only after that does it move the table into the graph state, so a
 * failed read or rename leaves the state unchanged. GrafikTabelleUebernehmen runs this in the
 * program directory and turns a failure into message text.
 */
#include "diagrams/GrafikDatei.hpp"

#include "shell/Routinen.hpp"

#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <system_error>

namespace vestral::diagrams {

namespace fs = std::filesystem;
using Grund = LeseBefund::Grund;

namespace {

// This is also true for an empty view, so an empty first field ends the data rows.
bool leer(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A line without a comma is returned whole, because find gives npos and substr then runs to the
// end.
std::string_view ersterFeld(std::string_view zeile) { return zeile.substr(0, zeile.find(',')); }

// A field as it may appear in a message: trimmed, short, printable ASCII.
std::string zeigbar(std::string_view feld) {
    const auto a = feld.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    // For example, "  1,5 " becomes "1,5". Text past 24 characters is cut and marked with "...",
    // and bytes outside printable ASCII become '?'.
    feld = feld.substr(a, feld.find_last_not_of(" \t") - a + 1);
    std::string s;
    for (char c : feld.substr(0, 24)) s += (c >= ' ' && c < 127) ? c : '?';
    return feld.size() > 24 ? s + "..." : s;
}

LeseBefund befund(Grund g, int zeile, int feld, std::string ursache) {
    return {g, zeile, feld, std::move(ursache)};
}

std::string zeilenText(int zeile) { return "Zeile " + std::to_string(zeile); }

// One row of exactly `felder` comma-separated fields; fields 2.. go into werte[1..].
LeseBefund zeileLesen(std::string_view zeile, const TextLines& zeilen, int felder, double* werte) {
    const int nr = static_cast<int>(zeilen.number());
    // The field count is the number of commas plus one, so an empty line counts as one field.
    const auto anzahl = static_cast<int>(std::count(zeile.begin(), zeile.end(), ',')) + 1;
    // A short final line with no line end is reported as a truncated file, not as a missing field.
    if (anzahl < felder && zeilen.lastUnterminated())
        return befund(Grund::DateiEnde, nr, anzahl,
                      "Die Datei endet in " + zeilenText(nr) + " mitten in einer Tabellenzeile.");
    if (anzahl < felder)
        return befund(Grund::FeldFehlt, nr, anzahl + 1,
                      zeilenText(nr) + ", Feld " + std::to_string(anzahl + 1) + " fehlt (erwartet: " +
                          std::to_string(felder) + " Felder).");
    if (anzahl > felder)
        return befund(Grund::ZuVieleFelder, nr, felder + 1,
                      zeilenText(nr) + " hat mehr als " + std::to_string(felder) + " Felder.");
    std::size_t pos = zeile.find(',');
    // Field 1 is never parsed. For felder 3 and the line "a,1.5,2", werte[1] becomes 1.5 and
    // werte[2] becomes 2.
    for (int f = 2; f <= felder; ++f) {
        const std::size_t ende = zeile.find(',', pos + 1);
        const std::string_view feld =
            zeile.substr(pos + 1, ende == std::string_view::npos ? std::string_view::npos : ende - pos - 1);
        // On the last field, ende and pos become npos. The loop still ends there, because the
        // field count was checked to be exact.
        pos = ende;
        if (leer(feld))
            return befund(Grund::FeldFehlt, nr, f, zeilenText(nr) + ", Feld " + std::to_string(f) + " ist leer.");
        const auto r = parseRealField(feld, 0);
        if (!r.ok())
            return befund(Grund::KeineZahl, nr, f,
                          zeilenText(nr) + ", Feld " + std::to_string(f) + " ist keine Zahl: \"" + zeigbar(feld) +
                              "\".");
        werte[f - 1] = r.value;
    }
    return {};
}

LeseBefund vorzeitigesEnde(const TextLines& zeilen) {
    // The reported line is the one after the last line read, which is the line that is missing.
    const int nr = static_cast<int>(zeilen.number()) + 1;
    return befund(Grund::DateiEnde, nr, 0,
                  "Die Datei endet vor " + zeilenText(nr) +
                      " (erwartet: vier Kopfzeilen und vier Summenzeilen).");
}

LeseBefund summenLesen(TextLines& zeilen, GrafikTabelle& t) {
    std::string_view zeile;
    // Header lines are only counted; their content is not checked.
    for (int k = 0; k < kKopfZeilen; ++k)
        if (!zeilen.next(zeile)) return vorzeitigesEnde(zeilen);
    for (std::size_t r = 0; r < kSummenZeilen; ++r) {
        if (!zeilen.next(zeile)) return vorzeitigesEnde(zeilen);
        std::array<double, kSummenFelder> werte{};
        if (LeseBefund b = zeileLesen(zeile, zeilen, kSummenFelder, werte.data()); !b.ok()) return b;
        t.MarkeX[r] = werte[1];
        // MarkeWert columns 0 and 1 stay zero, because werte[1] goes to MarkeX instead.
        std::copy(werte.begin() + 2, werte.end(), t.MarkeWert[r].begin() + 2);
    }
    return {};
}

// Data rows up to an empty first field, the end of the text or `grenze` rows.
LeseBefund datenLesen(TextLines& zeilen, int grenze, GrafikTabelle& t) {
    std::string_view zeile;
    int n = 0;
    std::array<double, kDatenFelder> werte{};
    // grenze caps the row count, so index n stays inside Xi and Funktion, which are sized grenze +
    // 1.
    while (n < grenze && zeilen.next(zeile)) {
        if (leer(ersterFeld(zeile))) break;
        if (LeseBefund b = zeileLesen(zeile, zeilen, kDatenFelder, werte.data()); !b.ok()) return b;
        ++n;
        const auto i = static_cast<std::size_t>(n);
        // Rows are stored from index 1, leaving slot 0 of Xi for the row count set after the loop.
        t.Xi[i] = werte[1];
        std::copy(werte.begin() + 3, werte.end(), t.Funktion[i].begin() + 3);  // total amount not kept
    }
    // The count is stored as a double in Xi[0]; TabellenZeilen reads it back from there.
    t.Xi[0] = n;
    return {};
}

std::string dateiText(const fs::path& pfad) { return "Datei " + pfad.string() + ": "; }

// Gives the table file its new name; an older copy of any letter case is replaced.
LeseBefund umbenennen(const fs::path& ordner, const fs::path& gra) {
    const fs::path ziel = ordner / kGrafikKopie;
    std::error_code ec;
    // Only a copy whose name differs in letter case is deleted here. A copy with the exact name is
    // replaced by the rename itself.
    if (const auto alt = findFileNoCase(ordner, kGrafikKopie); alt && alt->filename() != kGrafikKopie) {
        fs::remove(*alt, ec);
        if (ec)
            return befund(Grund::KopieNichtLoeschbar, 0, 0,
                          "Die ältere Datei " + alt->string() + " lässt sich nicht löschen (" + ec.message() + ").");
    }
    fs::rename(gra, ziel, ec);
    if (ec)
        return befund(Grund::UmbenennenAbgelehnt, 0, 0,
                      dateiText(gra) + "Umbenennen in " + kGrafikKopie + " abgelehnt (" + ec.message() + ").");
    return {};
}

}  // namespace

LeseBefund GrafikTabelleLesen(std::string_view text, int punkteProKurve, GrafikTabelle& t) {
    // The table may hold five rows beyond the points per curve, and a negative option gives 0. For
    // example, 100 points give grenze 105 and 106 slots, the extra slot being row 0.
    const int grenze = std::max(0, punkteProKurve + 5);
    // The table is reset so that no values from an earlier table remain.
    t = GrafikTabelle{};
    t.Xi.assign(static_cast<std::size_t>(grenze) + 1, 0.0);
    t.Funktion.assign(static_cast<std::size_t>(grenze) + 1, {});
    TextLines zeilen(text);
    if (LeseBefund b = summenLesen(zeilen, t); !b.ok()) return b;
    return datenLesen(zeilen, grenze, t);
}

LeseBefund GrafikDateiEinlesen(const projekt::Optionen& optionen, stand::Grafikstand& g, const fs::path& ordner) {
    const auto gra = findFileNoCase(ordner, kGrafikDatei);
    if (!gra)
        return befund(Grund::DateiFehlt, 0, 0,
                      std::string("Die Datei ") + kGrafikDatei + " fehlt im Ordner " + ordner.string() + ".");
    const std::optional<std::string> text = readFileBytes(*gra);
    if (!text) return befund(Grund::NichtLesbar, 0, 0, dateiText(*gra) + "nicht lesbar.");
    GrafikTabelle t;
    // On failure the file name is put in front of the message, and nothing is moved into g.
    if (LeseBefund b = GrafikTabelleLesen(*text, optionen.PunkteProKurve, t); !b.ok()) {
        b.ursache = dateiText(*gra) + b.ursache;
        return b;
    }
    // The rename happens before the copy into g, so a refused rename leaves g with its old table.
    if (LeseBefund b = umbenennen(ordner, *gra); !b.ok()) return b;
    g.GrafikXi = std::move(t.Xi);
    g.GrafikFunktion = std::move(t.Funktion);
    g.GrafikMarkeX = t.MarkeX;
    g.GrafikMarkeWert = t.MarkeWert;
    return {};
}

std::optional<std::string> GrafikTabelleUebernehmen(const projekt::Optionen& optionen, stand::Grafikstand& g) {
    // nullopt means success. Otherwise the message is a fixed headline followed by the cause.
    const LeseBefund b = GrafikDateiEinlesen(optionen, g, fs::path(shell::ProgrammVerzeichnis()));
    if (b.ok()) return std::nullopt;
    return "Keine Grafik-Daten generiert.\r\n\r\n" + b.ursache;
}

}  // namespace vestral::diagrams
