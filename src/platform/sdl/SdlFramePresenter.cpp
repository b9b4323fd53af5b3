/*
 * Keeps the last frame in a texture and redraws only where the list of draw calls has changed.
 * Draw records the scene, compares it with the previous list, collects the bounds of calls that
 * came or went, and repaints those areas or the whole picture; Show then copies the texture to the
 * output. _last, _lastBounds and _letterbox describe what the texture holds and are replaced
 * together after each drawing. Without a texture, frames go whole and straight to the output.
 */
#include "platform/sdl/SdlFramePresenter.h"

#include <algorithm>

#include "platform/sdl/SdlRenderTarget.h"
#include "platform/ui/SceneRenderer.h"

namespace platform {

namespace {

// Past this many differing calls on either side, matching them costs more
// than drawing the whole picture.
constexpr std::size_t MATCH_LIMIT = 1500;
// Rectangles redrawn one by one; more are merged.
constexpr std::size_t MAX_AREAS = 4;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    // An empty rectangle adds nothing, so its position must not stretch the result.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Widened before multiplying, so large rectangles do not overflow int.
long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// Adds `r` to a few rectangles, merging the pair that grows least when there are too many.
void AddArea(std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
    if (Empty(r)) return;
    for (auto& a : areas) {
        // Only the first area that meets `r` grows, and it is not checked against the others
        // afterwards, so areas can overlap.
        if (SDL_HasIntersection(&a, &r)) {
            a = Union(a, r);
            return;
        }
    }
    areas.push_back(r);
    // A fifth rectangle forces one merge, so at most four remain after each call.
    if (areas.size() <= MAX_AREAS) return;
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            long long growth = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
            if (best < 0 || growth < best) best = growth, bi = i, bj = j;
        }
    areas[bi] = Union(areas[bi], areas[bj]);
    // bj is greater than bi, so erasing it does not shift the merged rectangle.
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
}

} // namespace

SdlFramePresenter::SdlFramePresenter(SDL_Renderer* renderer, SdlRenderTarget& target)
    : _renderer(renderer), _target(target) {}

SdlFramePresenter::~SdlFramePresenter() {
    if (_texture) SDL_DestroyTexture(_texture);
}

bool SdlFramePresenter::EnsureTexture() {
    int w = 0, h = 0;
    // While a texture is the render target SDL can report the texture's size, so it is unbound for
    // the question and then put back.
    SDL_Texture* current = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_SetRenderTarget(_renderer, current);
    if (_texture && w == _width && h == _height) return true;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1),
                                 std::max(h, 1));
    _width = w;
    _height = h;
    // A new texture has no defined contents, so the next drawing has to cover all of it.
    _whole = true;
    if (_texture) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    return _texture != nullptr;
}

SdlFramePresenter::Drawn SdlFramePresenter::Draw(Engine& engine, const Letterbox& letterbox) {
    _recorded.Reset();
    SceneRenderer::Render(engine, _recorded);
    return Draw(_recorded, letterbox);
}

void SdlFramePresenter::Measure(const DrawList& calls, std::size_t i, std::vector<SDL_Rect>& bounds) {
    // A call without shapes has no bounds of its own. Redraw therefore never skips it, and a
    // change in one makes Draw repaint everything.
    if (!calls[i].Shapes()) {
        bounds[i] = {0, 0, 0, 0};
        return;
    }
    _target.BeginMeasure();
    calls.Replay(i, _target);
    bounds[i] = _target.EndMeasure();
}

void SdlFramePresenter::Redraw(const DrawList& calls, const std::vector<SDL_Rect>& bounds, const SDL_Rect* area,
                               const Letterbox& letterbox) {
    _target.BeginFrame(letterbox, area);
    for (std::size_t i = 0; i < calls.Size(); ++i) {
        // With an area given, shapes that do not touch it are skipped; the rest are replayed in
        // their original order so that overlaps come out the same.
        if (area && calls[i].Shapes() && !SDL_HasIntersection(&bounds[i], area)) continue;
        calls.Replay(i, _target);
    }
}

