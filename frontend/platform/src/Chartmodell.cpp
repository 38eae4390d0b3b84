#include "platform/Chartmodell.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::platform {

QColor zuQColor(Farbe f) {
    if (f < 0) return QColor(Qt::transparent);
    return QColor(f & 255, (f >> 8) & 255, (f >> 16) & 255);
}

Farbe ausQColor(const QColor& c) {
    if (!c.isValid() || c.alpha() == 0) return kTransparent;
    return rgb(c.red(), c.green(), c.blue());
}

namespace {
// A point as stored: a non-finite y is a hole; a non-finite x is stored as 0 with a hole.
void ablegen(double& xs, double& ys, double x, double y) {
    const bool xGut = std::isfinite(x);
    xs = xGut ? x : 0.0;
    ys = xGut && std::isfinite(y) ? y : kLuecke;
}
}  // namespace

void Datenreihe::anzahlSetzen(int n) {
    const auto m = std::size_t(std::max(n, 0));
    x_.resize(m, 0.0);
    y_.resize(m, 0.0);
}

void Datenreihe::xSetzen(int p, double x) { punktSetzen(p, x, y(p)); }

void Datenreihe::ySetzen(int p, double y) { punktSetzen(p, x(p), y); }

void Datenreihe::punktSetzen(int p, double x, double y) {
    const auto i = std::size_t(p - 1);
    ablegen(x_.at(i), y_.at(i), x, y);
}

void Datenreihe::punkteSetzen(const std::vector<double>& xs, const std::vector<double>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    x_.resize(n);
    y_.resize(n);
    for (std::size_t i = 0; i < n; ++i) ablegen(x_[i], y_[i], xs[i], ys[i]);
}

void Chartgruppe::reihenAnzahlSetzen(int n) { reihen.resize(std::size_t(std::max(n, 0))); }

namespace {
ChartStatus abstandSetzen(Autowert& a, double v) {
    if (!std::isfinite(v) || v <= 0) return ChartStatus::AbstandUngueltig;
    a.wert = v;
    a.automatisch = false;
    return ChartStatus::Ok;
}
}  // namespace

ChartStatus Achse::gitterAbstandSetzen(double v) { return abstandSetzen(gitterAbstand, v); }
ChartStatus Achse::tickAbstandSetzen(double v) { return abstandSetzen(tickAbstand, v); }
ChartStatus Achse::zahlenAbstandSetzen(double v) { return abstandSetzen(zahlenAbstand, v); }

void Achse::grenzenSetzen(double lo, double hi) {
    min = anzeigeMin = {lo, false};
    max = anzeigeMax = {hi, false};
}

ChartStatus Achse::logarithmischSetzen(bool an) {
    if (an) {
        for (const Autowert* w : {&min, &max, &anzeigeMin, &anzeigeMax})
            if (!w->automatisch && !(w->wert > 0)) return ChartStatus::GrenzeNichtPositiv;
    }
    logarithmisch = an;
    return ChartStatus::Ok;
}

Chartmodell::Chartmodell() {
    achse(AchsenId::Y2).sichtbar = false;
    achse(AchsenId::Y).titelRotation = 2;
    kopf.oben = {5, true};
    legende.rahmenArt = 4;
}

int Chartmodell::etikettHinzufuegen() {
    etiketten.emplace_back();
    return etikettenAnzahl();
}

}  // namespace vestral::platform
