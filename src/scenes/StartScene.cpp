#include "flow/Splash.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SceneWidgets.h"

namespace scenes {

void BuildStartScene() {
    BuildPersistentObjects();
    platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    auto* canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::Canvas>()->SetPixelsPerUnit(100);
    Box(canvasObject, "Background", {platform::Canvas::WIDTH, platform::Canvas::HEIGHT}, {0, 0}, palette::BACKGROUND);
    Box(canvasObject, "Logo", {360, 360}, {0, 260}, palette::BUTTON, 60);
    Label(canvasObject, "Sign", "+ =", 140, {360, 360}, {0, 260}, platform::Color::White())->SetBold(true);
    Label(canvasObject, "Title", "Sumweave", 120, {900, 180}, {0, -20})->SetBold(true);
    Label(canvasObject, "Subtitle", "Cross-math puzzles", 52, {900, 100}, {0, -150});
    canvasObject->AddComponent<Game::Splash>();
}

} // namespace scenes
