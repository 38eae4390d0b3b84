/*
 * An empty window titled "Hauptfenster" that, once loaded, fixes its own size at zero so it takes
 * up no space.
 */
#include "shell/frmPhantom.hpp"

namespace vestral::shell {

frmPhantom::frmPhantom(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPhantom"));
    setWindowTitle(QStringLiteral("Hauptfenster"));
}

void frmPhantom::Form_Load() { setFixedSize(0, 0); }

}  // namespace vestral::shell
