/*
 * Fills a small board from one stored level's data and empties it again as a shown flag changes.
 * SetLevel and SetShowContent both lead to Generate, which sizes the grid and passes each holder
 * to CreateCell; Clear resets the grid and hides it. SetGrid builds nothing, so a grid wired after
 * the flag went on stays unfilled until the next SetLevel or Generate.
 */
#include "generator/editor/LevelTile.h"

#include "board/BoardPrefabs.h"
#include "board/CellHolder.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

namespace Game::LevelEditor {

void LevelTile::SetGrid(Game::Grid* grid) { _grid = grid; }

void LevelTile::SetLevel(Level level) {
    _level = std::move(level);
    if (auto* text = _levelText.Get()) text->SetText("Level " + std::to_string(_level.level));
    // A tile that is not showing its board only stores the level; SetShowContent(true) builds it
    // later.
    if (_showContent) Generate();
}

void LevelTile::SetShowContent(bool show) {
    if (show == _showContent) return;
    _showContent = show;
    if (show) Generate();
    else Clear();
}

void LevelTile::Generate() {
    auto* grid = _grid.Get();
    if (!grid) return;
    grid->GetGameObject()->SetActive(true);
    if (_level.level <= 0) return;
    grid->ResetBoard();
    grid->ReSizeBoard(_level.info.gridSize);
    for (const auto& holder : _level.info.holders) CreateCell(holder.coordinate, holder.value, holder.isFixed);
    // Positions for which the level lists no holder have no item, so hiding them leaves just the
    // puzzle's shape.
    for (const auto& tile : grid->Tiles())
        if (tile && !tile->Item()) tile->GetGameObject()->SetActive(false);
}

void LevelTile::Clear() {
    auto* grid = _grid.Get();
    if (!grid) return;
    grid->ResetBoard();
    grid->GetGameObject()->SetActive(false);
}

MemberCell* LevelTile::CreateCell(platform::Vector2Int coordinate, const std::string& value, bool isFixed) {
    auto* grid = _grid.Get();
    CellHolder* holder = grid ? (*grid)[coordinate] : nullptr;
    if (!holder) {
        platform::Log::Error("Level list: level " + std::to_string(_level.level) + " has a cell outside its board");
        return nullptr;
    }
    const platform::Prefab& prefab = _cellPrefab ? _cellPrefab : BoardPrefabs::MemberCell();
    platform::GameObject* go = platform::Instantiate(prefab, holder->GetGameObject());
    auto* cell = go ? go->GetComponent<MemberCell>() : nullptr;
    if (!cell) {
        // An instance without a MemberCell is destroyed at once, so no stray object stays under
        // the holder.
        if (go) platform::DestroyImmediate(go);
        return nullptr;
    }
    cell->SetSize(holder->Size().x);
    holder->SetItem(cell);
    cell->SetValue(value);
    cell->SetHighlight(false);
    cell->SetTextColor({0, 0, 0, 1});
    // Given cells keep the colour they come with.
    if (!isFixed) cell->SetBgColor(BLANK_COLOR);
    if (auto* outline = go->GetComponentInChildren<platform::Outline>(true)) outline->SetEnabled(false);
    return cell;
}

void LevelTile::OnPointerClick(platform::PointerEventData&) { Clicked.Raise(this); }

} // namespace Game::LevelEditor
