/*
 * Answers the automation dump's questions about panels by searching the current engine's objects
 * at the moment of the call. Register hands the two functions to the dump, and nothing is cached
 * between calls.
 */
#include "flow/PanelsDump.h"

#include "flow/PopUpPanel.h"
#include "flow/ShowHidable.h"
#include "platform/Engine.h"
#include "platform/automation/Dump.h"

namespace Game {

// The flag outlives any one engine; that works because the registered functions look up the
// current engine themselves.
void PanelsDump::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("panels", &PanelsDump::Panels);
    platform::automation::Dump::Register("popup", &PanelsDump::PopUp);
}

nlohmann::json PanelsDump::Panels() {
    nlohmann::json out = nlohmann::json::array();
    for (auto* panel : platform::Engine::Current().FindObjectsOfType<ShowHidable>(true)) {
        // Also drops a panel whose own object is active but sits under an inactive parent.
        if (!panel->GetGameObject()->ActiveInHierarchy()) continue;
        out.push_back({{"name", panel->GetGameObject()->Name()},
                       {"path", panel->GetGameObject()->Path()},
                       {"state", ToString(panel->CurrentShowState())}});
    }
    return out;
}

// Reports the first active pop-up found and ignores further ones.
nlohmann::json PanelsDump::PopUp() {
    for (auto* popup : platform::Engine::Current().FindObjectsOfType<PopUpPanel>(true)) {
        if (!popup->GetGameObject()->ActiveInHierarchy()) continue;
        return {{"title", popup->TitleText()},
                {"message", popup->MessageText()},
                {"buttons", popup->ShownButtonTitles()},
                {"state", ToString(popup->CurrentShowState())},
                {"pending", popup->PendingCount()}};
    }
    return nullptr;
}

} // namespace Game
