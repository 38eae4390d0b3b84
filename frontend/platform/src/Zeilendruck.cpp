#include "platform/Zeilendruck.hpp"

#include "platform/UiServices.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vestral::platform {

namespace {
void druckFehler(const QString& text) {
    ui().meldung(QStringLiteral("Ausführung nicht möglich"), text, Symbol::Fehler);
}
}  // namespace

bool druckerBereit(QPrinter& drucker) {
    if (ui().standardDrucker(drucker)) return true;
    druckFehler(QStringLiteral("Kein Drucker verfügbar."));
    return false;
}

bool ZeilenDrucken(QPrinter& drucker, const QStringList& zeilen, int leerzeilen, int kopien) {
    QPainter maler;
    if (!maler.begin(&drucker)) {
        druckFehler(QStringLiteral("Der Drucker kann nicht benutzt werden."));
        return false;
    }
    QFont schrift(QStringLiteral("Courier New"), 10);
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    maler.setFont(schrift);
    const QFontMetrics fm(schrift, &drucker);
    const int hoehe = drucker.pageLayout().paintRectPixels(drucker.resolution()).height();
    for (int k = 0; k < std::max(1, kopien); ++k) {
        if (k > 0) drucker.newPage();
        int y = leerzeilen * fm.lineSpacing();
        for (const QString& zeile : zeilen) {
            if (y + fm.lineSpacing() > hoehe) {
                drucker.newPage();
                y = 0;
            }
            maler.drawText(0, y + fm.ascent(), zeile);
            y += fm.lineSpacing();
        }
    }
    if (!maler.end()) {
        druckFehler(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."));
        return false;
    }
    return true;
}

}  // namespace vestral::platform
