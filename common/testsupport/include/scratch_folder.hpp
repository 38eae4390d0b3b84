#pragma once

// Test support: a new, empty folder below the system's temporary folder, unique among all
// processes on the machine (several suites run at once), removed with everything in it when the
// object goes.

#include <filesystem>
#include <string>

namespace vestral::test {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "vestral");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace vestral::test
