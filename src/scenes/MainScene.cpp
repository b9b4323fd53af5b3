// The game scene "Main": the board and its pool, the game-play screen around
// them, the level-complete and more-options panels, and the level flow
// (game controller, screen coordinator, level manager). The level manager is
// built last and starts the first level once everything is in place.
#include <algorithm>
#include <string>

#include "audio/AudioType.h"
#include "audio/SoundButtons.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "board/PoolCellHolder.h"
#include "board/PlayBoard.h"
#include "flow/ButtonWithCount.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameController.h"
#include "flow/GamePlayPanel.h"
#include "flow/LevelCompleteEffect.h"
#include "flow/LevelCompletePanel.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "flow/SettingsPanel.h"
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
#include "platform/ui/RenderTarget.h"
#include "platform/ui/Text.h"
#include "presets/ColorPreset.h"
#include "presets/PresetValue.h"
#include "presets/TextPreset.h"
#include "presets/TowColorParticleColorPreset.h"
#include "progress/LevelMapPanel.h"
#include "progress/PlayTracker.h"
#include "progress/StatisticsPanel.h"
#include "progress/CalendarPanel.h"
#include "progress/DailyResultPanel.h"
#include "progress/DailyReturn.h"
#include "progress/KeyboardPlay.h"
#include "progress/LevelResultLine.h"
#include "generator/DailyPuzzle.h"
#include "help/AnswerCheck.h"
#include "help/Explainer.h"
#include "help/HelpLine.h"
#include "help/PlayTimer.h"
#include "scenes/GameScenes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SwitchCaption.h"
#include "tween/DelayDestroyer.h"

namespace scenes {

using namespace platform;
using Game::Widgets;

namespace {

// The board leaves room above for the timer and below for the row of help.
constexpr Vector2 BOARD_SIZE{1000, 880};
constexpr Vector2 BOARD_POSITION{0, 270};
constexpr Vector2 POOL_SIZE{1000, 330};
constexpr Vector2 POOL_POSITION{0, -480};
constexpr float TOP_BAR_Y = 830;
constexpr float BOTTOM_BAR_Y = -790;
constexpr Vector2 ARROW_BUTTON{150, 150};
// Six buttons fit the bottom row in development runs (Undo, Redo and Edit besides the three).
constexpr Vector2 BAR_BUTTON{160, 170};
constexpr float BAR_SPACING = 18;
// The row of help between the board and the pool, and the timer beside the tier under the caption.
constexpr float HELP_BAR_Y = -240;
constexpr float HELP_BAR_HEIGHT = 100;
constexpr Vector2 TIMER_POSITION{245, TOP_BAR_Y - 72};
constexpr Vector2 WIN_CAPTION_SIZE{900, 220};
constexpr Vector2 DAILY_BACK_BUTTON{420, 120};
constexpr Vector2 LEVEL_RESULT_SIZE{760, 150};

// The confetti of a completed level: two bursts from the ends of the caption,
// thrown up and outwards in the two particle colours of the presets, drawn
// behind the caption, so they neither hide its words nor cover the board's
// middle as they fall.
Prefab WinParticlesPrefab() {
    // Returns a maker, so nothing is created until it is called with a parent, and the preset
    // colours are looked up at that moment.
    return [](GameObject* parent) {
        auto* root = GameObject::Create("WinParticles", parent);
        root->Transform()->Place({0.5f, 0.5f}, {10, 10});
        root->Transform()->SetAsFirstSibling();
        ParticleSettings settings;
        settings.duration = 1.2f;
        settings.startLifetime = {0.9f, 1.4f};
        settings.startSpeed = {4, 7.5f};
        settings.startSize = {0.14f, 0.28f};
        settings.startRotation = {0, 90};
        settings.startColor = ParticleColor::TwoColors(Widgets::ColorOf("PARTICLE_FIRST"),
                                                       Widgets::ColorOf("PARTICLE_SECOND"));
        settings.gravity = 8;
        settings.bursts = {ParticleBurst{0, 40}};
        settings.shape = ParticleShape{ParticleShapeType::Cone, 0.6f, 22, false};
        settings.renderShape = ParticleRenderShape::Square;
        // The side is the sign for both offset and rotation, so the two ends mirror each other.
        // Each sits 900 x 0.42 = 378 units from the middle, a little inside the caption's
        // half-width of 450.
        for (float side : {-1.0f, 1.0f}) {
            auto* end = GameObject::Create(side < 0 ? "Left" : "Right", root);
            end->Transform()->Place({0.5f, 0.5f}, {10, 10}, {side * WIN_CAPTION_SIZE.x * 0.42f, 0});
            // Up and outwards, away from the middle.
            end->Transform()->SetLocalRotation(-side * 24);
            end->AddComponent<ParticleSystem>(settings);
            end->AddComponent<Game::TowColorParticleColorPreset>();
        }
        // One destroyer on the root removes both ends together. Its delay is 1.2 + 1.4 = 2.6, the
        // duration plus the longest lifetime, so no particle is cut off in flight.
        auto* destroyer = root->AddComponent<Game::DelayDestroyer>();
        destroyer->SetDelay(settings.duration + settings.startLifetime.max);
        return root;
    };
}

// The caption of a completed level: a badge with one of the configured texts.
Prefab WinCaptionPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("WinCaption", parent);
        root->Transform()->Place({0.5f, 0.5f}, WIN_CAPTION_SIZE);
        // The caption is for show only; together with the image's own setting below, this keeps it
        // from catching taps.
        root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        auto* image = root->AddComponent<Image>();
        image->SetColor(Widgets::ColorOf(Widgets::CAPTION_BG));
        image->SetRoundedRectangle(Widgets::ValueOf(Widgets::RADIUS_CARD) * 1.4f);
        image->SetRaycastTarget(false);
        // The longest caption ("Congratulations") keeps clear of the pill's ends.
        Text* text = Widgets::Label(root, "Text", "Level Complete", Widgets::FONT_TITLE,
                                    {WIN_CAPTION_SIZE.x - 160, WIN_CAPTION_SIZE.y - 20}, {0, 0}, Widgets::INK_ON_COLOR);
        text->SetBold(true);
        auto* effect = root->AddComponent<Game::LevelCompleteEffect>();
        effect->SetImage(image);
        effect->SetText(text);
        auto* destroyer = root->AddComponent<Game::DelayDestroyer>();
        // Set apart from the confetti's 2.6, so changing one delay does not change the other.
        destroyer->SetDelay(1.2f);
        return root;
    };
}

