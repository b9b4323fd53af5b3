/*
 * Builds the tutorial scene in code: camera, canvas, play board, then the three tutorial panels
 * from their templates. The panels are wired last, once everything they refer to exists. The
 * tutorial panel gets the board parts and the script, and the UI manager gets all three panels.
 * The tutorial panel is given no hand of its own here, so it finds the hand through the UI
 * manager.
 */
#include "tutorial/TutorialScene.h"

#include "board/PlayBoard.h"
#include "flow/Widgets.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialInfo.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialPrefabs.h"
#include "tutorial/UIManager.h"

namespace Game::Tutorial {

using namespace platform;

namespace {
// Shared by the camera and the canvas; changing it for only one of them would make their scales
// disagree.
constexpr float PIXELS_PER_UNIT = 100;

// The board sits between the texts at the top and the pool and the skip
// button at the bottom.
PlayBoard::Layout TutorialLayout() {
    // With positions as centres, the board spans y from -340 to 520, below the message label that
    // ends at 540, and the pool spans -620 to -420, above the skip button that starts at -745.
    PlayBoard::Layout layout;
    layout.boardSize = {900, 860};
    layout.boardPosition = {0, 90};
    layout.poolSize = {700, 200};
    layout.poolPosition = {0, -520};
    return layout;
}
} // namespace

void BuildTutorialScene() {
    Engine::ConstructionScope scope(Engine::Current());

    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // Orthographic size is half the view height in world units: a height of 1920 would give 1920 /
    // 2 / 100 = 9.6.
    camera->SetOrthographicSize(Camera::SCREEN_HEIGHT / 2 / PIXELS_PER_UNIT);
    camera->SetBackgroundColor(Widgets::ColorOf(Widgets::CARD));

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->SetPixelsPerUnit(PIXELS_PER_UNIT);
    Widgets::Background(canvasObject);

    PlayBoard board = PlayBoard::Create(canvasObject, TutorialLayout());

    GameObject* tutorialObject = Instantiate(TutorialPrefabs::TutorialPanelPrefab(), canvasObject);
    GameObject* completeObject = Instantiate(TutorialPrefabs::CompletePanelPrefab(), canvasObject);
    GameObject* highlightObject = Instantiate(TutorialPrefabs::PointerHighlightPrefab(), canvasObject);

    auto* tutorial = tutorialObject->GetComponent<TutorialPanel>();
    tutorial->SetBoard(board.detector.Get(), board.controller.Get(), board.equations.Get(), board.pool.Get());
    // May be null if the script failed to load; ShowTutorial then logs an error and ends.
    tutorial->SetInfo(TutorialInfo::Default());

    canvasObject->AddComponent<UIManager>()->SetPanels(highlightObject->GetComponent<PointerHighlightPanel>(), tutorial,
                                                       completeObject->GetComponent<TutorialCompletePanel>());
}

} // namespace Game::Tutorial
