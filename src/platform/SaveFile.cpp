/*
 * Replaces a save by writing a flushed temporary and renaming it into place, reads files whole,
 * and guards a save with a lock file. WriteGeneration names its temporaries "<name>.tmp-<pid>",
 * and RemoveStaleTemporariesIn takes that form apart again to find leftovers, so the two must
 * change together. The rename replaces whatever is at the given path, so a symlinked save has to
 * go through ResolveLinks first if the link is to survive.
 */
#include "platform/SaveFile.h"

#include "platform/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {
std::string Failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A bare "save.json" has an empty parent path, which cannot be opened as a folder; "." stands in
// for it.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Flushing the folder makes the rename itself last through a power cut. Errors are ignored, as the
// new file is already in place.
void SyncFolder(const fs::path& file) {
    int dfd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

// Writes and flushes `text` into a new `temp`; false with the reason.
bool WriteTemporary(const std::string& temp, const std::string& text, std::string* error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Failure("cannot create " + temp, errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    int failed = 0;
    std::string what;
    while (left > 0 && !failed) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk instead of
            // being retried forever.
            failed = n < 0 ? errno : ENOSPC;
            what = "cannot write " + temp;
            break;
        }
        // A write may be short: if 4096 of 10000 bytes went out, the next pass sends the other
        // 5904.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Without this flush, a crash after the rename could leave the final name on a file whose data
    // never reached the disk.
    if (!failed && ::fsync(fd) != 0) failed = errno, what = "cannot flush " + temp;
    // The descriptor is closed after a failure too, but an error from close, where late write
    // errors can surface, does not replace an earlier one.
    if (::close(fd) != 0 && !failed) failed = errno, what = "cannot flush " + temp;
    if (!failed) return true;
    ::unlink(temp.c_str());
    if (error) *error = Failure(what, failed);
    return false;
}
} // namespace

fs::path ResolveLinks(const fs::path& file) {
    fs::path at = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        fs::path target = fs::read_symlink(at, ec);
        if (ec) return at;
        // A relative target counts from the link's folder: "/a/save" pointing to "../b/save"
        // becomes "/a/../b/save".
        at = target.is_absolute() ? target : FolderOf(at) / target;
    }
    return at;
}

fs::path BackupOf(const fs::path& file) { return fs::path(file.string() + ".bak"); }

bool WriteGeneration(const fs::path& file, const std::string& text, bool rotate, const std::string& previous,
                     std::string* error, std::string* warning) {
    const std::string pid = std::to_string(::getpid());
    const std::string temp = file.string() + ".tmp-" + pid;
    // Written before the backup is touched, so a full disk costs neither generation.
    if (!WriteTemporary(temp, text, error)) return false;
    if (rotate) {
        // The file in place is the last good generation: it becomes the backup
        // before the new one replaces it, so the two are never both in doubt.
        const fs::path backup = BackupOf(file);
        const std::string backupTemp = backup.string() + ".tmp-" + pid;
        ::unlink(backupTemp.c_str());
        // The link gives the current file a second name, so the file never leaves its place while
        // the backup changes. link() refuses an existing name, hence the unlink before it. ENOENT
        // means there is no file yet and nothing to back up.
        if (::link(file.c_str(), backupTemp.c_str()) == 0) {
            if (std::rename(backupTemp.c_str(), backup.c_str()) != 0) {
                if (warning) *warning = Failure("cannot replace " + backup.string(), errno);
                ::unlink(backupTemp.c_str());
            }
        } else if (errno != ENOENT) {
            // No hard links here (or not allowed): the backup is written as a copy.
            std::string copyError;
            if (!WriteTemporary(backupTemp, previous, &copyError)) {
                if (warning) *warning = copyError;
            } else if (std::rename(backupTemp.c_str(), backup.c_str()) != 0) {
                if (warning) *warning = Failure("cannot replace " + backup.string(), errno);
                ::unlink(backupTemp.c_str());
            }
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int failed = errno;
        ::unlink(temp.c_str());
        if (error) *error = Failure("cannot replace " + file.string(), failed);
        return false;
    }
    SyncFolder(file);
    return true;
}

bool ReadWholeFile(const fs::path& file, std::string& text, std::string& error, bool* missing) {
    if (missing) *missing = false;
    // A FIFO would hold the open forever and a device never ends: refused unread.
    // (A folder opens and fails its read, which says so.)
    if (std::string problem = SpecialFileProblem(file); !problem.empty() && SpecialFileKind(file) != "a folder") {
        error = "it " + problem;
        return false;
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        error = std::strerror(errno);
        return false;
    }
    // Cleared only once the file is open: a failed open leaves the caller's text alone, while a
    // failed read leaves the part read so far.
    text.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Ends in one of three ways: locked; held by someone else, with no problem text; or locking
// impossible, which counts as held and gives the reason.
SaveLock::SaveLock(const fs::path& file) {
    const std::string name = file.string() + ".lock";
    _fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        // Nobody can write there either; the store finds that out itself.
        _problem = Failure("cannot open " + name, errno);
        _held = true;
        return;
    }
    // LOCK_NB answers at once instead of waiting. The lock belongs to this open of the file, so a
    // second SaveLock on the same save conflicts even within one process.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _held = true;
        return;
    }
    if (errno == EWOULDBLOCK) return;
    _problem = Failure("cannot lock " + name, errno);
    _held = true;
}

SaveLock::~SaveLock() {
    // Closing releases the lock. The lock file stays, since deleting it could let two processes
    // lock different files of the same name.
    if (_fd >= 0) ::close(_fd);
}

int RemoveStaleTemporariesIn(const fs::path& dir, const std::function<bool(const std::string&)>& ours) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    int removed = 0;
    const std::string marker = ".tmp-";
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last marker counts: "save.json.bak.tmp-4312" gives the name "save.json.bak" and
        // process 4312, so `ours` must accept backup names as well.
        const auto at = name.rfind(marker);
        if (at == std::string::npos || at == 0) continue;
        const std::string digits = name.substr(at + marker.size());
        // Nine digits at most keep the number within a 32-bit pid: 999999999 is below 2147483647.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!ours(name.substr(0, at))) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
        // This process's own pid counts as stale, so the sweep must not overlap a write of its
        // own.
        const bool running = pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (running) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace platform
