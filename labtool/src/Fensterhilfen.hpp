#pragma once

// Small pieces the laboratory tool's windows share.

#include "platform/Hilfetaste.hpp"
#include "platform/UiServices.hpp"

#include <QColor>
#include <QKeySequence>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include <string_view>

namespace vestral::labtool {

// Help topics of the windows (pages data/help/<id>.html).
inline constexpr int kHilfeDexil = 91000;
inline constexpr int kHilfeOptionen = 91020;
inline constexpr int kHilfeEinheiten = 91030;
inline constexpr int kHilfeMolmasse = 91050;
inline constexpr int kHilfeAtomtabelle = 91051;
inline constexpr int kHilfeProtokoll = 91060;
inline constexpr int kHilfeGemische = 91070;

// Background of the read-only boxes a window fills itself (results, derived values, the list).
inline const QColor kHellgelb(255, 255, 192);

inline QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// CR LF line breaks of the tables as a text box shows them.
inline QString anzeigeText(std::string_view s) { return utf8(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

using platform::HilfeTaste;

inline void schliessenAufEsc(QWidget* fenster, QPushButton* schliessen) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), fenster, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, schliessen, &QPushButton::click);
}

inline void farben(QWidget* w, const QColor& text, const QColor& grund) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, grund);
    w->setPalette(p);
}

}  // namespace vestral::labtool
