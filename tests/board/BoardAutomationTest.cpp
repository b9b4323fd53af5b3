/*
 * Tests the board from the side of the automation tools: target names that resolve to screen
 * points, and the JSON dump of holders and pool slots. SetUp makes a row of three holders with a
 * given "4", an open place and an unused place, and a pool holding "7" and "8". The tests compare
 * the tools' answers with the live objects, so they do not depend on fixed pixel positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::automation::Targets;

namespace {

class BoardAutomationTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        MakeBoard();
        // Coordinate (2, 0) is inside the size but not in the list, so its holder exists and is
        // inactive.
        controller->SetUp({3, 1}, {{{0, 0}, CellInfo{"4"}}, {{1, 0}, CellInfo{}}});
        pool->Setup({CellInfo{"7"}, CellInfo{"8"}});
    }
};

TEST_F(BoardAutomationTest, HolderAndPoolTargetsAreTheCentresOfTheirObjects) {
    struct Case {
        const char* kind;
        std::vector<std::string> args;
        platform::GameObject* object;
    };
    // A null object marks arguments that must not resolve: x = 3 is past the last column, 2, pool
    // index 2 is past the last slot, 1, and the others are incomplete, not a number or negative.
    const std::vector<Case> cases{
        {"holder", {"1", "0"}, grid->At(1, 0)->GetGameObject()},
        {"holder", {"2", "0"}, grid->At(2, 0)->GetGameObject()},
        {"pool", {"1"}, pool->Holders()[1]->GetGameObject()},
        {"holder", {"3", "0"}, nullptr},
        {"holder", {"1"}, nullptr},
        {"holder", {"x", "0"}, nullptr},
        {"pool", {"2"}, nullptr},
        {"pool", {"-1"}, nullptr},
    };
    for (const auto& c : cases) {
        auto resolved = Targets::Resolve(c.kind, c.args);
        // ASSERT, because the lines below read through the optional and would be undefined without
        // a value.
        ASSERT_EQ(resolved.has_value(), c.object != nullptr) << c.kind << " " << c.args[0];
        if (!c.object) continue;
        const auto expected = platform::Canvas::CenterPixelOf(c.object);
        EXPECT_NEAR(resolved->x, expected.x, 1e-3);
        EXPECT_NEAR(resolved->y, expected.y, 1e-3);
    }
}

TEST_F(BoardAutomationTest, DumpListsHoldersAndPoolSlots) {
    // The pointer is fetched while the slot still holds the cell; then the cell leaves the pool
    // before it joins the board.
    Cell* seven = pool->Holders()[0]->GetCell();
    pool->Remove(seven);
    controller->AddCell(seven, {1, 0});
    grid->At(2, 0)->SetHighlight(true);

    const auto dump = platform::automation::Dump::Build();
    const auto& holders = dump.at("holders");
    ASSERT_EQ(holders.size(), 3u);
    EXPECT_EQ(holders[0].at("coordinate"), (nlohmann::json{{"x", 0}, {"y", 0}}));
    EXPECT_EQ(holders[0].at("value"), "4");
    // The "4" came with the board's set-up and is fixed; the "7" placed from the pool is not.
    EXPECT_EQ(holders[0].at("fixed"), true);
    EXPECT_EQ(holders[0].at("look"), "DEFAULT_FIXED");
    EXPECT_EQ(holders[1].at("value"), "7");
    EXPECT_EQ(holders[1].at("fixed"), false);
    EXPECT_EQ(holders[1].at("active"), true);
    EXPECT_EQ(holders[2].at("active"), false);
    // Highlight and activity are independent: this holder is inactive and still reports its
    // highlight. Its missing cell is a JSON null, not an empty text.
    EXPECT_EQ(holders[2].at("highlighted"), true);
    EXPECT_TRUE(holders[2].at("value").is_null());
    EXPECT_EQ(holders[2].at("holderLook"), "DEACTIVE");
    const auto rect = platform::automation::CanvasRectOf(*grid->At(1, 0)->GetGameObject());
    EXPECT_NEAR(holders[1].at("rect").at("width").get<float>(), rect.width, 1e-3);
    EXPECT_NEAR(holders[1].at("rect").at("x").get<float>(), rect.x, 1e-3);

    const auto& slots = dump.at("pool");
    ASSERT_EQ(slots.size(), 2u);
    // The rect is copied from the dump itself, so this exact comparison covers the set of keys and
    // the other values, but not the rect. The slot goes on naming "7" after the cell has left.
    EXPECT_EQ(slots[0], (nlohmann::json{{"value", "7"}, {"present", false}, {"moving", false}, {"rect", slots[0].at("rect")}}));
    EXPECT_EQ(slots[1].at("value"), "8");
    EXPECT_EQ(slots[1].at("present"), true);
}

} // namespace
