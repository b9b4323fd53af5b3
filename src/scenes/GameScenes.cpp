#include "scenes/GameScenes.h"

#include "flow/GameManager.h"
#include "flow/LevelFlowDump.h"
#include "generator/editor/EditorScene.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SceneForwarder.h"
#include "tutorial/TutorialScene.h"

namespace scenes {

namespace {
// A scene that is not built yet: says so on screen and moves on to the game.
void BuildForwardingScene(const char* title, bool continueGame) {
    BuildPersistentObjects();
    platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    auto* canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::Canvas>()->SetPixelsPerUnit(100);
    Box(canvasObject, "Background", {platform::Canvas::WIDTH, platform::Canvas::HEIGHT}, {0, 0},
        palette::BACKGROUND);
    Label(canvasObject, "Title", title, 72, {900, 160}, {0, 80});
    Label(canvasObject, "Message", "Not available yet: going on to the game.", 44, {900, 120}, {0, -60});
    auto* forwarder = canvasObject->AddComponent<SceneForwarder>();
    forwarder->SetTarget(MyGame::GameManager::MAIN_SCENE);
    forwarder->SetContinueGame(continueGame);
}
} // namespace

void BuildEditorPlaceholder() { BuildForwardingScene("Level Editor", false); }

void BuildTutorialScene() {
    BuildPersistentObjects();
    Game::Tutorial::BuildTutorialScene();
}

void BuildEditorScene() {
    BuildPersistentObjects();
    Game::LevelEditor::BuildEditorScene();
}

std::string RegisterGameScenes() {
    Game::LevelFlowDump::Register();
    platform::SceneManager::Register(START_SCENE, START_SCENE_INDEX, BuildStartScene);
    platform::SceneManager::Register(MyGame::GameManager::MAIN_SCENE, MAIN_SCENE_INDEX, BuildMainScene);
    platform::SceneManager::Register(MyGame::GameManager::TUTORIAL_SCENE, TUTORIAL_SCENE_INDEX,
                                     BuildTutorialScene);
    platform::SceneManager::Register(MyGame::GameManager::EDITOR_SCENE, EDITOR_SCENE_INDEX, BuildEditorScene);
    return START_SCENE;
}

} // namespace scenes
