#pragma once

// Pictures that tests take of windows go into the build folder, whatever folder the test runs in.

#include "platform/TestPfade.hpp"

#include <QDir>
#include <QString>

namespace vestral::platform {

inline QString Testbild(const QString& name) {
    const QString ordner = vestral::platform::Programmpfad("../testbilder");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

}  // namespace vestral::platform
