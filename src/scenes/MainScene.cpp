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
#include "flow/Widgets.h"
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
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "presets/ColorPreset.h"
#include "presets/TowColorParticleColorPreset.h"
#include "scenes/GameScenes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SwitchCaption.h"
#include "tween/DelayDestroyer.h"

namespace scenes {

using namespace platform;
using Game::Widgets;

namespace {

constexpr Vector2 BOARD_SIZE{1000, 1000};
constexpr Vector2 BOARD_POSITION{0, 230};
constexpr Vector2 POOL_SIZE{1000, 330};
constexpr Vector2 POOL_POSITION{0, -480};
constexpr float TOP_BAR_Y = 830;
constexpr float BOTTOM_BAR_Y = -790;
constexpr Vector2 ARROW_BUTTON{150, 150};
constexpr Vector2 BAR_BUTTON{210, 180};
constexpr float BAR_SPACING = 44;

// The burst of confetti over the board when a level is complete, in the two
// particle colours of the presets.
Prefab WinParticlesPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("WinParticles", parent);
        root->Transform()->Place({0.5f, 0.5f}, {10, 10});
        ParticleSettings settings;
        settings.duration = 1.2f;
        settings.startLifetime = {0.8f, 1.4f};
        settings.startSpeed = {4, 8};
        settings.startSize = {0.14f, 0.28f};
        settings.startColor = ParticleColor::TwoColors(Widgets::ColorOf("PARTICLE_FIRST"),
                                                       Widgets::ColorOf("PARTICLE_SECOND"));
        settings.gravity = 6;
        settings.bursts = {ParticleBurst{0, 80}};
        settings.shape = ParticleShape{ParticleShapeType::Circle, 0.5f, 25, false};
        settings.renderShape = ParticleRenderShape::Square;
        auto* particles = root->AddComponent<ParticleSystem>(settings);
        root->AddComponent<Game::TowColorParticleColorPreset>();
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
        image->SetColor(Widgets::ColorOf(Widgets::CAPTION_BG));
        image->SetRoundedRectangle(Widgets::ValueOf(Widgets::RADIUS_CARD) * 1.4f);
        image->SetRaycastTarget(false);
        Text* text = Widgets::Label(root, "Text", "Level Complete", Widgets::FONT_HEADLINE, {780, 200}, {0, 0},
                                    Widgets::INK_ON_COLOR);
        text->SetBold(true);
        auto* effect = root->AddComponent<Game::LevelCompleteEffect>();
        effect->SetImage(image);
        effect->SetText(text);
        auto* destroyer = root->AddComponent<Game::DelayDestroyer>();
        destroyer->SetDelay(1.2f);
        return root;
    };
}

// The hint button: an icon button with a count badge in its top-right corner.
// With no hint left the badge shows the watch-a-video sign in its own colour.
Game::ButtonWithCount* BuildHintButton(GameObject* bar) {
    Button* visual = Widgets::IconButton(bar, "Hint", "ICON_HINT", "IconHint", BAR_BUTTON, {0, 0}, Widgets::ACCENT,
                                         "Hint");
    GameObject* object = visual->GetGameObject();
    const Vector2 corner{BAR_BUTTON.x / 2 - 14, BAR_BUTTON.y / 2 - 14};
    Image* badge = Widgets::Box(object, "Badge", {78, 78}, corner, Widgets::BADGE, 39);
    badge->SetRaycastTarget(false);
    Text* count = Widgets::Label(badge->GetGameObject(), "Count", "", Widgets::FONT_SMALL, {78, 78}, {0, 0},
                                 Widgets::INK_ON_COLOR);
    count->SetBold(true);
    Image* video = Widgets::Icon(badge->GetGameObject(), "Video", "ICON_VIDEO", "IconVideo", {48, 48}, {0, 0});
    video->GetGameObject()->SetActive(false);

    auto* hint = object->AddComponent<Game::ButtonWithCount>();
    hint->SetCountText(count);
    hint->SetVisual(visual);
    Ref<Image> badgeRef(badge);
    Ref<Text> countRef(count);
    Ref<Image> videoRef(video);
    hint->OnCountStateChanged().Subscribe([badgeRef, countRef, videoRef](bool hasHints) {
        if (badgeRef) badgeRef->SetColor(Widgets::ColorOf(hasHints ? Widgets::BADGE : Widgets::BADGE_AD));
        if (countRef) countRef->GetGameObject()->SetActive(hasHints);
        if (videoRef) videoRef->GetGameObject()->SetActive(!hasHints);
    });
    return hint;
}

