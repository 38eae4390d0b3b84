#include "runs/Ergebnisliste.hpp"
#include "runs/Ergebnisanzeige.hpp"
#include "Ergebnisdatei.hpp"
#include "Laufprojekt.hpp"

#include "Demoprojekt.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>

#include <string>
#include <vector>

namespace vestral::runs {
namespace {

// A result file's tail: the end of the value section, the additional information, the report
// body and both analysis sections (Windows-1252, CR LF).
const std::string kDl2 =
    "   .1000000E+01\r\n"
    "Prot_Werte     = 11\r\n"
    "Zusatzinformationen (GLGEWBER):\r\n"
    "Code  =   0   Zustand  Gleichgewicht\r\n"
    "   Stoff   Gr\xF6\xDF" "e\r\n"
    "\r\n"
    "Zusatzangaben zur Rkt.-Berechnung\r\n"
    "\xA7" "D\r\n"
    "Thermodynamische Analyse\r\n"
    "  W\xE4rme Q/kJ =  -12.5\r\n"
    "\xA7" "E\r\n"
    "Thermodynamic analysis\r\n"
    "  heat Q/kJ =  -12.5\r\n";

// The lines of a text (CR LF ends).
std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    for (std::size_t von = 0, bis; von < text.size(); von = bis + 2) {
        bis = text.find("\r\n", von);
        if (bis == std::string::npos) bis = text.size();
        z.push_back(text.substr(von, bis - von));
    }
    return z;
}

// Each expected line stands whole in the text, after the one before it.
void zeilenInFolge(const std::string& text, const std::vector<std::string>& erwartet) {
    const auto z = zeilen(text);
    std::size_t ab = 0;
    for (const auto& e : erwartet) {
        std::size_t k = ab;
        while (k < z.size() && z[k] != e) ++k;
        EXPECT_LT(k, z.size()) << "missing, or out of order: \"" << e << "\"";
        if (k < z.size()) ab = k + 1;
    }
}

void stoff(test::Laufprojekt& p, int i, const std::string& formel, float mm, double n0) {
    auto& k = p.komponenten.Stoffe.at(i).Komponente;
    k.Formel = formel;
    k.Formel.resize(16, ' ');
    k.Molmasse = mm;
    p.komponenten.Stoffe.at(i).Anfangsmenge = n0;
}

test::Laufprojekt grundProjekt(int n, int r) {
    test::Laufprojekt p;
    p.umgebung.Zeilenumbruch = "\r\n ";
    test::dimensionieren(p, n, r, r);
    return p;
}

// The list of a run read from the result file `d` in a folder of its own; empty where the
// file is refused.
std::string berichtAusDatei(test::Laufprojekt& p, test::Ergebnisdatei& d, const std::string& ordnerName) {
    const auto ordner = std::filesystem::temp_directory_path() / (ordnerName + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    std::string grund;
    const auto status = d.lesen(p, p.laeufe, ordner, &grund);
    std::filesystem::remove_all(ordner);
    EXPECT_EQ(status, 0) << grund;
    if (status != 0) return {};
    SummenBilden(p.komponenten, p.laeufe.Ergebnis);
    return ErgebnisBericht(p, p.laeufe, d.text());
}

// Ideal gas nu A = B at 298.15 K and 101.325 kPa, 1 kmol A at the start.
test::Laufprojekt gasReaktion(int nuA, const std::string& a, float mmA, const std::string& b, float mmB) {
    test::Laufprojekt p = grundProjekt(2, 1);
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.PhasenZustand = 1;
    p.bedingungen.TSystem = 298.15;
    p.bedingungen.pSystem = 101.325;
    stoff(p, 1, a, mmA, 1);
    stoff(p, 2, b, mmB, 0);
    p.reaktionen.ArbeitsMatrix[1][1] = nuA;
    p.reaktionen.ArbeitsMatrix[2][1] = 1;
    return p;
}

// Ideal gas 2 A = B without bank at 400 K, 200 kPa, given K.
test::Laufprojekt ohneBank() {
    test::Laufprojekt p = grundProjekt(2, 1);
    p.status.OhneDatenbank = true;
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.PhasenZustand = 1;
    p.laeufe.Ergebnis.ErgIVLE = 1;
    p.bedingungen.TSystem = 400;
    p.bedingungen.pSystem = 200;
    p.laeufe.Ergebnis.ErgT = 400;
    p.laeufe.Ergebnis.ErgP = 200;
    p.laeufe.Ergebnis.ErgV_GlobBeg = 33.2580;
    p.laeufe.Ergebnis.ErgV_Glob = 24.9435;
    stoff(p, 1, "A", 30, 2);
    stoff(p, 2, "B", 60, 0);
    p.laeufe.Ergebnis.ErgN = {0, 1, 0.5};
    p.laeufe.Ergebnis.ErgNV = {0, 1, 0.5};
    p.laeufe.Ergebnis.SummeNV = 1.5;
    p.laeufe.Ergebnis.SummeN = 1.5;
    p.laeufe.Ergebnis.ErgXi = {0, 0.5};
    p.laeufe.Ergebnis.ErgDeltaV = -8.3145;
    // y(A) = 2/3, y(B) = 1/3: K(x) = (1/3) / (2/3)^2 = 0.75; K(p) with p/p0 = 200/101.325.
    p.laeufe.Ergebnis.ErgProd1 = {0, 0.75};
    p.laeufe.Ergebnis.ErgProd2 = {0, 1};
    p.laeufe.Ergebnis.ErgProd4 = {0, 0.75 * 101.325 / 200};
    p.laeufe.Ergebnis.DeltaNuGemisch[1] = -1;
    return p;
}

// N2 + 3 H2 = 2 NH3 with bank, a vapour-liquid result with NH3 as pure liquid, mole fractions.
test::Laufprojekt mitBank() {
    test::Laufprojekt p = grundProjekt(3, 1);
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.PhasenZustand = 3;
    p.laeufe.Ergebnis.ErgIVLE = 3;
    p.modelle.GEModell = projekt::Aktivitaetsmodell::IdealeMischung;
    p.modelle.VerdampfungsModell = projekt::Verdampfungsenthalpie::AusDampfdruckfunktionen;
    p.modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
    p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    p.bedingungen.AnfangsEndDefinition = 1;
    p.modelle.GMinMethode = projekt::GMinVerfahren::Naphtali;
    p.bedingungen.ReinphaseLAktiv = true;
    p.komponenten.Stoffe.at(3).ReinphaseL = true;
    p.laeufe.AusgabeEinheit = 1;
    p.bedingungen.TSystem = 300;
    p.bedingungen.pSystem = 1000;
    p.optionen.TUmgebung = 298.15;
    p.optionen.pUmgebung = 101.325;
    p.laeufe.Ergebnis.ErgT = 310;
    p.laeufe.Ergebnis.ErgP = 1000;
    p.laeufe.Ergebnis.ErgV_GlobBeg = 9.97;
    p.laeufe.Ergebnis.ErgV_Glob = 5.1;
    p.laeufe.Ergebnis.ErgS_GlobBeg = 0.5;
    p.laeufe.Ergebnis.ErgS_Glob = -0.25;
    stoff(p, 1, "N2", 28.0134f, 1);
    stoff(p, 2, "H2", 2.01588f, 3);
    stoff(p, 3, "NH3", 17.0305f, 0);
    p.laeufe.Ergebnis.ErgN = {0, 0.5, 1.5, 1};
    p.laeufe.Ergebnis.ErgNV = {0, 0.4, 1.2, 0};
    p.laeufe.Ergebnis.ErgNL = {0, 0.1, 0.3, 0};
    p.laeufe.Ergebnis.SummeNV = 1.6;
    p.laeufe.Ergebnis.SummeNL = 0.4;
    p.laeufe.Ergebnis.ErgFugV = {0, 248, 760, 0};  // phi = 1.6 * f / (1000 n_V): 0.992, 1.01333..
    p.laeufe.Ergebnis.ErgXi = {0, 0.5};
    p.laeufe.Ergebnis.ErgDeltaRg = {0, 0.25};
    p.laeufe.Ergebnis.ErgXFuLV = 1e-9;
    p.laeufe.Ergebnis.ErgPLV = 1500;
    p.laeufe.Ergebnis.ErgPVL = 600;
    p.laeufe.Ergebnis.ErgEtaV = 0.8;
    p.laeufe.Ergebnis.ErgZeta = 0.125;
    p.laeufe.Ergebnis.ErgTMittel = 304.983;
    p.laeufe.Ergebnis.ErgDeltaG = -25;
    p.laeufe.Ergebnis.ErgDeltaH = -46;
    p.laeufe.Ergebnis.ErgDeltaS = -0.1;
    p.laeufe.Ergebnis.ErgDeltaV = -4.87;
    p.laeufe.Ergebnis.ErgDeltaA = -20;
    p.laeufe.Ergebnis.ErgDeltaU = -41.0655123456789;
    p.laeufe.Ergebnis.ErgProd1 = {0, 2.5};
    p.laeufe.Ergebnis.ErgProd2 = {0, 1.25};
    p.laeufe.Ergebnis.ErgProd4 = {0, 0.02};
    p.laeufe.Ergebnis.ErgProd6 = {0, 4};
    p.laeufe.Ergebnis.ErgProd7 = {0, 0.5};
    p.laeufe.Ergebnis.ErgProd8 = {0, 2.1};
    p.laeufe.Ergebnis.DeltaNuGemisch[1] = -4;
    return p;
}

// Without bank: the warning that the system's functions are not usable, the states, the
// amounts and the mass-action products of the ideal gas, then the result file's appendix.
TEST(Ergebnisliste, OhneBankMitAnhang) {
    test::Laufprojekt p = ohneBank();
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    EXPECT_EQ(t.rfind("\r\n", 0), 0u) << "the text begins with an empty line";
    zeilenInFolge(t, {
        " - Projekt ohne Datenbank-Unterstützung",
        "   Vorsicht: Thermodynamische Funktionen des Systems nicht verwendbar!",
        " - Reaktionsführung: isotherm-isobar",
        "    Endzustand = Reaktionsgleichgewicht",
        "    Temperatur/K        400           400",
        "    Druck/kPa           200           200",
        "    Volumen/m^3         33.258        24.9435",
        " - Anfangs-Stoffmengen n0(i)/kmol:",
        "     A                2",
        "     B                0",
        " - Gleichgewichtsgemisch (Endgemisch)(V-Phase) ",
        "   als Stoffmengen/kmol",
        "     A               V   1.000000E+00",
        "     B               V   5.000000E-01",
        "   Xi/kmol = 5.000000E-01",
        "   Volumen          delta V / m^3  = -8.3145",
        // y(A) = 1/1.5, y(B) = 0.5/1.5: K(x) = (1/3) / (2/3)^2 = 0.75, ideal gas phi = 1
        "         7.500000E-01      * 1.000000E+00        = 7.500000E-01",
        // K(p) = K(x) (p/p0)^-1 = 0.75 * 101.325 / 200 = 0.37996875
        "         3.799688E-01      * 1.000000E+00        = 3.799688E-01",
        // Kp = K(x) p^-1 = 0.75 / 200 kPa
        "    konventionelle Gleichgewichtskonstante Kp(kv) = 3.750000E-03 kPa^-1",
        " Zusatzinformationen (GLGEWBER):",
        "   Code  =   0   Zustand  Gleichgewicht",
        "      Stoff   Größe",
    });
    EXPECT_EQ(t.find("Modell"), std::string::npos) << "a project without bank names no model";
    EXPECT_EQ(t.find("Thermodynamische Analyse"), std::string::npos) << "the analysis is a text of its own";
}

// Mass-action products beyond the range of a double (a trace species with a large stoichiometric
// number) are listed in full, and so is what the list forms from them.
TEST(Ergebnisliste, ProdukteJenseitsDesDoubleBereichs) {
    test::Laufprojekt p = ohneBank();
    p.laeufe.Ergebnis.ErgProd1 = {0, WideReal(7.482365, 321)};
    p.laeufe.Ergebnis.ErgProd4 = {0, WideReal(8.697284, 330)};
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    zeilenInFolge(t, {
        "         7.482365E+321      * 1.000000E+00        = 7.482365E+321",
        "         8.697284E+330      * 1.000000E+00        = 8.697284E+330",
        // Kp = K(p) / p0: 8.697284 / 101.325 = 0.08583552, times 1E+330
        "    konventionelle Gleichgewichtskonstante Kp(kv) = 8.583552E+328 kPa^-1",
    });
}

// 2 NO2 = N2O4 without bank, delta(R)g0 = 6E6 kJ/kmol at 298.15 K: K = 7.1E-1052 lies below the
// smallest value of the solver's field, which writes the products and constants at its bound
// .1000000E-999. Read from such a file, the list shows the word of that bound for them and for
// what it forms from them (K(x), K(p), Kp), as the result window does; never 1E-1000 as a value.
TEST(Ergebnisliste, ProdukteAnDerFeldgrenzeZeigenDasWort) {
    test::Laufprojekt p = gasReaktion(-2, "NO2", 46.0055f, "N2O4", 92.011f);
    p.status.OhneDatenbank = true;
    p.reaktionen.DeltaRG0[1] = 6e6;
    p.laeufe.Ergebnis.DeltaNuGemisch[1] = -1;
    test::Ergebnisdatei d;
    d.xi = {".0000000E+00"};
    d.n = {".1000000E+01", ".1000000E-999"};
    const std::string grenze = ".1000000E-999", eins = ".1000000E+01", null = ".0000000E+00";
    d.produkte = {{grenze, eins, grenze, grenze, grenze, null, null, null}};
    const std::string t = berichtAusDatei(p, d, "vestral_liste");
    zeilenInFolge(t, {
        "         Überlauf      * 1.000000E+00        = Überlauf",  // K(x)
        "         Überlauf      * 1.000000E+00        = Überlauf",  // K(p)
        "    konventionelle Gleichgewichtskonstante Kp(kv) = Überlauf kPa^-1",
    });
    EXPECT_EQ(t.find("E-1000"), std::string::npos) << t;
    EXPECT_EQ(t.find("E-998"), std::string::npos) << t;
}

// The final mixture of the list in each unit from a file with amounts below the range of a double
// (test::spurenDatei: 1.400358E-651 kmol, mole fraction 7.00179E-652, mass 3.500895E-651 kg, mass
// fraction 3.500895E-651 / 36 = 9.724708E-653) and one at its field's bound, whose word its share
// and mass keep.
TEST(Ergebnisliste, SpurenUnterDemDoubleBereich) {
    test::Laufprojekt p;
    const std::string dl2 = test::spurenDatei(p).text();
    std::string grund;
    ASSERT_EQ(test::spurenLesen(p, grund), 0) << grund;
    p.umgebung.Zeilenumbruch = "\r\n ";
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.PhasenZustand = 1;
    SummenBilden(p.komponenten, p.laeufe.Ergebnis);
    const char* const h2[] = {"1.400358E-651", "7.001790E-652", "3.500895E-651", "9.724708E-653"};
    const char* const h2o[] = {"2.000000E+00", "1.000000E+00", "3.600000E+01", "1.000000E+00"};
    for (std::int16_t einheit = 0; einheit < 4; ++einheit) {
        p.laeufe.AusgabeEinheit = einheit;
        const std::string t = ErgebnisBericht(p, p.laeufe, dl2);
        SCOPED_TRACE(einheit);
        zeilenInFolge(t, {
            std::string("     H2              V   ") + h2[einheit],
            "     O2              V   Überlauf",
            std::string("     H2O             V   ") + h2o[einheit],
        });
    }
}

// Values of the list in their seven-digit form are those of the result file, read from a file:
// seven digits that single precision would change (.0009969208 becomes .0009969207 there), and a
// quotient below its range. delta(R)z/RT = 2.478971E-39 / (8.31451 * 298.15) = 2.478971E-39 /
// 2478.9711565 = 9.99999937E-43, seven digits 9.999999E-43.
TEST(Ergebnisliste, SiebenStellenWieInDerDatei) {
    test::Laufprojekt p = gasReaktion(-1, "A", 30, "B", 30);
    test::Ergebnisdatei d;
    d.xi = {".5000000E+00"};
    d.n = {".5000000E+00", ".5000000E+00"};
    const std::string eins = ".1000000E+01", null = ".0000000E+00";
    d.produkte = {{eins, eins, eins, eins, eins, null, null, null}};
    d.deltaRg = {".2478971E-38"};
    d.differenzen = {".9969208E-03", ".9833987E-03"};
    const std::string t = berichtAusDatei(p, d, "vestral_sieben");
    zeilenInFolge(t, {
        "   delta(R)z/RT =  9.999999E-43",
        "   Freie Enthalpie  delta G / kJ   =  .0009969208",
        "   Enthalpie        delta H / kJ   =  .0009833987",
    });
}

// The differences end minus start of a reaction that hardly moves lie below the range of a double:
// the list shows them with their digits and exponent as the file gives them (the bound's word for
// one at its field's bound), and forms the exergies from them. Without bank only delta V (N2O4 = 2 NO2 far on the side of N2O4:
// 1.350293E-875 m3); with bank every row, the exergies by hand at TU 300 K and pU 100 kPa:
//   E(H) = dH - TU dS = 1.5E-875 - 300 x 2E-878 = 9E-876 kJ,
//   E(U) = dU - TU dS + pU dV = 4E-875 - 6E-876 + 100 x 1E-877 = 4.4E-875 kJ.
TEST(Ergebnisliste, DifferenzenUnterDemDoubleBereich) {
    const std::string eins = ".1000000E+01", null = ".0000000E+00";
    const std::array<std::string, 8> produkte{eins, eins, eins, eins, eins, null, null, null};
    {
        test::Laufprojekt p = gasReaktion(-1, "N2O4", 92.011f, "NO2", 46.0055f);
        p.reaktionen.ArbeitsMatrix[2][1] = 2;
        p.status.OhneDatenbank = true;
        test::Ergebnisdatei d;
        d.xi = {".5518998-876"};
        d.n = {".1000000E+01", ".1103800-875"};
        d.produkte = {produkte};
        d.differenzen = {"-.5521705-869", null, ".1851992-871", ".1350293-874", "-.5521705-869", null};
        const std::string t = berichtAusDatei(p, d, "vestral_differenzen_ohne_bank");
        zeilenInFolge(t, {"   Volumen          delta V / m^3  =  1.350293E-875"});
    }
    {
        test::Laufprojekt p = gasReaktion(-1, "A", 30, "B", 30);
        p.optionen.TUmgebung = 300.0;
        p.optionen.pUmgebung = 100.0;
        test::Ergebnisdatei d;
        d.xi = {".1000000-875"};
        d.n = {".1000000E+01", ".1000000-875"};
        d.produkte = {produkte};
        d.differenzen = {"-.2736000-872", ".1500000-874", ".2000000-877", ".1000000-876", "-.2500000-872", ".4000000-874"};
        const std::string t = berichtAusDatei(p, d, "vestral_differenzen_mit_bank");
        zeilenInFolge(t, {
            "   Freie Enthalpie  delta G / kJ   = -2.736E-873",
            "   Enthalpie        delta H / kJ   =  1.5E-875",
            "   Entropie         delta S / kJ/K =  2E-878",
            "   Volumen          delta V / m^3  =  1E-877",
            "   Freie Energie    delta A / kJ   = -2.5E-873",
            "   Innere Energie   delta U / kJ   =  4E-875",
            "   Exergie(H)       delta E(H)/ kJ =  9E-876",
            "   Exergie(U)       delta E(U)/ kJ =  4.4E-875",
        });
        // dS below the field's smallest magnitude, written at its bound: the bound's word, which
        // the exergies formed from it keep.
        d.differenzen[2] = ".1000000-999";
        const std::string g = berichtAusDatei(p, d, "vestral_differenzen_grenze");
        zeilenInFolge(g, {
            "   Enthalpie        delta H / kJ   =  1.5E-875",
            "   Entropie         delta S / kJ/K = Überlauf",
            "   Volumen          delta V / m^3  =  1E-877",
            "   Exergie(H)       delta E(H)/ kJ = Überlauf",
            "   Exergie(U)       delta E(U)/ kJ = Überlauf",
        });
    }
}

// The solver's own lines of the run head the list, whatever the status: the cause of a run
// without equilibrium composition, a note beside a found equilibrium.
TEST(Ergebnisliste, ZeilenDesLoesersStehenVorn) {
    test::Laufprojekt p = ohneBank();
    p.laeufe.Ergebnis.LaufZeilen = {
        "EQSOLV: keine Lösung: G anderswo niedriger als im gefundenen Minimum, dort kein Minimum erreicht",
        "EQSOLV: Hinweis: die Flüssigphase kann in zwei Flüssigphasen zerfallen (Tangentenebenentest)"};
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    zeilenInFolge(t, {
        " - Meldungen von EQSOLV:",
        "   EQSOLV: keine Lösung: G anderswo niedriger als im gefundenen Minimum, dort kein Minimum erreicht",
        "   EQSOLV: Hinweis: die Flüssigphase kann in zwei Flüssigphasen zerfallen (Tangentenebenentest)",
        " - Projekt ohne Datenbank-Unterstützung",
    });
    p.laeufe.Ergebnis.LaufZeilen.clear();
    EXPECT_EQ(ErgebnisBericht(p, p.laeufe, kDl2).find("Meldungen von EQSOLV"), std::string::npos);
}

// With bank and a pure liquid: the models, the mole fractions of both phases from the amounts,
// the fugacity coefficients, the differences with the exergies and the three mass-action products.
TEST(Ergebnisliste, MitBankMitAnhang) {
    test::Laufprojekt p = mitBank();
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    zeilenInFolge(t, {
        " - Projekt mit Datenbank-Unterstützung",
        " - Aktivitätskoeffizienten-Modell: ideale Mischung",
        "   aus aktueller Dampfdruckgleichung",
        " - Sonderfall: Komponente(n) 3 reine flüssige Phase",
        " - EOS für Gasphase: Peng/Robinson",
        "   Mischungsregel: v.d.Waals, kij = 0",
        " - Reaktionsführung: isotherm-isobar",
        "    Mischung => Mischung",
        "    Temperatur/K        300           310",
        "    Druck/kPa           1000          1000",
        "    Entropie/kJ/K       .5           -.25",
        "   T(u)/K   =  298.15",
        "   p(u)/kPa =  101.325",
        "     NH3              0",
        "   als Stoffmengenanteile",
        // x_V = n_V / 1.6 (0.4, 1.2), x_L = n_L / 0.4 (0.1, 0.3); NH3 alone in its pure phase
        "     N2              V|L|S0,L0 2.500000E-01 | 2.500000E-01 | 0.000000E+00",
        "     H2              V|L|S0,L0 7.500000E-01 | 7.500000E-01 | 0.000000E+00",
        "     NH3             V|L|S0,L0 0.000000E+00 | 0.000000E+00 | 1.000000E+00",
        "   Xi/kmol = 5.000000E-01",
        // 0.25 / (8.31451 * 310) = 9.6993e-5
        "   delta(R)z/RT =  9.699328E-05",
        "   Fu(LV) =  1E-09",
        " - Berechneter Dampfdruck:         p(LV)/kPa =  1500",
        " - Berechneter Kondensationsdruck: p(VL)/kPa =  600",
        " - Berechneter Verdampfungsgrad: eta(V) = .8",
        "   Innere Energie   delta U / kJ   = -41.0655123456789",
        // E(H) = dH - T(u) dS = -46 - 298.15 * (-0.1) = -16.185
        "   Exergie(H)       delta E(H)/ kJ = -16.185",
        // E(U) = dU - T(u) dS + p(u) dV = -41.0655123 + 29.815 - 101.325 * 4.87 = -504.7033 (7 digits)
        "   Exergie(U)       delta E(U)/ kJ = -504.7033",
        " - Hilfsvariable der NAPHTALI-Methode: zeta = .125",
        "   T(m)/K = (T(end) - T(anf))/ln(T(end)/T(anf)) =  304.983",
        // phi = f / (p y) = 1.6 f / (1000 n_V): 1.6 * 248 / 400 and 1.6 * 760 / 1200
        "     phi*(1)_V =  .992",
        "     phi*(2)_V =  1.013333",
        "     phi*(3)_V =  ---",
        "   (Modell: ideale Mischung)",
        "     f(1) = 1",
        "     f(3) = 1",
        // K(x phi) = 2.5 * 1.25, K(p phi) = 0.02 * 1.25, K(a) = 4 * 0.5
        "         2.500000E+00       * 1.250000E+00        = 3.125000E+00",
        "         2.000000E-02       * 1.250000E+00        = 2.500000E-02",
        // Kp = 0.02 * 1.25 / 101.325^4 kPa^-4
        "   konventionelle Gleichgewichtskonst.    Kp*(kv) = 2.371775E-10 kPa^-4",
        "         4.000000E+00      * 5.000000E-01        = 2.000000E+00",
        "      vgl. thermodyn. berechnete Konstante Ka(L) = 2.100000E+00",
        " Zusatzinformationen (GLGEWBER):",
        "   Code  =   0   Zustand  Gleichgewicht",
    });
}

// A start value of twelve digits leaves the equilibrium column where the heading puts it: it is
// rounded to seven digits then, from its decimal digits (675.697743934 to 675.6977, as the solver's
// file gives the same temperature; 33.2581234567891 to 33.25812). Single precision would round
// twice: 675.697743934 is held as 675.69775390625 and shown 675.6978 beside 675.6977.
TEST(Ergebnisliste, AnfangswerteBleibenInIhrerSpalte) {
    test::Laufprojekt p = ohneBank();
    p.bedingungen.TSystem = 675.697743934;
    p.laeufe.Ergebnis.ErgT = 675.6977;
    p.laeufe.Ergebnis.ErgV_GlobBeg = 33.2581234567891;
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    zeilenInFolge(t, {
        "    Temperatur/K        675.6977      675.6977",
        "    Druck/kPa           200           200",
        "    Volumen/m^3         33.25812      24.9435",
    });
}

// A run that failed (status 20: no equilibrium found) left no end state: the conditions show the
// typed start only, and no equilibrium mixture, extents or function differences follow.
TEST(Ergebnisliste, FehllaufZeigtKeinGleichgewicht) {
    test::Laufprojekt p = mitBank();
    p.laeufe.Ergebnis.LaufFehler = true;
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    zeilenInFolge(t, {
        " - Bedingungen         Anfang",
        " --------------------------------------------------",
        "    Temperatur/K        300",
        "    Druck/kPa           1000",
        " --------------------------------------------------",
    });
    for (const char* fehlt : {"Anfang        Gleichgewicht", "Volumen/m^3", "Endgemisch", "Reaktionsfortschritt", "delta G / kJ"})
        EXPECT_EQ(t.find(fehlt), std::string::npos) << fehlt;
}

// The solver's block still holds the amounts of the step it failed on: after a failed run the
// appendix says that they are no result; after a run that computed it copies them as they are.
TEST(Ergebnisliste, FehllaufAnhangSagtKeinErgebnis) {
    const std::string dl2 =
        "   .2000000E+02\r\n"
        "   ***********  Zusatzinformationen  ***********\r\n"
        "   Anfangsstoffmengen der Substanz\r\n"
        "n0( 1)       =  .1000000E+01     \r\n"
        "   Stoffmengen nach der Reaktion\r\n"
        "n( 1)        =  .3000000E+00     \r\n"
        "   Gemischwerte nach der Reaktion\r\n"
        "\r\n";
    test::Laufprojekt p = mitBank();
    p.laeufe.Ergebnis.LaufFehler = true;
    zeilenInFolge(ErgebnisBericht(p, p.laeufe, dl2), {
        "    ***********  Zusatzinformationen  ***********",
        "   *** Die Rechnung ist gescheitert: die Werte \"nach der Reaktion\" sind kein Ergebnis. ***",
        "      Anfangsstoffmengen der Substanz",
        "   n0( 1)       =  .1000000E+01     ",
        "      Stoffmengen nach der Reaktion   (kein Ergebnis)",
        "   n( 1)        =  .3000000E+00     ",
        "      Gemischwerte nach der Reaktion   (kein Ergebnis)",
    });
    p.laeufe.Ergebnis.LaufFehler = false;
    const std::string gerechnet = ErgebnisBericht(p, p.laeufe, dl2);
    EXPECT_NE(gerechnet.find(" \r\n      Stoffmengen nach der Reaktion\r\n "), std::string::npos);
    for (const char* fehlt : {"kein Ergebnis", "gescheitert"}) EXPECT_EQ(gerechnet.find(fehlt), std::string::npos) << fehlt;
}

// Numbers with the digits they have: an extent of the result file's seven digits keeps its
// trailing zeros (-.1064100E+00 in the file), and the ideal gas's fugacity coefficients are 1,
// where the quotient of the file's rounded values gives 1.6 * 249.99995 / (1000 * 0.4) = .9999998.
TEST(Ergebnisliste, ZahlenMitIhrenStellen) {
    test::Laufprojekt p = mitBank();
    p.laeufe.Ergebnis.ErgXi = {0, -0.10641};
    p.laeufe.Ergebnis.ErgFugV = {0, 249.99995, 760, 0};
    p.modelle.DampfModell = projekt::Dampfphasenmodell::Idealgas;
    zeilenInFolge(ErgebnisBericht(p, p.laeufe, kDl2), {
        "   Xi/kmol = -1.064100E-01",
        "     phi*(1)_V =  1",
        "     phi*(2)_V =  1",
        "     phi*(3)_V =  ---",
    });
    // a real gas keeps the quotient
    p.modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
    zeilenInFolge(ErgebnisBericht(p, p.laeufe, kDl2), {"     phi*(1)_V =  .9999998", "     phi*(2)_V =  1.013333"});
}

TEST(Ergebnisliste, StueckeDesTextes) {
    test::Laufprojekt p = mitBank();
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    EXPECT_EQ(t.rfind("\r\n ", 0), 0u) << "the text begins with an empty line";
    EXPECT_NE(t.find("- Gleichgewichtsgemisch (Endgemisch)(V-, L- und Reinstoff-Sonderphase) "), std::string::npos);
    // x_V(N2) = 0.4 / 1.6, x_L(H2) = 0.3 / 0.4; NH3 in its pure phase: 1
    EXPECT_NE(t.find("N2              V|L|S0,L0 2.500000E-01 | 2.500000E-01 | 0.000000E+00"), std::string::npos);
    EXPECT_NE(t.find("NH3             V|L|S0,L0 0.000000E+00 | 0.000000E+00 | 1.000000E+00"), std::string::npos);
    EXPECT_NE(t.find("    phi*(1)_V =  .992\r\n"), std::string::npos);
    EXPECT_NE(t.find("    phi*(2)_V =  1.013333\r\n"), std::string::npos);
    // delta(R)z/RT = 0.25 / (310 * 8.31451), single precision
    EXPECT_NE(t.find("  delta(R)z/RT =  9.699328E-05\r\n"), std::string::npos);
    // Kp = 1.25 * 0.02 / 101.325^4, kPa^-4
    EXPECT_NE(t.find("Kp*(kv) = 2.371775E-10 kPa^-4\r\n"), std::string::npos);
    EXPECT_NE(t.find("  Innere Energie   delta U / kJ   = -41.0655123456789\r\n"), std::string::npos);
    EXPECT_NE(t.find("  Exergie(H)       delta E(H)/ kJ = -16.185\r\n"), std::string::npos);
}

TEST(Ergebnisliste, NullteilerGebenPlatzhalter) {
    test::Laufprojekt p = mitBank();
    p.laeufe.Ergebnis.ErgT = 0;
    p.laeufe.Ergebnis.SummeNV = 0;
    p.laeufe.Ergebnis.SummeNL = 0;
    p.laeufe.Ergebnis.ErgP = 0;
    const std::string t = ErgebnisBericht(p, p.laeufe, kDl2);
    EXPECT_NE(t.find("  delta(R)z/RT =  ---\r\n"), std::string::npos);
    EXPECT_NE(t.find("    phi*(1)_V =  ---\r\n"), std::string::npos);
    EXPECT_NE(t.find("N2              V|L|S0,L0  --- |  --- | 0.000000E+00"), std::string::npos);
    for (const char* falsch : {" nan", "-nan", "NAN", "INF", " inf", "-inf"}) EXPECT_EQ(t.find(falsch), std::string::npos) << falsch;
}

TEST(Ergebnisliste, Anhang) {
    const std::string u = "\r\n ";
    EXPECT_EQ(ErgebnisAnhang(kDl2, u, false), "Zusatzinformationen (GLGEWBER):" + u + "  Code  =   0   Zustand  Gleichgewicht" + u +
                                            "     Stoff   Größe" + u + "  " + u)
        << "an empty line is appended and ends the block";
    EXPECT_EQ(ErgebnisAnhang("a\r\nx info\r\n\xA7" "D\r\nrest\r\n", u, false), "x info" + u);
    EXPECT_EQ(ErgebnisAnhang("x info\r\n   \r\nb\r\n", u, false), "x info" + u + "     " + u + "  b" + u)
        << "a line of blanks does not end it, the end of the file does";
    EXPECT_EQ(ErgebnisAnhang("keine Marke\r\n", u, false), "");
    EXPECT_EQ(ErgebnisAnhang("", u, false), "");
    test::Laufprojekt p = ohneBank();
    const std::string ohneDatei = ErgebnisBericht(p, p.laeufe, "");
    EXPECT_EQ(ohneDatei.find("Zusatzinformationen (GLGEWBER)"), std::string::npos);
    EXPECT_NE(ohneDatei.find("Kp(kv)"), std::string::npos) << "the summary itself is complete";
}

TEST(Ergebnisliste, AnalyseDeutschUndEnglisch) {
    const std::string z8 = "\r\n        ";
    EXPECT_EQ(AnalyseText(kDl2, false), "        Thermodynamische Analyse" + z8 + "  Wärme Q/kJ =  -12.5" + z8);
    EXPECT_EQ(AnalyseText(kDl2, true), "        Thermodynamic analysis" + z8 + "  heat Q/kJ =  -12.5" + z8);
    EXPECT_EQ(AnalyseText("x\r\nvorne \xA7" "D\r\nA\r\n\r\nB\r\n", false), "        A" + z8 + z8)
        << "the marker anywhere in the line; an empty line ends the text";
    EXPECT_EQ(AnalyseText("ohne Marke\r\n", false), "");
    EXPECT_EQ(AnalyseText("", true), "");
}

}  // namespace
}  // namespace vestral::runs