SdlFramePresenter::Drawn SdlFramePresenter::Draw(const DrawList& calls, const Letterbox& letterbox) {
    _pixelsDrawn = 0;
    if (!EnsureTexture()) {
        // No texture to keep: the whole frame, straight to the output, every time.
        SDL_SetRenderTarget(_renderer, nullptr);
        _target.BeginFrame(letterbox);
        calls.Replay(_target);
        _pixelsDrawn = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
        return Drawn::Whole;
    }
    const std::size_t n = calls.Size();
    _bounds.assign(n, SDL_Rect{0, 0, 0, 0});
    // When size, scale or offset changes, even equal calls land on other pixels and the old bounds
    // no longer hold.
    bool whole = _whole || letterbox.outputWidth != _letterbox.outputWidth ||
                 letterbox.outputHeight != _letterbox.outputHeight || letterbox.scale != _letterbox.scale ||
                 !(letterbox.offset == _letterbox.offset);
    std::vector<SDL_Rect> areas;
    DrawListChange change;
    if (!whole) {
        change = DrawListChange::Between(_last, calls);
        // Returns before the kept state is touched, so the texture still matches _last and
        // _lastBounds.
        if (change.first == n && _last.Size() == n) return Drawn::Nothing;
    }
    // Calls are measured in the frame's letterbox.
    SDL_SetRenderTarget(_renderer, _texture);
    _target.BeginFrame(letterbox);
    if (!whole) {
        // Only the middles between the equal start and equal end are matched: with 10 old and 11
        // new calls, 4 equal in front and 5 behind, that is 1 old against 2 new.
        const std::size_t oldCount = _last.Size() - change.first - change.tail;
        const std::size_t newCount = n - change.first - change.tail;
        for (std::size_t i = 0; i < change.first; ++i) _bounds[i] = _lastBounds[i];
        // The equal end is aligned from the back, because the two lists may differ in length.
        for (std::size_t k = 0; k < change.tail; ++k) _bounds[n - 1 - k] = _lastBounds[_last.Size() - 1 - k];
        whole = oldCount > MATCH_LIMIT || newCount > MATCH_LIMIT;
        if (!whole) {
            // Longest common run of the differing middles: matched calls are
            // the same call in the same order, so they draw the same pixels
            // wherever no unmatched call reaches.
            const std::size_t a0 = change.first, b0 = change.first;
            const std::size_t w = newCount + 1;
            // Each cell holds how many calls can be matched from old call i and new call j
            // onwards; the extra row and column of zeros end the count. MATCH_LIMIT bounds it at
            // 1501 x 1501 cells and keeps the counts within 16 bits.
            _table.assign((oldCount + 1) * w, 0);
            for (std::size_t i = oldCount; i-- > 0;)
                for (std::size_t j = newCount; j-- > 0;)
                    _table[i * w + j] = _last[a0 + i] == calls[b0 + j]
                                            ? static_cast<std::uint16_t>(_table[(i + 1) * w + j + 1] + 1)
                                            : std::max(_table[(i + 1) * w + j], _table[i * w + j + 1]);
            std::size_t i = 0, j = 0;
            // An old call that is gone: the place it covered has to be repainted.
            auto lose = [&](std::size_t k) {
                if (!_last[a0 + k].Shapes()) whole = true;
                AddArea(areas, _lastBounds[a0 + k]);
            };
            // A new call has no bounds yet, so it is measured before its area is added.
            auto gain = [&](std::size_t k) {
                if (!calls[b0 + k].Shapes()) whole = true;
                Measure(calls, b0 + k, _bounds);
                AddArea(areas, _bounds[b0 + k]);
            };
            // Follows the table along the better side. With old P, Q and new Q, R it loses P,
            // matches Q and gains R, so only the bounds of P and R are repainted.
            while (i < oldCount && j < newCount) {
                if (_last[a0 + i] == calls[b0 + j]) {
                    _bounds[b0 + j] = _lastBounds[a0 + i];
                    ++i, ++j;
                } else if (_table[(i + 1) * w + j] >= _table[i * w + j + 1]) {
                    lose(i++);
                } else {
                    gain(j++);
                }
            }
            while (i < oldCount) lose(i++);
            while (j < newCount) gain(j++);
        }
        long long drawn = 0;
        for (const auto& a : areas) drawn += Area(a);
        // Most of the picture: drawing it whole is no dearer and needs no clipping.
        if (drawn * 2 > static_cast<long long>(_width) * _height) whole = true;
    }

    if (whole) {
        // Measured afresh even when everything is drawn, because the next frame takes its old
        // bounds from here.
        for (std::size_t i = 0; i < n; ++i) Measure(calls, i, _bounds);
        Redraw(calls, _bounds, nullptr, letterbox);
        _pixelsDrawn = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    } else {
        SDL_Rect output{0, 0, _width, _height};
        for (auto& a : areas) {
            SDL_Rect cut;
            // An area wholly off the picture needs no drawing.
            if (!SDL_IntersectRect(&a, &output, &cut)) continue;
            Redraw(calls, _bounds, &cut, letterbox);
            _pixelsDrawn += static_cast<std::size_t>(Area(cut));
        }
    }
    SDL_RenderFlush(_renderer);
    SDL_SetRenderTarget(_renderer, nullptr);
    // The recorded list is swapped instead of copied, which leaves the older one to be reset and
    // reused by the next recording; a caller's list is const and has to be copied.
    if (&calls == &_recorded)
        std::swap(_last, _recorded);
    else
        _last = calls;
    // Entry i of _lastBounds must belong to call i of _last, so both move on together.
    std::swap(_lastBounds, _bounds);
    _letterbox = letterbox;
    _whole = false;
    return whole ? Drawn::Whole : Drawn::Part;
}

void SdlFramePresenter::Show() {
    // Without a texture Draw has already put the frame on the output.
    if (!_texture) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    // A clip rectangle still set on the output would cut the copy short.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
}

} // namespace platform
