#pragma once

// The checkout and the program folder of this build as Qt paths, for the window tests.

#include "test_paths.hpp"

#include <QString>

#include <string_view>

namespace vestral::platform {

inline QString Quellpfad(std::string_view relativ) { return QString::fromStdString(vestral::test::sourcePath(relativ)); }
inline QString Programmpfad(std::string_view relativ) { return QString::fromStdString(vestral::test::binPath(relativ)); }

}  // namespace vestral::platform
