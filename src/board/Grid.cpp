/*
 * Builds and clears the board's holders and maps coordinates to them. A resize empties the board,
 * stores the new size, derives the slot side from it and then creates the tiles, in that order,
 * because each tile's position is computed from `_size` and `_tileWidth`. Tiles are appended row
 * by row, and the coordinate lookup relies on that order. The row helper of GridExtensions is
 * defined here as well and goes through the same lookup.
 */
#include "board/Grid.h"

#include <algorithm>
#include <unordered_set>

#include "board/BoardAutomation.h"
#include "board/CellHolder.h"
#include "board/GridExtensions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace Game {

Grid::Grid() : _padding("GRID_PADDING", platform::Vector2{30, 30}), _spacing("GRID_SPACING", 3.0f) {}

void Grid::Awake() {
    BoardAutomation::EnsureRegistered();
    ResetBoard();
}

// On a board 6 wide, (2, 3) is tile 2 + 3 * 6 = 20. The second check is needed because `_size` can
// be ahead of the tiles: it is 6 x 7 before anything is created, and SetSize changes it alone.
CellHolder* Grid::operator[](platform::Vector2Int c) const {
    if (c.x < 0 || c.y < 0 || c.x >= _size.x || c.y >= _size.y) return nullptr;
    const std::size_t index = static_cast<std::size_t>(c.x) + static_cast<std::size_t>(c.y) * _size.x;
    return index < _tiles.size() ? _tiles[index].Get() : nullptr;
}

platform::Vector2 Grid::ContentSize() const {
    auto* content = _content.Get();
    return content ? content->Size() : platform::Vector2{};
}

// Leaves `_size` and `_tileWidth` as they are and raises Updated even if the board was already
// empty.
void Grid::ResetBoard() {
    std::unordered_set<const platform::GameObject*> own;
    own.reserve(_tiles.size());
    for (auto& tile : _tiles)
        if (tile) {
            own.insert(tile->GetGameObject());
            platform::Destroy(tile->GetGameObject());
        }
    if (auto* content = _content.Get()) DestroyForeignHolders(content, own);
    _tiles.clear();
    Updated.Raise();
}

// Holders the scene left under the content. This grid's own holders (and the
// cells inside them) were destroyed with the tiles, so they are passed over
// without a look at their components or their subtrees: that keeps a reset
// cheap on a full board.
void Grid::DestroyForeignHolders(platform::RectTransform* parent, const std::unordered_set<const platform::GameObject*>& own) {
    for (auto* child : parent->Children()) {
        platform::GameObject* go = child->GetGameObject();
        if (own.count(go)) continue;
        // The search stops at a holder, whether it is destroyed or not. Other objects are kept and
        // only searched for holders further down.
        if (auto* holder = go->GetComponent<CellHolder>()) {
            if (holder->GetGrid() != this) platform::Destroy(go);
            continue;
        }
        DestroyForeignHolders(child, own);
    }
}

void Grid::ReSizeBoard(platform::Vector2Int gridSize) {
    ResetBoard();
    _size = gridSize;
    // The board stays empty and keeps the rejected size, for which every lookup gives null.
    // Updated is still raised a second time, as in a successful resize.
    if (_size.x <= 0 || _size.y <= 0) {
        platform::Log::Error("Grid '" + GetGameObject()->Path() + "': cannot lay out a board of " +
                             std::to_string(_size.x) + " x " + std::to_string(_size.y) + " positions");
        _tileWidth = 0;
        Updated.Raise();
        return;
    }
    const platform::Vector2 content = ContentSize();
    const platform::Vector2 p = _padding.Value();
    const float s = _spacing.Value();
    const float c = static_cast<float>(_size.x);
    const float r = static_cast<float>(_size.y);
    // Padding counts twice and spacing once per gap. A 600 x 800 content with padding 30, spacing
    // 3 and 6 x 7 slots gives (600 - 60 - 15) / 6 = 87.5 by width and about 103.1 by height; the
    // smaller one fits both ways.
    const float byWidth = (content.x - 2 * p.x - s * (c - 1)) / c;
    const float byHeight = (content.y - 2 * p.y - s * (r - 1)) / r;
    _tileWidth = std::min({byWidth, byHeight, MAX_TILE_SIZE});
    GenerateTiles();
}

// Appends without clearing, so the board must be empty. Columns run inside rows to match the index
// used by the lookup.
void Grid::GenerateTiles() {
    for (int y = 0; y < _size.y; ++y)
        for (int x = 0; x < _size.x; ++x) CreateGridTile({x, y});
    Updated.Raise();
}

void Grid::CreateGridTile(platform::Vector2Int coordinate) {
    const platform::Vector2 position = GetPositionForCoordinate(coordinate);
    auto* content = _content.Get();
    if (!content) {
        platform::Log::Error("Grid '" + GetGameObject()->Path() + "' has no content rectangle for its holders");
        return;
    }
    platform::GameObject* go = platform::Instantiate(_cellHolderPrefab, content->GetGameObject());
    CellHolder* holder = go ? go->GetComponent<CellHolder>() : nullptr;
    if (!holder) {
        platform::Log::Error("Grid '" + GetGameObject()->Path() + "': the holder template made no CellHolder");
        if (go) platform::Destroy(go);
        return;
    }
    holder->SetCoordinate(coordinate);
    // Marks the holder as this grid's own, which DestroyForeignHolders checks.
    holder->SetGrid(this);
    auto* rect = go->Transform();
    // Anchored to the content's top-left corner, the origin that GetPositionForCoordinate measures
    // from.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetAnchoredPosition(position);
    holder->SetSize({_tileWidth, _tileWidth});
    _tiles.emplace_back(holder);
}

// Half the space left over goes on each side. With 600 x 800 content, slots of 87.5 and spacing 3,
// six columns take 540, leaving 30 at the left: column 0 is centred at 73.75 and column 1 at
// 164.25. Row 0 lies at -128.5.
platform::Vector2 Grid::GetPositionForCoordinate(platform::Vector2Int coordinate) const {
    const platform::Vector2 content = ContentSize();
    const float t = _tileWidth;
    const float s = _spacing.Value();
    const float c = static_cast<float>(_size.x);
    const float r = static_cast<float>(_size.y);
    const float x = static_cast<float>(coordinate.x);
    const float y = static_cast<float>(coordinate.y);
    return {(content.x - (t * c + s * (c - 1))) * 0.5f + (x + 0.5f) * t + s * x,
            -(content.y - (t * r + s * (r - 1))) * 0.5f - ((y + 0.5f) * t + s * y)};
}

std::vector<CellHolder*> GridExtensions::GetRow(const Grid& grid, int row) {
    std::vector<CellHolder*> out;
    const int columns = grid.Size().x;
    // A negative count would turn into a huge unsigned size here.
    out.reserve(columns > 0 ? columns : 0);
    // Holders that don't exist stay in the list as null, so an entry's index is its column.
    for (int x = 0; x < columns; ++x) out.push_back(grid[{x, row}]);
    return out;
}

} // namespace Game
