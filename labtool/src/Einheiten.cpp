#include "labtool/Einheiten.hpp"

#include "common/number_text.hpp"

#include <array>
#include <cmath>

namespace vestral::labtool {

namespace {

struct EinheitDaten {
    const char* text = nullptr;
    double faktor = 0.0;
};

struct GroesseDaten {
    const char* text = nullptr;
    std::array<EinheitDaten, MaxEinheiten> einheiten{};
};

const GroesseDaten tabelle[GroessenAnzahl] = {
#include "Einheitentabelle.inc"
};

const GroesseDaten* groesse(int q) {
    return (q >= 1 && q <= GroessenAnzahl) ? &tabelle[q - 1] : nullptr;
}

constexpr const char* ueberlauf = "Überlauf";

}  // namespace

std::string_view EinheitText(int q, int u) {
    const GroesseDaten* g = groesse(q);
    if (!g || u < 0 || u > MaxEinheiten) return {};
    if (u == 0) return g->text;
    const char* t = g->einheiten[static_cast<std::size_t>(u - 1)].text;
    return t ? std::string_view(t) : std::string_view();
}

double EinheitFaktor(int q, int u) {
    const GroesseDaten* g = groesse(q);
    if (!g || u < 1 || u > MaxEinheiten) return 0.0;
    return g->einheiten[static_cast<std::size_t>(u - 1)].faktor;
}

int EinheitenAnzahl(int q) {
    int n = 0;
    while (n < MaxEinheiten && !EinheitText(q, n + 1).empty()) ++n;
    return n;
}

int GueltigeEinheit(int q, int u) { return (u >= 1 && u <= EinheitenAnzahl(q)) ? u : 1; }

std::string Wertform(double x) {
    const auto f = static_cast<float>(x);
    if (!std::isfinite(f)) return ueberlauf;
    return printNumber(static_cast<double>(f), 7);
}

std::string Musterform(double x) { return std::isfinite(x) ? patternExponentText(x) : ueberlauf; }

namespace {

// Kelvin, millikelvin, Celsius, Fahrenheit, Rankine, Reaumur: each scale by its own formula.
using Skalen = std::array<double, 6>;

Skalen temperaturen(int s, double v) {
    switch (s) {
    case 1: return {v, v * 1000, v - 273.15, v * 9 / 5 - 459.67, v * 9 / 5, (v - 273.15) * 4 / 5};
    case 2: {
        const double k = v / 1000;
        return {k, v, k - 273.15, k * 9 / 5 - 459.67, k * 9 / 5, (k - 273.15) * 4 / 5};
    }
    case 3:
        return {v + 273.15, (v + 273.15) * 1000, v, v * 9 / 5 + 32, v * 9 / 5 + 491.67, v * 4 / 5};
    case 4: {
        const double k = (v + 459.67) * 5 / 9;
        return {k, k * 1000, (v - 32) * 5 / 9, v, v + 459.67, (v - 32) * 4 / 9};
    }
    case 5: {
        const double k = v * 5 / 9;
        return {k, k * 1000, (v - 491.67) * 5 / 9, v - 459.67, v, (v - 491.67) * 4 / 9};
    }
    default: {
        const double c = v * 5 / 4;
        return {c + 273.15, (c + 273.15) * 1000, c, v * 9 / 4 + 32, v * 9 / 4 + 491.67, v};
    }
    }
}

// The absolute-zero marks of the six scales.
bool unterNullpunkt(int s, double v) {
    constexpr double grenze[6] = {0.0, 0.0, -273.15, -459.67, 0.0, -218.52};
    return v < grenze[s - 1];
}

}  // namespace

Umrechnung Umrechnen(int q, int s, double v) {
    Umrechnung r;
    if (q < 1 || q >= GroesseGaskonstanten) return r;
    s = GueltigeEinheit(q, s);
    if (q == GroesseTemperatur) {
        for (double x : temperaturen(s, v)) r.Werte.push_back(Wertform(x));
        r.UnterNullpunkt = unterNullpunkt(s, v);
        return r;
    }
    const double basis = v / EinheitFaktor(q, s);
    for (int i = 1; i <= EinheitenAnzahl(q); ++i) {
        const double x = basis * EinheitFaktor(q, i);
        r.Werte.push_back((x > 1E-37 && x < 1E+39) ? Wertform(x) : Musterform(x));
    }
    return r;
}

}  // namespace vestral::labtool
