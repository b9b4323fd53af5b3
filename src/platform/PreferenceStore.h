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

protected:
    // Called after every change; a persistent store writes through here.
    virtual void Changed() {}
    void Set(const std::string& key, Value value);
    std::map<std::string, Value> _values;
};

class MemoryPreferenceStore : public PreferenceStore {};

// Keeps the values in one JSON file, rewritten by atomic replace on every set,
// so a value that was set is never lost and the file is never half written.
// A file that cannot be read is moved aside under a new name with a warning,
// and play starts from defaults; a single entry that cannot be read is set
// aside the same way (a warning naming its key) and the others are kept.
// Temporaries of writes that were killed are removed when the store opens.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);
    const std::filesystem::path& File() const { return _file; }
    // Where an unreadable file, or the entries that could not be read, were
    // moved; empty when none were.
    const std::filesystem::path& MovedAside() const { return _movedAside; }

protected:
    void Changed() override;

private:
    void Read();
    void SetAside(const std::vector<UnreadableEntry>& entries);
    std::filesystem::path NextAsideName() const;
    std::filesystem::path _file;
    std::filesystem::path _movedAside;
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
