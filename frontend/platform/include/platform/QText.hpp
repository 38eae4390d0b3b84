#pragma once

// The routines' texts (UTF-8 std::string) as the controls take them.

#include <QString>

#include <string>

namespace vestral::platform {

inline QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace vestral::platform
