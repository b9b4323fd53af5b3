#include "presets/PresetServer.h"

#include "presets/PresetsLoader.h"

namespace Tovak::Presets {
namespace {
bool& CacheFlag() {
    static bool cache = true;
    return cache;
}
} // namespace

std::unordered_map<std::type_index, std::shared_ptr<IPresetsBase>>& PresetServer::Map() {
    static std::unordered_map<std::type_index, std::shared_ptr<IPresetsBase>> map;
    return map;
}

std::unordered_map<std::type_index, std::function<std::shared_ptr<IPresetsBase>()>>& PresetServer::ValueTypes() {
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<IPresetsBase>()>> types;
    return types;
}

std::shared_ptr<IPresetsBase> PresetServer::Get(std::type_index valueType) {
    // Registration of the table classes (and so of their value types) happens on first use.
    ScriptableUtils::Classes();
    auto& types = ValueTypes();
    auto it = types.find(valueType);
    return it == types.end() ? nullptr : it->second();
}

bool PresetServer::CacheByDefault() { return CacheFlag(); }
void PresetServer::SetCacheByDefault(bool cache) { CacheFlag() = cache; }

void PresetServer::Reset() { Map().clear(); }

void PresetServer::ResetAll() {
    Reset();
    ScriptableUtils::ClearCache();
    PresetsLoader::ClearCache();
}

} // namespace Tovak::Presets
