#include "scenes/GameScenes.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace scenes {

namespace {
void BuildMain() {
    auto* camera = platform::GameObject::Create("Main Camera");
    camera->AddComponent<platform::Camera>();
}
} // namespace

std::string RegisterGameScenes() {
    platform::SceneManager::Register("Main", 1, BuildMain);
    return "Main";
}

} // namespace scenes
