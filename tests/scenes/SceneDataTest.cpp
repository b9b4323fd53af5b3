// The scene data in process: what each scene is registered as, and that
// moving between the real scenes keeps exactly one of each persistent object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SharedUIManager.h"
#include "platform/SceneManager.h"
#include "presets/PresetServer.h"
#include "scenes/GameScenes.h"
#include "state/PrefManager.h"
#include "support/EngineTest.h"

namespace {

// Runs on the in-process engine with the game's real scenes registered. The presets and the scene
// registry are shared by the whole process, so they are reset around each test; otherwise one test
// would see what another left behind.
class SceneDataTest : public testing_support::EngineTest {
protected:
    SceneDataTest() {
        Tovak::Presets::PresetServer::ResetAll();
        start = scenes::RegisterGameScenes();
    }
    ~SceneDataTest() override {
        // The engine has to go first, while the registry and presets it was run with still stand.
        // Left to the base class it would outlive both, since a base destructor runs after this
        // body.
        engine.reset();
        platform::SceneManager::ClearRegistry();
        Tovak::Presets::PresetServer::ResetAll();
    }
    // The engine's list can still hold objects that are no longer alive, so those are left out; a
    // destroyed duplicate does not count.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto* go : engine->AllObjects())
            if (go->IsAlive() && go->Name() == name) ++n;
        return n;
    }
    // Turns time into frames at 60 a second, rounded to the nearest: 1.5 gives 90.5, cut to 90.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::string start;
};

TEST_F(SceneDataTest, EveryScenePlaysItsBuildIndex) {
    EXPECT_EQ(start, "Start");
    const std::vector<std::pair<std::string, int>> expected{{"Start", 0}, {"Main", 1}, {"Tutorial", 2}, {"Editor", 3}};
    for (const auto& [name, index] : expected) {
        const auto* scene = platform::SceneManager::Find(name);
        ASSERT_NE(scene, nullptr) << name;
        EXPECT_EQ(scene->buildIndex, index) << name;
        EXPECT_EQ(platform::SceneManager::Find(index), scene) << name;
    }
}

TEST_F(SceneDataTest, FromTheSplashThroughEveryScenePersistentObjectsStayOneEach) {
    // A returning player: the splash goes straight on to the game.
    Game::PrefManager::SetInt("IsFirstTime", 0);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow(start));
    Seconds(1.5f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Main");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->Level(), 1);
    auto* manager = MyGame::GameManager::Instance();
    ASSERT_NE(manager, nullptr);

    // Main is already active when the loop starts, so the first step loads a scene over itself.
    // The last one comes back from Editor, where no music plays.
    for (const char* scene : {"Main", "Tutorial", "Editor", "Main"}) {
        MyGame::GameManager::LoadScene(scene, true, 5);
        Seconds(1.5f);
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), scene);
        EXPECT_EQ(MyGame::GameManager::Instance(), manager);
        for (const char* persistent : {"GameManager", "SharedUI", "AdsManager"})
            EXPECT_EQ(CountNamed(persistent), 1) << persistent << " in " << scene;
        // The music plays in the start, game and tutorial scenes only.
        EXPECT_EQ(CountNamed("BackgroundMusic"), std::string(scene) == "Editor" ? 0 : 1) << scene;
    }
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty()) << log.Texts(platform::LogLevel::Error).front();
}

} // namespace
