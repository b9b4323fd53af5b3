/*
 * Carries the chosen level across a scene change and keeps the player's counts. LoadGame and
 * LoadLevelEditor store their data before they call LoadScene, so the new scene can read it
 * through GetLoadGameData. That data lives with the running engine, while the game count and best
 * score go through PrefManager.
 */
#include "flow/GameManager.h"

#include "flow/LoadingPanel.h"
#include "flow/RatingPopUp.h"
#include "flow/SharedUIManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "state/PrefManager.h"

namespace MyGame {

namespace {
struct ManagerState {
    std::optional<::LoadGameData> loadGameData;
};
ManagerState& State() { return platform::Engine::Current().Service<ManagerState>(); }
} // namespace

const std::optional<::LoadGameData>& GameManager::GetLoadGameData() { return State().loadGameData; }
void GameManager::SetLoadGameData(std::optional<::LoadGameData> data) { State().loadGameData = data; }

int GameManager::TotalGameCount() { return Game::PrefManager::GetInt(TOTAL_GAME_COUNT_KEY, 0); }
void GameManager::SetTotalGameCount(int count) { Game::PrefManager::SetInt(TOTAL_GAME_COUNT_KEY, count); }

int GameManager::BestScore() { return Game::PrefManager::GetInt(BEST_SCORE_KEY, 0); }
void GameManager::SetBestScore(int score) {
    // With a best of 120, a score of 90 changes nothing.
    if (score >= BestScore()) Game::PrefManager::SetInt(BEST_SCORE_KEY, score);
}

void GameManager::OnInit() {
    Game::Singleton<GameManager>::OnInit();
    platform::Engine::Current().SetTargetFrameRate(TARGET_FRAME_RATE);
    // The provider reads the count at each call, so later changes are seen without registering it
    // again.
    Game::RatingPopUp::SetGameCountProvider([] { return TotalGameCount(); });
}

void GameManager::LoadScene(const std::string& sceneName, bool showLoading, float loadingScreenSpeed) {
    Game::LoadingPanel* panel = Game::SharedUIManager::GetLoadingPanel();
    // Without a panel, or while it is already showing, the scene loads at once and no second show
    // begins.
    if (!showLoading || !panel || panel->Showing()) {
        platform::SceneManager::LoadScene(sceneName);
        return;
    }
    panel->SetSpeed(loadingScreenSpeed);
    // The scene change may destroy the panel, so the callback holds a Ref and tests it before
    // hiding.
    platform::Ref<Game::LoadingPanel> ref(panel);
    panel->Show(true, [ref, sceneName] {
        platform::SceneManager::LoadScene(sceneName);
        if (ref && ref->Showing()) ref->Hide(true, {});
    });
}

void GameManager::LoadGame(::LoadGameData data, bool showLoading, float loadingScreenSpeed) {
    SetLoadGameData(data);
    LoadScene(MAIN_SCENE, showLoading, loadingScreenSpeed);
}

void GameManager::LoadLevelEditor(::LoadGameData data) {
    SetLoadGameData(data);
    LoadScene(EDITOR_SCENE, true, 5);
}

} // namespace MyGame
