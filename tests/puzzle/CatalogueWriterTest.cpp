// A level's line of the catalogue file is written straight as text (the level
// tool writes one per level it makes): it must say what a dumped document of
// the same level says, byte for byte, and a file written piece by piece must
// equal the one written whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/CatalogueWriter.h"
#include "puzzle/SamplePuzzleInfos.h"

namespace {

using Game::Level;
using nlohmann::json;

// What the document says: members in the reader's order, each dumped by nlohmann.
std::string Dumped(const Level& level) {
    auto equations = json::array();
    for (const auto& equation : level.info.equations)
        if (equation) equations.push_back(*equation);
    return "{\"level\":" + std::to_string(level.level) + ",\"info\":{\"gridSize\":" + json(level.info.gridSize).dump() +
           ",\"holders\":" + json(level.info.holders).dump() + ",\"equations\":" + equations.dump() + "}}";
}

struct EntryCase {
    std::string name;
    std::string value;  // the first holder's value
};

class EntryTextTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTextTest, SaysWhatTheDumpedDocumentSays) {
    for (const auto& sample : Game::SamplePuzzleInfos::Infos()) {
        Game::PuzzleInfo info = sample;
        ASSERT_FALSE(info.holders.empty());
        info.holders[0].value = GetParam().value;
        info.holders[0].coordinate = {-3, 12};
        // An empty slot in the equation list is not written.
        info.equations.insert(info.equations.begin(), nullptr);
        Level level{info, 1234};
        EXPECT_EQ(Game::CatalogueWriter::EntryText(level), Dumped(level));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, EntryTextTest,
                         ::testing::Values(EntryCase{"Number", "42"}, EntryCase{"Empty", ""},
                                           EntryCase{"Quote", "4\"2"}, EntryCase{"Backslash", "a\\b"},
                                           EntryCase{"Control", "1\n2\t3\x01"},
                                           EntryCase{"NonAscii", "\xc3\xa9\xe2\x88\x92" "7"},
                                           EntryCase{"Delete", "x\x7fy"}),
                         [](const auto& info) { return info.param.name; });

TEST(CatalogueText, PiecesMakeTheWholeText) {
    std::vector<Level> levels;
    for (const auto& sample : Game::SamplePuzzleInfos::Infos()) levels.push_back(Level{sample, int(levels.size()) + 1});
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, levels.size()}) {
        std::vector<Level> some(levels.begin(), levels.begin() + static_cast<long>(count));
        std::string pieces = Game::CatalogueWriter::TextOpening();
        for (std::size_t i = 0; i < some.size(); ++i)
            pieces += Game::CatalogueWriter::TextSeparator(i == 0) + Game::CatalogueWriter::EntryText(some[i]);
        pieces += Game::CatalogueWriter::TextClosing(some.empty());
        EXPECT_EQ(pieces, Game::CatalogueWriter::ToText(some, {})) << count << " levels";
        EXPECT_EQ(json::parse(pieces)["_levels"].size(), count);
    }
}

} // namespace
