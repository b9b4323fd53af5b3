/*
 * Shows the levels as a scrolling grid drawn with a fixed set of tiles, so the number of objects
 * does not grow with the catalogue. Build makes the card, the viewport and an empty content; the
 * first Refresh adds the tiles. The scroll position is the content's own anchored y, which both
 * dragging and SetOffset move. Refresh finds the first row in view and relabels the tiles when
 * that row, the completed level, the current level or the level count has changed. A press hands
 * the level its tile shows at that moment to Play, which checks it again, loads it if needed and
 * closes the map.
 */
#include "progress/LevelMapPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/LevelManager.h"
#include "progress/DailyReturn.h"
#include "progress/SkippedLevels.h"
#include "flow/Widgets.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "puzzle/Levels.h"

namespace Game::Progress {

using namespace platform;

namespace {
// The last column has no spacing after it, so one SPACING comes off the sum of the pitches.
constexpr float VIEW_WIDTH = LevelMapPanel::COLUMNS * LevelMapPanel::PITCH - LevelMapPanel::SPACING +
                             2 * LevelMapPanel::PADDING;
constexpr Vector2 VIEW_SIZE{VIEW_WIDTH, 1300};
constexpr Vector2 CARD_SIZE{VIEW_WIDTH + 20, 1640};
// This and the two heights below are measured on the panel. Build subtracts CARD_Y to place things
// inside the card: the title at 700 becomes 700 + 40 = 740 there.
constexpr float CARD_Y = -40;
constexpr float TITLE_Y = 700;
constexpr float CLOSE_Y = -770;
constexpr float RING = 12;

// Colour keys of ColorPresets.
constexpr const char* TILE_DONE = "MAP_TILE_DONE";
constexpr const char* TILE_NEXT = "MAP_TILE_NEXT";
constexpr const char* TILE_SKIPPED = "MAP_TILE_SKIPPED";
constexpr const char* TILE_LOCKED = "MAP_TILE_LOCKED";
constexpr const char* TILE_CURRENT = "MAP_TILE_CURRENT";
constexpr const char* TILE_LOCKED_INK = "MAP_TILE_LOCKED_INK";

const char* StateName(LevelMapPanel::TileState state) {
    switch (state) {
    case LevelMapPanel::TileState::Completed: return "completed";
    case LevelMapPanel::TileState::Skipped: return "skipped";
    case LevelMapPanel::TileState::Next: return "next";
    case LevelMapPanel::TileState::Locked: return "locked";
    }
    return "locked";
}

// The highest level number, not the number of entries, so gaps in the numbering don't cut off the
// end. An empty catalogue gives 0.
int HighestLevel() {
    int highest = 0;
    for (const auto& level : *Levels::Default()) highest = std::max(highest, level.level);
    return highest;
}

// Without adding first: a catalogue may number its last level 2147483647.
int Rows(int levels) { return levels <= 0 ? 0 : (levels - 1) / LevelMapPanel::COLUMNS + 1; }

// Padding above and below, and no spacing after the last row. Without levels it is 0 rather than
// two bare paddings.
float ContentHeight(int levels) {
    const int rows = Rows(levels);
    return rows ? 2 * LevelMapPanel::PADDING + rows * LevelMapPanel::PITCH - LevelMapPanel::SPACING : 0;
}

void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Looks the panel up at each dump, so one registration serves every later Build. Null while
    // there is no map.
    automation::Dump::Register("levelMap", []() -> nlohmann::json {
        auto* map = LevelMapPanel::Instance();
        if (!map) return nullptr;
        nlohmann::json visible = nlohmann::json::array();
        const float offset = map->Offset();
        for (const auto& tile : map->Tiles()) {
            if (!tile.object || !tile.object->ActiveSelf()) continue;
            // The anchored y is the tile's middle and falls below zero going down; this turns it
            // into the distance of the tile's top edge from the content's top, comparable with the
            // offset. A first-row tile gives PADDING.
            const float top = -tile.object->Transform()->AnchoredPosition().y - LevelMapPanel::TILE / 2;
            // A tile partly in view still counts as visible.
            if (top + LevelMapPanel::TILE < offset || top > offset + VIEW_SIZE.y) continue;
            visible.push_back({{"level", tile.level},
                               {"state", StateName(tile.state)},
                               {"current", tile.current},
                               {"name", tile.object->Name()}});
        }
        std::sort(visible.begin(), visible.end(),
                  [](const nlohmann::json& a, const nlohmann::json& b) { return a.at("level") < b.at("level"); });
        return {{"open", map->Showing()},
                {"levels", map->LevelCount()},
                {"offset", offset},
                {"maxOffset", map->MaxOffset()},
                {"tileObjects", map->Tiles().size()},
                {"visible", visible}};
    });
}
} // namespace

