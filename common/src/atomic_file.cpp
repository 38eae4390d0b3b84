/*
 * Replaces a file through one rename, so the target is never left half written. The content goes
 * to a new hidden file in the target's folder, is flushed and, where unistd.h exists, synced to
 * disk, takes the old file's access rights and is then renamed over the target. The stream
 * overload builds the content in memory with the classic locale and passes it to the byte
 * overload. Each failure returns a FileWriteResult whose message names the target, and any
 * temporary file made is removed.
 */
#include "common/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
// Set only where unistd.h exists, so fsync is called only on such systems.
#define VESTRAL_HAVE_FSYNC 1
#endif

namespace vestral {

namespace fs = std::filesystem;

namespace {

// The failed result: the message names the target and appends the reason.
FileWriteResult failure(const fs::path& target, const std::string& reason) {
    return {false, "Die Datei \"" + target.string() + "\" konnte nicht geschrieben werden: " + reason};
}

// The system's text for an errno value, as generic_category gives it.
std::string systemReason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// A name in the target's folder that no other writer uses at the same time.
fs::path temporaryName(const fs::path& folder, const fs::path& target) {
    // Shared by every call, so each call adds a different count to the mix even within one clock
    // tick.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // The clock count, a random value shifted up 20 bits and the call count are xor-ed; for target
    // "data.txt" this gives ".data.txt.<16 hex digits>.tmp" beside it.
    const unsigned long long mix = stamp ^ (static_cast<unsigned long long>(rd()) << 20) ^ counter++;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%016llx", mix);
    return folder / ("." + target.filename().string() + "." + suffix + ".tmp");
}

}  // namespace

FileWriteResult writeFileAtomic(const fs::path& path, std::string_view contents) {
    std::error_code ec;
    if (path.filename().empty()) return failure(path, "kein Dateiname");
    // A link is kept: the file it points to is replaced.
    fs::path target = path;
    // weakly_canonical follows the link, so the rename below replaces the file it ends at; without
    // this the rename would put a plain file in place of the link.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path real = fs::weakly_canonical(path, ec);
        if (ec) return failure(path, ec.message());
        target = real;
    }
    fs::path folder = target.parent_path();
    // A bare name has an empty parent; the temporary file then goes to the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return failure(target, "der Ordner ist nicht vorhanden");
    if (fs::is_directory(target, ec)) return failure(target, "an dieser Stelle steht ein Ordner");

    const fs::path temp = temporaryName(folder, target);
    // "x": the temporary file must not exist yet.
    std::FILE* file = std::fopen(temp.c_str(), "wbx");
    // Fails, for example, in a folder without write access; errno gives the reason.
    if (!file) return failure(target, systemReason(errno));

    // Empty content skips fwrite; the file is still created, synced and renamed, leaving an empty
    // target.
    bool ok = contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // err keeps the errno of the first step that failed.
    int err = ok ? 0 : errno;
    if (ok && std::fflush(file) != 0) {
        ok = false;
        err = errno;
    }
#ifdef VESTRAL_HAVE_FSYNC
    if (ok && ::fsync(::fileno(file)) != 0) {
        ok = false;
        err = errno;
    }
#endif
    // fclose runs after any failure too, so the handle is released; its errno only counts when
    // nothing failed before.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        // Keep the access rights of the file being replaced.
        const auto old = fs::status(target, ec);
        // The rights are copied only onto an existing target, and a failure here is not reported:
        // the rename below sets ec anew.
        if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            err = ec.value();
        }
    }
    if (!ok) {
        // On any failure after the temporary file was made, it is removed so no stray file is left
        // in the folder.
        fs::remove(temp, ec);
        return failure(target, systemReason(err));
    }
    return {};
}

FileWriteResult writeFileAtomic(const fs::path& target, const std::function<bool(std::ostream&)>& writer) {
    std::ostringstream out(std::ios::binary);
    out.imbue(std::locale::classic());  // numbers with a point whatever the global locale
    bool produced = false;
    // An exception from the writer becomes a failure with its message, before anything is written
    // to disk.
    try {
        produced = writer(out);
    } catch (const std::exception& e) {
        return failure(target, e.what());
    } catch (...) {
        return failure(target, "unbekannter Fehler");
    }
    // A writer returning false or a failed stream leaves the target untouched.
    if (!produced || !out) return failure(target, "der Inhalt konnte nicht erstellt werden");
    return writeFileAtomic(target, out.str());
}

}  // namespace vestral
