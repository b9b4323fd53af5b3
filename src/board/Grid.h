#pragma once
// The board: a rectangle of square holders laid out inside a content
// rectangle, row by row. Resizing destroys the old holders, computes the slot
// side from the content size, padding and spacing (at most MAX_TILE_SIZE),
// and creates the new holders centred in the content. `Updated` is raised
// whenever the set of holders changes: twice per resize, once empty and once
// with every new holder in place.
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"

namespace Game {

class CellHolder;

class Grid : public platform::Component {
public:
    static constexpr float MAX_TILE_SIZE = 100;

    using TileList = std::vector<platform::Ref<CellHolder>>;

    Grid();

    platform::Event<> Updated;

    // Every holder, row by row: (x, y) is at x + y * Size().x.
    const TileList& Tiles() const { return _tiles; }
    TileList::const_iterator begin() const { return _tiles.begin(); }
    TileList::const_iterator end() const { return _tiles.end(); }

    // The holder at the coordinate; null outside the board or once destroyed.
    CellHolder* operator[](platform::Vector2Int coordinate) const;
    CellHolder* operator()(int x, int y) const { return (*this)[{x, y}]; }
    CellHolder* At(int x, int y) const { return (*this)[{x, y}]; }

    // (columns, rows); (6, 7) until the first resize.
    platform::Vector2Int Size() const { return _size; }
    void SetSize(platform::Vector2Int size) { _size = size; }
    float TileWidth() const { return _tileWidth; }
    void SetTileWidth(float width) { _tileWidth = width; }

    void ResetBoard();
    void ReSizeBoard(platform::Vector2Int gridSize);
    void GenerateTiles();
    void CreateGridTile(platform::Vector2Int coordinate);
    // The slot centre relative to the content's top-left corner (y negative downwards).
    platform::Vector2 GetPositionForCoordinate(platform::Vector2Int coordinate) const;

    // Scene wiring.
    platform::RectTransform* Content() const { return _content.Get(); }
    void SetContent(platform::RectTransform* content) { _content = content; }
    const platform::Prefab& CellHolderPrefab() const { return _cellHolderPrefab; }
    void SetCellHolderPrefab(platform::Prefab prefab) { _cellHolderPrefab = std::move(prefab); }
    // "GRID_PADDING" (30, 30) and "GRID_SPACING" 3.
    Tovak::Presets::PresetValue<platform::Vector2>& Padding() { return _padding; }
    Tovak::Presets::PresetValue<float>& Spacing() { return _spacing; }

protected:
    void Awake() override;

private:
    platform::Vector2 ContentSize() const;
    void DestroyForeignHolders(platform::RectTransform* parent,
                               const std::unordered_set<const platform::GameObject*>& own);

    mutable Tovak::Presets::PresetValue<platform::Vector2> _padding;
    mutable Tovak::Presets::PresetValue<float> _spacing;
    platform::Ref<platform::RectTransform> _content;
    platform::Prefab _cellHolderPrefab;
    TileList _tiles;
    platform::Vector2Int _size{6, 7};
    float _tileWidth = 0;
};

} // namespace Game
