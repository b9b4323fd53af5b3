#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

namespace platform {

// clang-format off
// The stored text (malloc'd; "" when there is none), or null when local storage cannot be reached.
EM_JS(char*, sw_storage_get, (const char* key), {
    var v = SumweaveWeb.storageGet(UTF8ToString(key));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, sw_storage_set, (const char* key, const char* value), {
    return SumweaveWeb.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
});
// clang-format on

WebPreferenceStore::WebPreferenceStore(std::string key, Notice notice) : _key(std::move(key)), _notice(std::move(notice)) {
    char* raw = sw_storage_get(_key.c_str());
    if (!raw) {
        CannotSave("local storage is not available");
        return;
    }
    std::string text(raw);
    std::free(raw);
    if (text.empty()) return;
    std::string reason;
    std::map<std::string, Value> values;
    std::vector<UnreadableEntry> unreadable;
    std::string aside = _key + ".corrupt";
    if (ParseJson(text, values, reason, &unreadable)) {
        _values = std::move(values);
        if (unreadable.empty()) return;
        // Only the entries that cannot be read are set aside; the rest play on.
        nlohmann::json kept = nlohmann::json::object();
        for (const auto& e : unreadable) kept[e.key] = e.entry;
        sw_storage_set(aside.c_str(), kept.dump().c_str());
        for (const auto& e : unreadable)
            Log::Warning("local storage '" + _key + "': preference \"" + e.key + "\" could not be read (" + e.reason +
                         "); kept as '" + aside + "', the other values are kept");
        Changed();
        return;
    }
    sw_storage_set(aside.c_str(), text.c_str());
    Log::Warning("local storage '" + _key + "': preferences could not be read (" + reason + "); kept as '" + aside +
                 "', starting from defaults");
}

void WebPreferenceStore::Changed() {
    // Every set writes the whole store, so a write after a failed one saves
    // everything again; the player is told about the first failure only.
    std::string text = ToJson().dump();
    if (sw_storage_set(_key.c_str(), text.c_str())) _saving = true;
    else CannotSave("local storage refused the write (full or blocked)");
}

void WebPreferenceStore::CannotSave(const std::string& why) {
    _saving = false;
    if (_told) return;
    _told = true;
    std::string message = "Progress cannot be saved in this browser (" + why + "); it is kept until the page is closed.";
    Log::Warning(message);
    if (_notice) _notice(message);
}

} // namespace platform
