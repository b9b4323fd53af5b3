// The catalogue's own streamed reader against the whole document that
// nlohmann parses: the same texts are refused with the same message, and the
// texts both accept give the same levels and the same error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "puzzle/Levels.h"
#include "puzzle/SamplePuzzleInfos.h"

namespace {

using Game::Levels;
using nlohmann::json;

// The first sample as level 1, with `holderValue` as the text of its first
// holder's value and `level` as the level number, both spelt as given.
std::string Catalogue(const std::string& level = "1", const std::string& holderValue = "") {
    // The level is written as 0 and then replaced in the finished text, because a json value could
    // not carry spellings such as 01, 1. or 1e400 through dump.
    json entry{{"info", Game::SamplePuzzleInfos::Infos()[0]}, {"level", 0}};
    // An indented dump puts a space after each colon, and both searches below rely on that space.
    std::string text = json{{"_levels", {entry}}}.dump(1, '\t');
    auto at = text.find("\"level\": 0");
    // The 10 characters replaced are the whole of `"level": 0`, so the given text stands alone as
    // the member's value.
    text.replace(at, 10, "\"level\": " + level);
    if (!holderValue.empty()) {
        // The searched text is 10 characters long, so value + 10 is the first character inside the
        // quotes and value + 9 the opening quote.
        auto value = text.find("\"value\": \"");
        auto end = text.find('"', value + 10);
        // Both quotes are replaced too: from value + 9 up to and including `end` are end - value -
        // 8 characters, which is 4 for "12". The caller's text must therefore bring its own
        // quotes, and it can also be something that is no string.
        text.replace(value + 9, end - value - 8, holderValue);
    }
    return text;
}

// The first sample as level 1 in the compact form the game writes, which the
// reader takes straight into a level, with the first `from` replaced by `to`.
std::string Written(const std::string& from = "", const std::string& to = "") {
    std::string text = Levels({Game::Level{Game::SamplePuzzleInfos::Infos()[0], 1}}).ToText();
    // `from` must occur in the written form. If it does not, find gives npos and replace throws,
    // so a case that no longer matches fails instead of quietly testing the unchanged text.
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    return text;
}

// The same with space around every colon and comma.
std::string Spaced() {
    std::string text;
    // Works character by character and does not tell structure from strings, so a colon or comma
    // inside a text would be padded too.
    for (char c : Written()) {
        if (c == ':' || c == ',') text += std::string(" \n\t") + c + "  ";
        else text += c;
    }
    return text;
}

// The text is a std::string because one case has a NUL inside it, which would end a C string
// early.
struct ReadCase {
    const char* what;
    std::string text;
};

// Test output shows the case's name instead of its text, which may be thousands of characters long
// or not valid UTF-8.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.what; }

class CatalogueReaderTest : public testing::TestWithParam<ReadCase> {};

// Reads the text twice, once streamed and once through nlohmann's document, and compares the
// refusal message first, then the error lines, then the levels.
TEST_P(CatalogueReaderTest, AgreesWithTheWholeDocument) {
    const std::string& text = GetParam().text;
    platform::LogCapture log;
    // Stays empty when the text is well formed, just as `refused` does below, so one comparison
    // covers both outcomes.
    std::string malformed;
    Levels streamed = Levels::FromText(text, "cat.json", &malformed);
    // The lines are copied out now because the log is cleared before the second reading.
    auto streamedLines = log.Texts(platform::LogLevel::Error);

    json document;
    std::string refused;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // The library's own message is the reference, and it is compared whole, including the
        // position it reports.
        refused = e.what();
    }
    EXPECT_EQ(malformed, refused);
    // A refused text has no document to build levels from, so the comparison ends once the
    // streamed reading is seen to give none.
    if (!refused.empty()) {
        EXPECT_EQ(streamed.size(), 0u);
        return;
    }
    log.Clear();
    // The same source name is passed to both readings; the error lines could not be equal
    // otherwise.
    Levels whole = Levels::FromJson(document, "cat.json");
    EXPECT_EQ(streamedLines, log.Texts(platform::LogLevel::Error));
    // Comparing the written text covers every member of the levels without a comparison of its own
    // for each type.
    EXPECT_EQ(streamed.ToText(), whole.ToText());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogueReaderTest,
    testing::Values(
        ReadCase{"indented with tabs", Catalogue()}, ReadCase{"a byte order mark", "\xEF\xBB\xBF" + Catalogue()},
        ReadCase{"a broken byte order mark", "\xEF\xBB" + Catalogue()},
        ReadCase{"escapes", Catalogue("1", "\"\\u0031\\u0030\"")},
        ReadCase{"a surrogate pair", Catalogue("1", "\"\\ud83d\\ude00\"")},
        ReadCase{"a lone low surrogate", Catalogue("1", "\"\\ude00\"")},
        ReadCase{"a high surrogate without its pair", Catalogue("1", "\"\\ud83d!\"")},
        ReadCase{"two-byte UTF-8", Catalogue("1", "\"\xC3\xA9\"")},
        ReadCase{"an overlong UTF-8 form", Catalogue("1", "\"\xC0\xAF\"")},
        ReadCase{"a UTF-8 surrogate", Catalogue("1", "\"\xED\xA0\x80\"")},
        ReadCase{"a cut UTF-8 sequence", Catalogue("1", "\"\xE2\x82\"")},
        ReadCase{"a control character", Catalogue("1", "\"\x01\"")},
        ReadCase{"an unknown escape", Catalogue("1", "\"\\x\"")},
        ReadCase{"a fraction", Catalogue("1.0")}, ReadCase{"an exponent", Catalogue("1e0")},
        ReadCase{"minus zero", Catalogue("-0")}, ReadCase{"the lowest 64-bit number", Catalogue("-9223372036854775808")},
        ReadCase{"below 64 bits", Catalogue("-9223372036854775809")},
        ReadCase{"the highest unsigned 64-bit number", Catalogue("18446744073709551615")},
        ReadCase{"past 64 bits", Catalogue("18446744073709551616")},
        ReadCase{"too large for a double", Catalogue("1e400")}, ReadCase{"too small for a double", Catalogue("1e-400")},
        ReadCase{"a leading zero", Catalogue("01")}, ReadCase{"a bare minus", Catalogue("-")},
        ReadCase{"a point without digits", Catalogue("1.")}, ReadCase{"a plus sign", Catalogue("+1")},
        // Space between two values is not nothing: "1 2" is two numbers.
        ReadCase{"two numbers", Catalogue("1 2")}, ReadCase{"a broken word", Catalogue("tr ue")},
        ReadCase{"a literal", Catalogue("true")}, ReadCase{"null", Catalogue("null")},
        ReadCase{"a trailing comma", "{\"_levels\": [1,]}"}, ReadCase{"text after the document", Catalogue() + " x"},
        ReadCase{"space after the document", Catalogue() + " \r\n\t"}, ReadCase{"nothing", ""},
        ReadCase{"cut short", Catalogue().substr(0, 200)}, ReadCase{"deep lists", std::string(5000, '[')},
        ReadCase{"a top-level list", "[{\"_levels\": []}]"}, ReadCase{"levels not a list", "{\"_levels\": {}}"},
        ReadCase{"an empty key and a repeated one", "{\"\": 1, \"_levels\": 2, \"_levels\": []}"},
        ReadCase{"the levels twice, the last kept", "{\"_levels\": [], \"_levels\": " + json::parse(Catalogue())["_levels"].dump() + "}"},
        ReadCase{"a NUL inside", std::string("{\"_levels\": [\0]}", 16)}));

