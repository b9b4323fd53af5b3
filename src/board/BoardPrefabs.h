#pragma once
// Templates of the board's scene objects, built in code: a board holder
// (background image with border, CellHolder, and a highlight effect made on
// its first highlight) and a number
// cell (background image with border, text label, highlight effect,
// MemberCell). Scenes and tests build boards from these.
#include "platform/Prefab.h"

namespace Game {

class BoardPrefabs {
public:
    // Side of the templates before a grid or pool sizes them.
    static constexpr float TEMPLATE_SIZE = 100;

    static platform::Prefab CellHolder();
    static platform::Prefab MemberCell();
};

} // namespace Game
