/*
 * Builds a JSON snapshot of the tutorial and registers the builder with the automation dump. Each
 * call reads the live scene: it finds the tutorial panel, takes the step and texts from it,
 * follows it to the hand, and asks the UI manager for the completion panel. The only state kept
 * between calls is the flag that registration has happened.
 */
#include "tutorial/TutorialDump.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/media/Animator.h"
#include "platform/ui/Text.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialInfo.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/UIManager.h"

namespace Game::Tutorial {

void TutorialDump::Register() {
    static bool registered = false;
    // The flag lasts for the process, so a panel that wakes in a later scene load does not
    // register the section again.
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("tutorial", &TutorialDump::Build);
}

nlohmann::json TutorialDump::Build() {
    auto* engine = platform::Engine::TryCurrent();
    if (!engine) return nullptr;
    auto* panel = engine->FindObjectOfType<TutorialPanel>(true);
    if (!panel) return nullptr;
    nlohmann::json out;
    out["step"] = panel->CurrentStepIndex();
    out["stepCount"] = panel->Info() ? static_cast<int>(panel->Info()->_steps.size()) : 0;
    out["panelShowing"] = panel->Showing();
    // A missing label gives null, which a reader can tell from a label whose text is empty.
    out["title"] = panel->TitleText() ? nlohmann::json(panel->TitleText()->GetText()) : nlohmann::json(nullptr);
    out["message"] = panel->MessageText() ? nlohmann::json(panel->MessageText()->GetText()) : nlohmann::json(nullptr);

    // Stays null without a highlight panel or a hand object. A hidden hand gives only "visible":
    // false, with no position, state or hint.
    nlohmann::json hand = nullptr;
    if (auto* highlight = panel->HighlightPanel(); highlight && highlight->HandEffect()) {
        auto* handObject = highlight->HandEffect();
        hand = {{"visible", highlight->HandVisible()}};
        if (highlight->HandVisible()) {
            // Where the fingertip is, which is the point the hand shows.
            const auto pixel = platform::Canvas::PixelOf(handObject, handObject->Transform()->Position().XY());
            hand["x"] = pixel.x;
            hand["y"] = pixel.y;
            if (auto* animator = handObject->GetComponent<platform::Animator>()) hand["state"] = animator->CurrentStateName();
            // What the hint asks for: a tap at "to", or a drag from "from" to "to".
            const auto& hint = highlight->CurrentHint();
            if (hint.kind != PointerHighlightPanel::HintKind::None) {
                const auto from = platform::Canvas::PixelOf(handObject, hint.from);
                const auto to = platform::Canvas::PixelOf(handObject, hint.to);
                hand["hint"] = hint.kind == PointerHighlightPanel::HintKind::Click ? "click" : "drag";
                hand["from"] = {{"x", from.x}, {"y", from.y}};
                hand["to"] = {{"x", to.x}, {"y", to.y}};
            }
        }
    }
    out["hand"] = hand;
    auto* manager = UIManager::Instance();
    auto* complete = manager ? manager->CompletePanel() : nullptr;
    // Without a UI manager or a completion panel this is false, not null.
    out["completeShowing"] = complete && complete->Showing();
    return out;
}

} // namespace Game::Tutorial
