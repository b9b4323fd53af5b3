#include "platform/automation/Dump.h"

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/PointerEvents.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/Input.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RenderTarget.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::automation {

namespace {
std::map<std::string, DumpProvider>& Providers() {
    static std::map<std::string, DumpProvider> providers;
    return providers;
}

nlohmann::json RectJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* of) {
    for (const GameObject* at = of; at; at = at->Parent())
        if (at == candidate) return true;
    return false;
}

// What a backend draws of a label: its lines laid out as the drawing does,
// the ones that show, and how much room they take (canvas pixels).
nlohmann::json Shown(const Text& label) {
    const PixelBox box = Canvas::BoxOf(*label.Transform());
    const float own = label.Transform()->Size().x;
    const float scale = own > 0 ? box.size.x / own : 1;
    const TextStyle style = label.Style(scale);
    const ITextMeasurer& measurer = TextMeasurers::Current();
    const TextBlock block = TextBlock::LayOut(measurer, label.GetText(), box, style, style.size);
    std::string text;
    float width = 0;
    for (std::size_t k = 0; k < block.visible; ++k) {
        text += (k ? "\n" : "") + block.lines[k];
        width = std::max(width, measurer.Width(block.lines[k], style.font, style.size, style.bold));
    }
    return {{"text", text},
            {"lines", block.visible},
            {"width", width},
            {"height", block.lineHeight * static_cast<float>(block.visible)},
            {"size", style.size}};
}

// Every label showing words: where, how large, how opaque, whether it is on
// top (no press target of another object covers its middle) and whether the
// control it names is live, so a check of what the player can read skips
// labels under a dialog's backdrop and the dimmed captions of switched-off buttons.
nlohmann::json Labels(Engine& engine) {
    nlohmann::json labels = nlohmann::json::array();
    const auto targets = Input::RaycastTargets(engine);
    for (auto* go : engine.AllObjects()) {
        if (!go->ActiveInHierarchy()) continue;
        auto* label = go->GetComponent<Text>();
        if (!label || !label->IsActiveAndEnabled() || label->GetText().empty()) continue;
        const Rect rect = CanvasRectOf(*go);
        const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        // A label off the canvas (a list scrolled away) is on top of nothing a player sees.
        const bool onCanvas = centre.x >= 0 && centre.y >= 0 && centre.x < Canvas::WIDTH && centre.y < Canvas::HEIGHT;
        const GameObject* hit = onCanvas ? Input::HitTest(targets, centre) : nullptr;
        const auto* control = go->GetComponentInParent<Selectable>();
        labels.push_back({{"text", label->GetText()},
                          {"path", go->Path()},
                          {"rect", RectJson(rect)},
                          {"fontSize", label->FontSize()},
                          {"shown", Shown(*label)},
                          {"maxLines", label->MaxLines()},
                          {"bold", label->Bold()},
                          {"alpha", label->GetColor().a * CanvasGroup::AlphaAt(go)},
                          {"onTop", onCanvas && (!hit || IsSelfOrAncestor(hit, go))},
                          {"interactable", !control || control->IsInteractable()}});
    }
    return labels;
}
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
    out["labels"] = Labels(engine);
    for (auto& entry : Providers()) {
        const std::string& key = entry.first;
        const DumpProvider& provider = entry.second;
        if (!provider) continue;
        Engine::Guard("dump section '" + key + "'", [&] { out[key] = provider(); });
    }
    return out;
}

} // namespace platform::automation
