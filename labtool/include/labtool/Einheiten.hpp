#pragma once

// Quantity and unit table of the laboratory tool and the conversion of a value into every unit
// of its quantity.

#include <string>
#include <string_view>
#include <vector>

namespace vestral::labtool {

inline constexpr int GroessenAnzahl = 34;
inline constexpr int MaxEinheiten = 24;
inline constexpr int GroesseTemperatur = 5;
inline constexpr int GroesseGaskonstanten = 34;

// Caption of quantity q (u = 0) or of its unit u; empty outside the filled cells
// (q 0..34, u 0..25; column 25 is always empty).
std::string_view EinheitText(int q, int u);
// Number of units u in one reference unit of quantity q; 0 outside the filled cells.
double EinheitFaktor(int q, int u);
// n(q): the units of q are 1..n(q); 0 for a q outside 1..34.
int EinheitenAnzahl(int q);
// A unit number outside 1..n(q) counts as unit 1.
int GueltigeEinheit(int q, int u);

// Value form of every shown number: the single-precision value, at most 7 significant digits,
// a leading blank when not negative (" 373.15", "-40", " 3.6E+06"); a text beyond single precision.
std::string Wertform(double x);
// Pattern form "###### E+000" for zero, negative values and values outside 1E-37..1E+39.
std::string Musterform(double x);

struct Umrechnung {
    std::vector<std::string> Werte;  // texts of units 1..n(q), the given unit included
    bool UnterNullpunkt = false;     // a temperature below the absolute zero of its scale
};
// Converts v given in unit s of quantity q (1..33) into every unit of q; temperatures by their
// exact formulas. Quantity 34 and numbers outside 1..34 give no values.
Umrechnung Umrechnen(int q, int s, double v);

}  // namespace vestral::labtool
