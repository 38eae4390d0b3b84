/*
 * Installs an event filter on a line edit for number entry. It selects the whole text on focus and
 * turns each character-bearing key into a code for ZahlTasteFiltern. Keys that filter refuses are
 * swallowed, and Enter runs the optional callback instead of reaching the box. ZahlFeldLesen reads
 * such a text as a number after turning commas into points.
 */
#include "shell/ZahlFeld.hpp"

#include "common/number_text.hpp"
#include "shell/Routinen.hpp"

#include <QKeyEvent>
#include <QTimer>

namespace vestral::shell {

// The filter's parent is the box, so it is deleted together with the box.
ZahlFeld::ZahlFeld(QLineEdit* box, std::function<void()> beiEnter)
    : QObject(box), box_(box), beiEnter_(std::move(beiEnter)) {
    box->installEventFilter(this);
}

bool ZahlFeld::eventFilter(QObject* obj, QEvent* e) {
    if (obj != box_) return false;
    if (e->type() == QEvent::FocusIn) {
        // after the focus change has settled, so a mouse click does not undo the selection
        QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        box_->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Copy and paste shortcuts pass untouched and are not filtered as characters.
    if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste)) return false;
    int taste = 0;
    // Enter, Backspace and Delete get fixed codes; any other single printable character is passed
    // on as its Unicode value.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        taste = 13;
    else if (k->key() == Qt::Key_Backspace)
        taste = 8;
    else if (k->key() == Qt::Key_Delete)
        taste = 127;
    else if (k->text().size() == 1 && k->text()[0].unicode() >= 32)
        taste = k->text()[0].unicode();
    else
        return false;  // cursor and other keys that bring no character
    // Returning true consumes the event, so a refused character never reaches the box.
    if (!ZahlTasteFiltern(taste)) return true;
    if (taste == 13) {
        if (beiEnter_) beiEnter_();
        return true;
    }
    if (taste == 46 && k->text() == QStringLiteral(",")) {
        box_->insert(QStringLiteral("."));
        return true;
    }
    return false;
}

// For example, "1,5" becomes "1.5" before leadingNumber reads the number at its start.
double ZahlFeldLesen(const QString& text) { return leadingNumber(commaToPoint(text.toStdString())); }

}  // namespace vestral::shell
