#include "platform/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <sstream>

#include "platform/Assets.h"
#include "platform/InputFile.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"

namespace platform {

// Does not test for finite numbers: 5 would come out as "inf", so callers check with isfinite
// first.
std::string NonFiniteText(double value) { return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf"; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // The variant is matched by exact kind and never converted: a key holding the int 3 gives
    // GetFloat its default, not 3.0.
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    // The saved form writes a float that is not finite as null, which no
    // reader takes back: such a value is refused here instead of lost there.
    if (auto f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::Warning("preference \"" + key + "\" not set: " + NonFiniteText(*f) +
                     " is not a number the save file can hold; it keeps " +
                     (HasKey(key) ? "its stored value" : "no value"));
        return;
    }
    _values[key] = std::move(value);
    Touched();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Touched();
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    Touched();
}

void PreferenceStore::Touched() {
    if (_batchDepth > 0) _pending = true;
    else Changed();
}

PreferenceStore::Batch::~Batch() {
    if (--_store._batchDepth > 0 || !_store._pending) return;
    _store._pending = false;
    _store.Changed();
}

// File form: {"KEY": {"int": 3}} / {"float": 0.5} / {"string": "..."}, so the
// kind of every value survives a round trip exactly.
nlohmann::json PreferenceStore::ToJson() const {
    // Starts as an explicit object so that an empty store is saved as {}. A default json value
    // would be saved as null, which ParseJson turns down at its top-level check.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (auto i = std::get_if<int>(&value)) j[key] = {{"int", *i}};
        else if (auto f = std::get_if<float>(&value)) j[key] = {{"float", *f}};
        else j[key] = {{"string", std::get<std::string>(value)}};
    }
    return j;
}

