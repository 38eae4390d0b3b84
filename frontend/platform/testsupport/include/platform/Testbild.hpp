#pragma once

// Pictures that tests take of windows go into the build folder, whatever folder the test runs in.

#include <QDir>
#include <QString>

namespace vestral::platform {

inline QString Testbild(const QString& name) {
    const QString ordner = QStringLiteral(VESTRAL_BIN_DIR "/../testbilder");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

}  // namespace vestral::platform
