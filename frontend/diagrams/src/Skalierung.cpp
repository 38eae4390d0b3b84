#include "diagrams/Skalierung.hpp"

#include "common/number_text.hpp"
#include "diagrams/Koordinaten.hpp"
#include "platform/Chartgrenzen.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/ZahlFeld.hpp"

#include <cmath>

namespace vestral::diagrams {

namespace {

using platform::AchsenId;

const QString kLogGrenzenMeldung =
    QStringLiteral("Eine logarithmische Achse braucht Grenzen größer als 0. Bitte zuerst die Koordinaten ändern.");

AchsenId achseVon(Abstandsfeld f) {
    return (static_cast<int>(f) % 2 == 0) ? AchsenId::X : AchsenId::Y;
}

platform::Teilung teilungVon(Abstandsfeld f) {
    switch (f) {
    case Abstandsfeld::XGitter:
    case Abstandsfeld::YGitter: return platform::Teilung::Gitter;
    case Abstandsfeld::XTick:
    case Abstandsfeld::YTick: return platform::Teilung::Tick;
    case Abstandsfeld::XZiffern:
    case Abstandsfeld::YZiffern: break;
    }
    return platform::Teilung::Zahlen;
}

}  // namespace

std::optional<double> AbstandLesen(const QString& text) {
    const auto z = readTypedNumber(text.toStdString(), false);
    if (!z || !(*z > 0)) return std::nullopt;
    return z;
}

QString AbstandFehler(const QString& name, const QString& text) {
    if (AbstandLesen(text)) return {};
    if (QString grund = platform::ZahlFeldFehler(name, text, platform::LeeresFeld::Abweisen); !grund.isEmpty())
        return grund;
    return name + QStringLiteral(" = \"") + text.trimmed() + QStringLiteral("\" ist kein Abstand: einen Wert über 0 eingeben!");
}

bool AbstandSetzen(platform::Chartmodell& m, Abstandsfeld feld, const QString& text) {
    const auto gelesen = AbstandLesen(text);
    if (!gelesen) return false;
    const AchsenId id = achseVon(feld);
    const platform::Teilung t = teilungVon(feld);
    // no more divisions than the axis can draw: a smaller spacing takes the smallest one
    const double v = platform::abstandGrenzen(m, id, t).klemmen(*gelesen);
    platform::Achse& a = m.achse(id);
    switch (t) {
    case platform::Teilung::Gitter: return a.gitterAbstandSetzen(v) == platform::ChartStatus::Ok;
    case platform::Teilung::Tick: return a.tickAbstandSetzen(v) == platform::ChartStatus::Ok;
    case platform::Teilung::Zahlen: return a.zahlenAbstandSetzen(v) == platform::ChartStatus::Ok;
    }
    return false;
}

Abstandswerte AbstaendeAutomatischSetzen(platform::Chartmodell& m) {
    AbstaendeAutomatisch(m);
    const platform::AchsenSkala x = platform::achsenSkala(m, AchsenId::X);
    const platform::AchsenSkala y = platform::achsenSkala(m, AchsenId::Y);
    return {x.gitter, y.gitter, x.tick, y.tick, x.zahlen, y.zahlen};
}

void AbstaendeManuellSetzen(platform::Chartmodell& m, const QString& xGitter, const QString& yGitter) {
    for (auto id : {AchsenId::X, AchsenId::Y}) {
        platform::Achse& a = m.achse(id);
        // the spacings in force become the manual values until a box sets its own
        const platform::AchsenSkala s = platform::achsenSkala(m, id);
        a.gitterAbstand = {s.gitter, false};
        a.tickAbstand = {s.tick, false};
    }
    AbstandSetzen(m, Abstandsfeld::XGitter, xGitter);
    AbstandSetzen(m, Abstandsfeld::YGitter, yGitter);
}

int Platzierungscode(int option) {
    switch (option) {
    case 1: return 1;
    case 2: return 3;
    default: return 2;
    }
}

void Y2Angleichen(platform::Chartmodell& m) {
    const platform::Achse& y = m.achse(AchsenId::Y);
    platform::Achse& y2 = m.achse(AchsenId::Y2);
    y2.min = y.min;
    y2.max = y.max;
    y2.anzeigeMin = y.anzeigeMin;
    y2.anzeigeMax = y.anzeigeMax;
    y2.logarithmisch = y.logarithmisch;
}

LogUmschaltung LogUmschalten(platform::Chartmodell& m, AchsenId achse) {
    platform::Achse& a = m.achse(achse);
    const bool an = !a.logarithmisch;
    // the range shown, automatic bounds included, must lie above 0
    if ((an && !(platform::achsenSkala(m, achse).min > 0)) || a.logarithmischSetzen(an) != platform::ChartStatus::Ok)
        return {false, kLogGrenzenMeldung};
    if (achse == AchsenId::Y) Y2Angleichen(m);
    return {true, {}};
}

}  // namespace vestral::diagrams
