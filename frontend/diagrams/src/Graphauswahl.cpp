#include "diagrams/Graphauswahl.hpp"

#include "projekt/Bedingungscodes.hpp"

namespace vestral::diagrams {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

// Modes at constant pressure, and at constant volume.
bool cpModus(int m) {
    return m == Prozessmodi::IsothermIsobar || m == Prozessmodi::IsentropIsobar || m == Prozessmodi::IsenthalpIsobar;
}
bool cvModus(int m) {
    return m == Prozessmodi::IsothermIsochor || m == Prozessmodi::IsentropIsochor ||
           m == Prozessmodi::IsoenergetischIsochor;
}

}  // namespace

std::string HaltePaarText(int m) {
    switch (m) {
    case Prozessmodi::IsothermIsobar:
    case Prozessmodi::Isoster: return "(T, p)";
    case Prozessmodi::IsothermIsochor: return "(T, V)";
    case Prozessmodi::IsentropIsobar: return "(p, S)";
    case Prozessmodi::IsentropIsochor: return "(V, S)";
    case Prozessmodi::IsenthalpIsobar: return "(p, H)";
    case Prozessmodi::IsoenergetischIsochor: return "(V, U)";
    default: return {};
    }
}

std::string ZNameText(int m) {
    switch (m) {
    case Prozessmodi::IsothermIsobar:
    case Prozessmodi::Isoster: return "Freie Enthalpie G";
    case Prozessmodi::IsothermIsochor: return "Freie Energie A";
    case Prozessmodi::IsentropIsobar: return "Enthalpie H";
    case Prozessmodi::IsentropIsochor: return "Innere Energie U";
    case Prozessmodi::IsenthalpIsobar:
    case Prozessmodi::IsoenergetischIsochor: return "Entropie S";
    default: return {};
    }
}

int ZArt(int m) {
    switch (m) {
    case Prozessmodi::IsothermIsobar:
    case Prozessmodi::Isoster: return 8;
    case Prozessmodi::IsothermIsochor: return 9;
    case Prozessmodi::IsentropIsobar: return 10;
    case Prozessmodi::IsentropIsochor: return 11;
    case Prozessmodi::IsenthalpIsobar:
    case Prozessmodi::IsoenergetischIsochor: return 6;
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
    if (phase == Phasenzustaende::Gas) l.push_back({"ln(Prod[(p*(k)/p(0))^ny(k)])", 13});
    if (phase == Phasenzustaende::Fluessig) l.push_back({"ln(Prod[(a(k)^ny(k)])", 13});
    return l;
}

std::vector<Listeneintrag> ReaktionsListe(int m) {
    std::vector<Listeneintrag> l = {
        {"(dG/dXi) = delta(R)g bei ", 14}, {"(dA/dXi) = delta(R)a bei ", 15}, {"(dH/dXi) = delta(R)h bei ", 16},
        {"(dU/dXi) = delta(R)u bei ", 17}, {"(dS/dXi) = delta(R)s bei ", 18}, {"(dV/dXi) bei ", 19},
        {"(dp/dXi) bei ", 20}, {"(dT/dXi) bei ", 21}};
    if (cpModus(m)) l.push_back({"(dCp/dXi) bei ", 25});
    if (cvModus(m)) l.push_back({"(dCv/dXi) bei ", 26});
    if (m == Prozessmodi::IsothermIsobar) l.push_back({"(d2(g/RT))/dXi^2) bei ", 22});
    const std::string paar = HaltePaarText(m);
    for (auto& e : l) e.text += paar;
    return l;
}

}  // namespace vestral::diagrams
