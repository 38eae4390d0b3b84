#pragma once

// F1 in a window (or any of its controls) opens the window's help page.

#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace vestral::platform {

inline void HilfeTaste(QWidget* fenster, int thema) {
    // bound to the window itself, so several open sub-windows never make F1 ambiguous
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), fenster, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    verbinde(f1, &QShortcut::activated, fenster, [thema] { ui().hilfe(thema); });
}

}  // namespace vestral::platform
