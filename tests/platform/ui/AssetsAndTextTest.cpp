#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingRenderTarget.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "UiTest.h"
#include "support/TestFolder.h"

namespace ui_test {
namespace {

// Sprites read from a data folder of the test's own.
class SpriteFileTest : public UiTest {
protected:
    SpriteFileTest() {
        dir = testing_support::TestFolder("sumweave-sprites");
        std::filesystem::create_directories(dir / "Sprites");
        Assets::SetDataDir(dir);
    }
    ~SpriteFileTest() override { std::filesystem::remove_all(dir); }
    void WritePng(const std::string& name, std::uint32_t w, std::uint32_t h) {
        std::ofstream out(dir / "Sprites" / (name + ".png"), std::ios::binary);
        const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        out.write(reinterpret_cast<const char*>(head), 16);
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xff));
    }
    void WriteFile(const std::string& file, const std::string& text) { std::ofstream(dir / "Sprites" / file) << text; }
    std::filesystem::path dir;
};

TEST_F(SpriteFileTest, SizeAndBordersComeFromTheFiles) {
    WritePng("Cell", 120, 60);
    WriteFile("Cell.json", R"({"border": [10, 20, 30, 40], "pixelsPerUnit": 50})");
    const SpriteInfo* info = Sprites::Find("Cell");
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->width, 120);
    EXPECT_FLOAT_EQ(info->height, 60);
    // Four different numbers, so that two swapped sides would show up.
    EXPECT_EQ(info->border, (std::array<float, 4>{10, 20, 30, 40}));
    EXPECT_FLOAT_EQ(info->pixelsPerUnit, 50);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SpriteFileTest, BadSpritesAreReportedOnceAndStillDrawnAsAFallback) {
    WriteFile("Broken.png", "not an image at all, really");
    WritePng("OddSettings", 10, 10);
    WriteFile("OddSettings.json", R"({"border": "wide"})");
    struct Case {
        const char* name;
        bool found;
        const char* logged;
    } cases[] = {{"Missing", false, "Missing.png"}, {"Broken", false, "is not a PNG"}, {"OddSettings", true, "OddSettings.json"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors are counted per case, so those of the case before must go first.
        log.Clear();
        Canvas* canvas = MakeCanvas();
        auto* image = Make<Image>(c.name, canvas->GetGameObject(), {540, 960}, {100, 100});
        image->SetSprite(c.name);
        image->SetType(ImageType::Sliced);
        RecordingRenderTarget target;
        SceneRenderer::Render(*engine, target);
        // The second render looks the sprite up again: the error count below must stay at one
        // while the draw calls reach two.
        SceneRenderer::Render(*engine, target);
        EXPECT_EQ(Sprites::Find(c.name) != nullptr, c.found);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged));
        auto calls = target.CallsFor(c.name);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, DrawKind::Sprite);
        // Sliced drawing was asked for, but none of these sprites has a usable border, so each is
        // drawn whole.
        EXPECT_FALSE(calls[0].sprite.Sliced());
    }
}

