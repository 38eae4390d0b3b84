#include "labtool/Gemischprotokoll.hpp"

#include "labtool/Einheiten.hpp"

#include <algorithm>
#include <array>

namespace vestral::labtool {

namespace {

constexpr std::size_t feldBreite = 13;

int anzahl(const DexilZustand& z) { return std::clamp(z.AnzahlKomponenten, 2, 6); }

// The display form, left-justified in 13 characters.
std::string feld(double wert) {
    std::string s = Wertform(wert);
    s.resize(feldBreite, ' ');
    return s;
}

struct Felder {
    std::array<std::string, 7> a, b, c, d, e, f, g;
};

Felder felderFuellen(const DexilZustand& z) {
    Felder r;
    for (int i = 1; i <= anzahl(z); ++i) {
        r.a[i] = feld(z.VorgabeStoffmengenanteile[i]);
        r.b[i] = feld(z.VorgabeWerte[i]);
        r.c[i] = feld(z.Stoffmengenanteile[i]);
        r.d[i] = feld(z.Massenanteile[i]);
        r.e[i] = feld(z.EinwaageMassen[i]);
        r.f[i] = feld(1000 * static_cast<double>(z.GemischDichte[i]));
        r.g[i] = feld(z.Teilvolumina[i]);
    }
    return r;
}

std::string zeile(const DexilZustand& z, const std::string& titel, const std::array<std::string, 7>& f) {
    std::string s = titel;
    for (int i = 1; i <= anzahl(z); ++i) s += "|" + f[i];
    return s;
}

void kopfAnteile(DexilZustand& z) {
    const std::string D(static_cast<std::size_t>(14 * anzahl(z) + 16), '-');
    const std::string& nz = z.ProtNeueZeile;
    std::string k = nz + D + nz + std::string(16, ' ');
    for (int i = 1; i <= anzahl(z); ++i) k += "|Stoff(" + std::to_string(i) + ")     ";
    z.ProtokollText += k + nz + D + nz;
}

void kopfRezeptur(DexilZustand& z) {
    const std::string E(74, '-');
    const std::string& nz = z.ProtNeueZeile;
    z.ProtokollText += "Probe-Volumen V /cm^3 =" + Wertform(z.ProbeVolumen) + nz + E + nz + std::string(9, ' ') +
                       "| Massenanteil" + "|  Molanteil  " + "| rho /kg/m^3 " + "|   m /g      " + "|  V /cm^3    " +
                       nz + E + nz;
}

void zeilenAnteile(DexilZustand& z, const Felder& f) {
    const std::string molTitel = z.ProzentModus ? "Stoffmenge (%)  " : "Stoffm.-anteil  ";
    const std::string massTitel = z.ProzentModus ? "Massenanteil (%)" : "Massenanteil    ";
    const std::string& nz = z.ProtNeueZeile;
    std::string t;
    switch (z.GemischModus) {
    case 1: t = zeile(z, molTitel, f.a) + nz + zeile(z, massTitel, f.d); break;
    case 2: t = zeile(z, massTitel, f.b) + nz + zeile(z, molTitel, f.c); break;
    default:
        t = zeile(z, "Einwaagen m/g   ", f.b) + nz + zeile(z, massTitel, f.d) + nz + zeile(z, molTitel, f.c);
        break;
    }
    z.ProtokollText += t + nz + std::string(static_cast<std::size_t>(14 * anzahl(z) + 16), '-') + nz;
}

void zeilenRezeptur(DexilZustand& z, const Felder& f) {
    for (int i = 1; i <= anzahl(z); ++i) {
        z.ProtokollText += "Stoff(" + std::to_string(i) + ") |" + f.d[i] + "|" + f.c[i] + "|" + f.f[i] + "|" + f.e[i] +
                           "|" + f.g[i] + z.ProtNeueZeile;
    }
    z.ProtokollText += std::string(74, '-') + z.ProtNeueZeile;
}

}  // namespace

std::string GemischAufgabenTitel(int gemischModus) {
    switch (gemischModus) {
    case 1: return "Umrechnung von Stoffmengenanteilen in Massenanteile";
    case 2: return "Umrechnung von Massenanteilen in Stoffmengenanteile";
    case 3: return "Umrechnung von Massen in Stoffmengen- und Massenanteile";
    case 4: return "Berechnung von Einwaage-Rezepturen, Vorgabe von Massenanteilen und Probevolumen";
    case 5: return "Berechnung von Einwaage-Rezepturen, Vorgabe von Stoffmengenant. und Probevolumen";
    default: return {};
    }
}

void SchreibProtAufgabe(DexilZustand& z) {
    const std::string titel = GemischAufgabenTitel(z.GemischModus);
    if (!titel.empty()) z.ProtokollText += z.ProtNeueZeile + titel + "\r\n";
}

void SchreibProtMolmassen(DexilZustand& z) {
    z.ProtokollText += z.ProtNeueZeile;
    std::size_t laenge = 0;
    for (int i = 1; i <= anzahl(z); ++i) laenge = std::max(laenge, z.GemischFormel[i].size());
    for (int i = 1; i <= anzahl(z); ++i) {
        const std::string& formel = z.GemischFormel[i];
        z.ProtokollText += "Stoff(" + std::to_string(i) + ") = " + formel + std::string(laenge - formel.size(), ' ') +
                           " ;M/ (kg/kmol) = " + Wertform(z.GemischMolmasse[i]) + z.ProtNeueZeile;
    }
}

void SchreibProtTabelle(DexilZustand& z, bool& kopfFaellig) {
    z.ProtNeueZeile = "\r\n        ";
    const bool rezeptur = z.GemischModus > 3;
    if (kopfFaellig) {
        kopfFaellig = false;
        if (rezeptur) {
            kopfRezeptur(z);
        } else {
            kopfAnteile(z);
        }
    }
    const Felder f = felderFuellen(z);
    if (rezeptur) {
        zeilenRezeptur(z, f);
    } else {
        zeilenAnteile(z, f);
    }
}

}  // namespace vestral::labtool