// Entries near the written form: each differs in one way that the direct
// reading must hand over to the tree, which says what the document says.
INSTANTIATE_TEST_SUITE_P(
    WrittenForm, CatalogueReaderTest,
    testing::Values(
        ReadCase{"as written", Written()}, ReadCase{"spaced", Spaced()},
        ReadCase{"a member twice, the last kept", Written("{\"level\":1,", "{\"level\":3,\"level\":1,")},
        ReadCase{"a holder's member twice", Written("\"isFixed\":true", "\"isFixed\":false,\"isFixed\":true")},
        ReadCase{"a member the form lacks", Written("\"level\":1,", "\"level\":1,\"note\":\"by hand\",")},
        ReadCase{"a coordinate with a third member", Written("{\"x\":6,\"y\":7}", "{\"x\":6,\"y\":7,\"z\":1}")},
        ReadCase{"a name that only starts like one", Written("\"count\"", "\"counts\"")},
        ReadCase{"a name run into the next", Written("\"value\":\"8\"", "\"isFixed\"value\":\"8\"")},
        ReadCase{"the holders twice",
                 Written("\"holders\":[", "\"holders\":[{\"coordinate\":{\"x\":0,\"y\":0},\"isFixed\":true,\"value\":\"1\"}],\"holders\":[")},
        ReadCase{"an escaped name", Written("\"level\"", "\"lev\\u0065l\"")},
        ReadCase{"an escaped text", Written("\"value\":\"8\"", "\"value\":\"\\u0038\"")},
        ReadCase{"a text outside ASCII", Written("\"value\":\"8\"", "\"value\":\"\xC3\xA9\"")},
        ReadCase{"a control character in a text", Written("\"value\":\"8\"", "\"value\":\"8\x01\"")},
        ReadCase{"a fraction for a whole number", Written("\"x\":6", "\"x\":6.0")},
        ReadCase{"an exponent for a whole number", Written("\"x\":6", "\"x\":6e0")},
        ReadCase{"a leading zero", Written("\"x\":6", "\"x\":06")},
        ReadCase{"minus zero", Written("\"y\":0", "\"y\":-0")},
        ReadCase{"the lowest 32-bit number", Written("\"level\":1", "\"level\":-2147483648")},
        ReadCase{"past 32 bits", Written("\"level\":1", "\"level\":4294967297")},
        ReadCase{"no count", Written(",\"count\":0", "")},
        ReadCase{"members in another order",
                 Written("{\"coordinate\":{\"x\":1,\"y\":0},\"count\":0,\"direction\":0}",
                         "{\"direction\":0,\"count\":0,\"coordinate\":{\"y\":0,\"x\":1}}")},
        ReadCase{"null for a coordinate", Written("\"gridSize\":{\"x\":6,\"y\":7}", "\"gridSize\":null")},
        ReadCase{"a number for true", Written("\"isFixed\":true", "\"isFixed\":1")},
        ReadCase{"a capital True", Written("\"isFixed\":true", "\"isFixed\":True")},
        ReadCase{"an object for the number", Written("\"level\":1", "\"level\":{}")},
        ReadCase{"a number before the level", Written("[\n{", "[\n1,\n{")},
        ReadCase{"cut inside the level", Written().substr(0, 120)}));

} // namespace
