/*
 * Runs the level catalogue through loading, checking, lookup, change and saving. The file tests
 * write a Levels.json into a private folder, load it through Levels::Default, and judge the result
 * by the levels kept, the left-out count and the captured error lines. Broken and oddly sized
 * levels come from case tables whose functions alter a good sample entry before it is written.
 * Many cases are then read again from the parsed document, which must give the same outcome. The
 * asset folder, the asset cache and the Updated event outlive a single test, so the fixtures reset
 * them.
 */
#include "puzzle/Levels.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "puzzle/SimpleEquationCalculator.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::Levels;
using Game::PuzzleInfo;
using nlohmann::json;

// Equations are held through pointers, so their fields are compared one by one; comparing the
// lists directly would compare addresses. The size check is an ASSERT because the loop indexes
// both lists with one index. It leaves only this helper, so the calling test carries on after a
// mismatch.
void ExpectSamePuzzle(const PuzzleInfo& actual, const PuzzleInfo& expected) {
    EXPECT_EQ(actual.gridSize, expected.gridSize);
    EXPECT_EQ(actual.holders, expected.holders);
    ASSERT_EQ(actual.equations.size(), expected.equations.size());
    for (std::size_t i = 0; i < actual.equations.size(); ++i) {
        EXPECT_EQ(actual.equations[i]->coordinate, expected.equations[i]->coordinate) << "equation " << i;
        EXPECT_EQ(actual.equations[i]->direction, expected.equations[i]->direction) << "equation " << i;
        EXPECT_EQ(actual.equations[i]->count, expected.equations[i]->count) << "equation " << i;
    }
}

// Puzzle and number are independent, so a test can store the same sample under several numbers.
// The JSON library sorts object keys, so a dumped entry has "info" before "level": the reader
// meets the puzzle before it knows its number.
json SampleEntry(std::size_t sample, int number) {
    json entry;
    entry["info"] = Game::SamplePuzzleInfos::Infos()[sample];
    entry["level"] = number;
    return entry;
}

// Each test reads assets from a fresh folder of its own.
class CatalogueTest : public testing::Test {
protected:
    // The old data folder is remembered before it is replaced. The cache is cleared last, because
    // a catalogue kept from an earlier test would otherwise be returned instead of the file this
    // test writes.
    void SetUp() override {
        _previousDataDir = platform::Assets::DataDir();
        _dir = testing_support::TestFolder("sumweave-levels");
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        platform::Assets::SetDataDir(_dir);
        platform::Assets::ClearCache();
    }

    // Clearing the cache here keeps this test's catalogue from reaching a later one that does not
    // use this fixture.
    void TearDown() override {
        platform::Assets::ClearCache();
        platform::Assets::SetDataDir(_previousDataDir);
        fs::remove_all(_dir);
    }

    // Writes the text as given, malformed or with NUL bytes inside. The stream is a temporary, so
    // it is flushed and closed at the end of the statement, before the catalogue is loaded.
    void WriteCatalogue(const std::string& text) const { std::ofstream(_dir / "Levels.json") << text; }
    void WriteCatalogue(const json& document) const { WriteCatalogue(document.dump(2)); }
    // Throws json::parse_error when the file is not valid JSON; one test uses this to show that a
    // broken file was left as it was.
    json ReadBack() const { return json::parse(std::ifstream(_dir / "Levels.json")); }

    fs::path _dir;
    fs::path _previousDataDir;
    platform::LogCapture _log;
};

// SetUp has just emptied the cache and nothing has been loaded since, so changing the folder is
// enough to make Default read the shipped file.
TEST_F(CatalogueTest, ShippedCatalogueLoadsCleanlyAndEveryLevelIsSolvable) {
    platform::Assets::SetDataDir(fs::path(SUMWEAVE_SOURCE_DIR) / "data");
    auto levels = Levels::Default();
    EXPECT_TRUE(_log.Texts(platform::LogLevel::Error).empty());
    EXPECT_EQ(levels->LeftOutCount(), 0u);
    ASSERT_GT(levels->size(), 0u);
    // Finding every number from 1 to the level count also proves that the numbers have no gap and
    // no repeat: n levels can cover n numbers only if each is used once.
    for (int number = 1; number <= static_cast<int>(levels->size()); ++number) {
        auto level = levels->GetLevel(number);
        ASSERT_FALSE(level.IsEmpty()) << "level " << number;
        std::map<platform::Vector2Int, std::string> values;
        for (const auto& holder : level.info.holders) values[holder.coordinate] = holder.value;
        for (const auto& equation : level.info.equations) {
            std::vector<std::string> members;
            // The map lookup gives an empty string for a cell that has no holder, so such a cell
            // reaches the calculator as an empty member.
            for (auto coordinate : equation->Coordinates()) members.push_back(values[coordinate]);
            EXPECT_TRUE(SimpleEquationCalculator::IsRight(members)) << "level " << number;
        }
    }
}

