/*
 * Turns the notes of a source table into reasons why a substance's record has no liquid at 298.15
 * K. Each reason is a kind plus a German message. FluessigkeitsgruendeLesen scans the table line
 * by line and keeps lines whose first field is a requested CAS number and whose quantity is
 * formation_left_out or an Hf_real_298 without a value. It passes the quantity and the note to
 * FluessigkeitsgrundAusNotiz, which matches phrases of the note in a fixed order.
 * FluessigkeitsgruendeImOrdner opens the table in a folder, and FluessigkeitsgrundVon asks that
 * path for one substance of a project.
 */
#include "conditions/Fluessigkeitsgrund.hpp"

#include "common/file_lookup.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vestral::conditions {

namespace {

bool enthaelt(std::string_view text, std::string_view teil) { return text.find(teil) != std::string_view::npos; }

// The number that follows `vor` in the text; nullopt-like NaN where none does.
double zahlNach(std::string_view text, std::string_view vor) {
    // Reads at most 32 characters after the marker, and strtod skips leading spaces. For the text
    // "x more than 25 y" and the marker "more than " the result is 25.
    const auto stelle = text.find(vor);
    if (stelle == std::string_view::npos) return std::nan("");
    // The slice is copied into a std::string so strtod sees a terminated string; the start
    // position is at most the text size, so substr does not throw.
    const std::string rest(text.substr(stelle + vor.size(), 32));
    char* ende = nullptr;
    const double v = std::strtod(rest.c_str(), &ende);
    // strtod leaves `ende` at the start when no number begins there, which gives NaN; callers test
    // the result with isfinite.
    return ende == rest.c_str() ? std::nan("") : v;
}

// A number as the messages show it: decimal comma, `stellen` decimals.
std::string Zahl(double v, int stellen) {
    char buf[48];
    // snprintf rounds to the given decimals before the point is swapped, so Zahl(12.345, 1) gives
    // "12,3".
    std::snprintf(buf, sizeof buf, "%.*f", stellen, v);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// The fields of one line of the table (comma separated, fields in double quotes may hold commas
// and doubled quotes).
std::vector<std::string> felder(const std::string& zeile) {
    // Starts with one empty field, so an empty line yields one empty field and each unquoted comma
    // opens the next. The line a,"b,c","x""y" gives a, then b,c, then x"y.
    std::vector<std::string> out(1);
    bool zitat = false;
    for (std::size_t k = 0; k < zeile.size(); ++k) {
        const char c = zeile[k];
        // Inside quotes a doubled quote stands for one quote character, and both characters are
        // consumed.
        if (zitat && c == '"' && k + 1 < zeile.size() && zeile[k + 1] == '"') {
            out.back() += '"';
            ++k;
        } else if (c == '"') {
            zitat = !zitat;
        } else if (c == ',' && !zitat) {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

// Trims spaces only. On an all-space string both erase calls leave it empty, since npos + 1 wraps
// to 0.
std::string getrimmt(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Builds the message for a derived liquid that disagrees with published values. "data has H "
// chooses the enthalpy wording over the Gibbs one. The distance and the allowed limit are shown
// without decimals, and the limit only when a distance was found; without a distance a general
// sentence is used.
Fluessigkeitsgrund widerspruch(std::string_view notiz) {
    const bool h = enthaelt(notiz, "data has H ");
    const double abstand = zahlNach(notiz, " kJ/kmol, ");
    const double grenze = zahlNach(notiz, "more than ");
    std::string text = "Die Quellen widersprechen sich: die Flüssigkeit aus Gas und Dampfdruck des Datensatzes";
    if (std::isfinite(abstand))
        text += std::string(" liegt in der ") + (h ? "Bildungsenthalpie" : "Gibbs-Bildungsenergie") + " um " +
                Zahl(abstand, 0) + " kJ/kmol neben dem nächsten veröffentlichten Wert der Flüssigkeit" +
                (std::isfinite(grenze) ? " (zulässig " + Zahl(grenze, 0) + " kJ/kmol)" : std::string());
    else
        text += " trifft die veröffentlichten Werte der Flüssigkeit nicht";
    return {FluessigkeitFehlt::QuellenWidersprechen, text + "."};
}

}  // namespace

// Phrases are tested in the order written here and the first match decides, so a note holding
// several phrases takes the earliest kind below.
Fluessigkeitsgrund FluessigkeitsgrundAusNotiz(std::string_view groesse, std::string_view notiz) {
    using F = FluessigkeitFehlt;
    if (groesse == "formation_left_out")
        return {F::BildungFehlt, "Bildungsenthalpie, Gibbs-Bildungsenergie und Entropie der Quelle widersprechen sich, "
                                 "und kein veröffentlichter Wert bestätigt sie: der Datensatz hat keine Bildungsgrößen."};
    // Any other quantity gives the empty reason.
    if (groesse != "Hf_real_298") return {};
    if (enthaelt(notiz, "no liquid at 298.15 K: no critical temperature"))
        return {F::KeineFluessigkeit298, "Der Datensatz hat keine kritische Temperatur: eine Flüssigkeit bei 298,15 K "
                                         "ist nicht belegt."};
    if (enthaelt(notiz, "no liquid at 298.15 K: critical temperature"))
        return {F::KeineFluessigkeit298, "Bei 298,15 K gibt es keine Flüssigkeit: die kritische Temperatur liegt darunter."};
    if (enthaelt(notiz, "solid at 298.15 K") || enthaelt(notiz, "no liquid at 298.15 K: solid"))
        return {F::KeineFluessigkeit298, "Bei 298,15 K ist der Stoff fest."};
    if (enthaelt(notiz, "no vapour-pressure set whose range holds 298.15 K"))
        return {F::DatenFehlen, "Kein Dampfdruck bei 298,15 K: der Bereich der Dampfdruckgleichung reicht nicht bis "
                                "dorthin."};
    if (enthaelt(notiz, "no heat of vaporisation"))
        return {F::DatenFehlen, "Keine Verdampfungsenthalpie bei 298,15 K."};
    if (enthaelt(notiz, "no critical pressure"))
        return {F::DatenFehlen, "Kein kritischer Druck für die Fugazität des gesättigten Dampfes."};
    if (enthaelt(notiz, "no liquid cp")) return {F::DatenFehlen, "Keine Wärmekapazität der Flüssigkeit."};
    // The wording depends only on "dimer" being in the note; a note with "no route to the liquid"
    // and no "dimer" is reported as a reacting mixture.
    if (enthaelt(notiz, "no route to the liquid") || enthaelt(notiz, "largely dimer") ||
        enthaelt(notiz, "reacting mixture"))
        return {F::KeinWeg, std::string("Aus Gas und Dampfdruck folgt keine Flüssigkeit: der gesättigte Dampf ist ") +
                                (enthaelt(notiz, "dimer") ? "überwiegend Dimer" : "ein reagierendes Gemisch") +
                                ", nicht das Gas des Datensatzes."};
    if (enthaelt(notiz, "the liquid derived from the record's gas and vapour-pressure data")) return widerspruch(notiz);
    if (enthaelt(notiz, "the record's heat of vaporisation")) {
        // The sign of the deviation is dropped; it is shown with one decimal and a percent sign.
        const double abweichung = zahlNach(notiz, "differ by up to ");
        return {F::DatenUnstimmig,
                "Verdampfungsenthalpie und Steigung der Dampfdruckgleichung des Datensatzes weichen bei 298,15 K" +
                    (std::isfinite(abweichung) ? " um bis zu " + Zahl(std::fabs(abweichung), 1) + " %" : std::string()) +
                    " voneinander ab: keine Flüssigkeit genügt beiden."};
    }
    if (enthaelt(notiz, "do not fit together"))
        return {F::DatenUnstimmig, "Wärmekapazitäten von Flüssigkeit und Gas und die Dampfdruckgleichung des Datensatzes "
                                   "passen nicht zusammen."};
    // A note that matches no phrase gives the empty reason, which the reader still stores under
    // its CAS.
    return {};
}

std::map<std::string, Fluessigkeitsgrund> FluessigkeitsgruendeLesen(std::istream& tabelle,
                                                                    const std::vector<std::string>& cas) {
    std::map<std::string, Fluessigkeitsgrund> gruende;
    std::vector<std::string> gesucht;
    for (const std::string& c : cas)
        if (std::string t = getrimmt(c); !t.empty()) gesucht.push_back(t + ",");
    // With no usable CAS the table is not read at all.
    if (gesucht.empty()) return gruende;
    std::string zeile;
    while (std::getline(tabelle, zeile)) {
        bool treffer = false;
        for (const std::string& g : gesucht) treffer = treffer || zeile.compare(0, g.size(), g) == 0;
        if (!treffer) continue;
        const std::vector<std::string> f = felder(zeile);  // CAS, substance, quantity, value, unit, source, transformation, note
        // Lines with fewer than eight fields are skipped, since field 7 holds the note.
        if (f.size() < 8) continue;
        // An Hf_real_298 row that carries a value is not a missing liquid and is ignored.
        if (f[2] != "formation_left_out" && !(f[2] == "Hf_real_298" && f[3].empty())) continue;
        Fluessigkeitsgrund g = FluessigkeitsgrundAusNotiz(f[2], f[7]);
        // The key is the first field, which equals the trimmed CAS because the unquoted line began
        // with it.
        auto& ziel = gruende[f[0]];
        // With several rows for one CAS, the first known reason stays. A BildungFehlt reason
        // replaces whatever came before it.
        if (ziel.art == FluessigkeitFehlt::Unbekannt || g.art == FluessigkeitFehlt::BildungFehlt) ziel = std::move(g);
    }
    return gruende;
}

std::map<std::string, Fluessigkeitsgrund> FluessigkeitsgruendeImOrdner(const std::string& ordner,
                                                                       const std::vector<std::string>& cas) {
    // The table's file name is matched without regard to case. Binary mode keeps the \r, which
    // felder drops.
    std::ifstream in(resolveFileNoCase(ordner, kQuellenTabelle), std::ios::binary);
    // A missing table gives an empty map, the same as a table with no reasons.
    if (!in) return {};
    return FluessigkeitsgruendeLesen(in, cas);
}

Fluessigkeitsgrund FluessigkeitsgrundVon(const projekt::Komponenten& komponenten, int i, const std::string& ordner) {
    // The trimmed CAS is both the search key and the key the reader stores under; the whole table
    // is scanned for this one substance.
    const std::string cas = getrimmt(komponenten.Stoffe.oderLeer(i).Komponente.CAS);
    auto gruende = FluessigkeitsgruendeImOrdner(ordner, {cas});
    const auto g = gruende.find(cas);
    return g == gruende.end() ? Fluessigkeitsgrund{} : g->second;
}

bool AuchInMischungVerworfen(FluessigkeitFehlt art) {
    // True only for these two kinds; every other kind, including the empty reason, gives false.
    return art == FluessigkeitFehlt::QuellenWidersprechen || art == FluessigkeitFehlt::KeinWeg;
}

}  // namespace vestral::conditions
