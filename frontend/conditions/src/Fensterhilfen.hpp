#pragma once

// Small helpers the two windows of this module share.

#include <QFontMetrics>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>

#include "platform/Twips.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vestral::conditions::fenster {

using platform::kTwips;

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }
inline QString q(const std::string& s) { return QString::fromStdString(s); }

inline int textBreite(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).width());
}

// Push buttons: the text with the button's margins, at least the design width.
inline int knopfBreite(const QPushButton* b, int design) {
    const int rand = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    return std::max(design, textBreite(b, b->text()) + 2 * rand + 4);
}

}  // namespace vestral::conditions::fenster
