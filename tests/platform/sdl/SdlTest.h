#pragma once
// Helpers of the desktop backend's tests: a UI test engine with a scratch
// data folder for generated sprites and sounds, and an offscreen picture of
// the canvas at half size (540 x 960, so one output pixel is two canvas
// pixels and the letterbox mapping is on every path).
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/UiTest.h"
#include "support/TestFolder.h"

namespace platform {
// Prints the colour in failure messages.
inline std::ostream& operator<<(std::ostream& os, const OffscreenRenderer::Rgb& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
} // namespace platform

namespace sdl_test {

using namespace platform;
using Rgb = OffscreenRenderer::Rgb;

inline int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class SdlTest : public ui_test::UiTest {
protected:
    SdlTest() : picture(540, 960) {
        data = testing_support::TestFolder("sumweave-sdl");
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "Sprites");
        std::filesystem::create_directories(data / "Sounds");
        Assets::SetDataDir(data);
    }
    ~SdlTest() override {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    void Draw() { picture.Render(*engine); }
    // The pixel showing a canvas pixel.
    Rgb At(Vector2 canvas) const {
        Vector2 out = picture.Layout().ToOutput(canvas);
        return picture.Pixel(static_cast<int>(out.x), static_cast<int>(out.y));
    }
    // Writes data/Sprites/<name>.png, `pixels` rows of RGBA colours.
    void WriteSprite(const std::string& name, const std::vector<std::vector<Color>>& pixels) {
        int h = static_cast<int>(pixels.size()), w = static_cast<int>(pixels[0].size());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color& c = pixels[y][x];
                auto b = [](float v) { return static_cast<Uint8>(v * 255); };
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a));
            }
        ASSERT_EQ(IMG_SavePNG(s, (data / "Sprites" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }

    std::filesystem::path data;
    OffscreenRenderer picture;
};

} // namespace sdl_test
