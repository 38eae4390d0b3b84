#pragma once

// Test helpers for roads through the windows of the main window: the open sub-window of a kind,
// and typing key by key as a user does.

#include "shell/mdiVestral.hpp"
#include "platform/MdiEinbettung.hpp"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace vestral::app::test {

// The shown sub-window of the main window that holds a window of type W.
template <class W>
W* offenesFenster(shell::mdiVestral& haupt) {
    for (QMdiSubWindow* sub : haupt.mdiBereich()->subWindowList())
        if (auto* w = qobject_cast<W*>(platform::EingebettetesFenster(sub)); w && !w->isHidden()) return w;
    return nullptr;
}

// Key by key; letters outside ASCII (umlauts) as key events carrying their text.
inline void tasten(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The box emptied, then the text typed.
inline void tippen(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    tasten(box, text);
}

inline void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

}  // namespace vestral::app::test
