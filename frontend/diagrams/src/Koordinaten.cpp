#include "diagrams/Koordinaten.hpp"

#include "common/number_text.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "platform/UiServices.hpp"

#include <cfloat>
#include <cmath>

namespace vestral::diagrams {

QString KoordinatenText(float wert) { return QString::fromStdString(printNumber(double(wert), 7)); }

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

std::optional<std::array<float, 4>> KoordinatenLesen(const std::array<QString, 4>& texte, LogAchsen log) {
    std::array<float, 4> w{};
    for (std::size_t i = 0; i < 4; ++i) {
        const LeadingNumber z = scanLeadingNumber(texte[i].toStdString());
        if (z.length == 0 || z.overflow || !std::isfinite(z.value) || std::fabs(z.value) > double(FLT_MAX))
            return std::nullopt;
        w[i] = static_cast<float>(z.value);
    }
    if (!(w[0] < w[1]) || !(w[2] < w[3])) return std::nullopt;
    if ((log.x && !(w[0] > 0)) || (log.y && !(w[2] > 0))) return std::nullopt;
    return w;
}

bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log) {
    const auto w = KoordinatenLesen(texte, log);
    if (w) {
        g.Diagramm.XMax = (*w)[1];
        g.Diagramm.XMin = (*w)[0];
        g.Diagramm.YMax = (*w)[3];
        g.Diagramm.YMin = (*w)[2];
    } else if (KoordinatenLesen(texte)) {
        platform::ui().meldung(QStringLiteral("EINGABE-FEHLER"),
                               QStringLiteral("Auf einer logarithmischen Achse müssen die Grenzen größer als 0 sein"),
                               platform::Symbol::Fehler);
    } else {
        platform::ui().meldung(QStringLiteral("EINGABE-FEHLER"),
                               QStringLiteral("Untere Grenze muß kleiner als obere Grenze sein"),
                               platform::Symbol::Fehler);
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
