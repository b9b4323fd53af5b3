/*
 * Assembles the start screen in code: the persistent objects first, then a camera, then one canvas
 * that holds the background, logo, title and subtitle. The splash component goes onto that same
 * canvas object last, when the widgets are already in place.
 */
#include "flow/Splash.h"
#include "flow/Widgets.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/PersistentObjects.h"

namespace scenes {

using Game::Widgets;

void BuildStartScene() {
    BuildPersistentObjects();
    platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    auto* canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::Canvas>()->SetPixelsPerUnit(100);
    Widgets::Background(canvasObject);
    platform::GameObject* logo = Widgets::Box(canvasObject, "Logo", {420, 420}, {0, 300}, Widgets::PRIMARY,
                                              Widgets::ValueOf(Widgets::RADIUS_CARD) * 1.6f)
                                     ->GetGameObject();
    // The sign is a child of the logo with the same 420 x 420 size and no offset, so the two share
    // a centre.
    Widgets::Label(logo, "Sign", "+ =", Widgets::FONT_LOGO, {420, 420}, {0, 0}, Widgets::INK_ON_COLOR)->SetBold(true);
    Widgets::PresetLabel(canvasObject, "Title", "TITLE_GAME", "Sumweave", Widgets::FONT_HEADLINE, {900, 180}, {0, -20})
        ->SetBold(true);
    // Sits 120 lower than the title: -140 against -20.
    Widgets::PresetLabel(canvasObject, "Subtitle", "TITLE_GAME_SUBTITLE", "Cross-math puzzles", Widgets::FONT_BODY,
                         {900, 100}, {0, -140}, Widgets::INK_SOFT);
    canvasObject->AddComponent<Game::Splash>();
}

} // namespace scenes