namespace {
// Why `entry` is no value of the saved form; empty when it is one, stored in `out`.
std::string ReadEntry(const nlohmann::json& entry, PreferenceStore::Value& out) {
    // The size check also guarantees that begin() below points at a real member.
    if (!entry.is_object() || entry.size() != 1) return "not {\"int\"|\"float\"|\"string\": value}";
    auto first = entry.begin();
    const std::string& kind = first.key();
    const nlohmann::json& value = first.value();
    // The JSON parser keeps non-negative whole numbers as unsigned and negative ones as signed,
    // hence the two branches below. 3 passes through the unsigned one and -3 through the signed
    // one; 3000000000 exceeds 2147483647 and is refused, and 3.0 is refused because it parses as a
    // floating-point number.
    if (kind == "int") {
        // A fraction or a number beyond 32 bits is refused, not cut to fit.
        bool fits = (value.is_number_integer() && !value.is_number_unsigned() &&
                     value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                     value.get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                    (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max());
        if (!fits) return value.dump() + " is not a whole number in the 32-bit range";
        out = static_cast<int>(value.get<std::int64_t>());
    } else if (kind == "float") {
        // Whole numbers are accepted here, so {"float": 2} reads as 2.0. The range is checked as a
        // double, before the cast: 1e39 is a valid double but lies beyond the largest float, about
        // 3.4e38. Writing the test as a negated <= makes it refuse NaN as well.
        if (!value.is_number() || !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
            return value.dump() + " is not a number in the float range";
        out = static_cast<float>(value.get<double>());
    } else if (kind == "string") {
        if (!value.is_string()) return value.dump() + " is not a text";
        out = value.get<std::string>();
    } else {
        return "\"" + kind + "\" is not int, float or string";
    }
    return {};
}
} // namespace

bool PreferenceStore::ParseJson(const std::string& text, std::map<std::string, Value>& values, std::string& reason,
                                std::vector<UnreadableEntry>* unreadable) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
    if (!j.is_object()) {
        reason = "the top level is not an object";
        return false;
    }
    // Entries are gathered in a local map and moved out at the end, so a caller's `values` stays
    // untouched when the result is false.
    std::map<std::string, Value> read;
    for (auto& [key, entry] : j.items()) {
        Value value;
        // Bad entries do not make the result false. A caller that passes no `unreadable` list gets
        // no sign of them.
        std::string why = ReadEntry(entry, value);
        if (why.empty()) read[key] = std::move(value);
        else if (unreadable) unreadable->push_back({key, entry, std::move(why)});
    }
    values = std::move(read);
    return true;
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, bool lock)
    : _file(std::move(file)), _target(ResolveLinks(_file)) {
    RemoveStaleTemporaries(_file);
    // The store's own generations, backups and set-aside files, and the editor's rescued catalogue.
    const std::string name = _target.filename().string();
    RemoveStaleTemporariesIn(_target.has_parent_path() ? _target.parent_path() : std::filesystem::path("."),
                             [&name](const std::string& base) {
                                 const std::string rescue = ".unsaved.json";
                                 return base == name || base.rfind(name + ".", 0) == 0 ||
                                        (base.size() > rescue.size() &&
                                         base.compare(base.size() - rescue.size(), rescue.size(), rescue) == 0);
                             });
    if (lock) {
        _lock = std::make_unique<SaveLock>(_target);
        if (!_lock->Problem().empty()) Log::Warning(_lock->Problem() + "; a second copy of the game would not be noticed");
        if (!_lock->Held()) {
            _saving = false;
            Log::Warning(_file.string() + ": another copy of the game is using this save; this one plays on without saving");
            Tell(Notice::Kind::OtherCopy, _file.string());
        }
    }
    Read();
}

FilePreferenceStore::~FilePreferenceStore() = default;

std::filesystem::path FilePreferenceStore::NextAsideName() const {
    // Never overwrite an earlier one.
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = _target.string() + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
}

bool FilePreferenceStore::ReadBackup(std::string& reason) {
    std::string text, error;
    bool missing = false;
    if (!ReadWholeFile(BackupOf(_target), text, error, &missing)) {
        reason = missing ? "there is no backup" : "the backup cannot be read (" + error + ")";
        return false;
    }
    std::map<std::string, Value> values;
    std::vector<UnreadableEntry> unreadable;
    if (!ParseJson(text, values, error, &unreadable)) {
        reason = "the backup cannot be read either (" + error + ")";
        return false;
    }
    _values = std::move(values);
    return true;
}

void FilePreferenceStore::Read() {
    std::string text, error;
    bool missing = false;
    if (!ReadWholeFile(_target, text, error, &missing)) {
        // No file is a first start (or a player starting over), whatever lies beside it.
        if (missing) return;
        std::string backup;
        const bool restored = ReadBackup(backup);
        // Not ours to move or replace: whoever made it unreadable may want it back as it is.
        _saving = false;
        Log::Warning(_file.string() + ": preferences cannot be opened (" + error + "); the file is left as it is and " +
                     (restored ? "the values were read from " + BackupOf(_target).string() + ", "
                               : std::string("play starts from defaults, ")) +
                     "nothing is saved");
        Tell(Notice::Kind::NotOpened, error);
        return;
    }
    std::map<std::string, Value> values;
    std::vector<UnreadableEntry> unreadable;
    std::string reason;
    if (ParseJson(text, values, reason, &unreadable)) {
        _values = std::move(values);
        _inPlace = std::move(text);
        _inPlaceGood = true;
        // A copy that saves nothing leaves the damaged entries to the one that does.
        if (!unreadable.empty() && _saving) SetAside(unreadable);
        return;
    }
    // Keep the unreadable file for whoever wants to look at it.
    auto aside = NextAsideName();
    std::error_code ec;
    std::filesystem::rename(_target, aside, ec);
    const std::string where = ec ? "left in place (it cannot be moved: " + ec.message() + ")" : "moved to " + aside.string();
    if (!ec) _movedAside = aside;
    std::string backup;
    if (ReadBackup(backup)) {
        Log::Warning(_file.string() + ": preferences could not be read (" + reason + "); " + where +
                     ", the values were read back from " + BackupOf(_target).string());
        Tell(Notice::Kind::RestoredBackup, reason);
        // Written back at once, so the next start reads the file again (the backup stays as it is).
        Changed();
        return;
    }
    Log::Warning(_file.string() + ": preferences could not be read (" + reason + "); " + where + ", " + backup +
                 ", starting from defaults");
    Tell(Notice::Kind::StartedOver, reason);
}

void FilePreferenceStore::SetAside(const std::vector<UnreadableEntry>& entries) {
    nlohmann::json kept = nlohmann::json::object();
    // Keeps each entry's original JSON under its own key, so the side file has the same layout as
    // the preference file.
    for (const auto& e : entries) kept[e.key] = e.entry;
    auto aside = NextAsideName();
    std::string error;
    // Only once the entries are safe elsewhere does the file lose them.
    bool saved = WriteFileAtomically(aside, kept.dump(2) + "\n", &error);
    if (saved) _movedAside = aside;
    for (const auto& e : entries)
        Log::Warning(_file.string() + ": preference \"" + e.key + "\" could not be read (" + e.reason + "); " +
                     (saved ? "set aside in " + aside.string() : "left in the file (" + error + ")") +
                     ", the other values are kept");
    // Rewrites the main file from _values, which lacks the bad entries, so the next start does not
    // set them aside again. When the side copy failed this is skipped, because the main file then
    // holds their only copy.
    if (saved) Changed();
}

void FilePreferenceStore::Changed() {
    if (!_saving) return;
    std::string text = ToJson().dump(2) + "\n";
    std::string error, warning;
    // A damaged file in place never becomes the backup.
    if (!WriteGeneration(_target, text, _inPlaceGood, _inPlace, &error, &warning)) {
        // The file keeps the last values saved; every later change writes the whole store again.
        if (_failing) return;
        _failing = true;
        Log::Error("preferences not saved: " + error + "; " + _file.string() +
                   " keeps the last saved values, and the game tries again with each change");
        // The player reads the reason ("No space left on device"), not the temporary's name.
        const auto reason = error.rfind(": ");
        Tell(Notice::Kind::CannotSave, reason == std::string::npos ? error : error.substr(reason + 2));
        return;
    }
    if (!warning.empty() && !_backupTold) {
        _backupTold = true;
        Log::Warning("preferences saved, but the last good copy was not kept beside them: " + warning);
    }
    if (_failing) Log::Info("preferences saved again to " + _file.string());
    _failing = false;
    _inPlace = std::move(text);
    _inPlaceGood = true;
}

namespace {
// Starts with an in-memory store, so Store() has something to dereference before the first
// Install.
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
} // namespace

PreferenceStore& Prefs::Store() { return *Current(); }

void Prefs::Install(std::unique_ptr<PreferenceStore> store) {
    // Never leaves the pointer null, which Store() relies on. The previous store is destroyed
    // here, so a reference obtained from Store() earlier must not be used afterwards.
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

std::filesystem::path DefaultSaveDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the folder
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sumweave";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "sumweave";
    return std::filesystem::path(".") / "sumweave-save";
}

} // namespace platform
