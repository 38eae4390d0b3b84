#include "labtool/Umrechnungstexte.hpp"

#include "labtool/Einheiten.hpp"

#include <array>
#include <string_view>

namespace vestral::labtool {

namespace {

constexpr std::string_view kLiterHinweis =
    " Liter nicht zugelassen für Angaben mit einer rel. Unsicherheit von < 5*10^-5 ";
constexpr std::string_view kChuHinweis =
    " Centigrade Heat Unit (1 CHU = 1 CTU erwärmt 1 lb Wasser von 14,5 auf 15,5 °C) ";
constexpr std::string_view kNormHinweis =
    " (m^3)NB entspricht einer Stoffmenge (Norm-Bed. NB: Normaldruck und T = 273.15 K ";

struct Hinweis {
    int q;
    int u;
    std::string_view text;
};

constexpr std::array<Hinweis, 22> kHinweise{{
    {1, 11, " 1 inch = 10 line (UK) = 1000 thou "},
    {1, 18, " = Seemeile "},
    {1, 22, " Parallaxensekunde "},
    {9, 1, " = Fm (Festmeter) = Rm (Raummeter) "},
    {9, 5, kLiterHinweis},
    {9, 6, kLiterHinweis},
    {9, 7, kLiterHinweis},
    {11, 7, " 'Große Kalorie' "},
    {11, 21, kChuHinweis},
    {12, 6, " = hp(metric) = ch (cheval-vapeur (Pferdestärke) (Fr)) "},
    {14, 20, " = Knoten = Seemeilen/h "},
    {15, 5, kLiterHinweis},
    {15, 6, kLiterHinweis},
    {16, 6, kChuHinweis},
    {16, 7, kNormHinweis},
    {16, 8, kNormHinweis},
    {18, 6, kChuHinweis},
    {24, 6, " \"Standard-cm^3 pro Minute\" (Volumen bei Normaldruck und Messtemperatur) "},
    {24, 7, " \"Standard-L pro Minute\" (Volumen bei Normaldruck und Messtemperatur) "},
    {24, 8, " Stoffmenge n bei T = 273.15 K (n = (p V)/(R T)) "},
    {24, 9, " \"Standard-ft^3 pro Stunde\" (Volumen bei Normaldruck und Messtemperatur) "},
    {32, 2, " cd = candela, SI-Einheit der Lichtstärke; sr = Steradiant (Raumwinkel) "},
}};

constexpr std::array<std::string_view, 28> kGaskonstanten{
    "  8.3144626     ",  "Pa m^3/(mol K)",
    "   8.3144626     ", "J/(mol K)",
    "   8.3144626     ", "kPa m^3/(kmol K)",
    "   8.3144626     ", "kJ/(kmol K)",
    "   8.3144626     ", "kPa L/(mol K)",
    "   8.3144626 E-5 ", "bar m^3/(mol K)",
    "   1.98588       ", "cal/(mol K)",
    "   8.20661 E-5   ", "atm m^3/(mol K)",
    "   8.47827 E-5   ", "(kp/cm^2) m^3/(mol K)",
    "   0.847827      ", "(kp/m^2) m^3/(mol K)",
    "   0.0820561     ", "L atm/(mol K)",
    "   83144.626     ", "(dyn/cm^2) L/(mol K)",
    "   62.3626       ", "Torr L/(mol K)",
    "   1.9882        ", "BTU/(lbmol GrdF)",
};

// Lines joined by CR LF, no break after the last.
std::string zeilen(std::initializer_list<std::string_view> teile) {
    std::string s;
    bool erste = true;
    for (const auto t : teile) {
        if (!erste) s += "\r\n";
        s += t;
        erste = false;
    }
    return s;
}

}  // namespace

std::string EinheitHinweis(int q, int u) {
    for (const auto& h : kHinweise)
        if (h.q == q && h.u == u) return std::string(h.text);
    if (EinheitText(q, u).find(" deg") != std::string_view::npos) return " deg = delta(°F) = delta(°R) = 5/9 K ";
    return {};
}

std::string GaskonstantenTabelle() {
    std::string s;
    for (std::size_t i = 0; i < kGaskonstanten.size(); i += 2) {
        if (i > 0) s += "\r\n";
        s.append(kGaskonstanten[i]).append(kGaskonstanten[i + 1]);
    }
    return s;
}

std::string TemperaturDifferenzen() {
    return zeilen({"Differenz 1 °C = 1 grad = 1 K", "Differenz 1 °F = 1 degF = 5/9 K",
                   "Differenz 1 °R = 1 degR = 5/9 K", "",
                   "Die Bezeichnung \"grd\" ist veraltet, stattdessen wird \"K\" verwendet.", "",
                   "(vgl. Wärmekapazität, Wärmeleitfähigkeit, Wärmedurchgangskoeffizient)"});
}

}  // namespace vestral::labtool
