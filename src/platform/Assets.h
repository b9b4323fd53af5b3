#pragma once
// Named data assets: `Load<T>("Levels")` reads data/Levels.json once, converts
// it with nlohmann's from_json for T and keeps it for the process. A missing or
// malformed asset logs one error line naming the file, the JSON path and the
// reason, and answers "no asset" (nullptr); it never throws to the caller. The
// failure is kept like an asset, so asking again neither reads the file nor
// repeats the line.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

enum class MissingAsset { Error, Silent };

class Assets {
public:
    // The data folder a run reads: `requested` (the `--data` option) when it is
    // not empty; else the first of DataDirCandidates() that holds the catalogue
    // "Levels.json"; else "data" in the working folder (whose missing files the
    // loads then name).
    static std::filesystem::path LocateDataDir(const std::string& requested = {});
    // Where a run without `--data` looks, in this order: ./data, data/ beside
    // the executable, <executable's folder>/../share/sumweave (an installed
    // game), then each folder above the executable's holding data/ (a build
    // tree inside the source tree).
    static std::vector<std::filesystem::path> DataDirCandidates();

    // Whether an asset or clip name stays inside the data folder: not empty,
    // not absolute and without a ".." part. Loads refuse any other name.
    static bool IsSafeName(const std::string& name);

    static void SetDataDir(const std::filesystem::path& dir);
    static const std::filesystem::path& DataDir();
    // Maps an asset name to another file, as `--levels FILE` does for "Levels".
    static void SetOverride(const std::string& name, const std::filesystem::path& file);
    static std::filesystem::path PathOf(const std::string& name);
    static bool Exists(const std::string& name);

    // Set when the data folder is missing or holds none of the game's data and
    // the run has said so in one line: the loads then stay quiet about each
    // file that is missing (a file that is there but cannot be read still
    // gets its line).
    static void SetQuietAboutMissing(bool quiet);
    static bool QuietAboutMissing();

    // The parsed JSON of data/<name>.json, or nullopt after logging why.
    static std::optional<nlohmann::json> LoadJson(const std::string& name, MissingAsset missing = MissingAsset::Error);

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& name, MissingAsset missing = MissingAsset::Error) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset;
        if (auto json = LoadJson(name, missing)) {
            try {
                asset = std::make_shared<T>(json->template get<T>());
            } catch (const std::exception& e) {
                ReportBadAsset(name, e.what());
            }
        }
        cache[key] = asset;
        return asset;
    }

    // The cached asset `name` of type T, without loading it (nullptr when not cached).
    template <typename T>
    static std::shared_ptr<T> Find(const std::string& name) {
        auto& cache = Cache();
        auto it = cache.find(std::make_pair(std::type_index(typeid(T)), name));
        return it == cache.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Puts an asset in the cache as if loaded (tests, and the editor after it saves).
    template <typename T>
    static void Put(const std::string& name, std::shared_ptr<T> asset) {
        Cache()[std::make_pair(std::type_index(typeid(T)), name)] = std::move(asset);
    }

    static void ClearCache();
    // Writes one error line for a conversion failure of asset `name`.
    static void ReportBadAsset(const std::string& name, const std::string& reason);

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Cache();
};

// Writes text to a file by atomic replace: a temporary beside it, flushed to
// disk, then renamed over the target. Returns false (and sets error) on failure,
// leaving any earlier file untouched. `Durable::No` skips the flushes for files
// that only other processes read while the machine stays up (the script's
// dumps): a reader still sees the old file or the new one, never a part.
enum class Durable { Yes, No };
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string* error = nullptr,
                         Durable durable = Durable::Yes);

// The same replace for text written piece by piece (a long file made as it
// goes, never held whole): pieces go to the temporary as they come, and
// Commit puts the file in place. A writer destroyed without a Commit, or one
// whose writes failed, removes its temporary and leaves the earlier file as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path file, Durable durable = Durable::Yes);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False (with the reason in Error()) once anything failed.
    bool Append(std::string_view text);
    bool Commit();
    const std::string& Error() const { return _error; }

private:
    bool Flush();
    bool Fail(const std::string& what);
    std::filesystem::path _file;
    std::string _temp;
    Durable _durable;
    int _fd = -1;
    std::string _buffer;
    std::string _error;
};

// Removes the temporaries ("<file>.tmp-PID") that writes killed before their
// rename left beside `file`: those of processes no longer running, and of this
// process. A write another running process has under way is left alone.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

} // namespace platform
