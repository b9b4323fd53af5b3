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

namespace platform {

std::string NonFiniteText(double value) { return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf"; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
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
    Changed();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Changed();
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    Changed();
}

// File form: {"KEY": {"int": 3}} / {"float": 0.5} / {"string": "..."}, so the
// kind of every value survives a round trip exactly.
nlohmann::json PreferenceStore::ToJson() const {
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
    if (!entry.is_object() || entry.size() != 1) return "not {\"int\"|\"float\"|\"string\": value}";
    auto first = entry.begin();
    const std::string& kind = first.key();
    const nlohmann::json& value = first.value();
    if (kind == "int") {
        // A fraction or a number beyond 32 bits is refused, not cut to fit.
        bool fits = (value.is_number_integer() && !value.is_number_unsigned() &&
                     value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                     value.get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                    (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max());
        if (!fits) return value.dump() + " is not a whole number in the 32-bit range";
        out = static_cast<int>(value.get<std::int64_t>());
    } else if (kind == "float") {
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
    std::map<std::string, Value> read;
    for (auto& [key, entry] : j.items()) {
        Value value;
        std::string why = ReadEntry(entry, value);
        if (why.empty()) read[key] = std::move(value);
        else if (unreadable) unreadable->push_back({key, entry, std::move(why)});
    }
    values = std::move(read);
    return true;
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    RemoveStaleTemporaries(_file);
    Read();
}

std::filesystem::path FilePreferenceStore::NextAsideName() const {
    // Never overwrite an earlier one.
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = _file.string() + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
}

void FilePreferenceStore::Read() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string reason;
    {
        std::string text;
        if (!ReadRegularFile(_file, text, reason) && !SpecialFileProblem(_file).empty()) {
            // Not a save at all: left where it is, and never read.
            Log::Warning(_file.string() + ": preferences not read: it " + reason + "; starting from defaults");
            return;
        }
        std::map<std::string, Value> values;
        std::vector<UnreadableEntry> unreadable;
        if (ParseJson(text, values, reason, &unreadable)) {
            _values = std::move(values);
            if (!unreadable.empty()) SetAside(unreadable);
            return;
        }
    }
    // Keep the unreadable file for whoever wants to look at it.
    auto aside = NextAsideName();
    std::filesystem::rename(_file, aside, ec);
    _movedAside = aside;
    Log::Warning(_file.string() + ": preferences could not be read (" + reason + "); moved to " +
                 _movedAside.string() + ", starting from defaults");
}

void FilePreferenceStore::SetAside(const std::vector<UnreadableEntry>& entries) {
    nlohmann::json kept = nlohmann::json::object();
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
    if (saved) Changed();
}

void FilePreferenceStore::Changed() {
    std::string error;
    if (!WriteFileAtomically(_file, ToJson().dump(2) + "\n", &error)) Log::Error("preferences not saved: " + error);
}

namespace {
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
} // namespace

PreferenceStore& Prefs::Store() { return *Current(); }

void Prefs::Install(std::unique_ptr<PreferenceStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

std::filesystem::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sumweave";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "sumweave";
    return std::filesystem::path(".") / "sumweave-save";
}

} // namespace platform
