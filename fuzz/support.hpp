#pragma once

// What the fuzz targets share: a folder of their own for the files a reader opens by name, and
// the input as text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace vestral::fuzz {

namespace fs = std::filesystem;

// A folder of this process under the system's temporary folder, removed at exit.
inline const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("vestral-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vestral-fuzz-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the file `name` in the folder; returns its path.
inline fs::path put(const std::string& name, std::string_view bytes) {
    const fs::path p = folder() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}
inline fs::path put(const std::string& name, const std::uint8_t* data, std::size_t size) {
    return put(name, text(data, size));
}

// The first byte as a small count (0..limit), the rest as the file; an empty input gives 0.
inline int takeCount(const std::uint8_t*& data, std::size_t& size, int limit) {
    if (size == 0) return 0;
    const int n = data[0] % (limit + 1);
    ++data;
    --size;
    return n;
}

}  // namespace vestral::fuzz
