#pragma once

#include <QString>

namespace vestral::platform {

// Gives a new control its object name (the name tests and key handlers look it up by) and hands
// the control on.
template <class W>
W* benannt(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

}  // namespace vestral::platform
