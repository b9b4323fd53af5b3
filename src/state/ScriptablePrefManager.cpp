/*
 * Decides what may enter and leave the string slot where values without a native kind are kept as
 * JSON text. Set stores the text only after the finite check passes; Get parses only what a string
 * entry yields, so other entries lead to its default.
 */
#include "state/ScriptablePrefManager.h"

#include <cmath>
#include <variant>

#include "platform/Log.h"

namespace Tovak::ObjectEssentials::Scriptable {

bool PrefManager::IsBuildInType(std::type_index type) {
    return type == typeid(int) || type == typeid(std::string) || type == typeid(float) || type == typeid(bool);
}

namespace {
// Depth-first and stops at the first hit: for {"x":1.0,"y":inf} it gives the node under y. The
// pointer leads into form, so it is valid only while form lives.
const nlohmann::json* NonFinite(const nlohmann::json& form) {
    if (form.is_number_float() && !std::isfinite(form.get<double>())) return &form;
    if (form.is_structured())
        for (const auto& part : form)
            if (auto found = NonFinite(part)) return found;
    return nullptr;
}
} // namespace

bool PrefManager::Storable(const std::string& key, const nlohmann::json& form) {
    auto bad = NonFinite(form);
    if (!bad) return true;
    platform::Log::Warning("preference \"" + key + "\" not set: " + platform::NonFiniteText(bad->get<double>()) +
                           " is not a number the save file can hold; it keeps " +
                           (platform::Prefs::Store().HasKey(key) ? "its stored value" : "no value"));
    return false;
}

void PrefManager::Delete(const std::string& key) { platform::Prefs::Store().DeleteKey(key); }

std::optional<std::string> PrefManager::StoredText(const std::string& key) {
    const auto& all = platform::Prefs::Store().All();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    // Testing the held kind keeps an integer 5 from reaching the JSON parser as text.
    if (auto text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

} // namespace Tovak::ObjectEssentials::Scriptable
