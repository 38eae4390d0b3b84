/*
 * Maps the boxes of the two binary-parameter windows to places in WWParameter and lists the
 * substance pairs they step through. It also builds the names and refusals of box values and
 * searches a k(ij) value for two CAS numbers in a parameter file. KijPlatz and GEPlatz turn a box
 * number and a pair into a Platz that Wert resolves to the stored float. KijSuchen reads the file
 * as entries of two lines, a head with the two CAS numbers and a value line, and stops at the
 * first matching entry or the first fault.
 */
#include "reaction/Binaerparameter.hpp"

#include "common/cp1252.hpp"
#include "common/number_text.hpp"
#include "common/value_limits.hpp"
#include "projekt/Projekt.hpp"

#include <array>
#include <filesystem>
#include <fstream>

namespace vestral::reaction {

namespace {

// A text of only spaces, tabs or returns becomes empty.
std::string trim(std::string s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Comma-separated fields of one line; quoted fields lose their quotes.
std::vector<std::string> felder(const std::string& zeile) {
    std::vector<std::string> f;
    std::string akt;
    bool inQuote = false;
    for (char c : zeile) {
        // Each quote toggles the state, so a comma between quotes stays part of the field.
        if (c == '"') {
            inQuote = !inQuote;
        } else if (c == ',' && !inQuote) {
            f.push_back(trim(akt));
            akt.clear();
        } else if (c != '\r') {
            akt += c;
        }
    }
    f.push_back(trim(akt));
    return f;
}

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The k(ij) field of a value line as written: the first field, or, where the comma after it stands
// between two digits ("0,0711", "-1.000,2552"), the number written with a decimal comma, which
// is no number of the file.
std::string kijText(const std::string& zeile, const std::string& erstesFeld) {
    const auto komma = zeile.find(',');
    if (komma == std::string::npos || komma == 0 || komma + 1 >= zeile.size() || !ziffer(zeile[komma - 1]) ||
        !ziffer(zeile[komma + 1]) || zeile.find('"') < komma)
        return erstesFeld;
    return trim(zeile.substr(0, zeile.find(',', komma + 1)));
}

}  // namespace

// Pairs come in the order (1,2), (1,3)..(1,n), (2,3) and so on; n = 3 gives 1 - 2, 1 - 3, 2 - 3,
// and n below 2 gives none.
std::vector<Paar> PaarListe(int n) {
    std::vector<Paar> l;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) l.push_back({i, j, std::to_string(i) + " - " + std::to_string(j)});
    return l;
}

// Boxes 1 and 2 are coefficients 7 and 8 of (i, j), boxes 3 and 4 the same coefficients of (j, i).
// Box 5 and any other number map to coefficient 9 of (i, j).
Platz KijPlatz(int k, int i, int j) {
    switch (k) {
    case 1: return {7, i, j};
    case 2: return {8, i, j};
    case 3: return {7, j, i};
    case 4: return {8, j, i};
    default: return {9, i, j};
    }
}

Platz GEPlatz(int k, int i, int j) {
    // box -> (coefficient, whether the pair is reversed)
    static constexpr std::array<std::array<int, 2>, 13> kPlaetze{
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {3, 1}, {4, 1}, {5, 0}, {6, 0}, {5, 1}, {6, 1}}};
    // Example: box 7 maps to {3, 1}, so GEPlatz(7, 1, 2) is coefficient 3 of (2, 1); a number
    // outside 1..12 takes the entry of box 12.
    const auto& pl = kPlaetze[static_cast<std::size_t>(k < 1 || k > 12 ? 12 : k)];
    return pl[1] ? Platz{pl[0], j, i} : Platz{pl[0], i, j};
}

float& Wert(projekt::Modelle& modelle, const Platz& platz) { return modelle.WWParameter(platz.c, platz.p, platz.q); }

std::string ParameterName(std::string_view kopf, std::string_view beschriftung) {
    std::string b = trim(std::string(beschriftung));
    if (!b.empty() && b.back() == '=') b = trim(b.substr(0, b.size() - 1));
    return trim(std::string(kopf)) + " " + b;
}

std::string ParameterNichtSpeicherbar(std::string_view box, std::string_view text, double wert) {
    // An empty result means fitsSingle accepts the value; otherwise the refusal names the box and
    // the text as typed.
    if (fitsSingle(wert)) return {};
    return std::string(box) + " = " + std::string(projekt::GetippterText(text)) +
           " ist nicht möglich: 0 oder einen Betrag von " + projekt::EinfachBereich({}) + " eingeben!";
}

std::string KijDateiName(projekt::Dampfphasenmodell modell) {
    // Only Soave-Redlich-Kwong and Peng-Robinson have a file; any other model gets an empty name.
    return modell == projekt::Dampfphasenmodell::SoaveRedlichKwong ? "KIJ_RKS.DAT"
           : modell == projekt::Dampfphasenmodell::PengRobinson    ? "KIJ_PR.DAT"
                                                                 : "";
}

KijSuche KijSuchen(const std::string& pfad, const std::string& casI, const std::string& casJ) {
    KijSuche s;
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        s.ergebnis = KijSuche::Ergebnis::Fehler;
        s.fehler = "Datei nicht gefunden";
        return s;
    }
    const std::string a = trim(casI), b = trim(casJ);
    const std::string name = std::filesystem::path(pfad).filename().string();
    std::string zeile1, zeile2;
    int nr = 0;
    auto fehler = [&](const std::string& was, const std::string& text) {
        s.ergebnis = KijSuche::Ergebnis::Fehler;
        s.fehler = was + " (" + name + ", Zeile " + std::to_string(nr) + (text.empty() ? "" : ": \"" + cp1252ToUtf8(text) + "\"") + ")";
        return s;
    };
    // Every line of the file ends with its line end: a last line without one was cut short, its
    // entry and any after it are lost.
    const auto gekuerzt = [&] { return fehler("Datei gekürzt, die Einträge ab dieser Zeile fehlen", {}); };
    while (std::getline(datei, zeile1)) {
        ++nr;
        // A blank last line with nothing after it ends the file without a fault.
        if (trim(zeile1).empty() && datei.peek() == EOF) break;  // end of the file
        if (datei.eof()) return gekuerzt();
        const auto kopf = felder(zeile1);
        // A head needs at least the two CAS fields and must be followed by a value line.
        if (kopf.size() < 2 || !std::getline(datei, zeile2)) return fehler("Eintrag unvollständig", {});
        ++nr;
        if (datei.eof()) return gekuerzt();
        const std::string text = kijText(zeile2, felder(zeile2)[0]);
        const auto wert = parseNumberText(text);
        if (!wert) return fehler("Zahl erwartet", text);
        if (!interactionAllowed(*wert)) return fehler("Wert nicht zulässig", text);
        // The pair matches in either order, so an entry written for (j, i) serves (i, j).
        if ((kopf[0] == a && kopf[1] == b) || (kopf[0] == b && kopf[1] == a)) {
            s.ergebnis = KijSuche::Ergebnis::Gefunden;
            s.kij = *wert;
            return s;
        }
    }
    // Without a match the result keeps the default ergebnis of KijSuche.
    return s;
}

}  // namespace vestral::reaction
