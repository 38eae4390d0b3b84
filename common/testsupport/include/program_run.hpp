#pragma once

// Test support: a console program started as a process in a folder, its exit status and what it
// wrote on standard error; a folder that the program cannot write into.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vestral::test {

struct ProgramRun {
    bool ended = false;   // ended by itself (not by a signal, not failed to start)
    int exitCode = -1;
    std::string errors;   // standard error
};

namespace detail {

inline bool dropToNobody() { return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0; }

// Whether the user "nobody" can start `exe` (every folder above it must let him through).
inline bool nobodyCanStart(const std::filesystem::path& exe) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(dropToNobody() && ::access(exe.c_str(), X_OK) == 0 ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A copy of `exe` in a fresh folder of the temporary folder that everyone may enter; removed
// with the object.
class ReachableCopy {
public:
    explicit ReachableCopy(const std::filesystem::path& exe) {
        namespace fs = std::filesystem;
        folder_ = fs::temp_directory_path() / ("program_copy_" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_, ec);
        path_ = folder_ / exe.filename();
        fs::copy_file(exe, path_, fs::copy_options::overwrite_existing, ec);
        const auto rx = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(folder_, rx, ec);
        fs::permissions(path_, rx, ec);
    }
    ~ReachableCopy() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ReachableCopy(const ReachableCopy&) = delete;
    ReachableCopy& operator=(const ReachableCopy&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path folder_, path_;
};

}  // namespace detail

// Runs `exe` without arguments in `dir`. With `unprivileged`, a process running as root drops to
// the user and group "nobody" first, so that folder permissions hold for it; when that user
// cannot reach `exe` (a checkout under a private folder), a copy in the temporary folder runs.
inline ProgramRun runProgram(const std::filesystem::path& exe, const std::filesystem::path& dir,
                             bool unprivileged = false) {
    if (unprivileged && ::geteuid() == 0 && !detail::nobodyCanStart(exe)) {
        const detail::ReachableCopy copy(exe);
        return runProgram(copy.path(), dir, unprivileged);
    }
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("program_run_" + std::to_string(::getpid()) + ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(126);
        ::close(fd);
        if (unprivileged && ::geteuid() == 0 && !detail::dropToNobody()) ::_exit(126);
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        ::execl(exe.c_str(), exe.filename().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ProgramRun r;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
    r.ended = WIFEXITED(status);
    if (r.ended) r.exitCode = WEXITSTATUS(status);
    std::ifstream in(errFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    r.errors = ss.str();
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

// Sets the permissions of `dir` to read-only (r-x for everyone) or back to writable by its owner.
inline void setReadOnly(const std::filesystem::path& dir, bool readOnly) {
    using std::filesystem::perms;
    const perms rx = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                     perms::others_read | perms::others_exec;
    std::filesystem::permissions(dir, readOnly ? rx : rx | perms::owner_write);
}

// Whether a program started by runProgram with `unprivileged` can create a file in `dir`.
inline bool writableForPrograms(const std::filesystem::path& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && !detail::dropToNobody()) ::_exit(2);
        const std::string probe = (dir / ".write_probe").string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) ::_exit(1);
        ::close(fd);
        ::unlink(probe.c_str());
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return true;
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

}  // namespace vestral::test
