#include "diagrams/Koordinaten.hpp"

#include "common/number_text.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "common/value_limits.hpp"
#include "platform/UiServices.hpp"

#include <cmath>
#include <limits>

namespace vestral::diagrams {

QString KoordinatenText(double wert) {
    std::string text;
    for (int stellen = 15; stellen <= 17; ++stellen) {
        text = printNumber(wert, stellen);
        if (parseNumberText(text) == wert) break;
    }
    return QString::fromStdString(text);
}

void DiagrammGrenzenSetzen(platform::Chartmodell& m, const stand::DiagrammSatz& d) {
    m.achse(platform::AchsenId::X).grenzenSetzen(d.XMin, d.XMax);
    m.achse(platform::AchsenId::Y).grenzenSetzen(d.YMin, d.YMax);
    m.achse(platform::AchsenId::Y2).grenzenSetzen(d.YMin, d.YMax);
    platform::Chartgruppe& g = m.gruppe(1);
    g.reihenAnzahlSetzen(kReihenGruppe1);
    platform::Datenreihe& r = g.reihe(kGrenzReihe);
    r.punkteSetzen({d.XMin, d.XMax}, {d.YMin, d.YMax});
    r.gezeigt = false;
}

std::optional<std::array<double, 4>> KoordinatenLesen(const std::array<QString, 4>& texte, LogAchsen log,
                                                      KoordinatenFehler* fehler) {
    auto abgewiesen = [fehler](KoordinatenFehler f) {
        if (fehler) *fehler = f;
        return std::nullopt;
    };
    std::array<double, 4> w{};
    for (std::size_t i = 0; i < 4; ++i) {
        const LeadingNumber z = scanLeadingNumber(texte[i].toStdString());
        if (z.length == 0) return abgewiesen(KoordinatenFehler::Reihenfolge);
        if (z.overflow || z.underflow || !axisBoundAllowed(z.value)) return abgewiesen(KoordinatenFehler::Bereich);
        w[i] = z.value;
    }
    if (!(w[0] < w[1]) || !(w[2] < w[3])) return abgewiesen(KoordinatenFehler::Reihenfolge);
    if ((log.x && !(w[0] > 0)) || (log.y && !(w[2] > 0))) return abgewiesen(KoordinatenFehler::Logarithmisch);
    return w;
}

bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log) {
    KoordinatenFehler fehler = KoordinatenFehler::Reihenfolge;
    const auto w = KoordinatenLesen(texte, log, &fehler);
    if (w) {
        g.Diagramm.XMax = (*w)[1];
        g.Diagramm.XMin = (*w)[0];
        g.Diagramm.YMax = (*w)[3];
        g.Diagramm.YMin = (*w)[2];
    } else {
        const QString grund =
            fehler == KoordinatenFehler::Logarithmisch
                ? QStringLiteral("Auf einer logarithmischen Achse müssen die Grenzen größer als 0 sein")
            : fehler == KoordinatenFehler::Bereich
                ? QStringLiteral("Eine Grenze liegt außerhalb des Zahlenbereichs der Achsen: 0 und Beträge von ") +
                      QString::fromStdString(plainNumberText(std::numeric_limits<double>::denorm_min(), 2)) +
                      QStringLiteral(" bis unter ") + QString::fromStdString(plainNumberText(kLargestAxisBound))
                : QStringLiteral("Untere Grenze muß kleiner als obere Grenze sein");
        platform::ui().meldung(QStringLiteral("EINGABE-FEHLER"), grund, platform::Symbol::Fehler);
    }
    GrafikPaarSetzen(g.GrafikArt, g.GrafikBereiche, g.Diagramm);
    return w.has_value();
}

void AbstaendeAutomatisch(platform::Chartmodell& m) {
    for (auto id : {platform::AchsenId::X, platform::AchsenId::Y}) {
        platform::Achse& a = m.achse(id);
        a.gitterAbstand.automatisch = a.tickAbstand.automatisch = a.zahlenAbstand.automatisch = true;
    }
}

}  // namespace vestral::diagrams
