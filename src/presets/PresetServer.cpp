/*
 * Holds the shared state behind the header's templates: located tables, getters by value type, the
 * caching flag and the warnings already given. Each sits in a function-local static, so it is
 * built on first use, whatever the order of static initialisation. The generation number governs
 * the copies kept by Get<T>(), which are looked up again once it moves.
 */
#include "presets/PresetServer.h"

#include <set>
#include <utility>

#include "platform/Assets.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "presets/PresetsLoader.h"

namespace Tovak::Presets {
namespace {
bool& CacheFlag() {
    static bool cache = true;
    return cache;
}
} // namespace

std::uint64_t& PresetServer::Generation() {
    // Starts at 1 because a fresh Remembered holds 0, so the first Get<T>() cannot match and has
    // to search.
    static std::uint64_t generation = 1;
    return generation;
}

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
    // The stored getter calls Get<T>(), so both ways of asking share one table.
    return it == types.end() ? nullptr : it->second();
}

bool PresetServer::CacheByDefault() { return CacheFlag(); }
void PresetServer::SetCacheByDefault(bool cache) { CacheFlag() = cache; }

namespace {
std::set<std::pair<const IPresetsBase*, std::string>>& ReportedMissing() {
    static std::set<std::pair<const IPresetsBase*, std::string>> reported;
    return reported;
}
} // namespace

void PresetServer::ReportMissingKey(const IPresetsBase& table, const std::string& key) {
    if (!ReportedMissing().emplace(&table, key).second) return;
    auto* asset = dynamic_cast<const platform::DataAsset*>(&table);
    std::string name = asset && !asset->Name().empty() ? platform::Assets::PathOf(asset->Name()).string()
                                                       : std::string("a preset table made in code");
    platform::Log::Warning(name + ": no preset \"" + key + "\"; its readers use their default");
}

void PresetServer::Reset() {
    Map().clear();
    // Pairs are keyed by table address; if they outlived the tables, a new table at a reused
    // address could have its warning swallowed.
    ReportedMissing().clear();
    ++Generation();
}

void PresetServer::ResetAll() {
    Reset();
    ScriptableUtils::ClearCache();
    PresetsLoader::ClearCache();
}

} // namespace Tovak::Presets
