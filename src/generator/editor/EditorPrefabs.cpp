/*
 * Supplies templates as functions: nothing is created until one is run with a parent, and each run
 * builds a fresh object. LevelTile assembles its parts first and then hands the grid, the cell
 * template and the label to the tile component that will use them. BoardCell instead starts from
 * the game's own cell and hangs an extra dot on its highlight effect.
 */
#include "generator/editor/EditorPrefabs.h"

#include "board/BoardPrefabs.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "generator/editor/LevelTile.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::LevelEditor {

platform::Prefab EditorPrefabs::LevelTile() {
    return [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("Level Tile", parent);
        go->Transform()->Place({0, 1}, TILE_SIZE, {}, {0, 1});
        auto* bg = go->AddComponent<platform::Image>();
        bg->SetRoundedRectangle(10);
        bg->SetColor({0.93f, 0.93f, 0.96f, 1});

        auto* label = platform::GameObject::Create("Label", go);
        label->Transform()->Place({0.5f, 1}, {TILE_SIZE.x, TILE_LABEL_HEIGHT}, {0, 0}, {0.5f, 1});
        auto* text = label->AddComponent<platform::Text>();
        text->SetFontSize(26);
        text->SetBold(true);
        text->SetColor({0.1f, 0.1f, 0.15f, 1});
        text->SetAlignment(platform::TextAnchor::MiddleCenter);

        auto* board = platform::GameObject::Create("Board", go);
        // The last inset keeps the label's strip free at the top, which leaves the miniature 240 x
        // 239 of the 240 x 275 tile.
        board->Transform()->Stretch(0, 0, 0, TILE_LABEL_HEIGHT);
        auto* content = platform::GameObject::Create("Content", board);
        content->Transform()->Stretch();
        auto* grid = board->AddComponent<Game::Grid>();
        grid->SetContent(content->Transform());
        grid->SetCellHolderPrefab(BoardPrefabs::CellHolder());
        // A new tile starts with its miniature hidden, so just the background and the label show
        // at first.
        board->SetActive(false);

        // Over the miniature, so a press anywhere on the tile is the tile's
        // click and not a press on one of its cells.
        auto* clickArea = platform::GameObject::Create("Click Area", go);
        clickArea->Transform()->Stretch();
        // The image gives the area something to press, and its clear colour leaves the miniature
        // visible.
        clickArea->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());

        // Spelled in full because inside this class the bare name finds the member function
        // LevelTile.
        auto* tile = go->AddComponent<Game::LevelEditor::LevelTile>();
        tile->SetGrid(grid);
        tile->SetCellPrefab(BoardPrefabs::MemberCell());
        tile->SetLevelText(text);
        return go;
    };
}

platform::Prefab EditorPrefabs::BoardCell() {
    return [](platform::GameObject* parent) {
        platform::GameObject* go = platform::Instantiate(BoardPrefabs::MemberCell(), parent);
        // Each lookup tolerates a null from the one before. If the cell or its mark is missing,
        // the object is returned as it is, without a dot.
        auto* cell = go ? go->GetComponent<Game::MemberCell>() : nullptr;
        platform::GameObject* mark = cell ? cell->HighlightEffect() : nullptr;
        if (!mark) return go;
        // The game's lightening alone is too faint on the layout's colours.
        auto* dot = platform::GameObject::Create("Blank Dot", mark);
        // With a size delta of zero the anchors alone set the size, so the dot scales with the
        // cell: on a mark 100 wide it spans 70 to 94. Being a child of the mark, it shows and
        // hides with it.
        dot->Transform()->SetAnchors({0.7f, 0.7f}, {0.94f, 0.94f});
        dot->Transform()->SetSizeDelta({0, 0});
        auto* image = dot->AddComponent<platform::Image>();
        image->SetRoundedRectangle(100);
        image->SetColor(LevelTile::BLANK_COLOR);
        // Keeps the dot from taking presses meant for the cell.
        image->SetRaycastTarget(false);
        return go;
    };
}

} // namespace Game::LevelEditor
