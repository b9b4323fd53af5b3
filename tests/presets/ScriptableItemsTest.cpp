/*
 * Parses the JSON form of single-value and list items and checks what they convert to, which keys
 * they insist on, and that a list survives being written and read again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "presets/ScriptableItems.h"

namespace {

namespace Scriptable = Tovak::Presets::Scriptable;

TEST(ScriptableItems, SingleValuesConvertToTheirValue) {
    auto color = nlohmann::json::parse(R"({"_value": "#FF000080"})").get<Scriptable::Color>();
    platform::Color value = color;
    // The last two hex digits are alpha: 80 is 128, so 128 / 255.
    EXPECT_EQ(value, platform::Color(1, 0, 0, 128 / 255.0f));
    auto text = nlohmann::json::parse(R"({"_value": "Well done"})").get<Scriptable::String>();
    EXPECT_EQ(text.ToString(), "Well done");
    auto sprite = nlohmann::json::parse(R"({"_value": null})").get<Scriptable::SpriteItem>();
    EXPECT_TRUE(sprite.Value().IsNone());
    // The key must be "_value"; without it parsing throws. A list is more lenient, and "{}" below
    // gives an empty one.
    EXPECT_THROW(nlohmann::json::parse(R"({"value": 1})").get<Scriptable::AudioClipItem>(), nlohmann::json::exception);
}

TEST(ScriptableItems, ListsIterateInOrder) {
    auto strings = nlohmann::json::parse(R"({"_items": ["a", "b", "c"]})").get<Scriptable::Strings>();
    std::vector<std::string> seen(strings.begin(), strings.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(nlohmann::json::parse("{}").get<Scriptable::Sprites>().size(), 0u);
    auto round = nlohmann::json(strings).get<Scriptable::Strings>();
    EXPECT_EQ(round._items, strings._items);
}

} // namespace
