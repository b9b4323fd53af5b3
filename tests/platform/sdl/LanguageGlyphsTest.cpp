// The desktop's default font draws every letter of every shipped language:
// each character of the English tables and of every catalogue has a glyph in
// the regular and in the bold face, so no text shows as empty boxes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdl/SdlFonts.h"

namespace {

namespace fs = std::filesystem;
const fs::path DATA = fs::path(SUMWEAVE_SOURCE_DIR) / "data";

// The code points of UTF-8 text (a broken sequence reads as U+FFFD, which fails the check).
void AddCodePoints(const std::string& text, std::set<char32_t>& into) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            into.insert(0xFFFD);
            ++i;
            continue;
        }
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        into.insert(point);
        i += length;
    }
}

void AddValue(const nlohmann::json& value, std::set<char32_t>& into) {
    if (value.is_string()) AddCodePoints(value.get<std::string>(), into);
    if (value.is_array())
        for (const auto& item : value) AddValue(item, into);
}

std::set<char32_t> ShippedCharacters() {
    std::set<char32_t> points;
    for (const char* table : {"Presets/TextPresets.json", "Presets/TextsPresets.json"}) {
        std::ifstream in(DATA / table);
        const auto file = nlohmann::json::parse(in);
        for (const auto& entry : file.at("keyAndValues")) AddValue(entry.at("value"), points);
    }
    for (const auto& file : fs::directory_iterator(DATA / "Languages")) {
        std::ifstream in(file.path());
        const auto catalogue = nlohmann::json::parse(in);
        if (catalogue.contains("texts"))
            for (const auto& [key, value] : catalogue.at("texts").items()) AddValue(value, points);
    }
    return points;
}

TEST(LanguageGlyphsTest, TheDefaultFontHasEveryLetterOfEveryLanguage) {
    const std::set<char32_t> points = ShippedCharacters();
    ASSERT_GT(points.size(), 150u);                 // Latin, accents and Cyrillic
    ASSERT_TRUE(points.count(U'ж') && points.count(U'ç'));
    auto fonts = platform::SdlFonts::Shared();
    for (bool bold : {false, true}) {
        TTF_Font* font = fonts->Open("", bold, 40);
        ASSERT_NE(font, nullptr) << "no default font" << (bold ? " (bold)" : "");
        for (char32_t point : points) {
            if (point == '\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, point))
                << "U+" << std::hex << static_cast<unsigned long>(point) << (bold ? " in bold" : "");
        }
    }
}

} // namespace
