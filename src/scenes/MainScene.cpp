// The game scene "Main": the board and its pool, the game-play screen around
// them, the level-complete and more-options panels, and the level flow
// (game controller, screen coordinator, level manager). The level manager is
// built last and starts the first level once everything is in place.
#include <string>

#include "audio/AudioType.h"
#include "audio/SoundButtons.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "board/PlayBoard.h"
#include "flow/ButtonWithCount.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameController.h"
#include "flow/GamePlayPanel.h"
#include "flow/LevelCompleteEffect.h"
#include "flow/LevelCompletePanel.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "flow/UIManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SwitchCaption.h"
#include "tween/DelayDestroyer.h"

namespace scenes {

using namespace platform;

namespace {

constexpr Vector2 BOARD_SIZE{1000, 1000};
constexpr Vector2 BOARD_POSITION{0, 230};
constexpr Vector2 POOL_SIZE{1000, 330};
constexpr Vector2 POOL_POSITION{0, -480};
constexpr float TOP_BAR_Y = 830;
constexpr float BOTTOM_BAR_Y = -800;
constexpr Vector2 BAR_BUTTON{230, 120};

// The burst of confetti over the board when a level is complete.
Prefab WinParticlesPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("WinParticles", parent);
        root->Transform()->Place({0.5f, 0.5f}, {10, 10});
        ParticleSettings settings;
        settings.duration = 1.2f;
        settings.startLifetime = {0.7f, 1.2f};
        settings.startSpeed = {3, 7};
        settings.startSize = {0.12f, 0.25f};
        settings.startColor = ParticleColor::TwoColors(palette::ACCENT, palette::BUTTON);
        settings.gravity = 6;
        settings.bursts = {ParticleBurst{0, 60}};
        settings.shape = ParticleShape{ParticleShapeType::Circle, 0.5f, 25, false};
        settings.renderShape = ParticleRenderShape::Square;
        auto* particles = root->AddComponent<ParticleSystem>(settings);
        auto* destroyer = root->AddComponent<Game::DelayDestroyer>();
        destroyer->SetType(Game::DelayDestroyer::Type::Particle);
        destroyer->SetParticleSystem(particles);
        return root;
    };
}

// The caption of a completed level: a badge with one of the configured texts.
Prefab WinCaptionPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("WinCaption", parent);
        root->Transform()->Place({0.5f, 0.5f}, {820, 220});
        root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        auto* image = root->AddComponent<Image>();
        image->SetColor(palette::ACCENT);
        image->SetRoundedRectangle(60);
        image->SetRaycastTarget(false);
        Text* text = Label(root, "Text", "Level Complete", 80, {780, 200}, {0, 0}, Color::White());
        text->SetBold(true);
        auto* effect = root->AddComponent<Game::LevelCompleteEffect>();
        effect->SetImage(image);
        effect->SetText(text);
        auto* destroyer = root->AddComponent<Game::DelayDestroyer>();
        destroyer->SetDelay(1.2f);
        return root;
    };
}

Game::GamePlayPanel* BuildGamePlayPanel(GameObject* canvas) {
    auto* root = GameObject::Create("GamePlayPanel", canvas);
    root->Transform()->Stretch();
    auto* panel = root->AddComponent<Game::GamePlayPanel>();
    Ref<Game::GamePlayPanel> ref(panel);

    Button* previous = CaptionButton(root, "Previous", BAR_BUTTON, {-395, TOP_BAR_Y});
    Text* caption = Label(root, "LevelCaption", "Level 1", 72, {460, 120}, {0, TOP_BAR_Y});
    caption->SetBold(true);
    Button* next = CaptionButton(root, "Next", BAR_BUTTON, {395, TOP_BAR_Y});

    Button* hintVisual = CaptionButton(root, "Hint", BAR_BUTTON, {-395, BOTTOM_BAR_Y}, {0.5f, 0.5f}, palette::ACCENT);
    GameObject* hintObject = hintVisual->GetGameObject();
    Box(hintObject, "Badge", {76, 76}, {100, 50}, palette::BADGE, 38)->SetRaycastTarget(false);
    Text* count = Label(hintObject, "Count", "", 40, {76, 76}, {100, 50}, Color::White());
    count->SetBold(true);
    auto* hint = hintObject->AddComponent<Game::ButtonWithCount>();
    hint->SetCountText(count);
    hint->SetVisual(hintVisual);

    Button* skip = CaptionButton(root, "Skip", BAR_BUTTON, {-130, BOTTOM_BAR_Y});
    Button* more = CaptionButton(root, "More", BAR_BUTTON, {130, BOTTOM_BAR_Y});
    Button* edit = CaptionButton(root, "Edit", BAR_BUTTON, {395, BOTTOM_BAR_Y}, {0.5f, 0.5f}, palette::INK);

    auto* toastPoint = GameObject::Create("ToastPoint", root);
    toastPoint->Transform()->Place({0.5f, 0.5f}, {10, 10}, {0, -650});

    panel->SetHintButton(hint);
    panel->SetButtons(skip, next, previous, edit);
    panel->SetLevelText(caption);
    panel->SetToast(Game::ToastPrefab(), toastPoint->Transform());
    next->OnClick().Subscribe([ref] {
        if (ref) ref->NextLevel();
    });
    previous->OnClick().Subscribe([ref] {
        if (ref) ref->PreviousLevel();
    });
    more->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickMore();
    });
    edit->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickEdit();
    });
    return panel;
}

