#include "diagrams/Koordinaten.hpp"

#include "common/number_text.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "common/value_limits.hpp"
#include "platform/UiServices.hpp"
#include "platform/ZahlFeld.hpp"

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
                                                      KoordinatenFehler* fehler, std::size_t* feld) {
    auto abgewiesen = [fehler, feld](KoordinatenFehler f, std::size_t i) {
        if (fehler) *fehler = f;
        if (feld) *feld = i;
        return std::nullopt;
    };
    std::array<double, 4> w{};
    for (std::size_t i = 0; i < 4; ++i) {
        const NumberTextCheck z = checkNumberText(commaToPoint(texte[i].toStdString()));
        if (z.fault == NumberTextFault::empty || z.fault == NumberTextFault::notANumber)
            return abgewiesen(KoordinatenFehler::KeineZahl, i);
        if (z.fault != NumberTextFault::none || !axisBoundAllowed(z.value)) return abgewiesen(KoordinatenFehler::Bereich, i);
        w[i] = z.value;
    }
    if (!(w[0] < w[1])) return abgewiesen(KoordinatenFehler::Reihenfolge, 0);
    if (!(w[2] < w[3])) return abgewiesen(KoordinatenFehler::Reihenfolge, 2);
    if (log.x && !(w[0] > 0)) return abgewiesen(KoordinatenFehler::Logarithmisch, 0);
    if (log.y && !(w[2] > 0)) return abgewiesen(KoordinatenFehler::Logarithmisch, 2);
    return w;
}

namespace {

// The labels of the four boxes, which the refusals name.
const char* const kGrenzenNamen[] = {"x(min)", "x(max)", "y(min)", "y(max)"};

// The refusal of four boxes, naming the box of a text that gives no bound.
QString KoordinatenMeldung(KoordinatenFehler fehler, const QString& name, const QString& text) {
    switch (fehler) {
    case KoordinatenFehler::Logarithmisch:
        return QStringLiteral("Auf einer logarithmischen Achse müssen die Grenzen größer als 0 sein");
    case KoordinatenFehler::KeineZahl: return platform::ZahlFeldFehler(name, text, platform::LeeresFeld::Abweisen);
    case KoordinatenFehler::Bereich:
        return name + QStringLiteral(" = \"") + text.trimmed() +
               QStringLiteral("\": Eine Grenze liegt außerhalb des Zahlenbereichs der Achsen: 0 und Beträge von ") +
               QString::fromStdString(plainNumberText(std::numeric_limits<double>::denorm_min(), 2)) +
               QStringLiteral(" bis unter ") + QString::fromStdString(plainNumberText(kLargestAxisBound));
    case KoordinatenFehler::Reihenfolge: break;
    }
    return QStringLiteral("Untere Grenze muß kleiner als obere Grenze sein");
}

}  // namespace

bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log,
                            std::size_t* feld) {
    KoordinatenFehler fehler = KoordinatenFehler::Reihenfolge;
    std::size_t i = 0;
    const auto w = KoordinatenLesen(texte, log, &fehler, &i);
    if (w) {
        g.Diagramm.XMax = (*w)[1];
        g.Diagramm.XMin = (*w)[0];
        g.Diagramm.YMax = (*w)[3];
        g.Diagramm.YMin = (*w)[2];
    } else {
        if (feld) *feld = i;
        platform::ui().meldung(QStringLiteral("EINGABE-FEHLER"), KoordinatenMeldung(fehler, QString::fromLatin1(kGrenzenNamen[i]), texte[i]),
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
