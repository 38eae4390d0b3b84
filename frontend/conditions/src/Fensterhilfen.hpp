#pragma once

// Small helpers the two windows of this module share.

#include <QFontMetrics>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>

#include "platform/Twips.hpp"
#include "shell/Platz.hpp"
#include "platform/QText.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vestral::conditions::fenster {

using platform::kTwips;

using vestral::platform::q;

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
