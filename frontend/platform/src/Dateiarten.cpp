#include "platform/Dateiarten.hpp"

#include <QFileInfo>

namespace vestral::platform {

Dateiarten::Dateiarten(const QString& filter) {
    static const QRegularExpression teil(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    for (const QString& eintrag : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = teil.match(eintrag.trimmed());
        if (!m.hasMatch()) continue;
        Art art{m.captured(1).trimmed(), {}};
        for (const QString& muster : m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            art.muster.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(muster),
                                                 QRegularExpression::CaseInsensitiveOption));
        if (!art.name.isEmpty()) arten_.append(art);
    }
}

// Called from the chooser's file-information thread: reads only what the constructor built.
QString Dateiarten::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Ordner");
    const QString name = info.fileName();
    for (const Art& art : arten_)
        for (const QRegularExpression& m : art.muster)
            if (m.match(name).hasMatch()) return art.name;
    const QString endung = info.suffix().toUpper();
    return endung.isEmpty() ? QStringLiteral("Datei") : endung + QStringLiteral("-Datei");
}

}  // namespace vestral::platform
