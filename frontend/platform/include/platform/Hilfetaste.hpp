#pragma once

// F1 in a window (or any of its controls) opens the window's help page; in a part of the window
// that has a page of its own (a frame with its "Hilfe" button), that part's page.

#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace vestral::platform {

inline constexpr char kHilfeThema[] = "hilfeThema";

// The page of a part of a window.
inline void HilfeThemaSetzen(QWidget* teil, int thema) { teil->setProperty(kHilfeThema, thema); }

// The page of the innermost part around `w` that has one, up to the window.
inline int HilfeThemaVon(const QWidget* w, const QWidget* fenster) {
    for (; w && w != fenster; w = w->parentWidget())
        if (const int t = w->property(kHilfeThema).toInt(); t > 0) return t;
    return fenster->property(kHilfeThema).toInt();
}

inline void HilfeTaste(QWidget* fenster, int thema) {
    HilfeThemaSetzen(fenster, thema);
    // bound to the window itself, so several open sub-windows never make F1 ambiguous
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), fenster, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    verbinde(f1, &QShortcut::activated, fenster, [fenster] {
        const QWidget* fokus = QApplication::focusWidget();
        ui().hilfe(HilfeThemaVon(fenster->isAncestorOf(fokus) ? fokus : nullptr, fenster));
    });
}

}  // namespace vestral::platform
