#include "platform/automation/Dump.h"

#include <map>

#include "platform/Engine.h"
#include "platform/PointerEvents.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Text.h"

namespace platform::automation {

namespace {
std::map<std::string, DumpProvider>& Providers() {
    static std::map<std::string, DumpProvider> providers;
    return providers;
}

nlohmann::json RectJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }
} // namespace

void Dump::Register(const std::string& key, DumpProvider provider) { Providers()[key] = std::move(provider); }

nlohmann::json Dump::Build() {
    Engine& engine = Engine::Current();
    nlohmann::json out;
    out["scene"] = SceneManager::ActiveSceneName();
    out["frame"] = engine.FrameCount();
    out["time"] = engine.TimeSinceStart();
    out["preferences"] = Prefs::Store().ToJson();
    nlohmann::json buttons = nlohmann::json::array();
    for (auto* go : engine.AllObjects()) {
        if (!go->ActiveInHierarchy()) continue;
        bool pressable = false;
        for (auto& c : go->Components())
            if (c->IsActiveAndEnabled() && (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get())))
                pressable = true;
        if (!pressable) continue;
        nlohmann::json entry{{"name", go->Name()}, {"path", go->Path()}, {"rect", RectJson(CanvasRectOf(*go))}};
        // The words on it as the player reads them, which may say more than its name ("Sound: Off").
        if (auto* label = go->GetComponentInChildren<Text>()) entry["text"] = label->GetText();
        buttons.push_back(std::move(entry));
    }
    out["pressable"] = buttons;
    for (auto& entry : Providers()) {
        const std::string& key = entry.first;
        const DumpProvider& provider = entry.second;
        if (!provider) continue;
        Engine::Guard("dump section '" + key + "'", [&] { out[key] = provider(); });
    }
    return out;
}

} // namespace platform::automation
