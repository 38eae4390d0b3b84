#include "diagrams/Diagrammvorlage.hpp"

#include "platform/ChartVorlage.hpp"
#include "platform/ChartZeichner.hpp"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vestral::diagrams {

namespace {

const QString kFilter = QStringLiteral("Diagramm-File (*.oc2)");

platform::DateiFilter dialog(const QString& titel, const std::string& ordner) {
    platform::DateiFilter f;
    f.titel = titel;
    f.ordner = QString::fromStdString(ordner);
    f.filter = kFilter;
    f.standardEndung = QStringLiteral("oc2");
    return f;
}

bool hatPunkte(const platform::Chartgruppe& g, int k) { return k <= g.reihenAnzahl() && g.reihe(k).anzahl() > 0; }

// The window addresses series 1..34 of group 1, series 1 of group 2 and labels 1..34.
QString passtNicht(const platform::Chartmodell& m) {
    if (m.gruppe(1).reihenAnzahl() < kReihenGruppe1)
        return QStringLiteral("Die Diagrammvorlage hat nur %1 Datenreihen.").arg(m.gruppe(1).reihenAnzahl());
    if (m.gruppe(2).reihenAnzahl() < 1) return QStringLiteral("Der Diagrammvorlage fehlt der Messpunktsatz.");
    if (m.etikettenAnzahl() < kReihenGruppe1)
        return QStringLiteral("Die Diagrammvorlage hat nur %1 Etiketten.").arg(m.etikettenAnzahl());
    return {};
}

}  // namespace

platform::DateiFilter VorlageSpeichernDialog(const std::string& ordner) {
    return dialog(QStringLiteral("Speichern dieser Diagrammgestaltung"), ordner);
}

platform::DateiFilter VorlageLadenDialog(const std::string& ordner) {
    return dialog(QStringLiteral("Laden einer abgespeicherten Diagrammvorlage"), ordner);
}

std::string VorlagenOrdner(const QString& datei) {
    QString ordner = QFileInfo(datei).absolutePath();
    if (!ordner.endsWith(QLatin1Char('/'))) ordner += QLatin1Char('/');
    return QDir::fromNativeSeparators(ordner).toStdString();
}

std::optional<QString> VorlageSpeichern(const platform::Chartmodell& m, const QString& datei) {
    // what the reader would refuse is not written: the file would not open again
    if (const QString fehler = platform::vorlageFehler(m); !fehler.isEmpty())
        return QStringLiteral("Vorlage nicht gespeichert, sie ließe sich nicht wieder laden: %1").arg(fehler);
    const FileWriteResult r = platform::vorlageSchreiben(m, datei);
    if (r) return std::nullopt;
    return QStringLiteral("Vorlage konnte nicht gespeichert werden: %1").arg(QString::fromStdString(r.error));
}

VorlageGeladen VorlageLaden(const QString& datei) {
    platform::VorlageGelesen g = platform::vorlageLesen(datei);
    QString grund = g.grund;
    if (g.modell && grund.isEmpty()) grund = passtNicht(*g.modell);
    if (!g.modell || !grund.isEmpty()) return {std::nullopt, QStringLiteral("Vorlage konnte nicht gelesen werden: ") + grund};
    return {std::move(g.modell), QString()};
}

int Vorlagenstand::kurven() const { return int(std::count(kurve.begin() + 1, kurve.end(), true)); }

bool Vorlagenstand::irgendeineMarke() const { return std::find(marke.begin(), marke.end(), true) != marke.end(); }

Vorlagenstand VorlagenstandLesen(const platform::Chartmodell& m) {
    Vorlagenstand s;
    const platform::Chartgruppe& g1 = m.gruppe(1);
    for (int k = 1; k <= kMaxKurven; ++k) s.kurve[std::size_t(k)] = hatPunkte(g1, k);
    for (int k = kErsteMarkenreihe; k <= kReihenGruppe1; ++k)
        s.marke[std::size_t(k - kErsteMarkenreihe)] = hatPunkte(g1, k);
    s.messpunkte = m.gruppen.size() > 1 && hatPunkte(m.gruppe(2), 1);
    const platform::AchsenSkala x = platform::achsenSkala(m, platform::AchsenId::X);
    const platform::AchsenSkala y = platform::achsenSkala(m, platform::AchsenId::Y);
    s.xMin = x.min;
    s.xMax = x.max;
    s.yMin = y.min;
    s.yMax = y.max;
    return s;
}

}  // namespace vestral::diagrams
