/*
 * Finds the data folder, turns asset names into files and parsed JSON, and replaces files on disk
 * by way of a temporary. The folder, the name overrides and the cache are function-local statics,
 * made on first use and shared by all callers. LoadJson checks the name, resolves it with PathOf,
 * reads and parses; the Load template in the header caches what comes back, failures included. On
 * the writing side AtomicFileWriter buffers text into the temporary until Commit renames it, and
 * WriteFileAtomically is one such round.
 */
#include "platform/Assets.h"

#include "platform/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {
// The error_code overload makes a folder that cannot be examined count as "no" instead of
// throwing.
bool HoldsCatalogue(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "Levels.json", ec);
}

// Empty where the link cannot be read; DataDirCandidates then offers just "data".
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// The search runs on the first use, even when that use is SetDataDir, whose value then replaces
// the result.
std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir = Assets::LocateDataDir();
    return dir;
}
std::map<std::string, std::filesystem::path>& Overrides() {
    static std::map<std::string, std::filesystem::path> overrides;
    return overrides;
}
} // namespace

std::vector<std::filesystem::path> Assets::DataDirCandidates() {
    std::vector<std::filesystem::path> candidates{"data"};
    auto exe = ExecutableDir();
    if (exe.empty()) return candidates;
    candidates.push_back(exe / "data");
    candidates.push_back((exe / ".." / "share" / "sumweave").lexically_normal());
    // For an executable in /src/build this adds /src/data, then /data.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        candidates.push_back(dir / "data");
        // The root is its own parent, so without this the loop would never end.
        if (dir == dir.parent_path()) break;
    }
    return candidates;
}

std::filesystem::path Assets::LocateDataDir(const std::string& requested) {
    // Taken unchecked: a wrong `--data` shows up as missing assets, not as a fall back to another
    // folder.
    if (!requested.empty()) return requested;
    for (const auto& dir : DataDirCandidates())
        if (HoldsCatalogue(dir)) return dir;
    return "data";
}

// Compares whole path parts, so "a..b" passes while "x/../y" does not. A NUL is refused because
// system calls would read the name only up to it.
bool Assets::IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

static bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}
void Assets::SetQuietAboutMissing(bool quiet) { QuietFlag() = quiet; }
bool Assets::QuietAboutMissing() { return QuietFlag(); }

// Leaves the cache alone: assets loaded from the earlier folder stay until ClearCache.
void Assets::SetDataDir(const std::filesystem::path& dir) { DataDirRef() = dir; }
const std::filesystem::path& Assets::DataDir() { return DataDirRef(); }

void Assets::SetOverride(const std::string& name, const std::filesystem::path& file) { Overrides()[name] = file; }

std::filesystem::path Assets::PathOf(const std::string& name) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    return DataDirRef() / (name + ".json");
}

