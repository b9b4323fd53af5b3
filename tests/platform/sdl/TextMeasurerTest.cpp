/*
 * Widths and line heights from the SDL text measurer are checked against one another and against
 * multiples of the font size, not against exact pixel counts. The log is read as well: measuring
 * with no font name must log nothing, and a font without a file must be reported a single time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlTest.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace sdl_test {
namespace {

class TextMeasurerTest : public SdlTest {
protected:
    SdlTextMeasurer measurer;
};

TEST_F(TextMeasurerTest, WidthsArePlausibleAndScaleWithTheSize) {
    const float size = 36;
    float hello = measurer.Width("Hello", "", size, false);
    EXPECT_GT(hello, 2.0f * size);
    EXPECT_LT(hello, 4.0f * size);
    EXPECT_LT(measurer.Width("iiii", "", size, false), measurer.Width("WWWW", "", size, false) / 2);
    EXPECT_GT(measurer.Width("Hello", "", size, true), hello);
    EXPECT_NEAR(measurer.Width("Hello", "", 2 * size, false), 2 * hello, 0.02f * hello);
    EXPECT_NEAR(measurer.Width("Hello World", "", size, false),
                hello + measurer.Width(" World", "", size, false), 0.03f * hello);
    EXPECT_EQ(measurer.Width("", "", size, false), 0);
    float line = measurer.LineHeight("", size);
    EXPECT_GT(line, 1.0f * size);
    EXPECT_LT(line, 1.5f * size);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextMeasurerTest, FontsComeFromTheDataFolderAndAMissingOneFallsBackOnce) {
    std::filesystem::create_directories(data / "Fonts");
    // The copy throws if DejaVu Sans Mono is not installed at this path, and the test then fails.
    // The base fixture makes no Fonts folder, hence the line above.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", data / "Fonts" / "Mono.ttf");
    const float size = 40;
    float sans = measurer.Width("illi", "", size, false);
    float mono = measurer.Width("illi", "Mono", size, false);
    EXPECT_NEAR(mono, measurer.Width("WWWW", "Mono", size, false), 0.5f);  // every glyph one width
    EXPECT_GT(mono, sans * 1.2f);
    // No Mono-Bold file: bold is made from the regular face, and is wider.
    EXPECT_GT(measurer.Width("illi", "Mono", size, true), mono);

    // The fallback measures exactly like the empty font name, and the second call must not add a
    // second error.
    EXPECT_EQ(measurer.Width("illi", "NoSuchFont", size, false), sans);
    EXPECT_EQ(measurer.Width("illi", "NoSuchFont", size, false), sans);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFont.ttf"), std::string::npos) << errors[0];
}

} // namespace
} // namespace sdl_test