// Level 2 is added only in memory and never saved, so the second lookup can see it only by
// returning the same object. EXPECT_EQ on the two shared pointers compares identity, not content.
TEST_F(CatalogueTest, EveryLookupSharesOneCatalogueForTheRun) {
    WriteCatalogue(json{{"_levels", {SampleEntry(0, 1)}}});
    auto first = Levels::Default();
    first->AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 2);
    auto again = Levels::Default();
    EXPECT_EQ(first, again);
    EXPECT_FALSE(again->GetLevel(2).IsEmpty());
}

// The second Default call must return the same empty catalogue without trying the file again; a
// retry would log a second error and break the count of one.
TEST_F(CatalogueTest, MissingFileGivesOneErrorAndAnEmptyCatalogueKeptForTheRun) {
    auto levels = Levels::Default();
    EXPECT_EQ(levels->size(), 0u);
    EXPECT_EQ(Levels::Default(), levels);
    auto errors = _log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Levels.json"), std::string::npos);
}

// Each text must give an empty catalogue and exactly one error line, which starts with the file's
// path and contains the expected reason.
TEST_F(CatalogueTest, MalformedFilesLoadNothingAndNeverThrow) {
    // Nesting far deeper than any level is refused rather than walked into a stack overflow.
    const std::string deepList = "{\"_levels\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    const std::string deepEntry = "{\"_levels\": [{\"level\": 1, \"info\": " + std::string(100000, '[') +
                                  std::string(100000, ']') + "}]}";
    // Deep only outside the list, and exactly one container too deep (the root counts, empty ones do not).
    const std::string deepBeside = "{\"_levels\": [], \"notes\": " + std::string(300, '[') + "1" + std::string(300, ']') + "}";
    // The root object and 256 lists make 257 containers, one over the limit of 256. The 1 in the
    // middle keeps the innermost list from being empty, since an empty one would not count.
    const std::string oneTooDeep = "{\"_levels\": " + std::string(256, '[') + "1" + std::string(256, ']') + "}";
    // The library stops reading at a NUL byte; the catalogue's reader does not.
    const std::string nulTail("{\"_levels\": []}\0junk", 20);
    // Pairs of file text and the reason expected in its error. In the NUL case the JSON before the
    // NUL is 15 characters long, at offsets 0 to 14, so the NUL is at offset 15. That string is
    // built with an explicit length of 20 because a plain literal would be cut at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "malformed JSON"},
        {"[]", "_levels: missing or not a list"},
        {"{\"_levels\": 5}", "_levels: missing or not a list"},
        {"{\"levels\": []}", "_levels: missing or not a list"},
        {"null", "_levels: missing or not a list"},
        {deepList, "containers nested more than 256 deep"},
        {deepEntry, "containers nested more than 256 deep"},
        {deepBeside, "containers nested more than 256 deep"},
        {oneTooDeep, "containers nested more than 256 deep"},
        {nulTail, "a NUL byte at offset 15"},
    };
    const std::string source = platform::Assets::PathOf(Levels::ASSET_NAME).string();
    for (const auto& [text, reason] : cases) {
        // The deep texts are over 200,000 characters long, so failure messages show only the
        // start.
        const std::string shown = text.substr(0, 40);
        // An empty catalogue from a failed load is cached too. Without clearing, each later case
        // would get the first case's result and log nothing.
        platform::Assets::ClearCache();
        _log.Clear();
        WriteCatalogue(text);
        std::shared_ptr<Levels> levels;
        ASSERT_NO_THROW(levels = Levels::Default()) << shown;
        EXPECT_EQ(levels->size(), 0u) << shown;
        const auto errors = _log.Texts(platform::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << shown;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the path.
        EXPECT_EQ(errors[0].rfind(source + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];

        // A text the library parses reads the same from its parsed document.
        if (text.find('\0') != std::string::npos || !json::accept(text)) continue;
        // The errors of the first load were copied out above, so the log can be emptied and the
        // second load's lines compared with them.
        _log.Clear();
        const Levels whole = Levels::FromJson(json::parse(text), source);
        EXPECT_EQ(whole.size(), 0u) << shown;
        EXPECT_EQ(_log.Texts(platform::LogLevel::Error), errors) << shown;
    }
    // One level less deep is read.
    _log.Clear();
    // The root and 255 lists make 256 containers, exactly the limit. Both readers must accept it
    // without logging a line of any level.
    const std::string deepest = "{\"_levels\": [], \"notes\": " + std::string(255, '[') + "1" + std::string(255, ']') + "}";
    EXPECT_EQ(Levels::FromText(deepest, source).LeftOutCount(), 0u);
    EXPECT_EQ(Levels::FromJson(json::parse(deepest), source).LeftOutCount(), 0u);
    EXPECT_TRUE(_log.Lines().empty());
}

// A folder exists at the path but cannot be read as a file, so it has its own error text. Save
// must then fail and leave the folder standing.
TEST_F(CatalogueTest, AFolderInPlaceOfTheFileLoadsNothingOnceAndIsNotOverwritten) {
    fs::create_directories(_dir / "Levels.json");
    std::shared_ptr<Levels> levels;
    ASSERT_NO_THROW(levels = Levels::Default());
    EXPECT_EQ(levels->size(), 0u);
    EXPECT_EQ(Levels::Default(), levels);
    auto errors = _log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Levels.json: is a folder"), std::string::npos) << errors[0];
    std::string error;
    EXPECT_FALSE(levels->Save(&error));
    EXPECT_TRUE(fs::is_directory(_dir / "Levels.json"));
}

// One way to spoil a good level and the complaint it must cause. `lines` comes last and has a
// default, so a row may leave it out when the number of lines does not matter.
struct BrokenCase {
    const char* what;
    // Spoils level 2 (the second sample) in place.
    std::function<void(json& entry)> spoil;
    // Expected in one error line besides the file and the level.
    const char* fragment;
    // How many error lines the problem gives; 0: not checked.
    std::size_t lines = 0;
};

// GoogleTest prints parameters with this operator, so a failing case shows its description rather
// than raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.what; }

// CatalogueTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenLevelTest : public CatalogueTest, public testing::WithParamInterface<BrokenCase> {};

// The spoiled entry is the second in the list, so errors name it _levels[1] even when its number
// is missing or changed. The good first entry shows that one bad level does not take the others
// with it.
TEST_P(BrokenLevelTest, IsLoggedByLevelAndFieldAndLeftOut) {
    json document{{"_levels", {SampleEntry(0, 1), SampleEntry(1, 2)}}};
    GetParam().spoil(document["_levels"][1]);
    WriteCatalogue(document);

    auto levels = Levels::Default();
    ASSERT_EQ(levels->size(), 1u);
    EXPECT_EQ(levels->begin()->level, 1);
    EXPECT_EQ(levels->LeftOutCount(), 1u);
    auto errors = _log.Texts(platform::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // Every line must name the file, the entry and the outcome, but the case's own fragment needs
    // to appear in only one, since a single problem may cause several lines.
    for (const auto& line : errors) {
        EXPECT_NE(line.find("Levels.json"), std::string::npos) << line;
        EXPECT_NE(line.find("_levels[1]"), std::string::npos) << line;
        EXPECT_NE(line.find("left out"), std::string::npos) << line;
        found |= line.find(GetParam().fragment) != std::string::npos;
    }
    EXPECT_TRUE(found) << "no line with: " << GetParam().fragment << "\nfirst line: " << errors[0];
    if (GetParam().lines) {
        EXPECT_EQ(errors.size(), GetParam().lines) << errors[0];
    }

    // A document already parsed is checked the same way as the streamed file.
    _log.Clear();
    // Error lines start with the source name, so the same path is passed here; otherwise the
    // comparison of both sets of lines would fail on the prefix alone.
    auto parsed = Levels::FromJson(document, platform::Assets::PathOf("Levels").string());
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed.LeftOutCount(), 1u);
    EXPECT_EQ(_log.Texts(platform::LogLevel::Error), errors);
}

// Returns a reference into the entry, so assigning to it changes the document. Adding or inserting
// holders can move the list's storage and leave an earlier reference dangling.
json& Holder(json& entry, std::size_t k) { return entry["info"]["holders"][k]; }
json& FirstEquation(json& entry) { return entry["info"]["equations"][0]; }
// Finds a holder by its cell, so a case does not depend on the order of the list.
json& HolderAt(json& entry, int x, int y) {
    for (auto& holder : entry["info"]["holders"])
        if (holder["coordinate"]["x"] == x && holder["coordinate"]["y"] == y) return holder;
    // Throwing makes a wrong coordinate in a case table fail its test instead of silently leaving
    // the level unspoiled.
    throw std::out_of_range("no holder at " + std::to_string(x) + ", " + std::to_string(y));
}
// The second sample's one blank, where 7 + 2 = 9 and 8 + 2 = 10 cross.
json& BlankAtCrossing(json& entry) { return HolderAt(entry, 2, 2); }

// The second sample has nine holders, indexes 0 to 8, so a pushed copy becomes holders[9]. Its
// first equation runs down column 2 from (2, 0) and its second along row 2, and they share the
// cell (2, 2). A count of 6 is refused for being even, while 2000000001 is odd and is reported at
// cell 5, the first one without a holder. A 3 in the shared cell breaks both equations, yet they
// are reported in one line; an 11 at (4, 2) breaks only the second.
INSTANTIATE_TEST_SUITE_P(
    Problems, BrokenLevelTest,
    testing::Values(
        BrokenCase{"duplicated holder", [](json& e) { e["info"]["holders"].push_back(Holder(e, 0)); },
                   "info.holders[9].coordinate: (2, 0) is already used by info.holders[0]"},
        BrokenCase{"equation off the holders", [](json& e) { FirstEquation(e)["coordinate"] = {{"x", 3}, {"y", 0}}; },
                   "info.equations[0]: runs off the holders at cell 0 (3, 0)"},
        BrokenCase{"unknown direction", [](json& e) { FirstEquation(e)["direction"] = 7; },
                   "info.equations[0].direction: 7 is not a direction"},
        BrokenCase{"even cell count", [](json& e) { FirstEquation(e)["count"] = 6; }, "info.equations[0].count: 6"},
        BrokenCase{"huge cell count", [](json& e) { FirstEquation(e)["count"] = 2000000001; },
                   "info.equations[0]: runs off the holders at cell 5 (2, 5)"},
        BrokenCase{"operator where a number belongs", [](json& e) { Holder(e, 0)["value"] = "+"; },
                   "info.equations[0]: cell 0 (2, 0) holds \"+\" where a number belongs"},
        BrokenCase{"number where an operator belongs", [](json& e) { Holder(e, 1)["value"] = "3"; },
                   "cell 1 (2, 1) holds \"3\" where an operator belongs"},
        BrokenCase{"unknown value", [](json& e) { Holder(e, 0)["value"] = "?"; },
                   "info.holders[0].value: \"?\" is not a number, an operator or \"=\""},
        BrokenCase{"blank that is not a number", [](json& e) { Holder(e, 7)["value"] = "="; },
                   "info.holders[7].value: the blank holds \"=\""},
        BrokenCase{"missing isFixed", [](json& e) { Holder(e, 0).erase("isFixed"); }, "info.holders[0].isFixed"},
        BrokenCase{"coordinate as text", [](json& e) { Holder(e, 0)["coordinate"]["x"] = "2"; },
                   "info.holders[0].coordinate: missing or not {x, y} whole numbers"},
        BrokenCase{"no holder", [](json& e) { e["info"]["holders"] = json::array(); }, "info.holders: the puzzle has no cell"},
        BrokenCase{"no equation", [](json& e) { e["info"]["equations"] = json::array(); }, "info.equations: the puzzle"},
        BrokenCase{"no info", [](json& e) { e.erase("info"); }, "info: missing"},
        BrokenCase{"no number", [](json& e) { e.erase("level"); }, ": _levels[1]: level: missing"},
        BrokenCase{"number below one", [](json& e) { e["level"] = 0; }, "level: the number must be 1 or more"},
        BrokenCase{"repeated number", [](json& e) { e["level"] = 1; }, "level: 1 is already used by _levels[0]"},
        BrokenCase{"not an object", [](json& e) { e = 42; }, "_levels[1]: the entry is not an object"},
        BrokenCase{"no blank",
                   [](json& e) {
                       // Fixing every holder removes the sample's only blank; the equations stay
                       // right, so this is the one problem reported.
                       for (auto& holder : e["info"]["holders"]) holder["isFixed"] = true;
                   },
                   "level 2 (_levels[1]): info.holders: no blank, so there is nothing to play", 1},
        BrokenCase{"answer that breaks both equations", [](json& e) { BlankAtCrossing(e)["value"] = "3"; },
                   "level 2 (_levels[1]): info.equations[0]: 7 + 3 = 9 is wrong with the stored answers (and 1 more "
                   "equation); level left out", 1},
        BrokenCase{"given number that breaks an equation", [](json& e) { HolderAt(e, 4, 2)["value"] = "11"; },
                   "info.equations[1]: 8 + 2 = 11 is wrong with the stored answers", 1},
        // The later holders must still be found as themselves, not as their neighbours.
        BrokenCase{"unreadable holder before good ones",
                   [](json& e) { e["info"]["holders"].insert(e["info"]["holders"].begin(), json{{"x", 9}}); },
                   "info.holders[0].coordinate: missing", 3},
        BrokenCase{"holders spanning more than the largest board",
                   [](json& e) {
                       // The sample covers columns 0 to 4 and rows 0 to 4. A holder at x = 70
                       // stretches that to 71 columns by 5 rows, and as it belongs to no equation,
                       // only the span is wrong.
                       e["info"]["holders"].push_back(
                           json{{"coordinate", {{"x", 70}, {"y", 0}}}, {"value", "5"}, {"isFixed", true}});
                   },
                   "level 2 (_levels[1]): info.holders: they span 71 x 5 cells, more than the largest board, 64 x 64; "
                   "level left out", 1},
        BrokenCase{"more holders than the largest board",
                   [](json& e) {
                       // Stops at 4097 holders, one more than 64 x 64. The copies all share one
                       // coordinate, yet the expected line is the one about the number of cells,
                       // so repeated coordinates must not hide it.
                       auto& holders = e["info"]["holders"];
                       while (holders.size() <= 64 * 64) holders.push_back(holders[0]);
                   },
                   "info.holders: 4097 cells are more than the largest board holds (4096)"}));

// Play trims a level to its holders and ignores the stored size, so a level
// whose holders do not fit that size loads, trimmed, as the board plays it.
struct TrimCase {
    // Also becomes the test's name, with everything but letters and digits turned into
    // underscores, so two descriptions must not differ in punctuation alone.
    const char* what;
    // Changes level 2 (the second sample) in place.
    std::function<void(json& entry)> change;
};

std::ostream& operator<<(std::ostream& out, const TrimCase& c) { return out << c.what; }

// Every holder and equation of the entry moved by (dx, dy).
void Shift(json& entry, int dx, int dy) {
    // Holders and equations move together; moving just one list would leave the equations pointing
    // at cells without holders. The sums are plain int, so an offset must keep every coordinate
    // within that range.
    for (auto* list : {&entry["info"]["holders"], &entry["info"]["equations"]})
        for (auto& item : *list) {
            item["coordinate"]["x"] = item["coordinate"]["x"].get<int>() + dx;
            item["coordinate"]["y"] = item["coordinate"]["y"].get<int>() + dy;
        }
}

// Loads a level whose size or position was altered while its puzzle stayed the same, so the
// outcome can be compared with the untouched sample.
class TrimmedLevelTest : public CatalogueTest, public testing::WithParamInterface<TrimCase> {};

// The sample already starts at (0, 0) and fills its 5 x 5 size, so a trimmed level must equal it
// exactly, whatever size or offset was stored.
TEST_P(TrimmedLevelTest, LoadsTrimmedToItsHolders) {
    json document{{"_levels", {SampleEntry(0, 1), SampleEntry(1, 2)}}};
    GetParam().change(document["_levels"][1]);
    WriteCatalogue(document);

    auto levels = Levels::Default();
    // Compared with an empty list rather than tested with empty(), so a failure prints the
    // unexpected lines.
    EXPECT_EQ(_log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(levels->LeftOutCount(), 0u);
    ASSERT_EQ(levels->size(), 2u);
    ExpectSamePuzzle(levels->GetLevel(2).info, Game::SamplePuzzleInfos::Infos()[1]);

    // A document already parsed reads the same.
    auto parsed = Levels::FromJson(document, platform::Assets::PathOf("Levels").string());
    EXPECT_EQ(parsed.LeftOutCount(), 0u);
    ExpectSamePuzzle(parsed.GetLevel(2).info, Game::SamplePuzzleInfos::Infos()[1]);
}

// A stored width of 4 covers columns 0 to 3, which leaves the holder at (4, 2) outside. The sizes
// 0, -5 and 65 are no usable board size either, yet none of them may reject the level.
INSTANTIATE_TEST_SUITE_P(
    StoredSizes, TrimmedLevelTest,
    testing::Values(TrimCase{"holder outside the stored size", [](json& e) { e["info"]["gridSize"] = {{"x", 4}, {"y", 5}}; }},
                    TrimCase{"no stored size", [](json& e) { e["info"]["gridSize"] = {{"x", 0}, {"y", 0}}; }},
                    TrimCase{"negative stored size", [](json& e) { e["info"]["gridSize"] = {{"x", -5}, {"y", 5}}; }},
                    TrimCase{"stored size larger than the largest board",
                             [](json& e) { e["info"]["gridSize"] = {{"x", 65}, {"y", 5}}; }},
                    TrimCase{"negative coordinates", [](json& e) { Shift(e, -3, -2); }},
                    TrimCase{"holders far from the corner", [](json& e) { Shift(e, 100, 7); }},
                    TrimCase{"holders at the far ends of the coordinates",
                             [](json& e) {
                                 // Columns 0 to 4 land on 2147483643 to 2147483647 and rows 0 to 4
                                 // on -2147483648 to -2147483644, the two ends of int. Trimming
                                 // must avoid negating the smallest row, as the result would not
                                 // fit. The lower end is written as a subtraction because
                                 // 2147483648 is not an int literal.
                                 Shift(e, 2147483647 - 4, -2147483647 - 1);
                                 e["info"]["gridSize"] = {{"x", 0}, {"y", 0}};
                             }}),
    [](const testing::TestParamInfo<TrimCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "no stored size"
        // becomes "no_stored_size". The cast is needed because isalnum is undefined for negative
        // char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Turns 7 + 2 = 9 into 7 / 2 = 3, which holds only when 3.5 is cut to 3. The shared cell keeps its
// 2, so the crossing 8 + 2 = 10 stays right.
TEST_F(CatalogueTest, AQuotientTruncatedAsThePlayedBoardDoesStillLoads) {
    json entry = SampleEntry(1, 1);
    // 7 / 2 = 3 down the column, as the board's evaluator reads it.
    HolderAt(entry, 2, 1)["value"] = "/";
    HolderAt(entry, 2, 4)["value"] = "3";
    WriteCatalogue(json{{"_levels", {entry}}});
    EXPECT_EQ(Levels::Default()->size(), 1u);
    // GoogleTest evaluates the streamed text only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(_log.Texts(platform::LogLevel::Error).empty()) << _log.Texts(platform::LogLevel::Error).front();
}

TEST_F(CatalogueTest, OtherTopLevelMembersAreIgnored) {
    // "note" holds an object with its own "_levels" member, which must not be taken for the list
    // at the root. Keys are sorted when dumped, so the file has the real list first, then "note",
    // then "tail" with its nested lists.
    json document{{"note", {{"_levels", 1}}}, {"_levels", {SampleEntry(0, 1), SampleEntry(1, 2)}}, {"tail", {1, {2, 3}}}};
    WriteCatalogue(document);
    auto levels = Levels::Default();
    EXPECT_EQ(levels->size(), 2u);
    EXPECT_TRUE(_log.Texts(platform::LogLevel::Error).empty());
    ExpectSamePuzzle(levels->GetLevel(2).info, Game::SamplePuzzleInfos::Infos()[1]);
}

TEST_F(CatalogueTest, UnreadableFileIsNotOverwrittenBySave) {
    // The text ends after a comma, so the first entry is complete but the document is not. Nothing
    // is salvaged from it: the catalogue must come out empty.
    WriteCatalogue(std::string("{\"_levels\": [") + SampleEntry(0, 1).dump() + ",");
    auto levels = Levels::Default();
    EXPECT_EQ(levels->size(), 0u);
    // Gives the catalogue something to write, so Save has to fail because of the unreadable file
    // and not for want of levels.
    levels->AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 1);
    std::string error;
    EXPECT_FALSE(levels->Save(&error));
    EXPECT_NE(error.find("Levels.json"), std::string::npos);
    // Still getting a parse error proves that the broken text was not replaced.
    EXPECT_THROW(ReadBack(), json::parse_error);
}

// Numbers 1, 2, 5 and 7 leave two gaps. Each stretch of missing numbers gets one line, as a range
// for 3-4 and as a single number for 6, and no level is dropped for it.
TEST_F(CatalogueTest, GapsInLevelNumbersAreReportedOncePerRunButLoad) {
    WriteCatalogue(json{{"_levels", {SampleEntry(0, 1), SampleEntry(1, 2), SampleEntry(0, 5), SampleEntry(1, 7)}}});
    auto levels = Levels::Default();
    EXPECT_EQ(levels->size(), 4u);
    auto errors = _log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("levels 3-4 are missing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("level 6 is missing"), std::string::npos) << errors[1];
}

// Dropping level 2 leaves 1 and 3, which looks like a gap. The only line allowed is the one about
// the bad direction.
TEST_F(CatalogueTest, LevelLeftOutIsNotReportedAgainAsAGap) {
    json document{{"_levels", {SampleEntry(0, 1), SampleEntry(1, 2), SampleEntry(0, 3)}}};
    document["_levels"][1]["info"]["equations"][0]["direction"] = 9;
    WriteCatalogue(document);
    auto levels = Levels::Default();
    EXPECT_EQ(levels->size(), 2u);
    EXPECT_EQ(_log.Texts(platform::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(levels->GetLevel(2).IsEmpty());
}

// A level that fails the checks is kept as raw JSON and written after the good ones. Here the file
// becomes level 1, the added level 3, then the old level 2 with its "?" unchanged, so saving does
// not lose an entry that someone could still repair.
TEST_F(CatalogueTest, WritingBackKeepsEveryLevelIncludingLeftOutOnes) {
    json document{{"_levels", {SampleEntry(0, 1), SampleEntry(1, 2)}}};
    document["_levels"][1]["info"]["holders"][0]["value"] = "?";
    WriteCatalogue(document);
    auto levels = Levels::Default();
    levels->AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 3);
    std::string error;
    ASSERT_TRUE(levels->Save(&error)) << error;

    EXPECT_EQ(ReadBack(), levels->ToJson());
    EXPECT_EQ(json::parse(Levels().ToText()), Levels().ToJson());
    auto written = ReadBack()["_levels"];
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], document["_levels"][1]);
    // Without this, Default would return the object that was just saved and the file would not be
    // read at all.
    platform::Assets::ClearCache();
    auto reloaded = Levels::Default();
    // Level 2 is still broken in the saved file, so it is left out again and only 1 and 3 load.
    ASSERT_EQ(reloaded->size(), 2u);
    ExpectSamePuzzle(reloaded->GetLevel(1).info, Game::SamplePuzzleInfos::Infos()[0]);
    ExpectSamePuzzle(reloaded->GetLevel(3).info, Game::SamplePuzzleInfos::Infos()[1]);
}

TEST_F(CatalogueTest, FailedWriteLeavesTheFileAndSaysWhy) {
    WriteCatalogue(json{{"_levels", {SampleEntry(0, 1)}}});
    auto before = ReadBack();
    Levels levels;
    std::string error;
    // A folder at the target path makes the write fail.
    fs::create_directories(_dir / "blocked");
    EXPECT_FALSE(levels.WriteToFile(_dir / "blocked", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBack(), before);
}

Game::Level NumberedSample(std::size_t sample, int number) {
    return Game::Level{Game::SamplePuzzleInfos::Infos()[sample], number};
}

// The constructor accepts a repeated number, unlike loading from a file. The samples differ in
// size, 6 x 7 against 5 x 5, so the size tells which of the two levels numbered 2 was returned.
TEST(LevelCatalogue, GetLevelFindsTheFirstWithTheNumberOrTheEmptyLevel) {
    Levels levels({NumberedSample(0, 2), NumberedSample(1, 1), NumberedSample(1, 2)});
    EXPECT_EQ(levels.GetLevel(2).info.gridSize, platform::Vector2Int(6, 7));
    EXPECT_EQ(levels.GetLevel(1).info.gridSize, platform::Vector2Int(5, 5));
    EXPECT_TRUE(levels.GetLevel(3).IsEmpty());
    EXPECT_TRUE(levels.GetLevel(0).IsEmpty());
}

// Stored as 3, 1, 3, 2 and then 0, the puzzles must come out as 0, 1, 2, 3, 3. The two threes keep
// their stored order, so 6 x 7 comes before 5 x 5. AddOrUpdateLevel takes the number 0, which a
// file may not use.
TEST(LevelCatalogue, PuzzleInfosAreByNumberKeepingStoredOrderForTies) {
    Levels levels({NumberedSample(0, 3), NumberedSample(1, 1), NumberedSample(1, 3), NumberedSample(0, 2)});
    levels.AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 0);
    std::vector<platform::Vector2Int> sizes;
    for (const auto& info : levels.PuzzleInfos()) sizes.push_back(info.gridSize);
    EXPECT_EQ(sizes, (std::vector<platform::Vector2Int>{{5, 5}, {5, 5}, {6, 7}, {6, 7}, {5, 5}}));
    // PuzzleInfos must sort a copy: the catalogue itself keeps its stored order.
    std::vector<int> stored;
    for (const auto& level : levels) stored.push_back(level.level);
    EXPECT_EQ(stored, (std::vector<int>{3, 1, 3, 2, 0}));
}

// Updated is shared by all catalogues, and the callbacks capture locals of the test body by
// reference. TearDown therefore drops every subscription, or a later test raising the event would
// call into variables that no longer exist.
class UpdatedTest : public testing::Test {
protected:
    void TearDown() override {
        for (auto token : _tokens) Levels::Updated.Unsubscribe(token);
    }
    void Watch(std::function<void()> callback) { _tokens.push_back(Levels::Updated.Subscribe(std::move(callback))); }
    std::vector<platform::Subscription> _tokens;
};

// Number 4 falls between 1 and 9 but goes to the end, because levels are not kept sorted. Both
// callbacks run once, in the order they subscribed.
TEST_F(UpdatedTest, NewNumberAppendsAndRaisesOnce) {
    Levels levels({NumberedSample(0, 1), NumberedSample(0, 9)});
    std::vector<std::string> calls;
    Watch([&] { calls.push_back("first"); });
    Watch([&] { calls.push_back("second"); });
    levels.AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.All().back().level, 4);
}

// The new puzzle takes the old one's place at index 1, so neither the count nor the order changes.
TEST_F(UpdatedTest, ExistingNumberIsReplacedInPlace) {
    Levels levels({NumberedSample(0, 1), NumberedSample(0, 2), NumberedSample(0, 3)});
    int raised = 0;
    Watch([&] { ++raised; });
    levels.AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[1], 2);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.All()[1].level, 2);
    EXPECT_EQ(levels.All()[1].info.gridSize, platform::Vector2Int(5, 5));
    // After this a further change must leave the counter at 1. The token stays in the list, so
    // TearDown passes it to Unsubscribe a second time, and that call has to tolerate a token
    // already removed.
    Levels::Updated.Unsubscribe(_tokens.back());
    levels.AddOrUpdateLevel(Game::SamplePuzzleInfos::Infos()[0], 2);
    EXPECT_EQ(raised, 1);
}

} // namespace