// The quiet tray behind the pool hugs the numbers still to place, so a level
// with one or two numbers does not sit above a wide empty tray; it never
// grows past the pool's own area.
class PoolTray : public Component {
public:
    // `largest` is both the upper limit of the tray and the size it takes when the pool holds no
    // numbers. LateUpdate does nothing while either the tray or the pool is missing.
    void Configure(Image* tray, Game::CellPool* pool, Vector2 largest) {
        _tray = tray;
        _pool = pool;
        _largest = largest;
    }

protected:
    // Measures the holders afresh on every call, so nothing has to tell the tray when a number
    // enters or leaves the pool.
    void LateUpdate() override {
        auto* tray = _tray.Get();
        auto* pool = _pool.Get();
        if (!tray || !pool) return;
        float left = 0, right = 0, top = 0, bottom = 0;
        bool any = false;
        for (const auto& holder : pool->Holders()) {
            if (!holder) continue;
            // In these boxes y grows downwards, so the top edge is the smaller value, unlike the
            // positions used to place objects in this scene.
            const PixelBox box = Canvas::BoxOf(*holder->Transform());
            const float l = box.center.x - box.size.x / 2, r = box.center.x + box.size.x / 2;
            const float t = box.center.y - box.size.y / 2, b = box.center.y + box.size.y / 2;
            // The first holder sets the bounds; growing them from the initial zeros would stretch
            // the tray to the origin.
            if (!any) left = l, right = r, top = t, bottom = b;
            left = std::min(left, l), right = std::max(right, r), top = std::min(top, t), bottom = std::max(bottom, b);
            any = true;
        }
        Vector2 size = _largest;
        if (any) {
            // A margin goes on each side: numbers spanning 400 give 540, while a span of 200 gives
            // 340 and is raised to 420. std::clamp needs its lower limit not to exceed the upper
            // one, so `_largest.x` must be at least MIN_WIDTH; the height below guards against
            // this with std::min.
            size.x = std::clamp(right - left + 2 * MARGIN, MIN_WIDTH, _largest.x);
            size.y = std::clamp(bottom - top + 2 * MARGIN, std::min(MIN_HEIGHT, _largest.y), _largest.y);
        }
        // Only the size changes; the tray keeps the position it was created with.
        tray->Transform()->SetSizeDelta(size);
    }

private:
    static constexpr float MARGIN = 70;
    static constexpr float MIN_WIDTH = 420;
    static constexpr float MIN_HEIGHT = 250;
    Ref<Image> _tray;
    Ref<Game::CellPool> _pool;
    Vector2 _largest;
};

