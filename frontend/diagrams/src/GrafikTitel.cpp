// Titles of the diagram by graph kind, and the hand-over to the diagram window.

#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Graphauswahl.hpp"

#include "shell/Dienste.hpp"

#include <array>

namespace vestral::diagrams {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

// This suffix ends every data-bank heading, kinds 101 to 109.
constexpr const char* kAusserhalb = " (rot = außerhalb Gültigkeitsbereich)";
constexpr const char* kCpAchse = "cp/ (kJ /(kmol K))";
constexpr const char* kRhoAchse = "rho/ (kg/m^3)";

// y is the y-axis caption and kopf is the diagram heading.
struct Titel {
    std::string y, kopf;
};

// Held pair and characteristic function of the process mode.
struct Haltepaar {
    std::string paar, z;
};

Haltepaar haltepaar(int modus) {
    // The table is indexed directly by the mode number. Modes outside IsothermIsobar..Isoster give
    // empty strings, so kind 12 then shows "(d/dXi)" and kinds 14 to 24 end after "const. ".
    static const std::array<const char*, 8> z = {"", "G", "A", "H", "U", "S", "S", "G"};
    if (modus < Prozessmodi::IsothermIsobar || modus > Prozessmodi::Isoster) return {};
    return {HaltePaarText(modus), z[static_cast<std::size_t>(modus)]};
}

std::string dampfdruckGlName(const projekt::Komponenten& komponenten, int e) {
    if (!komponenten.Stoffe.hatMitVorschau(e)) return {};
    // Only codes 1, 2, 4, 5 and 6 have names. Any other code, or a substance without a preview,
    // gives an empty name, and the kind 109 heading then lacks the equation name.
    switch (komponenten.Stoffe.mitVorschau(e).DampfdruckGl) {
    case 1: return "ANTOINE(LoP)";
    case 2: return "ANTOINE (HiP)";
    case 4: return "FROST/KALKW./MILLER";
    case 5: return "WAGNER";
    case 6: return "AUGUST (korrel.)";
    default: return {};
    }
}

// Functions of the system along Xi whose title names the held pair (kinds 14 to 24).
Titel paarTitel(int art, const std::string& paar) {
    static const std::array<Titel, 11> t = {{
        {"delta(R)g/ (kJ/kmol)", "Freie Reaktionsenthalpie bei const. "},
        {"delta(R)a/ (kJ/kmol)", "Freie Reaktionsenergie bei const. "},
        {"delta(R)h/ (kJ/kmol)", "Reaktionsenthalpie bei const. "},
        {"delta(R)u/ (kJ/kmol)", "Innere Reaktionsenergie bei const. "},
        {"delta(R)s/ (kJ/kmol/K)", "Reaktionsentropie bei const. "},
        {"delta(R)V/ (m^3/kmol)", "Reaktionsvolumen (dV/dXi) bei const. "},
        {"delta(R)p/ (kPa/kmol)", "(dp/dXi) bei const. "},
        {"delta(R)T/ (K/kmol)", "(dT/dXi) bei const. "},
        {"(d2G/dXi^2)/ (kJ/kmol^2)", "(d2G/dXi^2) bei const. "},
        {"Cp/ (kJ/K)", "Wärmekapazität Cp bei const. "},
        {"Cv/ (kJ/K)", "Wärmekapazität Cv bei const. "},
    }};
    // The row is art - 14, so kind 14 takes the first row and kind 24 the last. The index is not
    // checked, so callers must keep art within 14..24.
    const Titel& e = t[static_cast<std::size_t>(art - 14)];
    // For example, kind 16 with pair text X gives the heading "Reaktionsenthalpie bei const. X".
    return {e.y, e.kopf + paar};
}

// Titles of a kind; an empty y caption leaves the one in place.
Titel titelVon(const Grafikquellen& q, int art) {
    const projekt::Bedingungen& bedingungen = q.bedingungen;
    const Haltepaar h = haltepaar(bedingungen.ProzessModus);
    const std::string vs = " vs. Reaktionsfortschritt Xi";
    switch (art) {
    case 3: return {"T / K", "Reaktionstemperatur T" + vs};
    case 4: return {"p / kPa", "Druck p" + vs};
    case 5: return {"V / m^3", "Volumen V" + vs};
    case 6: return {"S / (kJ/K)", "Entropie S" + vs};
    case 7: return {"(T * S) / kJ", "(Temperatur * Entropie)" + vs};
    case 8: return {"G / kJ", "Freie Enthalpie G" + vs};
    case 9: return {"A / kJ", "Freie Energie A" + vs};
    case 10: return {"H / kJ", "Enthalpie H" + vs};
    case 11: return {"U / kJ", "Innere Energie U" + vs};
    // h.z is the letter for the process mode; for example, mode 3 gives "(dH/dXi)".
    case 12: return {"delta(R)z / (kJ/kmol)", "Reaktionsfunktion delta(R)z = (d" + h.z + "/dXi)" + vs};
    case 13:
        if (bedingungen.PhasenZustand == Phasenzustaende::Gas)
            return {"ln(Prod[p*(k)/p(0))^ny(k)])",
                    "ln des stöch. Produktes der Fugazitäten Prod[p*(k)/p(0))^ny(k)]"};
        if (bedingungen.PhasenZustand == Phasenzustaende::Fluessig)
            return {"ln(Prod[a(k)^ny(k)])", "ln des stöch. Produktes der Aktivitäten Prod[a(k)^ny(k)]"};
        // Any other phase state gives an empty heading and leaves the y caption as it was.
        return {};
    case 25: return {"delta(R)Cp/ (kJ/(kmol K))", "Reaktions-Wärmekapazität delta(R)Cp = (dCp/dXi)"};
    case 26: return {"delta(R)Cv/ (kJ/(kmol K))", "Reaktions-Wärmekapazität delta(R)Cv = (dCv/dXi)"};
    case 101: return {kCpAchse, std::string("Datenbank-Funktion cpV(T), Polynom") + kAusserhalb};
    case 102: return {kCpAchse, std::string("Datenbank-Funktion cpV(T), sinh/cosh-Funktion") + kAusserhalb};
    case 103:
        return {kCpAchse, std::string("Datenbank-Funktionen cpV(T), Polynom und sinh/cosh-Fu.") + kAusserhalb};
    case 104: return {kCpAchse, std::string("Datenbank-Funktion cpS(T), Polynom)") + kAusserhalb};
    case 105: return {kCpAchse, std::string("Datenbank-Funktion cpL(T), Polynom") + kAusserhalb};
    case 106: return {kRhoAchse, std::string("Datenbank-Funktion rhoL(T)") + kAusserhalb};
    case 107: return {kRhoAchse, std::string("Datenbank-Funktion rhoS(T)") + kAusserhalb};
    case 108: return {"delta(LV)h/ (kJ /kmol)", std::string("Datenbank-Funktion delta(LV)h(T)") + kAusserhalb};
    case 109:
        return {"pLV/ kPa", "akt. Datenbank-Dampfdruckgleichung " + dampfdruckGlName(q.komponenten, q.editor.EditStoffIndex) + kAusserhalb};
    default: break;
    }
    // Kinds 14 to 24 reach this point through the switch default, because their titles depend on
    // the held pair.
    if (art >= 14 && art <= 24) return paarTitel(art, h.paar);
    return {};
}

}  // namespace

