#include "shell/Fenster.hpp"

#include <QKeyEvent>
#include <QKeySequence>

namespace vestral::shell {

int TastenCode(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return 13;
    if (k->key() == Qt::Key_Backspace) return 8;
    if (k->key() == Qt::Key_Delete) return 127;
    if (k->matches(QKeySequence::Copy)) return 3;
    if (k->matches(QKeySequence::Paste)) return 22;
    if (k->text().size() == 1 && k->text()[0].unicode() >= 32) return k->text()[0].unicode();
    return 0;
}

}  // namespace vestral::shell
