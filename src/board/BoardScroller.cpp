/*
 * Works out and animates the scroll position that brings tiles into view. ScrollToCover intersects
 * the ranges of the single tiles, takes the middle and awaits ScrollTo, which does the moving.
 */
#include "board/BoardScroller.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "board/CellHolder.h"
#include "board/Grid.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

namespace {
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

Grid* BoardScroller::GetGrid() {
    if (!_grid) _grid = GetComponent<Grid>();
    return _grid.Get();
}

platform::Routine BoardScroller::ScrollTo(float normalized, float time) {
    platform::Ref<platform::ScrollRect> view = _scrollRect;
    if (!view) co_return;
    const float start = view->VerticalNormalizedPosition();
    // A non-positive time would move at an infinite or backward speed: jump instead.
    if (!(time > 0)) {
        view->SetVerticalNormalizedPosition(normalized);
        co_return;
    }
    // Capturing view by reference holds because it lives in this coroutine's frame during the
    // co_await. It is asked again at each step, as the scroll view may be destroyed midway.
    SimpleCoroutine::FrameCallback move = [&view, start, normalized](float n) {
        if (auto* v = view.Get()) v->SetVerticalNormalizedPosition(start + std::clamp(n, 0.0f, 1.0f) * (normalized - start));
    };
    SimpleCoroutine::Callback done;
    // The last argument is a speed: a time of 0.5 gives 2, so 0 to 1 takes half a second.
    co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(move), std::move(done), 1 / time);
}

std::pair<float, float> BoardScroller::GetMinAndMaxNormalizedToCoverGridTile(const CellHolder& tile) const {
    auto* view = _scrollRect.Get();
    if (!view) return {0, 0};
    const float H = view->ViewportSize().y;
    const float C = view->ContentSize().y;
    const float S = std::max(C - H, 0.0f);
    if (S <= 0) return {0, 0};
    platform::Log::Info("Scrollable Length:" + Number(S) + " Height:" + Number(H));
    const float y = tile.Transform()->AnchoredPosition().y;
    const float h = tile.Transform()->Size().y;
    // With C = 1000, H = 400, h = 100 and y = -500, S is 600 and the range is 150/600 = 0.25 to
    // 450/600 = 0.75. The clamp matters near the ends: y = -50 gives a max of 1.5, cut to 1.
    const float min = std::clamp((C - H + h / 2 + y) / S, 0.0f, 1.0f);
    const float max = std::clamp((C - h / 2 + y) / S, 0.0f, 1.0f);
    return {min, max};
}

platform::Routine BoardScroller::ScrollToCover(std::vector<platform::Vector2Int> coordinates, float time) {
    Grid* grid = GetGrid();
    if (!grid) co_return;
    float largestMin = -std::numeric_limits<float>::infinity();
    float smallestMax = std::numeric_limits<float>::infinity();
    bool any = false;
    for (const auto& c : coordinates) {
        CellHolder* tile = (*grid)[c];
        if (!tile) continue;
        const auto [min, max] = GetMinAndMaxNormalizedToCoverGridTile(*tile);
        // Ranges (0.25, 0.75) and (0.5, 1) leave 0.5 to 0.75, so the target is 0.625.
        largestMin = std::max(largestMin, min);
        smallestMax = std::min(smallestMax, max);
        any = true;
    }
    // Without a tile the two infinities would add up to NaN.
    if (!any) co_return;
    co_await ScrollTo((largestMin + smallestMax) / 2, time);
}

} // namespace Game
