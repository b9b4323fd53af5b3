/*
 * Reads a whole regular file into a string, or says in words why it could not. The reader opens
 * the path first and examines the open descriptor, so the check and the read concern the same
 * file, while the two path queries only call stat.
 */
#include "platform/InputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
// An empty result means a regular file; the callers test for that.
std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    return S_ISDIR(mode)                     ? "a folder"
           : S_ISFIFO(mode)                  ? "a FIFO"
           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
           : S_ISSOCK(mode)                  ? "a socket"
                                             : "a special file";
}

std::string KindProblem(mode_t mode) {
    const std::string kind = KindOf(mode);
    return kind.empty() ? kind : "is " + kind + ", not a regular file";
}
} // namespace

std::string SpecialFileProblem(const std::filesystem::path& file) {
    struct stat st {};
    // A path that cannot be examined also answers empty, so an empty result does not prove that
    // the file exists.
    if (::stat(file.c_str(), &st) != 0) return {};
    return KindProblem(st.st_mode);
}

std::string SpecialFileKind(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return KindOf(st.st_mode);
}

bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& why, bool* missing) {
    text.clear();
    if (missing) *missing = false;
    // Non-blocking, so a FIFO with no writer opens at once and can be looked at.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR counts as missing too: a parent in the path is not a folder.
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (auto problem = KindProblem(st.st_mode); !problem.empty()) {
        why = problem;
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size is only a hint for the allocation; the loop reads until end of file, even if the
    // file grows.
    if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) continue;
            why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            // Drops what was already read, so a failure never leaves partial text.
            text.clear();
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace platform