// The hint button: an icon button with a count badge in its top-right corner.
// With no hint left the badge shows the watch-a-video sign in its own colour.
Game::ButtonWithCount* BuildHintButton(GameObject* bar) {
    Button* visual = Widgets::IconButton(bar, "Hint", "ICON_HINT", "IconHint", BAR_BUTTON, {0, 0}, Widgets::ACCENT,
                                         "Hint");
    GameObject* object = visual->GetGameObject();
    // The badge's centre lies at (76, 76) from the button's centre. Being 78 wide, it reaches to
    // 115, which is 25 past the button's edge at 90.
    const Vector2 corner{BAR_BUTTON.x / 2 - 14, BAR_BUTTON.y / 2 - 14};
    // A radius of 39, half of the side, makes the square box a circle; change both together.
    Image* badge = Widgets::Box(object, "Badge", {78, 78}, corner, Widgets::BADGE, 39);
    // The badge covers part of the button, so it must let taps through to it.
    badge->SetRaycastTarget(false);
    Text* count = Widgets::Label(badge->GetGameObject(), "Count", "", Widgets::FONT_SMALL, {78, 78}, {0, 0},
                                 Widgets::INK_ON_COLOR);
    count->SetBold(true);
    Image* video = Widgets::Icon(badge->GetGameObject(), "Video", "ICON_VIDEO", "IconVideo", {48, 48}, {0, 0});
    // Count and video sign share the centre of the badge, so only one of them may show. The sign
    // starts hidden and the callback below swaps the two.
    video->GetGameObject()->SetActive(false);

    auto* hint = object->AddComponent<Game::ButtonWithCount>();
    hint->SetCountText(count);
    hint->SetVisual(visual);
    // The callback may run later than this function and possibly after parts of the badge are
    // gone, so it holds Refs and tests each one before use.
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

// The caption of an icon button follows the text preset `key`.
Button* WithCaptionPreset(Button* button, const std::string& key, const std::string& fallback) {
    if (GameObject* text = button->GetGameObject()->FindChild("Text")) {
        text->GetComponent<Text>()->SetText(Tovak::Presets::PresetValue<std::string>(key, fallback).Value());
        auto* preset = text->GetComponent<Tovak::Presets::TextPreset>();
        (preset ? preset : text->AddComponent<Tovak::Presets::TextPreset>())->SetInfo(key, fallback);
    }
    return button;
}

// The buttons the play tracker and the answer check drive.
struct PlayButtons {
    Button* undo = nullptr;
    Button* redo = nullptr;
    Button* nudge = nullptr;
    Button* rewind = nullptr;
    Button* check = nullptr;
    Text* timer = nullptr;
};

// A captioned button of the row of help, named `name` for scripts, its caption
// the text preset `key` in the small type, so three fit the row.
Button* HelpButton(GameObject* bar, const std::string& name, const std::string& key, const std::string& fallback,
                   float width) {
    Image* image = Widgets::Box(bar, name, {width, HELP_BAR_HEIGHT}, {0, 0}, Widgets::PRIMARY,
                                Widgets::ValueOf(Widgets::RADIUS_BUTTON));
    auto* button = image->GetGameObject()->AddComponent<Button>();
    Widgets::PresetLabel(image->GetGameObject(), "Text", key, fallback, Widgets::FONT_SMALL,
                         {width - 24, HELP_BAR_HEIGHT}, {0, 0}, Widgets::INK_ON_COLOR)
        ->SetBold(true);
    return button;
}

// The row of help: where to look next, where the player went wrong, and
// checking when the player keeps right and wrong until asked (shown only then).
void BuildHelpBar(GameObject* root, PlayButtons& buttons) {
    auto* bar = GameObject::Create("HelpBar", root);
    bar->Transform()->Place({0.5f, 0.5f}, {Canvas::WIDTH, HELP_BAR_HEIGHT}, {0, HELP_BAR_Y});
    auto* layout = bar->AddComponent<LayoutGroup>(LayoutAxis::Horizontal);
    layout->SetSpacing(BAR_SPACING);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    buttons.nudge = HelpButton(bar, "Nudge", "NUDGE_CAPTION", "Where to look?", 330);
    buttons.rewind = HelpButton(bar, "Rewind", "REWIND_CAPTION", "Where did I go wrong?", 480);
    buttons.check = HelpButton(bar, "Check", "CHECK_CAPTION", "Check", 200);
    layout->Rebuild();
}

Game::GamePlayPanel* BuildGamePlayPanel(GameObject* canvas, PlayButtons& buttons) {
    auto* root = GameObject::Create("GamePlayPanel", canvas);
    root->Transform()->Stretch();
    auto* panel = root->AddComponent<Game::GamePlayPanel>();
    Ref<Game::GamePlayPanel> ref(panel);

    Button* previous =
        Widgets::IconButton(root, "Previous", "ICON_PREVIOUS", "IconPrevious", ARROW_BUTTON, {-400, TOP_BAR_Y});
    Text* caption =
        // As wide as the room between the arrows: a daily puzzle's caption carries its date.
        Widgets::Label(root, "LevelCaption", "Level 1", Widgets::FONT_HEADLINE, {640, 140}, {0, TOP_BAR_Y});
    caption->SetBold(true);
    // A tap on the level's caption opens the level map.
    caption->SetRaycastTarget(true);
    caption->GetGameObject()->AddComponent<Button>()->OnClick().Subscribe([] {
        auto* map = Game::Progress::LevelMapPanel::Instance();
        if (map && !map->Showing()) map->Show(true);
    });
    Button* next = Widgets::IconButton(root, "Next", "ICON_NEXT", "IconNext", ARROW_BUTTON, {400, TOP_BAR_Y});
    // The puzzle's tier, under its caption.
    Text* tier = Widgets::Label(root, "TierCaption", "", Widgets::FONT_SMALL, {400, 50}, {0, TOP_BAR_Y - 72});
    // The solving time, on the tier's line to its right, clear of the Next button.
    buttons.timer = Widgets::Label(root, "Timer", "0:00", Widgets::FONT_SMALL, {140, 50}, TIMER_POSITION,
                                   Widgets::INK_SOFT);
    buttons.timer->GetGameObject()->SetActive(false);
    // Over a daily puzzle the arrows give way to "Back to level N", the caption beside it.
    Button* back = Widgets::CaptionButton(root, "Back", DAILY_BACK_BUTTON, {-540 + 20 + DAILY_BACK_BUTTON.x / 2, TOP_BAR_Y});
    root->AddComponent<Game::Progress::DailyBackBar>()->Configure(
        back, previous->GetGameObject(), next->GetGameObject(), caption,
        {540 - 20 - caption->Transform()->SizeDelta().x / 2, TOP_BAR_Y});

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
    // In the thumb's row, next to the other moves of play.
    buttons.undo = WithCaptionPreset(Widgets::IconButton(bar, "Undo", "ICON_UNDO", "IconUndo", BAR_BUTTON, {0, 0},
                                                         Widgets::PRIMARY, "Undo"),
                                     "UNDO_CAPTION", "Undo");
    buttons.redo = WithCaptionPreset(Widgets::IconButton(bar, "Redo", "ICON_REDO", "IconRedo", BAR_BUTTON, {0, 0},
                                                         Widgets::PRIMARY, "Redo"),
                                     "REDO_CAPTION", "Redo");
    Button* edit =
        Widgets::IconButton(bar, "Edit", "ICON_EDIT", "IconEdit", BAR_BUTTON, {0, 0}, Widgets::DARK, "Edit");
    layout->Rebuild();
    BuildHelpBar(root, buttons);

    auto* toastPoint = GameObject::Create("ToastPoint", root);
    toastPoint->Transform()->Place({0.5f, 0.5f}, {10, 10}, {0, -650});

    panel->SetHintButton(hint);
    panel->SetButtons(skip, next, previous, edit);
    panel->SetLevelText(caption);
    panel->SetTierText(tier);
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
    // How the level went, under the caption.
    Image* result = Widgets::Box(root, "Result", LEVEL_RESULT_SIZE,
                                 {BOARD_POSITION.x, BOARD_POSITION.y - WIN_CAPTION_SIZE.y / 2 - LEVEL_RESULT_SIZE.y / 2 - 20},
                                 Widgets::CARD, Widgets::ValueOf(Widgets::RADIUS_CARD));
    result->SetRaycastTarget(false);
    Text* resultText = Widgets::Label(result->GetGameObject(), "Text", "", Widgets::FONT_BODY,
                                      {LEVEL_RESULT_SIZE.x - 40, LEVEL_RESULT_SIZE.y - 16}, {0, 0});
    result->GetGameObject()->AddComponent<Game::Progress::LevelResultLine>()->SetLabel(resultText);
    auto* panel = root->AddComponent<Game::LevelCompletePanel>();
    panel->SetEffectPoint(effectPoint->Transform());
    panel->SetWinEffect(WinParticlesPrefab());
    panel->SetWinToast(WinCaptionPrefab());
    return panel;
}

// Opens a panel from the more-options panel, which closes behind it.
void OpenFromMore(const Ref<Game::MorePanel>& more, Game::ShowHidable* panel) {
    // Requires the more-options panel to be in its Show state, so a further tap after it has begun
    // to leave that state cannot open a second panel. A panel that is missing or already showing
    // leaves the options open.
    if (!more || !panel || panel->Showing() || more->CurrentShowState() != Game::ShowState::Show) return;
    more->Exit();
    panel->Show(true);
}

Game::MorePanel* BuildMorePanel(GameObject* canvas) {
    GameObject* root = Widgets::Panel("MorePanel", canvas, 0.9f);
    Widgets::Backdrop(root);
    auto* panel = root->AddComponent<Game::MorePanel>();
    Ref<Game::MorePanel> ref(panel);
    GameObject* card = Widgets::Card(root, {820, 1600});
    Widgets::PresetLabel(card, "Title", "MORE_TITLE", "Options", Widgets::FONT_TITLE, {700, 120}, {0, 690})
        ->SetBold(true);
    const Vector2 size{600, 118};
    const float pitch = 128;
    float y = 560;
    auto next = [&y, pitch] {
        const float at = y;
        y -= pitch;
        return Vector2{0, at};
    };
    Button* daily = Widgets::RowButton(card, "Daily puzzle", "ICON_CALENDAR", "IconCalendar", size, next());
    WithCaptionPreset(daily, "MORE_DAILY_CAPTION", "Daily puzzle")->OnClick().Subscribe([ref] {
        OpenFromMore(ref, Game::Progress::CalendarPanel::Instance());
    });
    Button* map = Widgets::RowButton(card, "Level map", "ICON_MAP", "IconMap", size, next());
    WithCaptionPreset(map, "MORE_MAP_CAPTION", "Level map")->OnClick().Subscribe([ref] {
        OpenFromMore(ref, Game::Progress::LevelMapPanel::Instance());
    });
    Button* stats = Widgets::RowButton(card, "Statistics", "ICON_STATS", "IconStats", size, next());
    WithCaptionPreset(stats, "MORE_STATS_CAPTION", "Statistics")->OnClick().Subscribe([ref] {
        OpenFromMore(ref, Game::Progress::StatisticsPanel::Instance());
    });
    Button* settings = Widgets::RowButton(card, "Settings", "ICON_SETTINGS", "IconSettings", size, next());
    WithCaptionPreset(settings, "MORE_SETTINGS_CAPTION", "Settings")->OnClick().Subscribe([ref] {
        OpenFromMore(ref, Game::SettingsPanel::Instance());
    });
    Widgets::RowButton(card, "Tutorial", "ICON_TUTORIAL", "IconTutorial", size, next())->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickTutorial();
    });
    Button* sound = Widgets::RowButton(card, "Sound", "ICON_SOUND", "IconSound", size, next());
    Widgets::CaptionPreset(sound)->SetEnabled(false);
    sound->GetGameObject()->AddComponent<Game::SoundButton>();
    sound->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        sound->GetGameObject()->FindChild("Text")->GetComponent<Text>(), Tovak::Audio::AudioType::SoundEffect,
        "Sound", sound->GetGameObject()->FindChild("Icon")->GetComponent<Image>());
    Button* music = Widgets::RowButton(card, "Music", "ICON_MUSIC", "IconMusic", size, next());
    Widgets::CaptionPreset(music)->SetEnabled(false);
    music->GetGameObject()->AddComponent<Tovak::Audio::MusicButton>();
    music->GetGameObject()->AddComponent<SwitchCaption>()->Configure(
        music->GetGameObject()->FindChild("Text")->GetComponent<Text>(), Tovak::Audio::AudioType::Music, "Music",
        music->GetGameObject()->FindChild("Icon")->GetComponent<Image>());
    Widgets::RowButton(card, "Ad choices", "ICON_AD_CHOICES", "IconAdChoices", size, next())
        ->OnClick()
        .Subscribe([ref] {
            if (ref) ref->OnClickAdChoices();
        });
    // Named "Restart" for scripts; it says what it does: this level starts over, its stored board
    // dropped. Below the harmless rows, and it asks first ("POPUP_RESTART").
    Button* restart = Widgets::RowButton(card, "Restart", "ICON_RESTART", "IconRestart", size, next());
    WithCaptionPreset(restart, "MORE_RESTART_CAPTION", "Restart level")->OnClick().Subscribe([ref] {
        if (ref) ref->OnClickRestart();
    });
    Widgets::RowButton(card, "Close", "ICON_CLOSE", "IconClose", size, {0, y - 10}, Widgets::DARK)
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
    tray->GetGameObject()->AddComponent<PoolTray>()->Configure(tray, board.pool.Get(), {POOL_SIZE.x - 20, POOL_SIZE.y});

    PlayButtons buttons;
    BuildGamePlayPanel(canvasObject, buttons);
    // Over the caption while it has something to say, between the arrows (a player who
    // moves on at once must still reach them) and clear of the board and the buttons of help.
    Game::Help::HelpLine* helpLine = Game::Help::HelpLine::Build(canvasObject, {0, TOP_BAR_Y}, {630, 170});
    Game::LevelCompletePanel* levelComplete = BuildLevelCompletePanel(canvasObject);
    Game::MorePanel* more = BuildMorePanel(canvasObject);
    Game::Progress::LevelMapPanel::Build(canvasObject);
    Game::Progress::StatisticsPanel::Build(canvasObject);
    Game::SettingsPanel::Build(canvasObject);
    Game::Progress::CalendarPanel::Build(canvasObject);
    Game::Progress::DailyResultPanel::Build(canvasObject);
    Game::Progress::KeyboardPlay::Build(canvasObject);
    LevelManager::SetDailyMaker([](int day) { return Game::DailyPuzzle::Make(day); });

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
    // A solved daily ends on its result card; the card's "Back" returns to the levels.
    ui->SetDailyFinisher([](int level) {
        if (auto* card = Game::Progress::DailyResultPanel::Instance())
            card->ShowResult(Game::Progress::DailyResultPanel::Current(level));
        else Game::Progress::DailyReturn::GoBack();
    });

    auto* tracker = GameObject::Create("PlayTracker")->AddComponent<Game::Progress::PlayTracker>();
    tracker->SetController(controller);
    tracker->SetUndoButton(buttons.undo);
    tracker->SetRedoButton(buttons.redo);
    tracker->SetRewindButton(buttons.rewind);
    Ref<Game::Help::HelpLine> lineRef(helpLine);
    tracker->Rewound.Subscribe([lineRef](int taken) {
        if (lineRef) lineRef->TellRewound(taken);
    });

    auto* check = GameObject::Create("AnswerCheck")->AddComponent<Game::Help::AnswerCheck>();
    check->SetController(controller);
    check->SetCheckButton(buttons.check);
    auto* explainer = GameObject::Create("Explainer")->AddComponent<Game::Help::Explainer>();
    explainer->SetController(controller);
    explainer->SetLine(helpLine);
    explainer->SetNudgeButton(buttons.nudge);
    auto* timer = GameObject::Create("PlayTimer")->AddComponent<Game::Help::PlayTimer>();
    timer->SetLabel(buttons.timer);

    GameObject::Create("LevelManager")->AddComponent<LevelManager>()->SetController(controller);
}

} // namespace scenes
