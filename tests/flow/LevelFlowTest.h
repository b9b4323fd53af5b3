/*
 * Gives level-flow tests one scene they can rebuild at will, along with the static state around
 * it. The constructor installs presets, catalogue and scene builder; StartGame loads the scene,
 * which calls BuildGame to create and wire the objects, and then runs the frame in which the level
 * begins. Progress, requested level and catalogue must therefore be set before StartGame.
 * BuildGame runs again on any reload and overwrites the raw pointers, whereas presets, provider
 * and build counter belong to the fixture and last for the whole test.
 */
#pragma once
// A game screen for the level-flow tests, built the way the game builds it:
// the persistent game manager and shared UI, an ads manager with a provider
// the test controls, the real board, the game-play screen, the level-complete
// and more-options panels, the game controller, the screen coordinator and
// the level manager. The scene is registered as "Main", so skips and
// restarts reload it. The catalogue is the test's own; bool and text presets
// start empty (every optional pop-up off) and can be set per test.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTestSupport.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridHintController.h"
#include "board/MemberCell.h"
#include "board/Grid.h"
#include "board/PlayBoard.h"
#include "board/ResourceManager.h"
#include "flow/ButtonWithCount.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/GamePlayPanel.h"
#include "flow/LevelCompletePanel.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "flow/UIManager.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "puzzle/Levels.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "support/EngineTest.h"

