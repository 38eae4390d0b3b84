#pragma once

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
// The folder itself ("bin") sits in a parent of its own, so a test can see what was written
// beside it.

#include "scratch_folder.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace vestral::thermo::test {

class TempFolder {
public:
    TempFolder() : parent_("thermo_test"), path_(parent_ / "bin") { std::filesystem::create_directories(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& parent() const { return parent_.path(); }

    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }
    std::set<std::string> files() const {
        std::set<std::string> s;
        for (const auto& e : std::filesystem::directory_iterator(path_)) s.insert(e.path().filename().string());
        return s;
    }

private:
    vestral::test::ScratchFolder parent_;
    std::filesystem::path path_;
};

} // namespace vestral::thermo::test
