#pragma once

// Test support: the checkout and the program folder of the build the tests belong to. They are
// read at run time from one object of the build folder, so that no other test object depends on
// where the checkout lies (a compiler cache filled in one checkout serves another).

#include <filesystem>
#include <string>
#include <string_view>

namespace vestral::test {

const std::filesystem::path& sourceDir();
const std::filesystem::path& binDir();

// A path below the checkout or the program folder, as text.
std::string sourcePath(std::string_view relative);
std::string binPath(std::string_view relative);

}  // namespace vestral::test
