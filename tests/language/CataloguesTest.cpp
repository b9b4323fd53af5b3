// The shipped catalogues against the English text tables: every language has
// every text the game shows, no text it does not, the same places to fill
// ("{0}", "{1:D2}") and lists of the right length. A new English key names
// here, per language, what is still to translate.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "language/LocalText.h"

namespace {

using nlohmann::json;

// Set before main runs, so it is ready when GoogleTest calls Languages() to register the tests.
const std::string DATA = std::string(SUMWEAVE_SOURCE_DIR) + "/data";

// A file that is absent or malformed makes json::parse throw. The test then fails, rather than
// checking an empty catalogue and passing.
json Read(const std::string& file) {
    std::ifstream in(DATA + "/" + file);
    return json::parse(in);
}

// The English entries that hold a value of their own (a reference follows the text it names).
std::map<std::string, json> English() {
    // Keyed by text name, so an entry in the second table replaces one of the same key from the
    // first. Both strings and lists land here, and an entry without the "useAnotherPreset" flag
    // counts as holding its own value.
    std::map<std::string, json> out;
    for (const char* table : {"Presets/TextPresets.json", "Presets/TextsPresets.json"}) {
        const json file = Read(table);
        for (const auto& entry : file.at("keyAndValues"))
            if (!entry.value("useAnotherPreset", false)) out[entry.at("key").get<std::string>()] = entry.at("value");
    }
    return out;
}

// English is left out because its texts are the tables the others are measured against. A code
// added to Languages.json is picked up by every parameterised test below without a change here.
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
    // The doubled braces come first in the pattern so that they are consumed before a single brace
    // can match. In "{{0}} is {0}" the "{{" and "}}" match with group 1 unset, and only the last
    // "{0}" gives a place.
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
// Here {0} is the short month name, {1} the day and {2} the month as a number. A language may
// write "{1}.{2}.": both places are allowed, {1} meets the first group and {2} the second. "{0}"
// alone would fail for want of a day.
const std::map<std::string, Parts> DATE_PARTS{
    {"DATE_SHORT_FORMAT", {{"0", "1", "2", "2:D2"}, {{"1"}, {"0", "2", "2:D2"}}}},
};

// How many forms a "_COUNT" list needs under a rule. It must stay in step with
// LocalText::PluralIndex, which answers 0 to 2 for "slavic" and 0 or 1 for the others.
int FormsOf(const std::string& rule) { return rule == "slavic" ? 3 : 2; }

class CataloguesTest : public ::testing::TestWithParam<std::string> {};

// JSON arrays compare in order, so moving a language fails this as surely as adding or dropping
// one.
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
        // Reported and skipped rather than asserted, so one run lists every missing key and at()
        // below does not throw.
        if (!texts.contains(key)) {
            ADD_FAILURE() << GetParam() << " has no text for " << key << " (English: " << value.dump() << ")";
            continue;
        }
        EXPECT_EQ(texts.at(key).type(), value.type()) << GetParam() << " " << key << ": a text for a list or back";
    }
    // English() leaves references out, so a catalogue that translates a reference's key fails here
    // too: such a text has to be translated under the key it names.
    for (const auto& [key, value] : texts.items())
        EXPECT_TRUE(english.count(key)) << GetParam() << " has " << key << ", which the game does not show";
}

TEST_P(CataloguesTest, FillsTheSamePlacesAsEnglish) {
    const json texts = Read("Languages/" + GetParam() + ".json").at("texts");
    for (const auto& [key, value] : English()) {
        // A missing key is already reported by HasEveryEnglishTextAndNoOther.
        if (!texts.contains(key)) continue;
        const json& translated = texts.at(key);
        // Looked up before the plain comparison, because these formats may differ from the English
        // one on purpose.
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
            // Multisets ignore order but keep repeats and format suffixes. "{1} {0}" matches "{0}
            // {1}", while "{0}" matches neither "{0} {0}" nor "{0:D2}".
            EXPECT_EQ(Places(translated.get<std::string>()), Places(value.get<std::string>()))
                << GetParam() << " " << key << ": " << translated.dump();
        } else if (value.is_array() && translated.is_array()) {
            // Every form of a list fills what the English forms fill.
            std::set<std::multiset<std::string>> places;
            for (const auto& form : value) places.insert(Places(form.get<std::string>()));
            // The English forms must agree before they can serve as the measure. An empty English
            // list would give size 0, and the assertion stops the test before begin() is
            // dereferenced.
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
        // The suffix decides first, so a key that starts with "DATE_" and ends with "_COUNT" goes
        // by the plural rule. For "DAYS_COUNT" the comparison starts at 10 - 6 = 4. Date lists
        // must match the English length, and other lists only need one entry.
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            EXPECT_EQ(size, static_cast<std::size_t>(FormsOf(rule))) << GetParam() << " " << key << " under " << rule;
        else if (key.rfind("DATE_", 0) == 0)
            EXPECT_EQ(size, value.size()) << GetParam() << " " << key;
        else
            EXPECT_GE(size, 1u) << GetParam() << " " << key;
        for (const auto& form : texts.at(key)) EXPECT_FALSE(form.get<std::string>().empty()) << GetParam() << " " << key;
    }
}

