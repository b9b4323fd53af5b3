#pragma once
// Templates of the editor's own objects, built in code: a level tile of the
// level list (label, miniature board, a click area over both).
#include "platform/Prefab.h"
#include "platform/Types.h"

namespace Game::LevelEditor {

class EditorPrefabs {
public:
    static constexpr platform::Vector2 TILE_SIZE{240, 275};
    static constexpr float TILE_LABEL_HEIGHT = 36;

    static platform::Prefab LevelTile();
};

} // namespace Game::LevelEditor
