// Colour is the only feedback the board gives, so the cell looks must differ
// in lightness too: a player who cannot tell red from green still has to see
// a right number from a wrong one, and every number has to read on its tile.
// Checked on the shipped colour presets, and on the game's own screenshot of
// a board with one right and one wrong placement, turned to greyscale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#if SUMWEAVE_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

#include "GameRun.h"
#include "look/PlayerLook.h"
#include "platform/Types.h"
#include "presets/PresetServer.h"
#include "support/EngineTest.h"

namespace {

using platform::Color;
using namespace scenes_test;

// Greyscale as a picture converted to grey has it (Rec. 601 luma), 0 to 1.
float Luma(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }
float Luma(const Color& c) { return Luma(c.r, c.g, c.b); }

class ShippedLookTest : public testing_support::EngineTest {
protected:
    ShippedLookTest() { Tovak::Presets::PresetServer::ResetAll(); }
    ~ShippedLookTest() override { Tovak::Presets::PresetServer::ResetAll(); }

    // The shipped colour of `key`; a missing key fails the test.
    Color ColorOf(const std::string& key) {
        auto table = Tovak::Presets::PresetServer::Get<Color>();
        if (!table) {
            ADD_FAILURE() << "no colour table";
            return {};
        }
        const Color missing{-1, -1, -1, -1};
        const Color c = table->Get(key, missing);
        EXPECT_NE(c, missing) << key << " is not in the shipped colour presets";
        return c;
    }
};

struct LumaCase {
    std::string a;
    std::string b;
    float minDifference;
    const char* why;
};

TEST_F(ShippedLookTest, CellLooksDifferInLightnessEnoughToBeToldApartInGrey) {
    const std::vector<LumaCase> cases{
        {"BOX_RIGHT_FREE", "BOX_WRONG_FREE", 0.30f, "right and wrong"},
        {"BOX_DEFAULT_FREE", "BOX_RIGHT_FREE", 0.12f, "a moved number before and after it is right"},
        {"BOX_DEFAULT_FREE", "BOX_WRONG_FREE", 0.12f, "a moved number before and after it is wrong"},
        {"BOX_DEFAULT_FIXED", "BOX_DEFAULT_FREE", 0.30f, "a given number and one the player moves"},
        {"BOX_DEFAULT_FIXED", "BOX_WRONG_FREE", 0.30f, "a given number and a wrong one"},
    };
    for (const auto& c : cases) {
        const float difference = std::abs(Luma(ColorOf(c.a)) - Luma(ColorOf(c.b)));
        EXPECT_GE(difference, c.minDifference) << c.a << " against " << c.b << " (" << c.why << ")";
    }
}

// Relative luminance and contrast ratio as the web's accessibility rules
// define them: non-text marks need 3:1 to be told apart.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float ContrastRatio(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(ShippedLookTest, RightAndWrongTilesKeepThreeToOneInBothThemes) {
    for (const bool dark : {false, true}) {
        Game::PlayerLook::SetDark(dark);
        ASSERT_EQ(Game::PlayerLook::Active(Game::PlayerLook::DARK_THEME), dark);
        EXPECT_GE(ContrastRatio(ColorOf("BOX_RIGHT_FREE"), ColorOf("BOX_WRONG_FREE")), 3.0f)
            << (dark ? "dark" : "light") << " theme";
    }
    Game::PlayerLook::SetDark(false);
}

TEST_F(ShippedLookTest, EveryCellLooksNumberReadsOnItsTile) {
    for (const char* look : {"DEFAULT_FIXED", "SATISFY_FIXED", "DEFAULT_FREE", "RIGHT_FREE", "WRONG_FREE"}) {
        const Color tile = ColorOf(std::string("BOX_") + look);
        const Color number = ColorOf(std::string("BOX_TEXT_") + look);
        EXPECT_GE(std::abs(Luma(tile) - Luma(number)), 0.40f) << look;
        EXPECT_FLOAT_EQ(tile.a, 1) << look << " tiles are opaque";
    }
}

TEST_F(ShippedLookTest, EmptySquaresVanishAndEmptyHoldersShowOnTheBackground) {
    EXPECT_EQ(ColorOf("BOX_HOLDER_BG_DEACTIVE").a, 0);
    EXPECT_EQ(ColorOf("BOX_HOLDER_BORDER_DEACTIVE").a, 0);
    const Color holder = ColorOf("BOX_HOLDER_BG_DEFAULT");
    EXPECT_FLOAT_EQ(holder.a, 1);
    // An empty holder is told from a given number's white tile.
    EXPECT_GE(std::abs(Luma(holder) - Luma(ColorOf("BOX_DEFAULT_FIXED"))), 0.04f);
    // The focus highlight is a colour of its own, not a faint white.
    const Color highlight = ColorOf("BOX_HIGHLIGHT");
    EXPECT_GE(highlight.a, 0.3f);
    EXPECT_GE(std::abs(Luma(highlight) - Luma(holder)), 0.15f);
}

