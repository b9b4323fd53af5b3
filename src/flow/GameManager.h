#pragma once
// Every scene change of the game goes through here: loads by name, with the
// shared loading panel shown over the change when asked, and the level
// request handed to the next game or editor scene. The one instance also sets
// the target frame rate and gives the rating prompt its count of games.
#include <optional>
#include <string>

#include "flow/LoadGameData.h"
#include "flow/Singleton.h"

namespace MyGame {

class GameManager : public Game::Singleton<GameManager> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* EDITOR_SCENE = "Editor";
    static constexpr const char* TUTORIAL_SCENE = "Tutorial";
    static constexpr const char* TOTAL_GAME_COUNT_KEY = "TotalGameCount";
    static constexpr const char* BEST_SCORE_KEY = "BestScore";

    // The last request of LoadGame or LoadLevelEditor in this run, if any.
    static const std::optional<::LoadGameData>& GetLoadGameData();
    static void SetLoadGameData(std::optional<::LoadGameData> data);

    static int TotalGameCount();
    static void SetTotalGameCount(int count);
    static int BestScore();
    // Stored only when at least the stored score.
    static void SetBestScore(int score);

    // Without the loading panel (or with none to show) the load is asked for
    // at once; otherwise once the panel's show has finished, and the panel
    // then hides over the new scene. A load asked for while the panel is still
    // up from another load goes ahead at once rather than being lost.
    static void LoadScene(const std::string& sceneName, bool showLoading = true, float loadingScreenSpeed = 1);
    static void LoadGame(::LoadGameData data, bool showLoading = true, float loadingScreenSpeed = 1);
    static void LoadLevelEditor(::LoadGameData data);

protected:
    void OnInit() override;
};

} // namespace MyGame
