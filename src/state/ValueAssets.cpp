/*
 * Turns value assets into live objects and keeps one shared object per asset name for the run.
 * Load answers from the run-scoped map when it can; otherwise it reads the JSON, has FromJson pick
 * a class through the Makers table and fill the object, settles the id, enables the object and
 * stores it. A failed load stores nothing, so the next call reads the asset again.
 */
#include "state/ValueAssets.h"

#include <functional>
#include <map>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "state/RunScoped.h"
#include "state/ValueTypes.h"

namespace Tovak::ObjectEssentials::Scriptable {
namespace {

struct LoadedValues {
    std::map<std::string, std::shared_ptr<Value<>>> byName;
    LoadedValues() = default;
    LoadedValues(const LoadedValues&) = delete;
    LoadedValues& operator=(const LoadedValues&) = delete;
    ~LoadedValues() { UnloadAll(); }
    void UnloadAll() {
        // Emptying the map before the first OnDisable keeps this loop valid even if a callback
        // loads or unloads values; clear() is needed because a moved-from map has no guaranteed
        // content.
        auto loaded = std::move(byName);
        byName.clear();
        for (auto& [name, value] : loaded) value->OnDisable();
    }
};

std::map<std::string, std::shared_ptr<Value<>>>& Loaded() { return Game::RunScoped<LoadedValues>().byName; }

template <typename T>
std::pair<std::string, std::function<std::shared_ptr<Value<>>()>> Maker() {
    return {T::TYPE_NAME, [] { return std::make_shared<T>(); }};
}

const std::map<std::string, std::function<std::shared_ptr<Value<>>()>>& Makers() {
    // The keys come from TYPE_NAME, so "type": "IntValue" finds the maker of IntValue; a class not
    // listed here cannot be created from JSON.
    static const std::map<std::string, std::function<std::shared_ptr<Value<>>()>> makers{
        Maker<BoolValue>(),    Maker<DoubleValue>(),  Maker<FloatValue>(),      Maker<IntValue>(),
        Maker<LongValue>(),    Maker<StringValue>(),  Maker<Vector2Value>(),    Maker<Vector2IntValue>(),
        Maker<Vector3Value>(), Maker<Vector3IntValue>(),
    };
    return makers;
}

} // namespace

std::shared_ptr<Value<>> ValueAssets::Create(const std::string& typeName) {
    auto it = Makers().find(typeName);
    return it == Makers().end() ? nullptr : it->second();
}

std::shared_ptr<Value<>> ValueAssets::FromJson(const nlohmann::json& j, const std::string& name) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a value asset must be an object", &j);
    // A missing "type" throws here and a non-string one in get; Load catches both and reports the
    // asset.
    const auto& type = j.at("type");
    auto value = Create(type.get<std::string>());
    if (!value)
        throw nlohmann::json::other_error::create(
            501, "unknown value class \"" + type.get<std::string>() + "\"", &type);
    value->SetName(name);
    value->ReadFields(j);
    return value;
}

nlohmann::json ValueAssets::ToJson(const Value<>& value) {
    nlohmann::json j = nlohmann::json::object();
    value.WriteFields(j);
    return j;
}

std::shared_ptr<Value<>> ValueAssets::Load(const std::string& name) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    auto json = platform::Assets::LoadJson(name);
    if (!json) return nullptr;
    std::shared_ptr<Value<>> value;
    try {
        value = FromJson(*json, name);
    } catch (const std::exception& e) {
        platform::Assets::ReportBadAsset(name, e.what());
        return nullptr;
    }
    // The first test catches an "id" that is present but empty, the second an absent one, whatever
    // Id() returns then. This comes before OnEnable so that the object is enabled under its final
    // id.
    if (value->Id().empty() || !json->contains("id")) {
        // Without a kept id the switch would start over on every run; the asset name is stable.
        value->SetId(name);
        platform::Log::Warning(platform::Assets::PathOf(name).string() + ": value asset has no \"id\"; using \"" +
                               name + "\"");
    }
    value->OnEnable();
    loaded[name] = value;
    return value;
}

// Callers still holding a shared_ptr keep the disabled object; a later Load builds a new one.
void ValueAssets::UnloadAll() { Game::RunScoped<LoadedValues>().UnloadAll(); }

} // namespace Tovak::ObjectEssentials::Scriptable