struct WrapCase {
    const char* name;
    const char* text;
    float width; // in characters of the approximate measurer at size 10
    std::vector<std::string> lines;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class TextWrapTest : public UiTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, LinesBreakBetweenWordsAndAtNewlines) {
    const WrapCase& c = GetParam();
    const float advance = 10 * ApproximateTextMeasurer::ADVANCE;
    // The extra 0.01 keeps rounding from breaking a line that fits exactly, such as the 8
    // characters of "Good Job" in a width of 8. A width of 0 is passed on as it is and means no
    // wrapping.
    auto lines = TextLayout::Lines(TextMeasurers::Current(), c.text, "", 10, false, c.width > 0 ? c.width * advance + 0.01f : 0);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    testing::Values(WrapCase{"Fits", "Good Job", 8, {"Good Job"}},
                    WrapCase{"BreaksBetweenWords", "You did it", 7, {"You did", "it"}},
                    WrapCase{"KeepsNewlines", "Level\nComplete", 20, {"Level", "Complete"}},
                    WrapCase{"SplitsAWordWiderThanTheLine", "Congratulations", 6, {"Congra", "tulati", "ons"}},
                    WrapCase{"NoWidthNoWrap", "All Levels Completed!", 0, {"All Levels Completed!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST_F also works on a fixture with parameters, but GetParam() must not be called in here.
TEST_F(TextWrapTest, LabelPreferredSizeFollowsTheMeasurerInstalled) {
    struct Fixed : ITextMeasurer {
        float Width(const std::string& s, const std::string&, float size, bool) const override {
            return static_cast<float>(s.size()) * size;
        }
        float LineHeight(const std::string&, float size) const override { return 2 * size; }
    };
    Canvas* canvas = MakeCanvas();
    auto* label = Make<Text>("Label", canvas->GetGameObject(), {540, 960}, {40, 100});
    label->SetFontSize(10);
    label->SetText("ab cd");
    // Installed after the label has its text, so the label has to ask the current measurer when
    // its size is read. "ab cd" is 5 characters of 10, so 50 wide, which is more than the label's
    // 40 and wraps at the space.
    TextMeasurers::Install(std::make_unique<Fixed>());
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 50);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 40); // wrapped into two lines of 20
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 20);
}

// A label that would lose words shrinks its type, down to a floor, and at
// the floor shows every line rather than cut one. The measurer makes every
// character `size` wide and a line `2 * size` high.
struct FitCase {
    const char* name;
    const char* text;
    Vector2 box;
    int maxLines;
    bool shrink;
    HorizontalWrapMode wrap;
    bool shrinks; // the type ends smaller than set
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class TextFitTest : public UiTest, public testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, TheTypeShrinksUntilEveryWordAndLineFits) {
    struct Fixed : ITextMeasurer {
        float Width(const std::string& s, const std::string&, float size, bool) const override {
            return static_cast<float>(s.size()) * size;
        }
        float LineHeight(const std::string&, float size) const override { return 2 * size; }
    };
    const FitCase& c = GetParam();
    TextMeasurers::Install(std::make_unique<Fixed>());
    Canvas* canvas = MakeCanvas();
    auto* label = Make<Text>("Label", canvas->GetGameObject(), {540, 960}, c.box);
    label->SetFontSize(10);
    label->SetText(c.text);
    label->SetMaxLines(c.maxLines);
    label->SetShrinkToFit(c.shrink);
    label->SetHorizontalOverflow(c.wrap);
    const float size = label->FittedSize();
    EXPECT_EQ(size < 10, c.shrinks) << size;
    EXPECT_EQ(label->Fits(), c.fits);
    EXPECT_GE(size, 10 * Text::MIN_FIT_SCALE - 1e-4f);
    const auto lines = label->Lines();
    const TextStyle style = label->Style();
    EXPECT_FLOAT_EQ(style.size, size);
    if (c.fits) {
        // Every line is whole words, inside the box, and all of them show.
        std::string joined;
        for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
        // A label that runs over its box is its author's choice; one that wraps keeps inside it.
        if (c.wrap == HorizontalWrapMode::Wrap) {
            for (const auto& line : lines) EXPECT_LE(static_cast<float>(line.size()) * size, c.box.x) << line;
            EXPECT_EQ(joined, c.text);
            EXPECT_LE(2 * size * static_cast<float>(lines.size()), c.box.y + 0.5f);
        }
        if (c.maxLines > 0) {
            EXPECT_LE(static_cast<int>(lines.size()), c.maxLines);
        }
    } else {
        // At the floor nothing is cut: the lines run past the box (a label that may not shrink still cuts).
        EXPECT_EQ(style.clip, !c.shrink);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    testing::Values(FitCase{"FitsAsItIs", "ab", {100, 100}, 0, true, HorizontalWrapMode::Wrap, false, true},
                    FitCase{"AWordTooWide", "abcdefgh", {60, 100}, 0, true, HorizontalWrapMode::Wrap, true, true},
                    FitCase{"TooManyLines", "ab cd ef", {45, 25}, 0, true, HorizontalWrapMode::Wrap, true, true},
                    FitCase{"OneLineAsked", "ab cd", {40, 100}, 1, true, HorizontalWrapMode::Wrap, true, true},
                    FitCase{"NotEvenAtTheFloor", "abcdefghijkl", {20, 20}, 0, true, HorizontalWrapMode::Wrap, true,
                            false},
                    FitCase{"ShrinkingOff", "abcdefgh", {60, 100}, 0, false, HorizontalWrapMode::Wrap, false, false},
                    FitCase{"RunningOverIsNotFitted", "abcdefgh", {60, 100}, 0, true, HorizontalWrapMode::Overflow,
                            false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ui_test
