#include "platform/Fenstertasten.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace vestral::platform {

namespace {

// Escape while a popup is open goes to the popup as a key press, never to a shortcut.
class PopupVorrang : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
                e->accept();
                return true;
            }
        }
        return QObject::eventFilter(ziel, e);
    }
};

// Return and Enter that reach the window unused press its default button.
class Standardtaste : public QObject {
public:
    Standardtaste(QWidget* fenster, QPushButton* knopf) : QObject(fenster), knopf_(knopf) {}

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && ziel == parent()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            const bool ohne = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (enter && ohne && knopf_ && knopf_->isVisible() && knopf_->isEnabled()) {
                knopf_->click();
                return true;
            }
        }
        return QObject::eventFilter(ziel, e);
    }

private:
    QPointer<QPushButton> knopf_;
};

// Return and Enter on a focused push button press it, as Space does; elsewhere they go on to the
// window and its default button.
class KnopfEingabe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* knopf = qobject_cast<QPushButton*>(ziel);
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            const bool ohne = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (knopf && enter && ohne && knopf->hasFocus() && knopf->isVisible() && knopf->isEnabled()) {
                if (!k->isAutoRepeat()) knopf->click();
                return true;
            }
        }
        return QObject::eventFilter(ziel, e);
    }
};

}  // namespace

void KnopfEingabeEinrichten() {
    static QPointer<KnopfEingabe> filter;
    if (filter || !qApp) return;
    filter = new KnopfEingabe(qApp);
    qApp->installEventFilter(filter);
}

void PopupVorrangEinrichten() {
    static QPointer<PopupVorrang> filter;
    if (filter || !qApp) return;
    filter = new PopupVorrang(qApp);
    qApp->installEventFilter(filter);
}

void EscapeKnopf(QAbstractButton* knopf) {
    PopupVorrangEinrichten();
    knopf->setShortcut(QKeySequence(Qt::Key_Escape));
}

QShortcut* EscapeKuerzel(QWidget* fenster) {
    PopupVorrangEinrichten();
    return new QShortcut(QKeySequence(Qt::Key_Escape), fenster, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
}

void StandardKnopf(QWidget* fenster, QPushButton* knopf) {
    knopf->setDefault(true);
    fenster->installEventFilter(new Standardtaste(fenster, knopf));
}

}  // namespace vestral::platform