bool Assets::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& name, MissingAsset missing) {
    // An overridden name skips the check, since its file comes from SetOverride and not from the
    // name.
    if (!Overrides().count(name) && !IsSafeName(name)) {
        Log::Error(DataDirRef().string() + ": asset name \"" + name + "\" leaves the data folder; not read");
        return std::nullopt;
    }
    auto path = PathOf(name);
    std::string text, why;
    bool absent = false;
    if (!ReadRegularFile(path, text, why, &absent)) {
        // Something that is there but is no file (a folder, a FIFO) is always worth a line.
        if ((missing == MissingAsset::Error && !QuietAboutMissing()) || !absent)
            Log::Error(path.string() + ": cannot open asset \"" + name + "\"" + (absent ? "" : ": it " + why));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and numbers beyond what a double holds (1e400).
        Log::Error(path.string() + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

void Assets::ReportBadAsset(const std::string& name, const std::string& reason) {
    Log::Error(PathOf(name).string() + ": " + reason);
}

// Also forgets recorded failures, so the next Load tries the file again. Assets that callers still
// hold live on through their shared_ptr.
void Assets::ClearCache() { Cache().clear(); }

// The type in the key is what makes Load's cast back from void right: one name loaded as two types
// has two entries. A null value records a failed load.
std::map<Assets::Key, std::shared_ptr<void>>& Assets::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

// For "save.json" it considers names such as "save.json.tmp-123"; anything but digits after the
// prefix is skipped.
int RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, so the number fits a 32-bit pid and stol cannot throw.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and just tests for the process; EPERM means it exists but belongs
        // to another user. Our own pid counts as stale, so call this while no writer for `file` is
        // open here.
        const bool running = pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (running) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string* error, Durable durable) {
    AtomicFileWriter writer(file, durable);
    if (writer.Append(text) && writer.Commit()) return true;
    if (error) *error = writer.Error();
    return false;
}

namespace {
// Text gathers up to 64 KiB before a write, so many small Appends cost few system calls.
constexpr std::size_t WRITE_CHUNK = 1 << 16;
}

// The temporary sits in the target's folder because rename cannot cross file systems. The pid
// keeps processes apart, but two writers for one file within a process would share it. A folder
// that could not be created shows up as the failure to open.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path file, Durable durable)
    : _file(std::move(file)), _temp(_file.string() + ".tmp-" + std::to_string(::getpid())), _durable(durable) {
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    _fd = ::open(_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) Fail("cannot create " + _temp);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (_fd >= 0) {
        ::close(_fd);
        ::unlink(_temp.c_str());
    }
}

// Keeps the first reason. Setting _fd to -1 makes later Append and Commit calls return false and
// leaves the destructor nothing to clean up.
bool AtomicFileWriter::Fail(const std::string& what) {
    // Saved first, as close and unlink may overwrite errno.
    int saved = errno;
    if (_error.empty()) _error = what + ": " + std::strerror(saved);
    if (_fd >= 0) {
        ::close(_fd);
        ::unlink(_temp.c_str());
        _fd = -1;
    }
    errno = saved;
    return false;
}

// True may mean merely buffered: 65535 bytes wait, 65536 are written. A full disk can therefore
// surface at a later Append or at Commit.
bool AtomicFileWriter::Append(std::string_view text) {
    if (_fd < 0) return false;
    _buffer.append(text);
    return _buffer.size() < WRITE_CHUNK || Flush();
}

bool AtomicFileWriter::Flush() {
    const char* data = _buffer.data();
    std::size_t left = _buffer.size();
    while (left > 0) {
        // write may take just part of the data, so the loop goes on from where it stopped; EINTR
        // means try again.
        ssize_t n = ::write(_fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("cannot write " + _temp);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    _buffer.clear();
    return true;
}

// The order matters: contents reach the disk before the rename, or a power cut could leave the new
// name on incomplete data. A second Commit returns false.
bool AtomicFileWriter::Commit() {
    if (_fd < 0 || !Flush()) return false;
    if (_durable == Durable::Yes && ::fsync(_fd) != 0) return Fail("cannot flush " + _temp);
    int fd = _fd;
    // Given up before close, because a descriptor must not be closed twice even when close reports
    // an error.
    _fd = -1;
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(_temp.c_str());
        errno = saved;
        _fd = -1;
        _error = "cannot flush " + _temp + ": " + std::strerror(saved);
        return false;
    }
    // rename swaps the file in one step, so readers see the old contents or the new.
    if (std::rename(_temp.c_str(), _file.c_str()) != 0) {
        int saved = errno;
        ::unlink(_temp.c_str());
        _error = "cannot replace " + _file.string() + ": " + std::strerror(saved);
        return false;
    }
    if (_durable == Durable::No) return true;
    // Make the rename itself durable.
    auto dir = _file.has_parent_path() ? _file.parent_path() : std::filesystem::path(".");
    // The new file is already in place here, so trouble syncing the folder does not change the
    // result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace platform
