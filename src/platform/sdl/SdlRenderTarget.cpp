#include "platform/sdl/SdlRenderTarget.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/InputFile.h"
#include "platform/Log.h"
#include "platform/ui/Sprites.h"

namespace platform {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Uint8 Byte(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// A box in output pixels: its centre, its own unit axes (x across, y down)
// and half its size.
struct Frame {
    Vector2 center;
    Vector2 across;
    Vector2 down;
    float hw = 0;
    float hh = 0;
    Vector2 At(float lx, float ly) const { return center + across * lx + down * ly; }
};

Frame FrameOf(const PixelBox& box, const Letterbox& letterbox) {
    float rad = box.rotation * PI / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {letterbox.ToOutput(box.center), {cs, -sn}, {sn, cs}, std::fabs(box.size.x) / 2 * letterbox.scale,
            std::fabs(box.size.y) / 2 * letterbox.scale};
}

// Triangles for one SDL_RenderGeometry call. Triangles without area are left
// out: the software renderer draws seams along them.
class Mesh {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    int Add(Vector2 p, SDL_Color c, Vector2 uv = {0, 0}) {
        _vertices.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
        return static_cast<int>(_vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        const SDL_FPoint &pa = _vertices[a].position, &pb = _vertices[b].position, &pc = _vertices[c].position;
        float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (std::fabs(cross) < 1e-4f) return;
        _indices.insert(_indices.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // `snap`: whole pixels for the software renderer, which truncates
    // positions itself and then loses the last row of a shape whose top is
    // not on a whole pixel. With `measure` the triangles are not drawn but
    // the rectangle they would touch is added to it.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, bool snap, SdlRenderTarget::Bounds* measure) {
        if (_indices.empty()) return;
        if (snap)
            for (auto& v : _vertices) v.position = {std::floor(v.position.x + 0.5f), std::floor(v.position.y + 0.5f)};
        if (measure) {
            for (int i : _indices) {
                const SDL_FPoint& p = _vertices[static_cast<std::size_t>(i)].position;
                measure->Add(p.x, p.y);
            }
            return;
        }
        SDL_RenderGeometry(renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
    }

private:
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

Mesh& Scratch() {
    static Mesh mesh;
    mesh.Clear();
    return mesh;
}

// One row of a rounded rectangle's right half, top to bottom: at height y
// (box-local, down) the shape is 2w wide, and (nx, ny) is the direction its
// edge moves outwards there (on a sharp corner the mitre, so a corner moves
// along its diagonal by the same distance as the edges).
struct Level {
    float y, w, nx, ny;
};

int Segments(float radius) {
    if (radius <= 0) return 0;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 2)), 2, 24);
}

// Radii under one output pixel draw as sharp corners.
float Radius(float r, float hw, float hh) {
    r = std::min(r, std::min(hw, hh));
    return r < 1 ? 0 : r;
}

std::vector<Level> Profile(float hw, float hh, float r, int n, const std::vector<float>& extra) {
    std::vector<Level> out;
    if (r <= 0) n = 0;
    if (n == 0) {
        out.push_back({-hh, hw, 1, -1});
        out.push_back({hh, hw, 1, 1});
    } else {
        for (int k = 0; k <= n; ++k) {
            float t = PI / 2 * static_cast<float>(k) / n, s = std::sin(t), c = std::cos(t);
            out.push_back({-hh + r - r * c, hw - r + r * s, s, -c});
        }
        for (int k = n; k >= 0; --k) {
            float t = PI / 2 * static_cast<float>(k) / n, s = std::sin(t), c = std::cos(t);
            out.push_back({hh - r + r * c, hw - r + r * s, s, c});
        }
    }
    for (float y : extra) {
        if (y <= -hh || y >= hh) continue;
        float d = std::min(y + hh, hh - y);
        if (n > 0 && d < r) {
            float cy = y < 0 ? -hh + r : hh - r;
            float dy = y - cy, dx = std::sqrt(std::max(0.0f, r * r - dy * dy));
            out.push_back({y, hw - r + dx, dx / r, dy / r});
        } else {
            out.push_back({y, hw, 1, 0});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Level& a, const Level& b) { return a.y < b.y; });
    return out;
}

// The closed outline of a profile, clockwise on screen: the right side down,
// then the left side up. Each point comes with its outward direction.
struct OutlinePoint {
    Vector2 p, n;
};
std::vector<OutlinePoint> Outline(const std::vector<Level>& levels) {
    std::vector<OutlinePoint> out;
    for (const auto& l : levels) out.push_back({{l.w, l.y}, {l.nx, l.ny}});
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) out.push_back({{-it->w, it->y}, {-it->nx, it->ny}});
    return out;
}

// Colour of a paint at box-local height y of a box 2hh high.
Color PaintAt(const Paint& paint, float y, float hh) {
    const auto& g = paint.gradient;
    if (g.empty()) return paint.color;
    if (g.size() == 1 || hh <= 0) return g.front();
    float t = std::clamp((hh - y) / (2 * hh), 0.0f, 1.0f) * static_cast<float>(g.size() - 1);
    std::size_t i = std::min(static_cast<std::size_t>(t), g.size() - 2);
    return Color::Lerp(g[i], g[i + 1], t - static_cast<float>(i));
}

SDL_Rect RoundedRect(Vector2 a, Vector2 b) {
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : _renderer(renderer), _fonts(fonts), _measurer(fonts) {
    SDL_RendererInfo info{};
    _snap = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

SdlRenderTarget::~SdlRenderTarget() {
    for (auto* cache : {&_sprites, &_text})
        for (auto& [key, t] : *cache)
            if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Rect SdlRenderTarget::Bounds::Rect() const {
    if (empty) return {0, 0, 0, 0};
    // A pixel is touched when its centre is inside: one more on each side
    // covers the renderers that round instead.
    int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderTarget::BeginFrame(const Letterbox& letterbox, const SDL_Rect* limit) {
    _letterbox = letterbox;
    Rect v = letterbox.Viewport();
    _viewport = RoundedRect({v.x, v.y}, {v.xMax(), v.yMax()});
    _limited = limit != nullptr;
    if (limit) {
        _limit = *limit;
        SDL_Rect cut{0, 0, 0, 0};
        if (!SDL_IntersectRect(&_viewport, limit, &cut)) cut = {0, 0, 0, 0};
        _viewport = cut;
    }
    _clips.clear();
    ++_frame;
    EvictText();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

void SdlRenderTarget::EvictText() {
    if (_frame % 30 != 0 && _text.size() < 4096) return;
    for (auto it = _text.begin(); it != _text.end();) {
        if (it->second.lastUsed + TEXT_KEEP_FRAMES < _frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _text.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderTarget::ApplyClip() {
    const SDL_Rect& r = _clips.empty() ? _viewport : _clips.back();
    // SDL reads an empty clip rectangle as no clipping; Clipped() skips drawing instead.
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderTarget::Clipped() const {
    if (_measuring) return false;
    const SDL_Rect& r = _clips.empty() ? _viewport : _clips.back();
    return r.w <= 0 || r.h <= 0;
}

void SdlRenderTarget::Clear(Color color) {
    if (_measuring) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // The room around the canvas takes the background's own colour (opaque), not black.
    const float opaque = std::clamp(color.a, 0.0f, 1.0f);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r * opaque), Byte(color.g * opaque), Byte(color.b * opaque), 255);
    if (_limited) {
        // Clearing ignores the clip: only the limited part is filled.
        SDL_RenderSetClipRect(_renderer, &_limit);
        SDL_RenderFillRect(_renderer, &_limit);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderClear(_renderer);
    }
    // A translucent background shows over black, as on a phone.
    float a = std::clamp(color.a, 0.0f, 1.0f);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r * a), Byte(color.g * a), Byte(color.b * a), 255);
    if (_viewport.w > 0 && _viewport.h > 0) SDL_RenderFillRect(_renderer, &_viewport);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

void SdlRenderTarget::FillShape(const PixelBox& box, float radius, const Paint& paint) {
    if (Clipped()) return;
    Frame f = FrameOf(box, _letterbox);
    if (!(f.hw > 0 && f.hh > 0)) return;
    float r = Radius(radius * _letterbox.scale, f.hw, f.hh);

    // Rows at the gradient's colour stops keep its bands exact.
    std::vector<float> stops;
    for (std::size_t j = 1; j + 1 < paint.gradient.size(); ++j)
        stops.push_back(f.hh - 2 * f.hh * static_cast<float>(j) / static_cast<float>(paint.gradient.size() - 1));
    auto levels = Profile(f.hw, f.hh, r, Segments(r), stops);

    // The edge is softened over one output pixel centred on it: the solid
    // part stops half a pixel inside, the soft band runs to half a pixel out.
    // On whole pixels (software) the band is the pixel just outside instead,
    // the same on every side, so a shape filling the canvas keeps its border.
    const bool soft = std::min(f.hw, f.hh) > 1;
    const float hIn = soft && !_snap ? 0.5f : 0.0f;
    const float hOut = soft ? (_snap ? 1.0f : 0.5f) : 0.0f;
    auto colorAt = [&](float y, bool solid) {
        SDL_Color c = ToSdl(PaintAt(paint, y, f.hh));
        return solid ? c : Transparent(c);
    };
    Mesh& mesh = Scratch();
    const std::size_t m = levels.size();
    std::vector<int> right(m), left(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Level& l = levels[i];
        float x = l.w - l.nx * hIn, y = l.y - l.ny * hIn;
        SDL_Color c = colorAt(y, true);
        right[i] = mesh.Add(f.At(x, y), c);
        left[i] = mesh.Add(f.At(-x, y), c);
    }
    for (std::size_t i = 0; i + 1 < m; ++i) mesh.Quad(left[i], right[i], right[i + 1], left[i + 1]);
    if (soft) {
        std::vector<std::pair<int, int>> ring; // inner, outer
        auto addOuter = [&](int inner, float x, float y) { ring.push_back({inner, mesh.Add(f.At(x, y), colorAt(y, false))}); };
        for (std::size_t i = 0; i < m; ++i) {
            const Level& l = levels[i];
            addOuter(right[i], l.w + l.nx * hOut, l.y + l.ny * hOut);
        }
        for (std::size_t i = m; i-- > 0;) {
            const Level& l = levels[i];
            addOuter(left[i], -(l.w + l.nx * hOut), l.y + l.ny * hOut);
        }
        for (std::size_t j = 0; j < ring.size(); ++j) {
            auto [in0, out0] = ring[j];
            auto [in1, out1] = ring[(j + 1) % ring.size()];
            mesh.Quad(in0, out0, out1, in1);
        }
    }
    mesh.Draw(_renderer, nullptr, _snap, _measuring ? &_measured : nullptr);
}

void SdlRenderTarget::FillRect(const PixelBox& box, const Paint& paint) { FillShape(box, 0, paint); }

void SdlRenderTarget::FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) {
    FillShape(box, std::max(0.0f, radius), paint);
}

void SdlRenderTarget::FillCircle(Vector2 center, float radius, Color color) {
    if (!(radius > 0)) return;
    FillShape(PixelBox{center, {2 * radius, 2 * radius}, 0}, radius, Paint{color, {}});
}

void SdlRenderTarget::StrokeRect(const PixelBox& box, float radius, float thickness, Color color) {
    if (Clipped()) return;
    Frame f = FrameOf(box, _letterbox);
    float t = thickness * _letterbox.scale;
    if (!(t > 0) || f.hw < 0 || f.hh < 0) return;
    float r = Radius(std::max(0.0f, radius) * _letterbox.scale, f.hw, f.hh);
    int n = r > 0 ? Segments(r + t) : 0;
    auto inner = Outline(Profile(f.hw, f.hh, r, n, {}));
    auto outer = Outline(Profile(f.hw + t, f.hh + t, r > 0 ? r + t : 0, n, {}));
    if (inner.size() != outer.size()) return;

    SDL_Color solid = ToSdl(color), clear = Transparent(solid);
    Mesh& mesh = Scratch();
    struct Ring {
        int fadeIn, in, out, fadeOut;
    };
    std::vector<Ring> ring;
    for (std::size_t j = 0; j < inner.size(); ++j) {
        const auto& a = inner[j];
        const auto& b = outer[j];
        // The band reaches half a pixel under the box, below the soft edge of
        // the fill drawn over it, so no background shows between the two.
        ring.push_back({mesh.Add(f.At(a.p.x - a.n.x * 1.5f, a.p.y - a.n.y * 1.5f), clear),
                        mesh.Add(f.At(a.p.x - a.n.x * 0.5f, a.p.y - a.n.y * 0.5f), solid),
                        mesh.Add(f.At(b.p.x, b.p.y), solid), mesh.Add(f.At(b.p.x + b.n.x, b.p.y + b.n.y), clear)});
    }
    for (std::size_t j = 0; j < ring.size(); ++j) {
        const Ring& a = ring[j];
        const Ring& b = ring[(j + 1) % ring.size()];
        mesh.Quad(a.fadeIn, a.in, b.in, b.fadeIn);
        mesh.Quad(a.in, a.out, b.out, b.in);
        mesh.Quad(a.out, a.fadeOut, b.fadeOut, b.out);
    }
    mesh.Draw(_renderer, nullptr, _snap, _measuring ? &_measured : nullptr);
}

const SdlRenderTarget::Texture* SdlRenderTarget::SpriteTexture(const std::string& name) {
    auto it = _sprites.find(name);
    if (it == _sprites.end()) {
        Texture t;
        auto file = Assets::DataDir() / "Sprites" / (name + ".png");
        // The sprite table reports a missing or broken file once; this only
        // reports what it lets through but cannot be decoded.
        bool listed = Assets::IsSafeName(name) && (Engine::TryCurrent() ? Sprites::Find(name) != nullptr : true) &&
                      SpecialFileProblem(file).empty();
        if (listed) {
            if (SDL_Surface* surface = IMG_Load(file.c_str())) {
                t.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                t.width = surface->w;
                t.height = surface->h;
                SDL_FreeSurface(surface);
                if (t.texture) {
                    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
                } else {
                    Log::Error("Sprite '" + name + "' (" + file.string() + ") cannot be made a texture: " + SDL_GetError() +
                               "; drawing a plain shape.");
                }
            } else {
                Log::Error("Sprite '" + name + "' cannot be read from " + file.string() + ": " + IMG_GetError() +
                           "; drawing a plain shape.");
            }
        }
        it = _sprites.emplace(name, t).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderTarget::DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) {
    if (Clipped()) return;
    const Texture* tex = SpriteTexture(sprite);
    if (!tex) {
        FillRect(box, Paint{tint, {}});
        return;
    }
    Frame f = FrameOf(box, _letterbox);
    if (!(f.hw > 0 && f.hh > 0)) return;
    const Rect& uv = options.uv;
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    std::vector<float> xs{-f.hw, f.hw}, ys{-f.hh, f.hh}, us{u0, u1}, vs{v0, v1};
    if (options.Sliced() && tex->width > 0 && tex->height > 0) {
        const auto& src = options.sliceSource; // left, top, right, bottom
        std::array<float, 4> dst;
        for (int i = 0; i < 4; ++i) dst[i] = std::max(0.0f, options.sliceDest[i]) * _letterbox.scale;
        // Corners that do not fit the box shrink together.
        if (dst[0] + dst[2] > 2 * f.hw) {
            float k = 2 * f.hw / (dst[0] + dst[2]);
            dst[0] *= k;
            dst[2] *= k;
        }
        if (dst[1] + dst[3] > 2 * f.hh) {
            float k = 2 * f.hh / (dst[1] + dst[3]);
            dst[1] *= k;
            dst[3] *= k;
        }
        float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
        xs = {-f.hw, -f.hw + dst[0], f.hw - dst[2], f.hw};
        ys = {-f.hh, -f.hh + dst[1], f.hh - dst[3], f.hh};
        us = {u0, u0 + src[0] / w, u1 - src[2] / w, u1};
        vs = {v0, v0 + src[1] / h, v1 - src[3] / h, v1};
    }
    SDL_Color c = ToSdl(tint);
    Mesh& mesh = Scratch();
    const int cols = static_cast<int>(xs.size());
    for (std::size_t row = 0; row < ys.size(); ++row)
        for (int col = 0; col < cols; ++col) mesh.Add(f.At(xs[col], ys[row]), c, {us[col], vs[row]});
    for (int row = 0; row + 1 < static_cast<int>(ys.size()); ++row)
        for (int col = 0; col + 1 < cols; ++col) {
            int a = row * cols + col;
            mesh.Quad(a, a + 1, a + 1 + cols, a + cols);
        }
    mesh.Draw(_renderer, tex->texture, _snap, _measuring ? &_measured : nullptr);
}

const SdlRenderTarget::Texture* SdlRenderTarget::TextTexture(const SdlFonts::Face& face, int pixelSize,
                                                             const std::string& line) {
    std::string key = face.file.string();
    key += face.synthesiseBold ? '\x01' : '\x02';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += line;
    auto it = _text.find(key);
    if (it == _text.end()) {
        Texture t;
        if (TTF_Font* font = _fonts->Open(face, pixelSize)) {
            ++_textRasterised;
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                t.width = surface->w;
                t.height = surface->h;
                SDL_FreeSurface(surface);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = _text.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderTarget::DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) {
    if (Clipped() || utf8.empty() || color.a <= 0 || !(style.size > 0)) return;
    auto face = _fonts->Resolve(style.font, style.bold);
    if (!face) return;
    const float scale = _letterbox.scale;
    const float pixels = style.size * scale;
    if (pixels < 1) return;
    const int pixelSize = std::min(static_cast<int>(std::lround(pixels)), SdlFonts::MAX_PIXEL_SIZE);
    // Past the largest rasterised size the texture is stretched.
    const float stretch = pixels > SdlFonts::MAX_PIXEL_SIZE ? pixels / SdlFonts::MAX_PIXEL_SIZE : 1.0f;

    // Lines are broken at the size the glyphs are drawn at, so a rounded-up
    // size does not run past the box.
    const float drawnSize = static_cast<float>(pixelSize) * stretch / scale;
    const TextBlock block = TextBlock::LayOut(_measurer, utf8, box, style, drawnSize);
    const auto& lines = block.lines;

    Frame f = FrameOf(box, _letterbox);
    SDL_Color c = ToSdl(color);
    const bool upright = box.rotation == 0;
    for (std::size_t k = 0; k < block.visible; ++k) {
        if (lines[k].empty()) continue;
        const Texture* tex = TextTexture(*face, pixelSize, lines[k]);
        if (!tex) continue;
        float tw = static_cast<float>(tex->width) * stretch, th = static_cast<float>(tex->height) * stretch;
        float x0 = -f.hw + (2 * f.hw - tw) * static_cast<float>(HorizontalPart(style.alignment)) / 2;
        float y0 = block.LineMiddle(k) * scale - th / 2;
        Vector2 origin = f.At(x0, y0);
        Mesh& mesh = Scratch();
        if (upright) {
            // Whole output pixels keep upright glyphs sharp.
            origin = {std::round(origin.x), std::round(origin.y)};
            mesh.Add(origin, c, {0, 0});
            mesh.Add({origin.x + tw, origin.y}, c, {1, 0});
            mesh.Add({origin.x + tw, origin.y + th}, c, {1, 1});
            mesh.Add({origin.x, origin.y + th}, c, {0, 1});
        } else {
            mesh.Add(origin, c, {0, 0});
            mesh.Add(origin + f.across * tw, c, {1, 0});
            mesh.Add(origin + f.across * tw + f.down * th, c, {1, 1});
            mesh.Add(origin + f.down * th, c, {0, 1});
        }
        mesh.Quad(0, 1, 2, 3);
        mesh.Draw(_renderer, tex->texture, _snap, _measuring ? &_measured : nullptr);
    }
}

void SdlRenderTarget::BeginMeasure() {
    _measuring = true;
    _measured = Bounds{};
}

SDL_Rect SdlRenderTarget::EndMeasure() {
    _measuring = false;
    return _measured.Rect();
}

void SdlRenderTarget::PushClip(const Rect& canvasRect) {
    SDL_Rect r = RoundedRect(_letterbox.ToOutput({canvasRect.xMin(), canvasRect.yMin()}),
                             _letterbox.ToOutput({canvasRect.xMax(), canvasRect.yMax()}));
    const SDL_Rect& enclosing = _clips.empty() ? _viewport : _clips.back();
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &enclosing, &cut)) cut = {0, 0, 0, 0};
    _clips.push_back(cut);
    ApplyClip();
}

void SdlRenderTarget::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

} // namespace platform
