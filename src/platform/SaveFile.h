#pragma once
// The file machinery under the preference store: a save kept as generations
// (the file and, beside it, the last good one as "<file>.bak"), the lock that
// keeps a second copy of the game from writing the same save, the path a
// symlinked save really lives at, and the sweep of temporaries that killed
// writes left behind.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Where `file` really is: symbolic links followed (relative ones from their
// own folder, at most 40 of them), so replacing the file keeps the link. A
// link to a file not yet made gives that file.
std::filesystem::path ResolveLinks(const std::filesystem::path& file);

// "<file>.bak": the generation before the one in `file`.
std::filesystem::path BackupOf(const std::filesystem::path& file);

// Writes `text` as the new generation of `file`: a temporary beside it,
// written and flushed to disk; then the file there (when `rotate`) becomes
// the backup, by a hard link renamed over the old backup (by a copy of
// `previous` where the file system has no hard links); then the temporary
// is renamed over the file and the folder flushed. A failure before the
// rename leaves the file and its backup as they were. `warning` gets what
// went wrong with the backup alone (the new file is still written).
bool WriteGeneration(const std::filesystem::path& file, const std::string& text, bool rotate,
                     const std::string& previous, std::string* error, std::string* warning);

// Reads a whole file; false with the reason (strerror) when it cannot be
// opened or read. `missing` is set when it does not exist.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error, bool* missing = nullptr);

// An exclusive lock on "<file>.lock", held while the object lives; another
// process holding it makes Held() false. A file system without locks counts
// as held (there is nobody to tell apart), with the reason in Problem().
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& file);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    bool Held() const { return _held; }
    // Why no lock could be taken or asked for; empty when it was, or another process has it.
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    bool _held = false;
    std::string _problem;
};

// Removes every "NAME.tmp-PID" in `dir` whose NAME `ours` accepts and whose
// process no longer runs (or is this one): the temporaries the game's
// writers left when killed before their rename. Files of other programs in a
// shared folder are not touched. Returns how many were removed.
int RemoveStaleTemporariesIn(const std::filesystem::path& dir, const std::function<bool(const std::string&)>& ours);

} // namespace platform
