/*
 * Keeps a scrollable row of level tiles in step with the stored levels. While enabled it listens
 * for catalogue updates, and each update destroys the old tiles and builds new ones in ascending
 * level order. A click on a tile comes back to the panel, which has the level editor screen load
 * that level. Tiles are held through references that can become empty, so every walk over them
 * tests each one first.
 */
#include "generator/editor/LevelPanel.h"

#include <algorithm>

#include "generator/editor/LevelGenerator.h"
#include "generator/editor/LevelTile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "puzzle/Levels.h"

namespace Game::LevelEditor {

void LevelPanel::SetScroll(platform::ScrollRect* scroll) { _scroll = scroll; }

// The list is built on the first enabling only; later ones keep the tiles and just subscribe
// again.
void LevelPanel::OnEnable() {
    if (!_filled) {
        _filled = true;
        LevelsOnUpdated();
    }
    // The handler holds a reference instead of a bare pointer, so a call after the panel is gone
    // does nothing.
    platform::Ref<LevelPanel> self(this);
    _updated = Levels::Updated.Subscribe([self] {
        if (self) self->LevelsOnUpdated();
    });
}

// Without this, each new enabling would add another handler and one update would rebuild the list
// several times.
void LevelPanel::OnDisable() {
    Levels::Updated.Unsubscribe(_updated);
    _updated = {};
}

void LevelPanel::LevelsOnUpdated() {
    std::vector<Level> levels = Levels::Default()->All();
    // Stable, so entries with equal numbers keep their catalogue order.
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
    SetLevels(levels);
}

void LevelPanel::SetLevels(const std::vector<Level>& levels) {
    Clear();
    for (const auto& level : levels) CreateTile(level);
    // Placed now rather than at the end of the frame, so this frame's
    // distance test does not see every new tile at the same spot.
    if (auto* scroll = _scroll.Get())
        if (auto* content = scroll->Content())
            if (auto* layout = content->GetGameObject()->GetComponent<platform::LayoutGroup>()) layout->Rebuild();
    ++_rebuilds;
}

// Destroys at once, so old tiles take no room when SetLevels lays out the new ones.
void LevelPanel::Clear() {
    for (auto& tile : _tiles)
        if (tile) platform::DestroyImmediate(tile->GetGameObject());
    _tiles.clear();
}

LevelTile* LevelPanel::CreateTile(const Level& level) {
    auto* scroll = _scroll.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        platform::Log::Error("Level list '" + GetGameObject()->Path() + "' has no scroll content for its tiles");
        return nullptr;
    }
    platform::GameObject* go = platform::Instantiate(_levelTilePrefab, content->GetGameObject());
    auto* tile = go ? go->GetComponent<LevelTile>() : nullptr;
    if (!tile) {
        platform::Log::Error("Level list: the tile template made no level tile");
        // Otherwise a copy without a tile would stay in the content, unknown to Clear.
        if (go) platform::DestroyImmediate(go);
        return nullptr;
    }
    platform::Ref<LevelPanel> self(this);
    tile->Clicked.Subscribe([self](LevelTile* clicked) {
        if (self) self->LevelTileOnClicked(clicked);
    });
    tile->SetLevel(level);
    // A name of its own, so a script can tap one level's tile.
    go->SetName("Level Tile " + std::to_string(level.level));
    _tiles.emplace_back(tile);
    return tile;
}

void LevelPanel::LevelTileOnClicked(LevelTile* tile) {
    if (!tile) return;
    auto* editor = platform::Engine::Current().FindObjectOfType<LevelGenerator>();
    if (!editor) {
        platform::Log::Error("Level list: no level editor screen to load level " +
                             std::to_string(tile->GetLevel().level) + " into");
        return;
    }
    // The result can be ignored: on a refusal the editor's own status says why.
    editor->Load(tile->GetLevel().level);
}

LevelTile* LevelPanel::TileOf(int level) const {
    for (const auto& tile : _tiles)
        if (tile && tile->GetLevel().level == level) return tile.Get();
    return nullptr;
}

bool LevelPanel::ScrollToLevel(int level) {
    LevelTile* tile = TileOf(level);
    auto* scroll = _scroll.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    if (!tile || !content) return false;
    const platform::Rect view = scroll->Transform()->WorldRect();
    const platform::Rect all = content->WorldRect();
    const float room = all.width - view.width;
    // Content that fits the view cannot scroll, and the division below needs a room above zero.
    if (room <= 0) return true;
    // Where the content's left edge must be for the tile's centre to sit at the view's centre.
    const float tileFromLeft = tile->Transform()->WorldRect().Center().x - all.xMin();
    const float left = view.Center().x - tileFromLeft;
    // With a view from 0 to 400 and content 1000 wide, room is 600; a tile centred 500 from the
    // content's left needs left = -300, giving 0.5.
    scroll->SetHorizontalNormalizedPosition((view.xMin() - left) / room);
    return true;
}

std::vector<LevelTile*> LevelPanel::Tiles() const {
    std::vector<LevelTile*> tiles;
    for (const auto& tile : _tiles)
        if (tile) tiles.push_back(tile.Get());
    return tiles;
}

// Runs each frame because scrolling moves the tiles relative to the panel.
void LevelPanel::Update() {
    const platform::Vector3 here = Transform()->Position();
    for (auto& tile : _tiles)
        if (tile)
            tile->SetShowContent(platform::Vector3::Distance(tile->Transform()->Position(), here) < CONTENT_DISTANCE);
}

} // namespace Game::LevelEditor
