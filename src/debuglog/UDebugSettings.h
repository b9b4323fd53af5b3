#pragma once
// Which debuggers each platform writes to: the data asset "UDebugSettings".
//   {"_debuggers": [{"platform": "Desktop", "debuggers": [
//       {"active": true, "debugger": {"type": "EditorDebugger",
//           "settings": {"_whiteList": [{"tag": "Ads", "active": true}], "_blackList": [], "_debugTags": true}}}]}]}
// Platforms are named as the engine names them ("Desktop", "Android", "Web").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "debuglog/CombinedDebugger.h"
#include "debuglog/Debugger.h"
#include "platform/App.h"

namespace Tovak::DDebug {

struct DebuggerAndActive {
    std::shared_ptr<Debugger> debugger;
    bool active = true;
};

struct PlatformDebuggers {
    platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop;
    std::vector<DebuggerAndActive> debuggers;
};

class UDebugSettings {
public:
    static constexpr const char* ASSET_NAME = "UDebugSettings";

    UDebugSettings() = default;
    explicit UDebugSettings(std::vector<PlatformDebuggers> debuggers) : _debuggers(std::move(debuggers)) {}

    // The asset by name; a missing or malformed asset logs one error line and
    // gives nothing. A bad entry inside is reported with its JSON path and left out.
    static std::shared_ptr<UDebugSettings> Load(const std::string& name = ASSET_NAME);
    static std::shared_ptr<UDebugSettings> FromJson(const nlohmann::json& j, const std::string& name);

    // The active debuggers of the first entry for `platform`, in order; none
    // when no entry names the platform.
    std::shared_ptr<CombinedDebugger> GetDebugger(platform::RuntimePlatform platform) const;

    const std::vector<PlatformDebuggers>& Debuggers() const { return _debuggers; }

    static std::optional<platform::RuntimePlatform> ParsePlatform(const std::string& name);
    // A new debugger of the named class, or nothing for an unknown class.
    static std::shared_ptr<Debugger> CreateDebugger(const std::string& typeName);

private:
    std::vector<PlatformDebuggers> _debuggers;
};

} // namespace Tovak::DDebug
