// The shipped catalogues against the English text tables: every language has
// every text the game shows, no text it does not, the same places to fill
// ("{0}", "{1:D2}") and lists of the right length. A new English key names
// here, per language, what is still to translate.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "language/LocalText.h"

namespace {

using nlohmann::json;

const std::string DATA = std::string(SUMWEAVE_SOURCE_DIR) + "/data";

json Read(const std::string& file) {
    std::ifstream in(DATA + "/" + file);
    return json::parse(in);
}

// The English entries that hold a value of their own (a reference follows the text it names).
std::map<std::string, json> English() {
    std::map<std::string, json> out;
    for (const char* table : {"Presets/TextPresets.json", "Presets/TextsPresets.json"}) {
        const json file = Read(table);
        for (const auto& entry : file.at("keyAndValues"))
            if (!entry.value("useAnotherPreset", false)) out[entry.at("key").get<std::string>()] = entry.at("value");
    }
    return out;
}

std::vector<std::string> Languages() {
    std::vector<std::string> out;
    const json list = Read("Languages/Languages.json");
    for (const auto& code : list.at("languages"))
        if (code != "en") out.push_back(code.get<std::string>());
    return out;
}

// The places of a format, as written between the braces ("0", "1:D2"); "{{" is no place.
std::multiset<std::string> Places(const std::string& text) {
    std::multiset<std::string> out;
    static const std::regex place(R"(\{\{|\}\}|\{([0-9]+(:[A-Za-z0-9]*)?)\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it)
        if ((*it)[1].matched) out.insert((*it)[1].str());
    return out;
}

// Formats the code fills with more than the English one shows: which places a
// language may use, and which it must (a short date needs its day and a month).
struct Parts {
    std::set<std::string> may;
    std::vector<std::set<std::string>> mustOneOf;
};
const std::map<std::string, Parts> DATE_PARTS{
    {"DATE_SHORT_FORMAT", {{"0", "1", "2", "2:D2"}, {{"1"}, {"0", "2", "2:D2"}}}},
};

int FormsOf(const std::string& rule) { return rule == "slavic" ? 3 : 2; }

class CataloguesTest : public ::testing::TestWithParam<std::string> {};

TEST(CatalogueListTest, TheSixLanguagesShipEnglishFirst) {
    const json list = Read("Languages/Languages.json").at("languages");
    EXPECT_EQ(list, json({"en", "de", "fr", "es", "pt-BR", "ru"}));
}

TEST_P(CataloguesTest, HasEveryEnglishTextAndNoOther) {
    const json catalogue = Read("Languages/" + GetParam() + ".json");
    EXPECT_EQ(catalogue.at("language"), GetParam());
    const json& texts = catalogue.at("texts");
    const auto english = English();
    for (const auto& [key, value] : english) {
        if (!texts.contains(key)) {
            ADD_FAILURE() << GetParam() << " has no text for " << key << " (English: " << value.dump() << ")";
            continue;
        }
        EXPECT_EQ(texts.at(key).type(), value.type()) << GetParam() << " " << key << ": a text for a list or back";
    }
    for (const auto& [key, value] : texts.items())
        EXPECT_TRUE(english.count(key)) << GetParam() << " has " << key << ", which the game does not show";
}

TEST_P(CataloguesTest, FillsTheSamePlacesAsEnglish) {
    const json texts = Read("Languages/" + GetParam() + ".json").at("texts");
    for (const auto& [key, value] : English()) {
        if (!texts.contains(key)) continue;
        const json& translated = texts.at(key);
        if (auto parts = DATE_PARTS.find(key); parts != DATE_PARTS.end() && translated.is_string()) {
            const auto places = Places(translated.get<std::string>());
            for (const auto& place : places)
                EXPECT_TRUE(parts->second.may.count(place)) << GetParam() << " " << key << " fills {" << place << "}";
            for (const auto& oneOf : parts->second.mustOneOf) {
                bool any = false;
                for (const auto& place : places) any = any || oneOf.count(place);
                EXPECT_TRUE(any) << GetParam() << " " << key << ": " << translated << " lacks a part";
            }
        } else if (value.is_string() && translated.is_string()) {
            EXPECT_EQ(Places(translated.get<std::string>()), Places(value.get<std::string>()))
                << GetParam() << " " << key << ": " << translated.dump();
        } else if (value.is_array() && translated.is_array()) {
            // Every form of a list fills what the English forms fill.
            std::set<std::multiset<std::string>> places;
            for (const auto& form : value) places.insert(Places(form.get<std::string>()));
            ASSERT_EQ(places.size(), 1u) << "the English forms of " << key << " differ";
            for (const auto& form : translated)
                EXPECT_EQ(Places(form.get<std::string>()), *places.begin()) << GetParam() << " " << key << ": " << form;
        }
    }
}

TEST_P(CataloguesTest, ListsHaveTheLengthTheirUseNeeds) {
    const json texts = Read("Languages/" + GetParam() + ".json").at("texts");
    const std::string rule = texts.at(Game::LocalText::PLURAL_RULE).get<std::string>();
    EXPECT_TRUE(rule == "one" || rule == "zero-one" || rule == "slavic") << GetParam() << ": rule " << rule;
    for (const auto& [key, value] : English()) {
        if (!value.is_array() || !texts.contains(key) || !texts.at(key).is_array()) continue;
        const auto size = texts.at(key).size();
        const std::string suffix = "_COUNT";
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            EXPECT_EQ(size, static_cast<std::size_t>(FormsOf(rule))) << GetParam() << " " << key << " under " << rule;
        else if (key.rfind("DATE_", 0) == 0)
            EXPECT_EQ(size, value.size()) << GetParam() << " " << key;
        else
            EXPECT_GE(size, 1u) << GetParam() << " " << key;
        for (const auto& form : texts.at(key)) EXPECT_FALSE(form.get<std::string>().empty()) << GetParam() << " " << key;
    }
}

TEST(PlacesTest, PlacesAreReadAsTheFormatterReadsThem) {
    const std::pair<const char*, std::multiset<std::string>> cases[] = {
        {"Level {0}", {"0"}},
        {"{0}:{1:D2}", {"0", "1:D2"}},
        {"{{0}} is {0}", {"0"}},
        {"no places", {}},
        {"{1} {0} {1}", {"0", "1", "1"}},
    };
    for (const auto& [text, places] : cases) EXPECT_EQ(Places(text), places) << text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CataloguesTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