namespace flow_test {

class LevelFlowTest : public testing_support::EngineTest {
protected:
    // Static state is cleared first, because an earlier test in the same process may have left
    // presets behind. Everything the scene reads while it is built has to be in place before a
    // test calls StartGame.
    LevelFlowTest() {
        using namespace Tovak::Presets;
        PresetServer::ResetAll();
        bools = std::make_shared<BoolPresets>();
        texts = std::make_shared<TextPresets>();
        PresetServer::Install<bool>(bools);
        PresetServer::Install<std::string>(texts);
        // No ads settings: the manager starts with no provider but the test's own.
        platform::Assets::SetOverride("AdsSettings", std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "no-such-file.json");
        UseCatalogue(5);
        // The builder captures this, so the registration must not outlive the fixture; the
        // destructor clears it.
        platform::SceneManager::Register("Main", 1, [this] { BuildGame(); });
    }
    ~LevelFlowTest() override {
        // The engine goes first, so that scene objects are torn down while the presets, the
        // registry and the members declared here still exist. Leaving it to the base class would
        // destroy it after those members.
        engine.reset();
        platform::SceneManager::ClearRegistry();
        // Puts the path back to the settings in the data folder, since the override is static and
        // later tests would otherwise start without ads settings.
        platform::Assets::SetOverride("AdsSettings", std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data/AdsSettings.json");
        Tovak::Presets::PresetServer::ResetAll();
    }

    // Levels 1..count, alternating the two sample puzzles.
    void UseCatalogue(int count, std::vector<int> missing = {}) {
        std::vector<Game::Level> levels;
        for (int n = 1; n <= count; ++n) {
            if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
            // Odd numbers get sample 0 and even numbers sample 1: level 1 gives 0 % 2 = 0, level 2
            // gives 1, level 3 gives 0 again.
            levels.push_back(Game::Level{Game::SamplePuzzleInfos::Infos()[(n - 1) % 2], n});
        }
        platform::Assets::Put<Game::Levels>("Levels", std::make_shared<Game::Levels>(levels));
    }

    // Loads the game screen and runs its first frame (the level starts then).
    void StartGame() {
        // A failed assertion returns from StartGame alone; the calling test goes on, with the
        // pointers still null or left from the build before.
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Main"));
        Frames(1);
    }

    // Runs inside the scene load, before the first frame. The references handed over here are thus
    // complete by the time the level starts and the controller uses them.
    void BuildGame() {
        auto* managerObject = platform::GameObject::Create("GameManager");
        managerObject->AddComponent<MyGame::GameManager>();
        managerObject->AddComponent<Game::ResourceManager>();
        platform::Instantiate(Game::SharedUIManagerPrefab());
        auto* adsObject = platform::GameObject::Create("AdsManager");
        auto* ads = adsObject->AddComponent<Tovak::Ads::AdsManager>();
        // Only the first manager lives on; later copies remove themselves.
        if (!Tovak::Ads::AdsManager::Instance())
            ads->AddProvider(provider, std::make_shared<ads_test::FakeSettings>("FAKE", 1, 1));

        platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        board = Game::PlayBoard::Create(canvas);

        auto* panelObject = platform::GameObject::Create("GamePlayPanel", canvas);
        panelObject->Transform()->Stretch();
        panel = panelObject->AddComponent<Game::GamePlayPanel>();
        // The buttons are 200 wide and placed 200 apart, from -400 to 400, so they sit edge to
        // edge without overlapping and a pixel tap can hit just one.
        auto makeButton = [&](const std::string& name, float x) {
            auto* go = platform::GameObject::Create(name, panelObject);
            go->Transform()->Place({0.5f, 0.5f}, {200, 100}, {x, -850});
            go->AddComponent<platform::Image>();
            return go->AddComponent<platform::Button>();
        };
        platform::Button* hintVisual = makeButton("Hint", -400);
        auto* count = platform::GameObject::Create("Count", hintVisual->GetGameObject())->AddComponent<platform::Text>();
        // The counter sits on the same object as the plain button, which becomes its visual, and
        // it writes the stock into the child text.
        hint = hintVisual->GetGameObject()->AddComponent<Game::ButtonWithCount>();
        hint->SetCountText(count);
        hint->SetVisual(hintVisual);
        skip = makeButton("Skip", -200);
        next = makeButton("Next", 0);
        previous = makeButton("Previous", 200);
        edit = makeButton("Edit", 400);
        caption = platform::GameObject::Create("Caption", panelObject)->AddComponent<platform::Text>();
        panel->SetHintButton(hint);
        panel->SetButtons(skip, next, previous, edit);
        panel->SetLevelText(caption);

        auto* completeObject = platform::GameObject::Create("LevelCompletePanel", canvas, false);
        completeObject->Transform()->Stretch();
        levelComplete = completeObject->AddComponent<Game::LevelCompletePanel>();
        auto* moreObject = platform::GameObject::Create("MorePanel", canvas, false);
        more = moreObject->AddComponent<Game::MorePanel>();

        controller = platform::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetGrid(board.grid.Get());
        controller->SetGridController(board.controller.Get());
        controller->SetEquationController(board.equations.Get());
        controller->SetPool(board.pool.Get());
        controller->SetDetector(board.detector.Get());
        controller->SetHintController(board.hints.Get());
        ui = platform::GameObject::Create("UIManager")->AddComponent<Game::UIManager>();
        ui->SetLevelCompletePanel(levelComplete);
        ui->SetMorePanel(more);
        levels = platform::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        levels->SetController(controller);
        // Counted once per scene build, which lets tests tell a reload, where it rises by one,
        // from a level loaded in place, where it stays.
        ++builds;
    }

    // Places every blank's solution straight into the board, as finished flights would.
    void SolveBoard() {
        const Game::PuzzleInfo puzzle = Game::Levels::Default()->GetLevel(levels->Level()).info.Trim();
        std::size_t slot = 0;
        for (const auto& holder : puzzle.holders) {
            if (holder.isFixed) continue;
            // The slot advances once per blank and not per holder, so fixed holders use up no pool
            // cell. Removing a cell leaves the later slot numbers as they are, because slots are
            // holders and not list positions.
            Game::Cell* cell = PoolCell(slot++);
            ASSERT_NE(cell, nullptr);
            board.pool->Remove(cell);
            board.controller->AddCell(cell, holder.coordinate);
        }
    }
    Game::Cell* PoolCell(std::size_t slot);
    // Values in pool order, with duplicates kept. Cells that are not a MemberCell are left out, so
    // the result can be shorter than the pool.
    std::vector<std::string> PoolValues() const {
        std::vector<std::string> values;
        for (auto* cell : board.pool->Cells())
            if (auto* member = dynamic_cast<Game::MemberCell*>(cell)) values.push_back(member->Value());
        return values;
    }

    // Converts at 60 frames a second and rounds to the nearest frame: 1.5 gives 90, and 0.33 gives
    // 19.8 and so 20. Plain truncation could lose a frame to float error.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::shared_ptr<Tovak::Presets::BoolPresets> bools;
    std::shared_ptr<Tovak::Presets::TextPresets> texts;
    // Shared with the ads manager, so a test can change what the provider offers at any time,
    // including after a reload.
    std::shared_ptr<ads_test::FakeProvider> provider = std::make_shared<ads_test::FakeProvider>();
    Game::PlayBoard board;
    // From here down to levels, the pointers are null until the first StartGame, do not own their
    // objects, and refer to the latest build. A copy kept across a reload would point at the old
    // screen.
    Game::GamePlayPanel* panel = nullptr;
    Game::ButtonWithCount* hint = nullptr;
    platform::Button* skip = nullptr;
    platform::Button* next = nullptr;
    platform::Button* previous = nullptr;
    platform::Button* edit = nullptr;
    platform::Text* caption = nullptr;
    Game::LevelCompletePanel* levelComplete = nullptr;
    Game::MorePanel* more = nullptr;
    GameController* controller = nullptr;
    Game::UIManager* ui = nullptr;
    LevelManager* levels = nullptr;
    int builds = 0;
};

} // namespace flow_test

#include "board/PoolCellHolder.h"

// Null for a slot past the end, for a missing holder and for a holder without a cell, so callers
// can test one value. It is defined down here because GetCell needs the full holder type included
// just above, and inline because several test sources include this header.
inline Game::Cell* flow_test::LevelFlowTest::PoolCell(std::size_t slot) {
    const auto& holders = board.pool->Holders();
    return slot < holders.size() && holders[slot] ? holders[slot]->GetCell() : nullptr;
}
