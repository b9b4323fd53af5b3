/*
 * Carries out the panel's button presses. A restart goes straight to Restart or first through the
 * shared pop-up, whose "Yes" leads to the same Restart. Restart announces the level through the
 * Restarting event and then asks the game manager to load the game scene.
 */
#include "flow/MorePanel.h"

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"

namespace Game {

namespace {
using Tovak::Presets::TextFormat;
// Authored texts are formatted even without arguments, so "{{" shows as a brace.
const std::vector<TextFormat::Arg> NO_ARGS;
} // namespace

void MorePanel::OnClickRestart() {
    if (!Tovak::Presets::PresetValue<bool>("POPUP_RESTART", false).Value()) {
        Restart();
        return;
    }
    const std::string title = Tovak::Presets::PresetValue<std::string>("POPUP_RESTART_TITLE", "Continue?").Value();
    const std::string message =
        Tovak::Presets::PresetValue<std::string>("POPUP_RESTART_MESSAGE",
                                                 "The score will be lost when restart. Do you want to continue?")
            .Value();
    // Captures nothing, as Restart is static, so the answer does not depend on this panel still
    // existing.
    auto onAnswer = [](bool yes) {
        if (yes) Restart();
    };
    SharedUIManager::GetPopUpPanel().ShowAsConfirmation(TextFormat::Format(title, NO_ARGS),
                                                        TextFormat::Format(message, NO_ARGS), onAnswer);
}

void MorePanel::OnClickTutorial() { MyGame::GameManager::LoadScene(MyGame::GameManager::TUTORIAL_SCENE, true, 5); }

void MorePanel::OnClickAdChoices() {
    auto* ads = Tovak::Ads::AdsManager::Instance();
    if (!ads) {
        platform::Log::Error("MorePanel: there is no ads manager to review the ad choices with");
        return;
    }
    ads->ReviewAdChoices();
}

// The event lives in a service of the current engine, with the local type Slot as its key, so
// subscribers and Restart must run under the same engine to meet.
platform::Event<int>& MorePanel::Restarting() {
    struct Slot {
        platform::Event<int> restarting;
    };
    return platform::Engine::Current().Service<Slot>().restarting;
}

void MorePanel::Restart() {
    auto* levels = LevelManager::Instance();
    // Raised before the load is requested, so listeners act on the old level first. Without a
    // level manager there is no level to announce, and the load gets -1.
    if (levels) Restarting().Raise(levels->Level());
    MyGame::GameManager::LoadGame(LoadGameData{levels ? levels->Level() : -1}, true, 1);
}

} // namespace Game
