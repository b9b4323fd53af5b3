#pragma once
// One entry of the editor's level list: the level number and a miniature of
// its board. The miniature is built only while the tile is shown near the
// list (ShowContent), so a long catalogue costs only what is in view. A
// click on the tile raises Clicked.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Prefab.h"
#include "platform/Types.h"
#include "puzzle/Level.h"

#include "platform/ui/Text.h"

namespace Game {
class Grid;
class MemberCell;
} // namespace Game

namespace Game::LevelEditor {

class LevelTile : public platform::Component, public platform::IPointerClickHandler {
public:
    // A blank shows on this colour in the miniature.
    static constexpr platform::Color BLANK_COLOR{1, 0, 0, 1};

    platform::Event<LevelTile*> Clicked;

    const Level& GetLevel() const { return _level; }
    void SetLevel(Level level);
    bool ShowContent() const { return _showContent; }
    void SetShowContent(bool show);

    void Generate();
    void Clear();
    MemberCell* CreateCell(platform::Vector2Int coordinate, const std::string& value, bool isFixed);

    void OnPointerClick(platform::PointerEventData& data) override;

    // Scene wiring.
    void SetGrid(Game::Grid* grid);
    Game::Grid* GetGrid() const { return _grid.Get(); }
    void SetCellPrefab(platform::Prefab prefab) { _cellPrefab = std::move(prefab); }
    void SetLevelText(platform::Text* text) { _levelText = text; }
    platform::Text* LevelText() const { return _levelText.Get(); }

private:
    platform::Ref<Game::Grid> _grid;
    platform::Prefab _cellPrefab;
    platform::Ref<platform::Text> _levelText;
    Level _level;
    bool _showContent = false;
};

} // namespace Game::LevelEditor