Game::GamePlayPanel* BuildGamePlayPanel(GameObject* canvas) {
    auto* root = GameObject::Create("GamePlayPanel", canvas);
    root->Transform()->Stretch();
    auto* panel = root->AddComponent<Game::GamePlayPanel>();
    Ref<Game::GamePlayPanel> ref(panel);

    Button* previous =
        Widgets::IconButton(root, "Previous", "ICON_PREVIOUS", "IconPrevious", ARROW_BUTTON, {-400, TOP_BAR_Y});
    Text* caption =
        Widgets::Label(root, "LevelCaption", "Level 1", Widgets::FONT_HEADLINE, {560, 140}, {0, TOP_BAR_Y});
    caption->SetBold(true);
    Button* next = Widgets::IconButton(root, "Next", "ICON_NEXT", "IconNext", ARROW_BUTTON, {400, TOP_BAR_Y});

    // The bottom row keeps its visible buttons centred: the editor button
    // shows in development runs only.
    auto* bar = GameObject::Create("BottomBar", root);
    bar->Transform()->Place({0.5f, 0.5f}, {Canvas::WIDTH, BAR_BUTTON.y}, {0, BOTTOM_BAR_Y});
    auto* layout = bar->AddComponent<LayoutGroup>(LayoutAxis::Horizontal);
    layout->SetSpacing(BAR_SPACING);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);

    Game::ButtonWithCount* hint = BuildHintButton(bar);
    Button* skip = Widgets::IconButton(bar, "Skip", "ICON_SKIP", "IconSkip", BAR_BUTTON, {0, 0}, Widgets::PRIMARY,
                                       "Skip");
    Button* more = Widgets::IconButton(bar, "More", "ICON_MORE", "IconMore", BAR_BUTTON, {0, 0}, Widgets::PRIMARY,
                                       "More");
    Button* edit =
        Widgets::IconButton(bar, "Edit", "ICON_EDIT", "IconEdit", BAR_BUTTON, {0, 0}, Widgets::DARK, "Edit");
    layout->Rebuild();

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
    GameObject* root = Widgets::Panel("LevelCompletePanel", canvas, 1);
    // A light shade that still shows the shrunken board, and keeps it from being touched.
    Image* shade = Widgets::Backdrop(root);
    root->GetComponent<Tovak::Presets::ColorPreset>()->SetIgnoreAlpha(true);
    shade->SetAlpha(0.25f);
    auto* effectPoint = GameObject::Create("EffectPoint", root);
    effectPoint->Transform()->Place({0.5f, 0.5f}, {10, 10}, BOARD_POSITION);
    auto* panel = root->AddComponent<Game::LevelCompletePanel>();
    panel->SetEffectPoint(effectPoint->Transform());
    panel->SetWinEffect(WinParticlesPrefab());
    panel->SetWinToast(WinCaptionPrefab());
    return panel;
}

Game::MorePanel* BuildMorePanel(GameObject* canvas) {
    GameObject* root = Widgets::Panel("MorePanel", canvas, 0.9f);
    Widgets::Backdrop(root);
    auto* panel = root->AddComponent<Game::MorePanel>();
    Ref<Game::MorePanel> ref(panel);
    GameObject* card = Widgets::Card(root, {820, 1080});
    Widgets::PresetLabel(card, "Title", "MORE_TITLE", "Options", Widgets::FONT_TITLE, {700, 120}, {0, 420})
        ->SetBold(true);
    const Vector2 size{600, 130};
    Widgets::RowButton(card, "Restart", "ICON_RESTART", "IconRestart", size, {0, 250})->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickRestart();
    });
    Widgets::RowButton(card, "Tutorial", "ICON_TUTORIAL", "IconTutorial", size, {0, 90})->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickTutorial();
    });
    Button* sound = Widgets::RowButton(card, "Sound", "ICON_SOUND", "IconSound", size, {0, -70});
    sound->GetGameObject()->AddComponent<Game::SoundButton>();
    sound->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        sound->GetGameObject()->FindChild("Text")->GetComponent<Text>(), Tovak::Audio::AudioType::SoundEffect,
        "Sound", sound->GetGameObject()->FindChild("Icon")->GetComponent<Image>());
    Button* music = Widgets::RowButton(card, "Music", "ICON_MUSIC", "IconMusic", size, {0, -230});
    music->GetGameObject()->AddComponent<Tovak::Audio::MusicButton>();
    music->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        music->GetGameObject()->FindChild("Text")->GetComponent<Text>(), Tovak::Audio::AudioType::Music, "Music",
        music->GetGameObject()->FindChild("Icon")->GetComponent<Image>());
    Widgets::RowButton(card, "Close", "ICON_CLOSE", "IconClose", size, {0, -400}, Widgets::DARK)
        ->OnClick()
        .Subscribe([ref] {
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
    Widgets::Background(canvasObject);
    // A quiet tray behind the pool, so the numbers read as a group of their own.
    Image* tray = Widgets::Box(canvasObject, "PoolTray", {POOL_SIZE.x - 20, POOL_SIZE.y}, POOL_POSITION, Widgets::CARD,
                               Widgets::ValueOf(Widgets::RADIUS_CARD));
    canvasObject->FindChild("PoolTray")->GetComponent<Tovak::Presets::ColorPreset>()->SetIgnoreAlpha(true);
    tray->SetAlpha(0.55f);
    tray->SetRaycastTarget(false);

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
