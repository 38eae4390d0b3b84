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

// Runs `exe` without arguments in `dir`. With `unprivileged`, a process running as root drops to
// the user and group "nobody" first, so that folder permissions hold for it.
inline ProgramRun runProgram(const std::filesystem::path& exe, const std::filesystem::path& dir,
                             bool unprivileged = false) {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("program_run_" + std::to_string(::getpid()) + ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(126);
        ::close(fd);
        if (unprivileged && ::geteuid() == 0) {
            const gid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(126);
        }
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
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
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
