#include "labtool/Gemische.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::labtool {

namespace {

constexpr double kleinsteSumme = 1E-06;

int anzahl(const DexilZustand& z) { return std::clamp(z.AnzahlKomponenten, 2, 6); }

float single(double v) { return static_cast<float>(v); }

bool hatNegative(const DexilZustand& z, const GemischVorgabe& v) {
    for (int i = 1; i <= anzahl(z); ++i) {
        if (v[i] < 0 || std::isnan(v[i])) return true;
    }
    return false;
}

bool dichtenUngueltig(const DexilZustand& z) {
    for (int i = 1; i <= anzahl(z); ++i) {
        if (!(z.GemischDichte[i] > 0)) return true;
    }
    return false;
}

// A sum usable as a divisor: at least 1E-06 once rounded to single precision, and finite.
bool summeBrauchbar(double s) { return std::isfinite(s) && single(s) >= kleinsteSumme; }

// Per-component terms and their sum.
struct Terme {
    std::array<double, 7> t{};
    double summe = 0;
};

template <class Term>
Terme terme(const DexilZustand& z, const GemischVorgabe& v, Term term) {
    Terme r;
    for (int i = 1; i <= anzahl(z); ++i) {
        r.t[i] = term(v[i], i);
        r.summe += r.t[i];
    }
    return r;
}

// M(i) x(i), w(i) / M(i) and w(i) / rho(i).
Terme molmassenMal(const DexilZustand& z, const GemischVorgabe& x) {
    return terme(z, x, [&z](double v, int i) { return z.GemischMolmasse[i] * v; });
}
Terme durchMolmassen(const DexilZustand& z, const GemischVorgabe& w) {
    return terme(z, w, [&z](double v, int i) { return v / z.GemischMolmasse[i]; });
}
Terme durchDichten(const DexilZustand& z, const GemischVorgabe& w) {
    return terme(z, w, [&z](double v, int i) { return v / z.GemischDichte[i]; });
}

GemischFehler vorpruefen(const DexilZustand& z, const GemischVorgabe& v, bool mitDichten) {
    if (hatNegative(z, v)) return GemischFehler::NegativerWert;
    if (mitDichten && dichtenUngueltig(z)) return GemischFehler::NegativeDichte;
    return GemischFehler::Keiner;
}

// Volumes and masses of the components for the sample volume from the volumes v(i) of w(i) grams.
void rezepturAusVolumina(DexilZustand& z, const Terme& v) {
    const double f = z.ProbeVolumen / v.summe;
    for (int i = 1; i <= anzahl(z); ++i) {
        const double vi = f * v.t[i];
        z.Teilvolumina[i] = single(vi);
        z.EinwaageMassen[i] = single(z.GemischDichte[i] * vi);
    }
}

}  // namespace

std::string GemischFehlerText(GemischFehler f) {
    switch (f) {
    case GemischFehler::Keiner: return {};
    case GemischFehler::NegativerWert: return "Negative Vorgabewerte sind nicht zulässig.";
    case GemischFehler::NegativeDichte: return "Die Dichten müssen größer als 0 sein.";
    case GemischFehler::SummeNull:
        return "Die Summe der Vorgabewerte ist 0: daraus lassen sich keine Anteile berechnen.";
    }
    return {};
}

GemischFehler MassenanteileAusStoffmengenanteilen(DexilZustand& z, const GemischVorgabe& x) {
    if (auto f = vorpruefen(z, x, false); f != GemischFehler::Keiner) return f;
    const Terme y = molmassenMal(z, x);
    if (!summeBrauchbar(y.summe)) return GemischFehler::SummeNull;
    for (int i = 1; i <= anzahl(z); ++i) z.Massenanteile[i] = single(y.t[i] * 100 / y.summe);
    return GemischFehler::Keiner;
}

GemischFehler StoffmengenanteileAusMassenanteilen(DexilZustand& z, const GemischVorgabe& w) {
    if (auto f = vorpruefen(z, w, false); f != GemischFehler::Keiner) return f;
    const Terme y = durchMolmassen(z, w);
    if (!summeBrauchbar(y.summe)) return GemischFehler::SummeNull;
    for (int i = 1; i <= anzahl(z); ++i) z.Stoffmengenanteile[i] = single(y.t[i] * 100 / y.summe);
    return GemischFehler::Keiner;
}

GemischFehler AnteileAusEinwaage(DexilZustand& z, const GemischVorgabe& m) {
    if (auto f = vorpruefen(z, m, false); f != GemischFehler::Keiner) return f;
    double mS = 0;
    for (int i = 1; i <= anzahl(z); ++i) mS += m[i];
    const Terme n = durchMolmassen(z, m);
    if (!summeBrauchbar(mS) || !summeBrauchbar(n.summe)) return GemischFehler::SummeNull;
    for (int i = 1; i <= anzahl(z); ++i) {
        z.Massenanteile[i] = single(m[i] * 100 / mS);
        z.Stoffmengenanteile[i] = single(n.t[i] * 100 / n.summe);
    }
    return GemischFehler::Keiner;
}

GemischFehler RezepturAusMassenanteilen(DexilZustand& z, const GemischVorgabe& w) {
    if (auto f = vorpruefen(z, w, true); f != GemischFehler::Keiner) return f;
    const Terme n = durchMolmassen(z, w);
    const Terme v = durchDichten(z, w);
    if (!summeBrauchbar(n.summe) || !summeBrauchbar(v.summe)) return GemischFehler::SummeNull;
    for (int i = 1; i <= anzahl(z); ++i) {
        z.Massenanteile[i] = single(w[i]);
        z.Stoffmengenanteile[i] = single(n.t[i] * 100 / n.summe);
    }
    rezepturAusVolumina(z, v);
    return GemischFehler::Keiner;
}

GemischFehler RezepturAusStoffmengenanteilen(DexilZustand& z, const GemischVorgabe& x) {
    if (auto f = vorpruefen(z, x, true); f != GemischFehler::Keiner) return f;
    const Terme y = molmassenMal(z, x);
    if (!summeBrauchbar(y.summe)) return GemischFehler::SummeNull;
    GemischVorgabe w{};
    for (int i = 1; i <= anzahl(z); ++i) w[i] = y.t[i] * 100 / y.summe;
    const Terme v = durchDichten(z, w);
    if (!summeBrauchbar(v.summe)) return GemischFehler::SummeNull;
    for (int i = 1; i <= anzahl(z); ++i) {
        z.Massenanteile[i] = single(w[i]);
        z.Stoffmengenanteile[i] = single(x[i]);
    }
    rezepturAusVolumina(z, v);
    return GemischFehler::Keiner;
}

}  // namespace vestral::labtool
