#pragma once
// Scrolls a board that is taller than its scroll view so that chosen tiles
// come into sight. Vertical normalised positions run from 1 (content top at
// the viewport top) to 0 (content bottom at the viewport bottom).
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace platform {
class ScrollRect;
}

namespace Game {

class CellHolder;
class Grid;

class BoardScroller : public platform::Component {
public:
    // Moves the vertical position linearly to `normalized` over `time` seconds
    // (at once for a time of 0 or less).
    platform::Routine ScrollTo(float normalized, float time);
    // (min, max) of the vertical positions at which the whole tile is visible;
    // (0, 0) when the content does not scroll.
    std::pair<float, float> GetMinAndMaxNormalizedToCoverGridTile(const CellHolder& tile) const;
    // Scrolls to the middle of the range that shows all the tiles (or as near as they allow).
    platform::Routine ScrollToCover(std::vector<platform::Vector2Int> coordinates, float time);

    // Scene wiring.
    platform::ScrollRect* ScrollView() const { return _scrollRect.Get(); }
    void SetScrollView(platform::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    Grid* GetGrid();

private:
    platform::Ref<platform::ScrollRect> _scrollRect;
    platform::Ref<Grid> _grid;
};

} // namespace Game
