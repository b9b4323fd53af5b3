/*
 * Ties each scene's name and build index to the function that builds it, and returns the name the
 * game starts in. The tutorial and editor builders create the run's persistent objects before
 * their own screen, as BuildMainScene does.
 */
#include "scenes/GameScenes.h"

#include "flow/GameManager.h"
#include "flow/LevelFlowDump.h"
#include "generator/editor/CatalogueFile.h"
#include "generator/editor/EditorScene.h"
#include "platform/SceneManager.h"
#include "scenes/PersistentObjects.h"
#include "tutorial/TutorialScene.h"

namespace scenes {

void BuildTutorialScene() {
    BuildPersistentObjects();
    Game::Tutorial::BuildTutorialScene();
}

void BuildEditorScene() {
    BuildPersistentObjects();
    Game::LevelEditor::BuildEditorScene();
}

std::string RegisterGameScenes() {
    // An editor save killed half-way leaves its temporaries beside the catalogue; the next start removes them.
    Game::LevelEditor::CatalogueFile::RemoveLeftovers();
    Game::LevelFlowDump::Register();
    platform::SceneManager::Register(START_SCENE, START_SCENE_INDEX, BuildStartScene);
    platform::SceneManager::Register(MyGame::GameManager::MAIN_SCENE, MAIN_SCENE_INDEX, BuildMainScene);
    platform::SceneManager::Register(MyGame::GameManager::TUTORIAL_SCENE, TUTORIAL_SCENE_INDEX,
                                     BuildTutorialScene);
    // Registered unconditionally, unlike the Edit button, which shows in development runs only.
    platform::SceneManager::Register(MyGame::GameManager::EDITOR_SCENE, EDITOR_SCENE_INDEX, BuildEditorScene);
    // Must stay a name registered above, since the caller starts the game by it.
    return START_SCENE;
}

} // namespace scenes
