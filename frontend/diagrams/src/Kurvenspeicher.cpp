#include "diagrams/Kurvenspeicher.hpp"

#include "diagrams/Kurvengestaltung.hpp"

#include "common/number_text.hpp"
#include "platform/UiServices.hpp"
#include "shell/Platz.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace vestral::diagrams {

namespace {

using shell::platz;

bool gueltigerSlot(int k) { return k >= 1 && k <= kMaxKurven; }

}  // namespace

int Punktzahl(const Punktliste& punkte) {
    if (punkte.empty() || !std::isfinite(punkte[0].x)) return 0;
    const double n = roundHalfEven(double(punkte[0].x));
    return static_cast<int>(std::clamp(n, 0.0, double(punkte.size() - 1)));
}

int EtikettPunkt(int j, int k) { return static_cast<int>(roundHalfEven(j / 1.2 - 0.03 * j * k)); }

QString EtikettGrundtext(int k) { return QStringLiteral(" %1").arg(k); }

platform::Farbe KurvenFarbe(int k) {
    using platform::rgb;
    static constexpr std::array<platform::Farbe, 7> palette = {
        rgb(0, 114, 178),    // blue
        rgb(230, 159, 0),    // orange
        rgb(0, 0, 0),        // black
        rgb(204, 121, 167),  // reddish purple
        rgb(0, 158, 115),    // bluish green
        rgb(86, 180, 233),   // sky blue
        rgb(213, 94, 0),     // vermillion
    };
    return palette[std::size_t((std::max(k, 1) - 1) % int(palette.size()))];
}

int KurvenGrundstil(int k) {
    // list entries: "Kurve normal", "Kurve gestrichelt", "Kurve strichpunkt.", "Kurve punktiert"
    static constexpr std::array<int, 4> stile = {1, 3, 4, 2};
    return stile[std::size_t(std::clamp((std::max(k, 1) - 1) / 7, 0, int(stile.size()) - 1))];
}

int Kurvenspeicher::KurvenAnzahl() const {
    return static_cast<int>(std::count(belegt_.begin() + 1, belegt_.end(), true));
}

bool Kurvenspeicher::KurveFrei(int k) const { return gueltigerSlot(k) && !belegt_[platz(k)]; }

std::optional<int> Kurvenspeicher::NeueKurveAnlegen(platform::Chartmodell& m, const Punktliste& punkte,
                                                   double xMax) {
    if (KurvenAnzahl() >= kMaxKurven) {
        platform::ui().meldung(QStringLiteral("WARNUNG"),
                               QStringLiteral("Maximal  24 Kurven möglich\n\rLöschen Sie vorhandene Kurven"),
                               platform::Symbol::Ausruf);
        return std::nullopt;
    }
    int k = 1;
    while (belegt_[platz(k)]) ++k;
    const int n = Punktzahl(punkte);
    platform::Datenreihe& r = m.gruppe(1).reihe(k);
    r.legendenText = QString::number(k);
    r.anzahlSetzen(n);
    belegt_[platz(k)] = true;
    r.stil.linienFarbe = r.stil.symbolFarbe = VorwahlGewaehlt ? VorwahlFarbe : KurvenFarbe(k);
    KurvenstilSetzen(m, k, KurvenGrundstil(k));

    int j = 0;
    for (int i = n; i >= 1; --i)
        if (punkte[platz(i)].x < xMax) {
            j = i;
            break;
        }
    m.etikett(k).punkt = EtikettPunkt(j, k);
    return k;
}

void Kurvenspeicher::KurvenpunkteSetzen(platform::Chartmodell& m, int k, const Punktliste& punkte) {
    const int n = Punktzahl(punkte);
    std::vector<double> xs(platz(n)), ys(platz(n));
    for (int i = 1; i <= n; ++i) {
        xs[platz(i - 1)] = punkte[platz(i)].x;
        ys[platz(i - 1)] = punkte[platz(i)].y;
    }
    platform::Datenreihe& r = m.gruppe(1).reihe(k);
    r.gezeigt = true;
    r.punkteSetzen(xs, ys);
    m.etikett(k).sichtbar = true;
}

void Kurvenspeicher::freigeben(int k) {
    if (gueltigerSlot(k)) belegt_[platz(k)] = false;
}

void Kurvenspeicher::belegen(int k) {
    if (gueltigerSlot(k)) belegt_[platz(k)] = true;
}

bool Kurvenspeicher::KurveLoeschen(platform::Chartmodell& m, int k) {
    if (!gueltigerSlot(k) || !belegt_[platz(k)]) return false;
    belegt_[platz(k)] = false;
    platform::Datenreihe& r = m.gruppe(1).reihe(k);
    r.anzahlSetzen(0);
    r.gezeigt = false;
    m.etikett(k).text = EtikettGrundtext(k);
    return true;
}

void Kurvenspeicher::alleFreigeben(platform::Chartmodell& m) {
    belegt_.fill(false);
    for (int k = 1; k <= kMaxKurven; ++k) {
        platform::Datenreihe& r = m.gruppe(1).reihe(k);
        r.anzahlSetzen(0);
        r.gezeigt = false;
        r.legendenText.clear();
        m.etikett(k).sichtbar = false;
        m.etikett(k).text = EtikettGrundtext(k);
    }
}

}  // namespace vestral::diagrams