LevelMapPanel* LevelMapPanel::Instance() {
    return platform::EngineInstance<LevelMapPanel>::Get();
}

LevelMapPanel* LevelMapPanel::Build(GameObject* canvas) {
    auto* panel = Widgets::OverlayPanel<LevelMapPanel>("LevelMapPanel", canvas);
    GameObject* root = panel->GetGameObject();
    RegisterDump();
    Ref<LevelMapPanel> ref(panel);
    GameObject* card = Widgets::Card(root, CARD_SIZE, {0, CARD_Y});
    Widgets::PresetLabel(card, "Title", "MAP_TITLE", "Levels", Widgets::FONT_TITLE, {700, 110}, {0, TITLE_Y - CARD_Y})
        ->SetBold(true);

    auto* viewport = GameObject::Create("Viewport", card);
    viewport->Transform()->Place({0.5f, 0.5f}, VIEW_SIZE, {0, -CARD_Y - 20});
    // The viewport takes the drags that start between tiles.
    auto* hit = viewport->AddComponent<Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    auto* content = GameObject::Create("Content", viewport);
    // Anchor and pivot are both at the top centre, so y = 0 shows the first row and a larger y
    // scrolls down. The height stays 0 until Refresh knows the level count.
    content->Transform()->Place({0.5f, 1}, {VIEW_SIZE.x, 0}, {0, 0}, {0.5f, 1});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content->Transform());
    scroll->SetViewport(viewport->Transform());
    panel->_scroll = scroll;
    panel->_viewport = viewport->Transform();
    panel->_content = content->Transform();

    Widgets::CaptionButton(card, "Close", {420, 120}, {0, CLOSE_Y - CARD_Y}, Widgets::DARK)
        ->OnClick()
        .Subscribe([ref] {
            // The subscription may outlive the panel, hence the Ref. A press during the show or
            // hide animation does nothing.
            if (ref && ref->Showing() && ref->CurrentShowState() == ShowState::Show) ref->Exit();
        });
    return panel;
}

void LevelMapPanel::OnDestroy() {
    platform::EngineInstance<LevelMapPanel>::Clear(this);
    ShowHidable::OnDestroy();
}

// A positive `_levelCount` goes before the catalogue.
int LevelMapPanel::LevelCount() const { return _levelCount > 0 ? _levelCount : HighestLevel(); }

// Progress is one number: everything up to `completedLevel` is done and the one after it is open.
// Taking 1 from the level instead of adding 1 to `completedLevel` avoids overflow when 2147483647
// is completed. Skipped levels come out as Completed here; Apply tells them apart.
LevelMapPanel::TileState LevelMapPanel::StateOf(int level, int completedLevel) {
    if (level <= completedLevel) return TileState::Completed;
    return level - 1 == completedLevel ? TileState::Next : TileState::Locked;
}

float LevelMapPanel::Offset() const {
    auto* content = _content.Get();
    return content ? content->AnchoredPosition().y : 0;
}

// Zero when all rows fit in the view. It must not go below zero, since the clamp in SetOffset
// needs its upper bound to be no less than its lower one.
float LevelMapPanel::MaxOffset() const {
    return std::max(0.0f, ContentHeight(LevelCount()) - VIEW_SIZE.y);
}

void LevelMapPanel::SetOffset(float offset) {
    if (auto* content = _content.Get()) content->SetAnchoredPosition({0, std::clamp(offset, 0.0f, MaxOffset())});
    Refresh();
}

// Puts the middle of the level's row at the middle of the view, 650 below its top. Near either end
// SetOffset clamps this, so the row then sits off centre. Levels below 1 count as 1.
void LevelMapPanel::ScrollToLevel(int level) {
    const int row = (std::max(level, 1) - 1) / COLUMNS;
    SetOffset(PADDING + row * PITCH + TILE / 2 - VIEW_SIZE.y / 2);
}