Game::LevelCompletePanel* BuildLevelCompletePanel(GameObject* canvas) {
    GameObject* root = PanelObject("LevelCompletePanel", canvas, 1);
    // A light shade that still shows the shrunken board, and keeps it from being touched.
    root->AddComponent<Image>()->SetColor({0, 0, 0, 0.25f});
    auto* effectPoint = GameObject::Create("EffectPoint", root);
    effectPoint->Transform()->Place({0.5f, 0.5f}, {10, 10}, BOARD_POSITION);
    auto* panel = root->AddComponent<Game::LevelCompletePanel>();
    panel->SetEffectPoint(effectPoint->Transform());
    panel->SetWinEffect(WinParticlesPrefab());
    panel->SetWinToast(WinCaptionPrefab());
    return panel;
}

Game::MorePanel* BuildMorePanel(GameObject* canvas) {
    GameObject* root = PanelObject("MorePanel", canvas, 0.9f);
    root->AddComponent<Image>()->SetColor(palette::SHADE);
    auto* panel = root->AddComponent<Game::MorePanel>();
    Ref<Game::MorePanel> ref(panel);
    GameObject* card = Box(root, "Window", {820, 1080}, {0, 0}, palette::CARD, 40)->GetGameObject();
    Label(card, "Title", "Options", 72, {700, 120}, {0, 420})->SetBold(true);
    const Vector2 size{560, 130};
    CaptionButton(card, "Restart", size, {0, 250})->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickRestart();
    });
    CaptionButton(card, "Tutorial", size, {0, 90})->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickTutorial();
    });
    Button* sound = CaptionButton(card, "Sound", size, {0, -70});
    sound->GetGameObject()->AddComponent<Game::SoundButton>();
    sound->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        sound->GetGameObject()->GetComponentInChildren<Text>(true), Tovak::Audio::AudioType::SoundEffect, "Sound");
    Button* music = CaptionButton(card, "Music", size, {0, -230});
    music->GetGameObject()->AddComponent<Tovak::Audio::MusicButton>();
    music->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        music->GetGameObject()->GetComponentInChildren<Text>(true), Tovak::Audio::AudioType::Music, "Music");
    CaptionButton(card, "Close", size, {0, -400}, {0.5f, 0.5f}, palette::INK)->OnClick().Subscribe([ref] {
        if (ref && ref->Showing() && ref->CurrentShowState() == Game::ShowState::Show) ref->Exit();
    });
    return panel;
}

} // namespace

void BuildMainScene() {
    BuildPersistentObjects();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->SetPixelsPerUnit(100);
    Box(canvasObject, "Background", {Canvas::WIDTH, Canvas::HEIGHT}, {0, 0}, palette::BACKGROUND)
        ->SetRaycastTarget(false);

    Game::PlayBoard::Layout layout;
    layout.boardSize = BOARD_SIZE;
    layout.boardPosition = BOARD_POSITION;
    layout.poolSize = POOL_SIZE;
    layout.poolPosition = POOL_POSITION;
    Game::PlayBoard board = Game::PlayBoard::Create(canvasObject, layout);

    BuildGamePlayPanel(canvasObject);
    Game::LevelCompletePanel* levelComplete = BuildLevelCompletePanel(canvasObject);
    Game::MorePanel* more = BuildMorePanel(canvasObject);

    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
    controller->SetGrid(board.grid.Get());
    controller->SetGridController(board.controller.Get());
    controller->SetEquationController(board.equations.Get());
    controller->SetPool(board.pool.Get());
    controller->SetDetector(board.detector.Get());
    controller->SetHintController(board.hints.Get());

    auto* ui = GameObject::Create("UIManager")->AddComponent<Game::UIManager>();
    ui->SetLevelCompletePanel(levelComplete);
    ui->SetMorePanel(more);

    GameObject::Create("LevelManager")->AddComponent<LevelManager>()->SetController(controller);
}

} // namespace scenes
