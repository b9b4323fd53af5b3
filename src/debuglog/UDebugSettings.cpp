/*
 * Turns the settings asset into lists of debuggers per platform and picks the list for one of
 * them. Load fetches the JSON and passes it to FromJson, which checks each level, builds the
 * objects through ParsePlatform and CreateDebugger, and skips bad parts with a logged path.
 * GetDebugger later wraps the active ones in a CombinedDebugger.
 */
#include "debuglog/UDebugSettings.h"

#include "debuglog/AndroidDebugger.h"
#include "debuglog/EditorDebugger.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace Tovak::DDebug {

// Matching is exact and case-sensitive, so "android" gives nullopt and FromJson drops that entry.
std::optional<platform::RuntimePlatform> UDebugSettings::ParsePlatform(const std::string& name) {
    if (name == "Desktop") return platform::RuntimePlatform::Desktop;
    if (name == "Android") return platform::RuntimePlatform::Android;
    if (name == "Web") return platform::RuntimePlatform::Web;
    return std::nullopt;
}

// A new debugger class needs a line here, and its TYPE_NAME must equal the "type" text in the
// asset.
std::shared_ptr<Debugger> UDebugSettings::CreateDebugger(const std::string& typeName) {
    if (typeName == EditorDebugger::TYPE_NAME) return std::make_shared<EditorDebugger>();
    if (typeName == AndroidDebugger::TYPE_NAME) return std::make_shared<AndroidDebugger>();
    return nullptr;
}

std::shared_ptr<UDebugSettings> UDebugSettings::Load(const std::string& name) {
    auto json = platform::Assets::LoadJson(name);
    if (!json) return nullptr;
    return FromJson(*json, name);
}

std::shared_ptr<UDebugSettings> UDebugSettings::FromJson(const nlohmann::json& j, const std::string& name) {
    auto report = [&name](const std::string& path, const std::string& problem) {
        platform::Log::Error(platform::Assets::PathOf(name).string() + " (" + path + "): " + problem);
    };
    // The contains test has to come before operator[], here and below: indexing a const json with
    // a missing key is undefined behaviour in nlohmann.
    if (!j.is_object() || !j.contains("_debuggers") || !j["_debuggers"].is_array()) {
        platform::Assets::ReportBadAsset(name, "expected an object with the list \"_debuggers\"");
        return nullptr;
    }
    std::vector<PlatformDebuggers> entries;
    const auto& list = j["_debuggers"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Positions count from zero, so the second debugger of the first entry is reported as
        // "/_debuggers/0/debuggers/1".
        std::string path = "/_debuggers/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("platform") || !entry["platform"].is_string()) {
            report(path, "an entry needs a \"platform\" name; entry left out");
            continue;
        }
        auto platformName = entry["platform"].get<std::string>();
        auto platform = ParsePlatform(platformName);
        if (!platform) {
            report(path + "/platform", "unknown platform \"" + platformName + "\"; entry left out");
            continue;
        }
        PlatformDebuggers parsed;
        parsed.platform = *platform;
        if (entry.contains("debuggers") && entry["debuggers"].is_array()) {
            const auto& debuggers = entry["debuggers"];
            for (std::size_t k = 0; k < debuggers.size(); ++k) {
                std::string itemPath = path + "/debuggers/" + std::to_string(k);
                const auto& item = debuggers[k];
                // The try surrounds a single item: a missing "type", a value of the wrong type or
                // settings that fail to convert throw, are logged in the catch, and the loop goes
                // on with the next item.
                try {
                    // A destination without a debugger cannot write; leaving it out keeps the others working.
                    if (!item.is_object() || !item.contains("debugger") || !item["debugger"].is_object())
                        throw std::runtime_error("no debugger");
                    const auto& debuggerJson = item["debugger"];
                    auto type = debuggerJson.at("type").get<std::string>();
                    auto debugger = CreateDebugger(type);
                    if (!debugger) throw std::runtime_error("unknown debugger class \"" + type + "\"");
                    if (debuggerJson.contains("settings"))
                        debugger->SetSettings(debuggerJson["settings"].get<DebuggerSettings>());
                    // Reached after the settings were applied, so a debugger whose settings failed
                    // is not listed. A missing "active" counts as true, while a non-boolean one
                    // throws and drops the debugger.
                    parsed.debuggers.push_back({debugger, item.value("active", true)});
                } catch (const std::exception& e) {
                    report(itemPath, std::string(e.what()) + "; debugger left out");
                }
            }
        } else if (entry.contains("debuggers")) {
            report(path + "/debuggers", "must be a list; no debuggers for this platform");
        }
        entries.push_back(std::move(parsed));
    }
    auto settings = std::make_shared<UDebugSettings>(std::move(entries));
    return settings;
}

std::shared_ptr<CombinedDebugger> UDebugSettings::GetDebugger(platform::RuntimePlatform platform) const {
    std::vector<std::shared_ptr<IDebugger>> active;
    for (const auto& entry : _debuggers) {
        if (entry.platform != platform) continue;
        for (const auto& item : entry.debuggers)
            if (item.active && item.debugger) active.push_back(item.debugger);
        // Stops at the first match: with two "Android" entries the second is ignored, even if the
        // first has no active debugger.
        break;
    }
    // Without a match this is still an object, built from an empty list, and not null.
    return std::make_shared<CombinedDebugger>(std::move(active));
}

} // namespace Tovak::DDebug
