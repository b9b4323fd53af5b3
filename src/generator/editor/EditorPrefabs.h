#pragma once
// Templates of the editor's own objects, built in code: a level tile of the
// level list (label, miniature board, a click area over both), and the
// board cell of the editor: the game's number cell whose blank mark adds a
// red dot in its corner, the colour blanks have in the list's miniatures.
#include "platform/Prefab.h"
#include "platform/Types.h"

namespace Game::LevelEditor {

class EditorPrefabs {
public:
    static constexpr platform::Vector2 TILE_SIZE{240, 275};
    static constexpr float TILE_LABEL_HEIGHT = 36;

    static platform::Prefab LevelTile();
    static platform::Prefab BoardCell();
};

} // namespace Game::LevelEditor