#if SUMWEAVE_HAS_SDL

// The mean colour of a square patch of an RGBA picture, 0 to 1 per channel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static Picture Load(const std::filesystem::path& file) {
        Picture picture;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return picture;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!surface) return picture;
        picture.width = surface->w;
        picture.height = surface->h;
        picture.rgba.resize(static_cast<std::size_t>(surface->w * surface->h * 4));
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
            std::copy(row, row + surface->w * 4, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * surface->w * 4));
        }
        SDL_FreeSurface(surface);
        return picture;
    }

    Color Mean(int cx, int cy, int half) const {
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const std::size_t at = static_cast<std::size_t>((y * width + x) * 4);
                r += static_cast<float>(rgba[at]);
                g += static_cast<float>(rgba[at + 1]);
                b += static_cast<float>(rgba[at + 2]);
                ++n;
            }
        if (n == 0) return {};
        return {r / 255.0f / static_cast<float>(n), g / 255.0f / static_cast<float>(n),
                b / 255.0f / static_cast<float>(n), 1};
    }
};

// Three sums on a 5 x 5 board, each with one blank:
//   row 0:     2 + [1] = 3
//   column 0:  2 + 4 = [6]
//   column 4:  3 + 4 = [7]
// The pool holds 1, 6 and 7 in that order.
const char* THREE_SUMS = R"({"_levels": [{"level": 1, "info": {"gridSize": {"x": 5, "y": 5}, "holders": [
    {"coordinate": {"x": 0, "y": 0}, "isFixed": true, "value": "2"},
    {"coordinate": {"x": 1, "y": 0}, "isFixed": true, "value": "+"},
    {"coordinate": {"x": 2, "y": 0}, "isFixed": false, "value": "1"},
    {"coordinate": {"x": 3, "y": 0}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 4, "y": 0}, "isFixed": true, "value": "3"},
    {"coordinate": {"x": 0, "y": 1}, "isFixed": true, "value": "+"},
    {"coordinate": {"x": 0, "y": 2}, "isFixed": true, "value": "4"},
    {"coordinate": {"x": 0, "y": 3}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 0, "y": 4}, "isFixed": false, "value": "6"},
    {"coordinate": {"x": 4, "y": 1}, "isFixed": true, "value": "+"},
    {"coordinate": {"x": 4, "y": 2}, "isFixed": true, "value": "4"},
    {"coordinate": {"x": 4, "y": 3}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 4, "y": 4}, "isFixed": false, "value": "7"}],
  "equations": [{"coordinate": {"x": 0, "y": 0}, "count": 5, "direction": 0},
                {"coordinate": {"x": 0, "y": 0}, "count": 5, "direction": 1},
                {"coordinate": {"x": 4, "y": 0}, "count": 5, "direction": 1}]}}]})";

const nlohmann::json* HolderAt(const nlohmann::json& dump, int x, int y) {
    for (const auto& holder : dump.at("holders"))
        if (holder.at("coordinate").at("x") == x && holder.at("coordinate").at("y") == y) return &holder;
    return nullptr;
}

