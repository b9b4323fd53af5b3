/*
 * Keeps two process-wide stores: a list of registered classes and a cache of the assets loaded
 * from them. Registering or listing classes first runs EnsureBuiltins, so the built-in classes
 * stand ahead of a caller's own. GetDefault looks in the cache, then lets GetTargetType choose a
 * class and runs that class's loader with the name built from its folder.
 */
#include "presets/ScriptableUtils.h"

#include <algorithm>

#include "presets/PresetTables.h"
#include "presets/Themes.h"

namespace Tovak::Presets {

bool ScriptableClass::CanBeUsedAs(std::type_index requested) const {
    return std::find(usableAs.begin(), usableAs.end(), requested) != usableAs.end();
}

std::vector<ScriptableClass>& ScriptableUtils::MutableClasses() {
    static std::vector<ScriptableClass> classes;
    return classes;
}

void ScriptableUtils::EnsureBuiltins() {
    // A plain flag rather than a static initialiser: registering calls back in here.
    static bool registered = false;
    if (registered) return;
    // Set before the two calls below: they reach Register, which enters here again and must return
    // at once instead of recursing.
    registered = true;
    RegisterPresetTables();
    Themes::Register();
}

void ScriptableUtils::Register(ScriptableClass scriptableClass) {
    EnsureBuiltins();
    auto& classes = MutableClasses();
    bool known = std::any_of(classes.begin(), classes.end(),
                             [&](const ScriptableClass& c) { return c.type == scriptableClass.type; });
    if (!known) classes.push_back(std::move(scriptableClass));
}

const std::vector<ScriptableClass>& ScriptableUtils::Classes() {
    EnsureBuiltins();
    return MutableClasses();
}

std::map<ScriptableUtils::TypeAndTag, std::shared_ptr<platform::DataAsset>>& ScriptableUtils::Cache() {
    static std::map<TypeAndTag, std::shared_ptr<platform::DataAsset>> cache;
    return cache;
}

void ScriptableUtils::ClearCache() { Cache().clear(); }

// An exact type match wins over an earlier class that is merely usable as the type, and it ignores
// the tag. The pointer leads into the class vector, so a later Register may invalidate it.
const ScriptableClass* ScriptableUtils::GetTargetType(std::type_index type, const std::string& tag) {
    const auto& classes = Classes();
    for (const auto& c : classes)
        if (c.type == type) return &c;
    for (const auto& c : classes)
        if (c.CanBeUsedAs(type) && (tag.empty() || c.name == tag)) return &c;
    return nullptr;
}

std::string ScriptableUtils::GetScriptablePathForScriptableType(const ScriptableClass& scriptableClass) {
    if (!scriptableClass.defaultFolderPath) return scriptableClass.name;
    return *scriptableClass.defaultFolderPath + "/" + scriptableClass.name;
}

std::shared_ptr<platform::DataAsset> ScriptableUtils::GetDefault(std::type_index type, const std::string& tag) {
    auto& cache = Cache();
    TypeAndTag key{type, tag};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const ScriptableClass* target = GetTargetType(type, tag);
    // This way out stores nothing, so a class registered later can still be found; a null from the
    // loader itself is cached below and not retried until ClearCache.
    if (!target || !target->load) return nullptr;
    auto asset = target->load(GetScriptablePathForScriptableType(*target));
    cache[key] = asset;
    return asset;
}

} // namespace Tovak::Presets
