/*
 * Chooses the scene that follows the start scene and loads it, at once or after a wait.
 */
#include "flow/Splash.h"

#include <string>

#include "flow/GameManager.h"
#include "presets/PresetValue.h"
#include "state/PrefManager.h"

namespace Game {

bool Splash::IsFirstTime() { return PrefManager::GetInt(IS_FIRST_TIME_KEY, 1) == 1; }
void Splash::SetIsFirstTime(bool firstTime) { PrefManager::SetInt(IS_FIRST_TIME_KEY, firstTime ? 1 : 0); }

void Splash::Start() {
    std::string target = MyGame::GameManager::MAIN_SCENE;
    if (IsFirstTime()) {
        // Cleared even when the preset keeps the tutorial off, so switching the preset on later
        // does not send this player there.
        SetIsFirstTime(false);
        Tovak::Presets::PresetValue<bool> tutorialFirst(TUTORIAL_FIRST_TIME_KEY, false);
        if (tutorialFirst.Value()) target = MyGame::GameManager::TUTORIAL_SCENE;
    }
    const float seconds = Tovak::Presets::PresetValue<float>(SPLASH_SECONDS_KEY, 0).Value();
    if (seconds <= 0) MyGame::GameManager::LoadScene(target, true, LOADING_SPEED);
    else StartRoutine(LoadAfterSplash(target, seconds));
}

// `target` is taken by value because Start and its local string are gone when the wait ends.
platform::Routine Splash::LoadAfterSplash(std::string target, float seconds) {
    co_await platform::WaitSeconds(seconds);
    MyGame::GameManager::LoadScene(target, true, LOADING_SPEED);
}

} // namespace Game
