#include "diagrams/Graphauswahl.hpp"

namespace vestral::diagrams {

namespace {

bool cpModus(int m) { return m == 1 || m == 3 || m == 5; }
bool cvModus(int m) { return m == 2 || m == 4 || m == 6; }

}  // namespace

std::string HaltePaarText(int m) {
    switch (m) {
    case 1:
    case 7: return "(T, p)";
    case 2: return "(T, V)";
    case 3: return "(p, S)";
    case 4: return "(V, S)";
    case 5: return "(p, H)";
    case 6: return "(V, U)";
    default: return {};
    }
}

std::string ZNameText(int m) {
    switch (m) {
    case 1:
    case 7: return "Freie Enthalpie G";
    case 2: return "Freie Energie A";
    case 3: return "Enthalpie H";
    case 4: return "Innere EnergieU";
    case 5:
    case 6: return "Entropie S";
    default: return {};
    }
}

int ZArt(int m) {
    switch (m) {
    case 1:
    case 7: return 8;
    case 2: return 9;
    case 3: return 10;
    case 4: return 11;
    case 5:
    case 6: return 6;
    default: return 8;
    }
}

std::vector<Listeneintrag> FunktionsListe(int m, int phase) {
    std::vector<Listeneintrag> l = {
        {"charakterist. Funktion Z", ZArt(m)}, {"(dZ/dXi) = delta(R)z", 12}, {"Reaktionstemperatur T", 3},
        {"Druck p", 4}, {"Volumen V", 5}, {"Entropie S", 6}, {"T*S", 7}, {"Freie Enthalpie G", 8},
        {"Freie Energie A", 9}, {"Enthalpie H", 10}, {"Innere Energie U", 11}};
    if (cpModus(m)) l.push_back({"Wärmekapazität Cp", 23});
    if (cvModus(m)) l.push_back({"Wärmekapazität Cv", 24});
    if (phase == 1) l.push_back({"ln(Prod[(p*(k)/p(0))^ny(k)])", 13});
    if (phase == 2) l.push_back({"ln(Prod[(a(k)^ny(k)])", 13});
    return l;
}

std::vector<Listeneintrag> ReaktionsListe(int m) {
    std::vector<Listeneintrag> l = {
        {"(dG/dXi) = delta(R)g bei ", 14}, {"(dA/dXi) = delta(R)a bei ", 15}, {"(dH/dXi) = delta(R)h bei ", 16},
        {"(dU/dXi) = delta(R)u bei ", 17}, {"(dS/dXi) = delta(R)s bei ", 18}, {"(dV/dXi) bei ", 19},
        {"(dp/dXi) bei ", 20}, {"(dT/dXi) bei ", 21}};
    if (cpModus(m)) l.push_back({"(dCp/dXi) bei ", 25});
    if (cvModus(m)) l.push_back({"(dCv/dXi) bei ", 26});
    if (m == 1) l.push_back({"(d2(g/RT))/dXi^2) bei ", 22});
    const std::string paar = HaltePaarText(m);
    for (auto& e : l) e.text += paar;
    return l;
}

}  // namespace vestral::diagrams
