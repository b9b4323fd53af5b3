/*
 * Builds trees of key/value registries from JSON assets and answers lookups by key over a whole
 * tree. Load recurses into child registries, gets the values from ValueAssets::Load and then
 * caches the finished registry by name in run-scoped state. The first lookup flattens the tree
 * through Entries into _keyVsValueCache, and later ones read that map. Items and children
 * therefore have to be added before the lookup that fills it.
 */
#include "state/Values.h"

#include <algorithm>
#include <set>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "state/RunScoped.h"
#include "state/ValueAssets.h"

namespace Tovak::ObjectEssentials::Scriptable {
namespace {

struct Registries {
    std::map<std::string, std::shared_ptr<Values>> byName;
    std::shared_ptr<Values> defaultRegistry;
    // Registries being loaded right now, to catch a registry that is its own descendant.
    std::vector<std::string> loading;
};

std::map<std::string, std::shared_ptr<Values>>& LoadedRegistries() { return Game::RunScoped<Registries>().byName; }
std::shared_ptr<Values>& DefaultRef() { return Game::RunScoped<Registries>().defaultRegistry; }
std::vector<std::string>& LoadingNow() { return Game::RunScoped<Registries>().loading; }

std::string Where(const std::string& name, const std::string& jsonPath) {
    return platform::Assets::PathOf(name).string() + " (" + jsonPath + ")";
}

} // namespace

Values& Values::Default() {
    auto& registry = DefaultRef();
    if (!registry) {
        // After a failed load the empty registry stays in place, so the asset is not tried again
        // until ResetDefault or a new run.
        registry = Load(DEFAULT_ASSET);
        if (!registry) registry = std::make_shared<Values>();
    }
    return *registry;
}

void Values::ResetDefault() {
    // Both have to go: with the name map kept, the next Default() could get the old registry back
    // from Load. Value objects stay loaded; ValueAssets::UnloadAll is what drops those.
    DefaultRef().reset();
    LoadedRegistries().clear();
}

std::shared_ptr<Values> Values::Load(const std::string& name) {
    auto& loaded = LoadedRegistries();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    auto& loading = LoadingNow();
    // The names on this stack are the ancestors of the current call. If A lists B and B lists A,
    // Load("A") meets "A" again inside B, before A is cached, and answers nothing; B is then
    // cached without that child, and A with B.
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        platform::Log::Error(platform::Assets::PathOf(name).string() + ": registry \"" + name +
                             "\" is its own child; the inner reference is left out");
        return nullptr;
    }
    auto json = platform::Assets::LoadJson(name);
    if (!json) return nullptr;
    if (!json->is_object()) {
        platform::Assets::ReportBadAsset(name, "a value registry must be an object");
        return nullptr;
    }

    // From here on the function has to reach the pop_back below, or a later load of this name
    // would be taken for a cycle; hence bad entries use continue, not return.
    loading.push_back(name);
    auto registry = std::make_shared<Values>();
    registry->SetName(name);
    // A bad entry is reported and left out; the rest of the registry still loads.
    if (json->contains(CHILDREN_FIELD)) {
        const auto& children = (*json)[CHILDREN_FIELD];
        if (!children.is_array()) {
            platform::Log::Error(Where(name, std::string("/") + CHILDREN_FIELD) + ": must be a list of asset names");
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                std::string path = std::string("/") + CHILDREN_FIELD + "/" + std::to_string(i);
                if (!children[i].is_string()) {
                    platform::Log::Error(Where(name, path) + ": a child must be an asset name");
                    continue;
                }
                const auto childName = children[i].get<std::string>();
                if (!platform::Assets::IsSafeName(childName)) {
                    platform::Log::Error(Where(name, path) + ": child registry \"" + childName +
                                         "\" names a file outside the data folder; left out");
                    continue;
                }
                if (auto child = Load(childName)) registry->AddChild(child);
                else platform::Log::Error(Where(name, path) + ": child registry \"" + children[i].get<std::string>() +
                                          "\" left out");
            }
        }
    }
    if (json->contains(KEY_VALUE_FIELD)) {
        const auto& items = (*json)[KEY_VALUE_FIELD];
        if (!items.is_array()) {
            platform::Log::Error(Where(name, std::string("/") + KEY_VALUE_FIELD) + ": must be a list");
        } else {
            for (std::size_t i = 0; i < items.size(); ++i) {
                std::string path = std::string("/") + KEY_VALUE_FIELD + "/" + std::to_string(i);
                const auto& item = items[i];
                // The order of the tests matters: item is const, and nlohmann's const operator[]
                // requires the key to exist, so contains comes first.
                if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
                    !item["value"].is_string()) {
                    platform::Log::Error(Where(name, path) +
                                         ": an item must be {\"key\": text, \"value\": value asset name}");
                    continue;
                }
                auto valueName = item["value"].get<std::string>();
                if (!platform::Assets::IsSafeName(valueName)) {
                    platform::Log::Error(Where(name, path) + ": value \"" + valueName +
                                         "\" names a file outside the data folder; left out");
                    continue;
                }
                // Two items naming the same asset share one value object, since ValueAssets keeps
                // it by name.
                auto value = ValueAssets::Load(valueName);
                if (!value) {
                    platform::Log::Error(Where(name, path) + ": value \"" + valueName + "\" left out");
                    continue;
                }
                registry->AddItem(item["key"].get<std::string>(), value);
            }
        }
    }
    loading.pop_back();
    loaded[name] = registry;
    return registry;
}

void Values::CollectEntries(std::vector<KeyAndValue>& out, std::vector<const Values*>& path) const {
    // A registry built in code could still contain itself; walk each branch once.
    if (std::find(path.begin(), path.end(), this) != path.end()) return;
    // The path holds just the branch from the root down to here and is popped on the way out, so a
    // registry reachable through two parents is walked twice and its items appear twice.
    path.push_back(this);
    out.insert(out.end(), _items.begin(), _items.end());
    for (const auto& child : _children)
        if (child) child->CollectEntries(out, path);
    path.pop_back();
}

std::vector<Values::KeyAndValue> Values::Entries() const {
    std::vector<KeyAndValue> out;
    std::vector<const Values*> path;
    CollectEntries(out, path);
    return out;
}

void Values::BuildCache() {
    for (const auto& entry : Entries()) {
        // emplace does not overwrite, so the first entry wins. With the keys MUSIC, SOUND, MUSIC,
        // VIBRATION the cache keeps the first MUSIC and SOUND, and a lookup of VIBRATION finds
        // nothing.
        if (!_keyVsValueCache.emplace(entry.key, entry.value).second) {
            // Keys must be unique across the tree: keep what was added so far and stop.
            platform::Log::Error("Value registry \"" + Name() + "\": the key \"" + entry.key +
                                 "\" appears twice; the entries after it are not available");
            return;
        }
    }
}

std::shared_ptr<Value<>> Values::operator[](const std::string& key) {
    // An empty cache stands for one not built yet, so a tree without entries is walked again on
    // each lookup.
    if (_keyVsValueCache.empty()) BuildCache();
    auto it = _keyVsValueCache.find(key);
    if (it == _keyVsValueCache.end()) {
        platform::Log::Warning("Value Key NotFound:" + key);
        return nullptr;
    }
    return it->second;
}

} // namespace Tovak::ObjectEssentials::Scriptable