// The code points of UTF-8 text (a broken sequence reads as U+FFFD, which no range holds).
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence. A stray continuation byte (0x80 to 0xBF)
        // or one from 0xF8 up gives 0 and is treated as broken.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.insert(0xFFFD);
            // Steps one byte only, so reading picks up again at the next possible lead byte and
            // the loop still ends.
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. Each further byte adds six bits. "ü" is C3 BC: 0xC3 & 0x1F = 3, then (3
        // << 6) | 0x3C = 0xFC.
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.insert(point);
        i += length;
    }
    return out;
}

// The ranges the page's fonts are cut down to: "--unicodes=U+0020-007E,U+20AC,..." in cmake/Web.cmake.
std::vector<std::pair<char32_t, char32_t>> PageFontRanges() {
    std::ifstream in(std::string(SUMWEAVE_SOURCE_DIR) + "/cmake/Web.cmake");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<char32_t, char32_t>> ranges;
    std::smatch list;
    // Only the first list in the file is read, up to the first character that cannot belong to it,
    // such as a space or a quote. Without a list the result is empty, which the caller asserts
    // against.
    if (!std::regex_search(text, list, std::regex(R"(--unicodes=([0-9A-Fa-fU+,\-]+))"))) return ranges;
    const std::string unicodes = list[1].str();
    static const std::regex range(R"(U\+([0-9A-Fa-f]+)(-([0-9A-Fa-f]+))?)");
    for (auto it = std::sregex_iterator(unicodes.begin(), unicodes.end(), range); it != std::sregex_iterator(); ++it) {
        const auto from = static_cast<char32_t>(std::stoul((*it)[1].str(), nullptr, 16));
        // "U+0020-007E" gives 0x20 to 0x7E. A lone "U+20AC" has no third group and becomes a range
        // of one point.
        const auto to = (*it)[3].matched ? static_cast<char32_t>(std::stoul((*it)[3].str(), nullptr, 16)) : from;
        ranges.emplace_back(from, to);
    }
    return ranges;
}

TEST_P(CataloguesTest, EveryLetterIsInThePagesFonts) {
    const auto ranges = PageFontRanges();
    // Stops here when the list was not found, since otherwise every letter would be reported as
    // cut.
    ASSERT_GT(ranges.size(), 3u) << "no --unicodes list in cmake/Web.cmake";
    const json texts = Read("Languages/" + GetParam() + ".json").at("texts");
    // A set, so a letter used in many texts is reported once per language.
    std::set<char32_t> points;
    for (const auto& [key, value] : texts.items()) {
        std::vector<std::string> strings;
        if (value.is_string()) strings.push_back(value.get<std::string>());
        if (value.is_array())
            for (const auto& form : value) strings.push_back(form.get<std::string>());
        for (const auto& text : strings)
            for (char32_t point : CodePoints(text)) points.insert(point);
    }
    for (char32_t point : points) {
        // A line break is not drawn, so it needs no glyph.
        if (point == '\n') continue;
        bool covered = false;
        for (const auto& [from, to] : ranges) covered = covered || (point >= from && point <= to);
        EXPECT_TRUE(covered) << GetParam() << ": U+" << std::hex << static_cast<unsigned long>(point)
                             << " is cut from the page's fonts";
    }
}

// Checks the helper itself, since the comparison of places above is only as good as what it reads.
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

// The list is read while GoogleTest registers the tests, before any test body runs.
INSTANTIATE_TEST_SUITE_P(Shipped, CataloguesTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "pt-BR" runs as "pt_BR". The parameter itself keeps its
                             // hyphen, which the file name needs.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
