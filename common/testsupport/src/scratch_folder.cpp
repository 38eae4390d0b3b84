#include "scratch_folder.hpp"

#include <stdlib.h>

#include <cerrno>

#include <stdexcept>
#include <system_error>

namespace vestral::test {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // mkdtemp picks the name and creates the folder in one step, so no other process can have it.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "no scratch folder for " + prefix);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace vestral::test
