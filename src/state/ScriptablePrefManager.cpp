#include "state/ScriptablePrefManager.h"

#include <variant>

namespace Tovak::ObjectEssentials::Scriptable {

bool PrefManager::IsBuildInType(std::type_index type) {
    return type == typeid(int) || type == typeid(std::string) || type == typeid(float) || type == typeid(bool);
}

void PrefManager::Delete(const std::string& key) { platform::Prefs::Store().DeleteKey(key); }

std::optional<std::string> PrefManager::StoredText(const std::string& key) {
    const auto& all = platform::Prefs::Store().All();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    if (auto text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

} // namespace Tovak::ObjectEssentials::Scriptable