void LevelMapPanel::OnEnable() {
    ShowHidable::OnEnable();
    // No real first row is negative, so this forces a full relabel on opening. Skipped levels are
    // not among the things Refresh compares, and this is what brings in changes to them made while
    // the map was closed.
    _shownFirstRow = -1;
    auto* levels = LevelManager::Instance();
    // Over a daily puzzle the map shows the level the player goes back to.
    ScrollToLevel(levels && !levels->PlayingDaily() ? levels->Level() : DailyReturn::Level());
}

// Dragging moves the content without going through SetOffset, so the tiles are checked every
// frame. Refresh returns early when nothing has changed.
void LevelMapPanel::LateUpdate() { Refresh(); }

void LevelMapPanel::EnsureTiles() {
    // The tiles are made once and then reused. Without content there is nothing to put them in,
    // and a later call tries again.
    if (!_tiles.empty() || !_content) return;
    // One row more than fills the view, because a view that starts in the middle of a row shows
    // part of another at the bottom.
    const int rows = static_cast<int>(std::ceil(VIEW_SIZE.y / PITCH)) + 1;
    _tiles.reserve(static_cast<std::size_t>(rows * COLUMNS));
    Ref<LevelMapPanel> ref(this);
    // Preset values are read once here and shared by all the tiles.
    const float fontSize = Widgets::ValueOf(Widgets::FONT_TITLE);
    const float radius = Widgets::ValueOf(Widgets::RADIUS_BUTTON);
    _lockSprite = Tovak::Presets::PresetValue<SpriteRef>("ICON_LOCK", SpriteRef{"IconLock"}).Value().name;
    _checkSprite = Tovak::Presets::PresetValue<SpriteRef>("ICON_CHECK", SpriteRef{"IconCheck"}).Value().name;
    _skipSprite = Tovak::Presets::PresetValue<SpriteRef>("ICON_SKIP", SpriteRef{"IconSkip"}).Value().name;
    for (int i = 0; i < rows * COLUMNS; ++i) {
        TileView view;
        auto* go = GameObject::Create("Level", _content->GetGameObject());
        go->Transform()->Place({0.5f, 1}, {TILE, TILE});
        // The ring that marks the level being played sits behind the tile.
        auto* ringObject = GameObject::Create("Ring", go);
        ringObject->Transform()->Place({0.5f, 0.5f}, {TILE + 2 * RING, TILE + 2 * RING});
        auto* ring = ringObject->AddComponent<Image>();
        ring->SetRoundedRectangle(radius + RING);
        // The ring reaches beyond the tile, so without this it would take presses in the space
        // between tiles.
        ring->SetRaycastTarget(false);
        auto* face = GameObject::Create("Face", go);
        face->Transform()->Place({0.5f, 0.5f}, {TILE, TILE});
        auto* image = face->AddComponent<Image>();
        image->SetRoundedRectangle(radius);
        auto* button = go->AddComponent<Button>();
        button->SetTargetGraphic(image);
        // Plain widgets: the tiles take their colours and sprites when labelled,
        // and 45 tiles with preset components of their own would double the build.
        auto* labelObject = GameObject::Create("Text", go);
        labelObject->Transform()->Place({0.5f, 0.5f}, {TILE - 16, TILE * 0.6f}, {0, 8});
        auto* label = labelObject->AddComponent<Text>();
        label->SetFontSize(fontSize);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetBold(true);
        auto* markObject = GameObject::Create("Mark", go);
        // In the lower right corner: the middle is 34 in from both edges and the mark is 44 wide,
        // which leaves a margin of 12.
        markObject->Transform()->Place({0.5f, 0.5f}, {44, 44}, {TILE / 2 - 34, -TILE / 2 + 34});
        auto* mark = markObject->AddComponent<Image>();
        mark->SetPreserveAspect(true);
        mark->SetRaycastTarget(false);
        view.object = go;
        view.image = image;
        view.ring = ring;
        view.label = label;
        view.mark = mark;
        view.button = button;
        // The handler keeps the tile's index, not its level, since scrolling gives the tile other
        // levels. The level is read when the press comes.
        const std::size_t index = _tiles.size();
        button->OnClick().Subscribe([ref, index] {
            if (ref && index < ref->_tiles.size()) ref->Play(ref->_tiles[index].level);
        });
        _tiles.push_back(view);
    }
}

