#pragma once

// Test helpers for roads through the windows of the main window: the open sub-window of a kind,
// and clicks and keys as a user gives them (keys always to the focused control).

#include "Vergleichswerte.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/MdiEinbettung.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <cmath>

namespace vestral::app::test {

// The shown sub-window of the main window that holds a window of type W.
template <class W>
W* offenesFenster(shell::mdiVestral& haupt) {
    for (QMdiSubWindow* sub : haupt.mdiBereich()->subWindowList())
        if (auto* w = qobject_cast<W*>(platform::EingebettetesFenster(sub)); w && !w->isHidden()) return w;
    return nullptr;
}

// The control that has the keyboard focus: where a user's keys go.
inline QWidget* fokus() { return QApplication::focusWidget(); }

// A mouse click on the control, which gives it the focus as it does for a user.
inline void klicken(QWidget* w) {
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QWidget* f = fokus();
    QVERIFY2(f && (f == w || w->isAncestorOf(f) || f == w->focusProxy()),
             qPrintable(w->objectName() + QStringLiteral(" did not take the focus")));
}

// Key by key to the focused control; letters outside ASCII (umlauts) as key events carrying their text.
inline void tasten(const QString& text) {
    for (const QChar c : text) {
        QWidget* f = fokus();
        QVERIFY(f);
        if (c.unicode() < 128) {
            QTest::keyClick(f, c.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A key with its modifiers to the focused control.
inline void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = fokus();
    QVERIFY(f);
    QTest::keyClick(f, k, m);
}

// Clicked, all selected with Ctrl+A and deleted, then the text typed, as a user replaces a text.
inline void tippen(QWidget* feld, const QString& text) {
    klicken(feld);
    taste(Qt::Key_A, Qt::ControlModifier);
    taste(Qt::Key_Delete);
    tasten(text);
}

inline void enter() { taste(Qt::Key_Return); }

// The number a box shows.
inline double zahl(const QLineEdit* b) { return b->text().trimmed().toDouble(); }
inline double zahl(const QLabel* b) { return b->text().trimmed().toDouble(); }

// A list entry chosen with the arrow keys (entries compared without their trailing blanks).
inline bool waehlen(QComboBox* liste, const QString& text) {
    int ziel = -1;
    for (int k = 0; k < liste->count(); ++k)
        if (liste->itemText(k).trimmed() == text.trimmed()) ziel = k;
    if (ziel < 0) return false;
    liste->setFocus();
    for (int k = 0; k < liste->count() && liste->currentIndex() != ziel; ++k)
        QTest::keyClick(liste, liste->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    return liste->currentIndex() == ziel;
}

// The keys a window announces to its user ("<Enter>", "<F1>") in the text of a shown label or
// button or in the tip of a shown control: "window/control" for each (the control by its
// object name, or by its text when it has none).
inline QStringList angesagteTasten(const QWidget* fenster) {
    QStringList a;
    for (const QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster)) continue;
        QStringList texte{w->toolTip()};
        if (auto* l = qobject_cast<const QLabel*>(w)) texte << l->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) texte << b->text();
        for (const QString& t : texte)
            if (t.contains(QStringLiteral("<Enter>")) || t.contains(QStringLiteral("<F1>"))) {
                a << fenster->objectName() + QLatin1Char('/') + (w->objectName().isEmpty() ? t : w->objectName());
                break;
            }
    }
    return a;
}

// The esterification liquid of the result window: its activities over its mole fractions are
// the modified-UNIFAC activity coefficients worked out at `T`. Leaves the window on mole fractions.
inline void fluessigkeitWieModUnifac(runs::frmCalcResults* w, double T) {
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);  // mole fractions
    std::array<double, 4> x{};
    for (std::size_t i = 0; i < 4; ++i) x[i] = zahl(w->txtNres_L[i + 1]);
    QTest::mouseClick(w->optResUnit[4], Qt::LeftButton);  // L: activities
    const std::array<double, 4> gamma = veresterungGamma(x, T);
    for (std::size_t i = 0; i < 4; ++i) {
        const double a = zahl(w->txtNres_L[i + 1]);
        QVERIFY2(std::fabs(a / x[i] / gamma[i] - 1) < 1e-4,
                 qPrintable(QStringLiteral("%1: a %2, x %3, gamma %4").arg(i + 1).arg(a).arg(x[i]).arg(gamma[i])));
    }
    QTest::mouseClick(w->optResUnit[1], Qt::LeftButton);
}

}  // namespace vestral::app::test
