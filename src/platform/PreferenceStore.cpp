#include "platform/PreferenceStore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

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

bool PreferenceStore::ParseJson(const std::string& text, std::map<std::string, Value>& values, std::string& reason) {
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the top level is not an object");
        std::map<std::string, Value> read;
        for (auto& [key, entry] : j.items()) {
            if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry \"" + key + "\"");
            if (entry.contains("int")) read[key] = entry["int"].get<int>();
            else if (entry.contains("float")) read[key] = entry["float"].get<float>();
            else if (entry.contains("string")) read[key] = entry["string"].get<std::string>();
            else throw std::runtime_error("bad entry \"" + key + "\"");
        }
        values = std::move(read);
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : _file(std::move(file)) { Read(); }

void FilePreferenceStore::Read() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string reason;
    {
        std::ifstream in(_file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::map<std::string, Value> values;
        if (ParseJson(buffer.str(), values, reason)) {
            _values = std::move(values);
            return;
        }
    }
    // Keep the unreadable file for whoever wants to look at it; never overwrite an earlier one.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = _file.string() + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) {
            std::filesystem::rename(_file, aside, ec);
            _movedAside = aside;
            break;
        }
    }
    Log::Warning(_file.string() + ": preferences could not be read (" + reason + "); moved to " +
                 _movedAside.string() + ", starting from defaults");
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