// Gives a reused tile everything that depends on its level. Whatever one state sets has to be set
// for the others too, or the look of the tile's previous level would remain.
void LevelMapPanel::Apply(TileView& tile, int level, int completedLevel, int currentLevel) {
    tile.level = level;
    tile.state = StateOf(level, completedLevel);
    // The binary search needs `_skipped` in ascending order. Only a completed level can turn into
    // a skipped one.
    if (tile.state == TileState::Completed && std::binary_search(_skipped.begin(), _skipped.end(), level))
        tile.state = TileState::Skipped;
    tile.current = level == currentLevel;
    GameObject* go = tile.object.Get();
    go->SetName("Level " + std::to_string(level));
    // Levels count from 1 and grid places from 0: level COLUMNS is the last in the first row, and
    // level COLUMNS + 1 starts the second. Y is negated because rows run down from the content's
    // top.
    const int index = level - 1;
    go->Transform()->SetAnchoredPosition(
        {-VIEW_SIZE.x / 2 + PADDING + TILE / 2 + static_cast<float>(index % COLUMNS) * PITCH,
         -(PADDING + static_cast<float>(index / COLUMNS) * PITCH + TILE / 2)});
    const bool locked = tile.state == TileState::Locked;
    const char* colour = tile.state == TileState::Completed ? TILE_DONE
                         : tile.state == TileState::Skipped ? TILE_SKIPPED
                         : tile.state == TileState::Next    ? TILE_NEXT
                                                            : TILE_LOCKED;
    tile.image->SetColor(Widgets::ColorOf(colour));
    tile.ring->GetGameObject()->SetActive(tile.current);
    tile.ring->SetColor(Widgets::ColorOf(TILE_CURRENT));
    tile.label->SetText(std::to_string(level));
    const Color ink = Widgets::ColorOf(locked ? TILE_LOCKED_INK : Widgets::INK_ON_COLOR);
    tile.label->SetColor(ink);
    // The next level to play has no mark; the others show a lock, a skip sign or a check.
    tile.mark->GetGameObject()->SetActive(tile.state != TileState::Next);
    tile.mark->SetSprite(locked ? _lockSprite : tile.state == TileState::Skipped ? _skipSprite : _checkSprite);
    tile.mark->SetColor(ink);
    tile.button->SetInteractable(!locked);
}

void LevelMapPanel::Refresh() {
    EnsureTiles();
    auto* content = _content.Get();
    if (!content) return;
    const int count = LevelCount();
    if (count != _shownCount) content->SetSizeDelta({VIEW_SIZE.x, ContentHeight(count)});
    const int completed = LevelManager::CompletedLevel();
    auto* levels = LevelManager::Instance();
    // Without a level manager this is 0, which matches no tile, so no ring shows.
    const int current = levels ? levels->Level() : 0;
    // The row at the top edge of the view: an offset of PADDING + 3 * PITCH gives row 3. The lower
    // bound of 0 covers the top padding and a pull beyond the top.
    const int firstRow = std::max(0, static_cast<int>(std::floor((Offset() - PADDING) / PITCH)));
    if (firstRow == _shownFirstRow && completed == _shownCompleted && current == _shownCurrent &&
        count == _shownCount)
        return;
    _shownFirstRow = firstRow;
    _shownCompleted = completed;
    _shownCurrent = current;
    _shownCount = count;
    // Loaded only when the tiles are about to be relabelled, not in every frame.
    _skipped = SkippedLevels::Load();
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // Worked out in 64 bits, as the tiles past a last level near 2147483647 would overflow an
        // int. The cast further down comes after the check against `count`.
        const long long level = static_cast<long long>(firstRow) * COLUMNS + static_cast<long long>(i) + 1;
        TileView& tile = _tiles[i];
        if (level > count) {
            tile.object->SetActive(false);
            continue;
        }
        tile.object->SetActive(true);
        Apply(tile, static_cast<int>(level), completed, current);
    }
}

// Tiles call this, but the range and the lock are checked here as well, so it does not depend on
// the button's state. True means the level is open to play, even if nothing had to be loaded.
bool LevelMapPanel::Play(int level) {
    auto* levels = LevelManager::Instance();
    if (!levels || level < 1 || level > LevelCount()) return false;
    if (StateOf(level, LevelManager::CompletedLevel()) == TileState::Locked) return false;
    // The level already being played is kept with its progress; the same level in any other state
    // is loaded afresh.
    if (levels->Level() != level || levels->CurrentState() != LevelManager::State::Playing) levels->LoadLevel(level);
    if (Showing() && CurrentShowState() == ShowState::Show) Exit();
    return true;
}

} // namespace Game::Progress