void GrafikTitelBilden(const Grafikquellen& q, int art, stand::DiagrammSatz& d) {
    // The x caption is set to Xi for every kind and then overwritten with temperature for the
    // data-bank kinds.
    d.TitelX = "Xi / kmol";
    const Titel t = titelVon(q, art);
    d.Titel = t.kopf;
    if (!t.y.empty()) d.TitelY = t.y;
    if (art >= kErsteBankArt && art <= kLetzteBankArt) d.TitelX = "T /K";
}

void DiagrammVorbereiten(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle,
                         const projekt::Bedingungen& bedingungen, const stand::Editorstand& e, stand::Grafikstand& g,
                         const shell::Fensterliste& fenster) {
    const Grafikquellen q{komponenten, modelle, bedingungen, g, e};
    // The bounds must be computed into GrafikBereiche first, because GrafikPaarHolen then copies
    // this kind's pair into the diagram record. The titles come after that.
    GrafikDatenBerechnen(q, g.GrafikArt, g.GrafikBereiche);
    GrafikPaarHolen(g.GrafikArt, g.GrafikBereiche, g.Diagramm);
    GrafikTitelBilden(q, g.GrafikArt, g.Diagramm);
    // The selection window is unloaded before the diagram window is shown non-modally.
    if (shell::FormGeladen(fenster.frmGraphInput)) shell::FensterEntladen(fenster.frmGraphInput);
    shell::FensterZeigen(fenster.frmGraph2D, false);
}

}  // namespace vestral::diagrams