TEST(CellLookScreenshotTest, ARightAndAWrongPlacementDifferInTheGreyscaleScreenshot) {
    TempDir files("look");
    TempDir save("look-save");
    const auto catalogue = files.Path() / "three-sums.json";
    std::ofstream(catalogue) << THREE_SUMS;
    const auto shot = files.Path() / "board.png";

    Script script;
    script.ReachGame()
        .Dump("start")
        .Line("tap @holder(2,0)")
        .Line("tap @pool(0)")  // 1: the row is right
        .Wait(0.6)
        .Line("tap @holder(4,4)")
        .Line("tap @pool(1)")  // 6 where 7 belongs: column 4 is wrong
        .Wait(1.2)
        .Dump("placed")
        .Line("screenshot " + shot.string());
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.dumps.count("start") && run.dumps.count("placed")) << run.log;

    const auto& pool = run.dumps.at("start").at("pool");
    ASSERT_GE(pool.size(), 2u);
    ASSERT_EQ(pool[0].at("value"), "1");
    ASSERT_EQ(pool[1].at("value"), "6");

    const auto& placed = run.dumps.at("placed");
    const auto* right = HolderAt(placed, 2, 0);
    const auto* wrong = HolderAt(placed, 4, 4);
    ASSERT_TRUE(right && wrong);
    ASSERT_EQ(right->at("look"), "RIGHT_FREE");
    ASSERT_EQ(wrong->at("look"), "WRONG_FREE");

    const Picture picture = Picture::Load(shot);
    ASSERT_GT(picture.width, 0) << "the screenshot " << shot << " could not be read: " << IMG_GetError();
    // A patch of the tile's own colour: left of the number, inside the border.
    auto tileLuma = [&picture](const nlohmann::json& holder) {
        const auto& r = holder.at("rect");
        const float x = r.at("x").get<float>(), y = r.at("y").get<float>();
        const float w = r.at("width").get<float>(), h = r.at("height").get<float>();
        const int half = std::max(2, static_cast<int>(w * 0.05f));
        return Luma(picture.Mean(static_cast<int>(x + w * 0.18f), static_cast<int>(y + h * 0.5f), half));
    };
    const float rightLuma = tileLuma(*right);
    const float wrongLuma = tileLuma(*wrong);
    EXPECT_GE(std::abs(rightLuma - wrongLuma), 0.25f) << "right " << rightLuma << ", wrong " << wrongLuma;
}

// An empty box stands out from the ground around it by 3:1 or more (the
// web's measure for the edge of a control), in both themes: measured on a
// screenshot between the ground just outside a free side of each empty
// blank and the strongest pixel of the box's edge on that side.
double RelativeLuminance(const Color& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double ContrastOf(const Color& a, const Color& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(CellLookScreenshotTest, EmptyBoxesStandOutFromTheirGroundInBothThemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        TempDir files("empty-box");
        TempDir save("empty-box-save");
        const auto catalogue = files.Path() / "three-sums.json";
        std::ofstream(catalogue) << THREE_SUMS;
        const auto shot = files.Path() / "board.png";
        Script script;
        script.ReachGame();
        if (dark) script.Tap("More").Wait(0.6).Tap("Settings").Wait(0.6).Tap("Dark theme").Wait(0.4).Tap("Close").Wait(0.8);
        script.Dump("board").Line("screenshot " + shot.string());
        const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        const Picture picture = Picture::Load(shot);
        ASSERT_GT(picture.width, 0) << IMG_GetError();
        const auto& holders = run.dumps.at("board").at("holders");
        auto insideAny = [&holders](float x, float y) {
            for (const auto& h : holders) {
                if (!h.at("active").get<bool>()) continue;
                const auto& r = h.at("rect");
                if (x >= r.at("x").get<float>() && x < r.at("x").get<float>() + r.at("width").get<float>() &&
                    y >= r.at("y").get<float>() && y < r.at("y").get<float>() + r.at("height").get<float>())
                    return true;
            }
            return false;
        };
        int measured = 0;
        for (const auto& h : holders) {
            if (!h.at("active").get<bool>() || h.at("fixed").get<bool>() || !h.at("value").is_null()) continue;
            const auto& r = h.at("rect");
            const float x = r.at("x"), y = r.at("y"), w = r.at("width"), hgt = r.at("height");
            // The four sides: a point 10 px outside, and the edge band just inside, across the middle.
            const struct {
                float gx, gy, ex, ey, dx, dy;
            } sides[] = {{x - 10, y + hgt / 2, x, y + hgt / 2, 1, 0},
                         {x + w + 10, y + hgt / 2, x + w - 1, y + hgt / 2, -1, 0},
                         {x + w / 2, y - 10, x + w / 2, y, 0, 1},
                         {x + w / 2, y + hgt + 10, x + w / 2, y + hgt - 1, 0, -1}};
            for (const auto& side : sides) {
                if (insideAny(side.gx, side.gy)) continue;
                const Color ground = picture.Mean(static_cast<int>(side.gx), static_cast<int>(side.gy), 1);
                double best = 1;
                for (int k = -2; k < 6; ++k) {
                    const Color edge = picture.Mean(static_cast<int>(side.ex + side.dx * k),
                                                    static_cast<int>(side.ey + side.dy * k), 0);
                    best = std::max(best, ContrastOf(edge, ground));
                }
                EXPECT_GE(best, 3.0) << "the blank at " << h.at("coordinate").dump();
                ++measured;
                break;
            }
        }
        EXPECT_GT(measured, 0) << "no empty blank with a free side";
    }
}

#endif

} // namespace
