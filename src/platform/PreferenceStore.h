#pragma once
// The persistent key-value preference store: under each key exactly one of a
// 32-bit integer, a 32-bit float or a string. Reading a missing key, or a key
// that holds another kind, gives the caller's default. A float that is not
// finite is refused with a warning (the key keeps what it held), since the
// saved form cannot hold it. `Prefs::Store()` is the
// store of the running game (an in-memory one until the app opens a file).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::map<std::string, Value>& All() const { return _values; }
    nlohmann::json ToJson() const;

    // An entry of the saved form that cannot be read as its kind.
    struct UnreadableEntry {
        std::string key;
        nlohmann::json entry;
        std::string reason;
    };
    // Reads the saved form (ToJson's) into `values`; false with the reason when
    // the text is not that form at all. An entry that cannot be read (a wrong
    // kind, a whole number beyond 32 bits, a fraction where a whole number
    // belongs) is left out of `values` and listed in `unreadable`, so one bad
    // value does not cost the others.
    static bool ParseJson(const std::string& text, std::map<std::string, Value>& values, std::string& reason,
                          std::vector<UnreadableEntry>* unreadable = nullptr);

    // What the player has to be told about the save (the game shows it on
    // screen): `detail` is the reason or the file, in the log's words.
    struct Notice {
        enum class Kind {
            CannotSave,     // a write failed; the file keeps the last saved values, the next change tries again
            NotOpened,      // the file cannot be opened: it is left alone and nothing is saved
            OtherCopy,      // another copy of the game is using the save: nothing is saved
            RestoredBackup, // the file was damaged: the last good copy was read back
            StartedOver,    // the file and its backup were damaged: play starts from defaults
            NoSaveFolder,   // the save folder cannot be made: nothing is saved
        };
        Kind kind;
        std::string detail;
    };
    // The notices raised since the last call, oldest first.
    std::vector<Notice> TakeNotices() { return std::exchange(_notices, {}); }
    void Tell(Notice::Kind kind, std::string detail) { _notices.push_back({kind, std::move(detail)}); }

    // Changes made while one is alive are written once, when the last one
    // ends, so one player event (a completed level with its statistic and its
    // stored board) is one write of the whole store.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : _store(store) { ++_store._batchDepth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& _store;
    };

protected:
    // Called after every change (once per batch); a persistent store writes through here.
    virtual void Changed() {}
    void Set(const std::string& key, Value value);
    std::map<std::string, Value> _values;

private:
    void Touched();
    std::vector<Notice> _notices;
    int _batchDepth = 0;
    bool _pending = false;
};

class MemoryPreferenceStore : public PreferenceStore {};

class SaveLock;

// Keeps the values in one JSON file, rewritten by atomic replace on every
// set (once per batch), so a value that was set is never lost and the file is
// never half written. The generation before the last is kept beside it as
// "<file>.bak" and read back when the file is damaged (which is then moved
// aside under a new name); a single entry that cannot be read is set aside
// the same way (a warning naming its key) and the others are kept. A file
// that exists but cannot be opened is left as it is, and nothing is saved.
// A failed write keeps the file as it was and is told once (a notice); every
// later change tries again. With `lock`, a second store on the same file in
// another process saves nothing. A symlinked file is written where the link
// points. Temporaries of writes that were killed are removed when it opens.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file, bool lock = false);
    ~FilePreferenceStore() override;
    const std::filesystem::path& File() const { return _file; }
    // Where an unreadable file, or the entries that could not be read, were
    // moved; empty when none were.
    const std::filesystem::path& MovedAside() const { return _movedAside; }
    // False when nothing this store holds will be written (the file cannot
    // be opened, or another copy of the game has the save).
    bool Saving() const { return _saving; }
    // Whether the last write reached the file.
    bool Saved() const { return !_failing; }

protected:
    void Changed() override;

private:
    void Read();
    bool ReadBackup(std::string& reason);
    void SetAside(const std::vector<UnreadableEntry>& entries);
    std::filesystem::path NextAsideName() const;
    std::filesystem::path _file;
    // The file written: _file with its links followed.
    std::filesystem::path _target;
    std::filesystem::path _movedAside;
    std::unique_ptr<SaveLock> _lock;
    // The text of the good generation in place, for a backup where hard links fail.
    std::string _inPlace;
    bool _inPlaceGood = false;
    bool _saving = true;
    bool _failing = false;
    bool _backupTold = false;
};

class Prefs {
public:
    static PreferenceStore& Store();
    // Installs the store the game reads and writes; nullptr restores a fresh in-memory one.
    static void Install(std::unique_ptr<PreferenceStore> store);
};

// "inf", "-inf" or "nan": how the warnings name a number the saved form cannot hold.
std::string NonFiniteText(double value);

// The default save folder: $XDG_DATA_HOME/sumweave, else ~/.local/share/sumweave.
std::filesystem::path DefaultSaveDir();

} // namespace platform
