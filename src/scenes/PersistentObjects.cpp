#include "scenes/PersistentObjects.h"

#include "ads/AdsManager.h"
#include "audio/BackgroundMusic.h"
#include "board/ResourceManager.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameManager.h"
#include "flow/SaveNotices.h"
#include "language/Language.h"
#include "look/PlayerLook.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/media/AudioSource.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildPersistentObjects() {
    // The stored look is laid over the tables before any screen reads them.
    Game::PlayerLook::Apply();
    // And so is the language (the splash's words are already in it).
    Game::Language::Apply();
    auto* manager = platform::GameObject::Create("GameManager");
    manager->AddComponent<MyGame::GameManager>();
    // The hint stock has no instance rules of its own: it lives and goes with the game manager.
    manager->AddComponent<Game::ResourceManager>();

    platform::Instantiate(Game::SharedUIManagerPrefab());
    // What happened to the save is told on every screen, the first one included.
    platform::GameObject::Create("SaveNotices")->AddComponent<Game::SaveNotices>();

    platform::GameObject::Create("AdsManager")->AddComponent<Tovak::Ads::AdsManager>();

    auto* music = platform::GameObject::Create("BackgroundMusic");
    music->AddComponent<platform::AudioSource>()->SetClip(platform::AudioClipRef{"MUSIC"});
    auto* background = music->AddComponent<Tovak::Audio::BackgroundMusic>();
    background->_id = "Game";
    background->_keepOnSceneLoad = true;
    background->_allowedScenes = {START_SCENE_INDEX, MAIN_SCENE_INDEX, TUTORIAL_SCENE_INDEX};
}

} // namespace scenes
