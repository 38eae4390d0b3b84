#include "reaction/Binaerparameter.hpp"

#include "common/number_text.hpp"
#include "common/value_limits.hpp"

#include <array>
#include <fstream>

namespace vestral::reaction {

namespace {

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

}  // namespace

std::vector<Paar> PaarListe(int n) {
    std::vector<Paar> l;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) l.push_back({i, j, std::to_string(i) + " - " + std::to_string(j)});
    return l;
}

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
    const auto& pl = kPlaetze[static_cast<std::size_t>(k < 1 || k > 12 ? 12 : k)];
    return pl[1] ? Platz{pl[0], j, i} : Platz{pl[0], i, j};
}

float& Wert(projekt::Modelle& modelle, const Platz& platz) { return modelle.WWParameter(platz.c, platz.p, platz.q); }

std::string KijDateiName(projekt::Dampfphasenmodell modell) {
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
    std::string zeile1, zeile2;
    int nr = 0;
    while (std::getline(datei, zeile1)) {
        ++nr;
        if (trim(zeile1).empty() && datei.peek() == EOF) break;  // end of the file
        const auto kopf = felder(zeile1);
        if (kopf.size() < 2 || !std::getline(datei, zeile2)) {
            s.ergebnis = KijSuche::Ergebnis::Fehler;
            s.fehler = "Eintrag unvollständig (Zeile " + std::to_string(nr) + ")";
            return s;
        }
        ++nr;
        const auto wert = parseNumberText(felder(zeile2)[0]);
        if (!wert) {
            s.ergebnis = KijSuche::Ergebnis::Fehler;
            s.fehler = "Zahl erwartet (Zeile " + std::to_string(nr) + ")";
            return s;
        }
        if (!interactionAllowed(*wert)) {
            s.ergebnis = KijSuche::Ergebnis::Fehler;
            s.fehler = "Wert nicht zulässig (Zeile " + std::to_string(nr) + ")";
            return s;
        }
        if ((kopf[0] == a && kopf[1] == b) || (kopf[0] == b && kopf[1] == a)) {
            s.ergebnis = KijSuche::Ergebnis::Gefunden;
            s.kij = *wert;
            return s;
        }
    }
    return s;
}

}  // namespace vestral::reaction
