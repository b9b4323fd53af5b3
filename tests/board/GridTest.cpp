/*
 * Checks the board grid, which makes one square holder for each coordinate and centres the block
 * of holders in its content rectangle. Each resize works out a tile width, replaces the holders
 * and tells its subscribers. The tests compare widths and centres worked out by hand, with default
 * and preset spacing, then cover addressing, replacement and a grid with no content or template.
 * Holders are stored row by row, and code that reads them by index depends on that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CellHolder.h"
#include "board/GridExtensions.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Vector2;
using platform::Vector2Int;

namespace {

class GridTest : public board_test::BoardTest {};

struct TileWidthCase {
    Vector2 content;
    Vector2Int size;
    float tileWidth;
};

// The width is the smaller of the two fits, (length - 60 - 3 * (n - 1)) / n taken along each axis,
// and at most 100.
TEST_F(GridTest, TileWidthIsTheSmallestFitCappedAtTheMaximum) {
    const std::vector<TileWidthCase> cases{
        {{1000, 1000}, {6, 7}, 100},      // the cap binds: 154.17 by width, 131.71 by height
        {{1000, 1000}, {20, 20}, 44.15f}, // (1000 - 60 - 57) / 20
        {{1000, 300}, {3, 3}, 78},        // the height binds: (300 - 60 - 6) / 3
        {{200, 1000}, {2, 1}, 68.5f},     // the width binds: (200 - 60 - 3) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " in " << c.content.x << "x" << c.content.y);
        MakeBoard(c.content);
        grid->ReSizeBoard(c.size);
        EXPECT_NEAR(grid->TileWidth(), c.tileWidth, 1e-3);
        ASSERT_EQ(grid->Tiles().size(), static_cast<std::size_t>(c.size.x * c.size.y));
        for (const auto& tile : grid->Tiles()) {
            EXPECT_NEAR(tile->Size().x, c.tileWidth, 1e-3);
            EXPECT_NEAR(tile->Size().y, c.tileWidth, 1e-3);
        }
        // Every case builds a fresh canvas, so the old one is destroyed and given a frame to go.
        platform::Destroy(canvas->GetGameObject());
        Frames(1);
    }
}

struct CentreCase {
    Vector2 content;
    Vector2Int size;
    // One x for each column and one y for each row. The y values are negative because they are
    // measured down from the top edge.
    std::vector<float> xs;
    std::vector<float> ys;
};

// For 3 x 1 in 400 x 200 the tile is capped at 100, so the block is 3 * 100 + 2 * 3 = 306 wide.
// That leaves 47 on each side, which puts the first centre at 97 and the next ones 103 further on
// each time.
TEST_F(GridTest, SlotCentresAreCentredInTheContent) {
    const std::vector<CentreCase> cases{
        {{400, 200}, {3, 1}, {97, 200, 303}, {-100}},
        {{300, 300}, {2, 2}, {98.5f, 201.5f}, {-98.5f, -201.5f}},
    };
    for (const auto& c : cases) {
        MakeBoard(c.content);
        grid->ReSizeBoard(c.size);
        for (int y = 0; y < c.size.y; ++y)
            for (int x = 0; x < c.size.x; ++x) {
                SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
                const Vector2 expected{c.xs[x], c.ys[y]};
                // The computed position and the holder's real one are both compared, so the
                // formula and the layout cannot drift apart.
                const Vector2 computed = grid->GetPositionForCoordinate({x, y});
                EXPECT_NEAR(computed.x, expected.x, 1e-3);
                EXPECT_NEAR(computed.y, expected.y, 1e-3);
                auto* rect = grid->At(x, y)->Transform();
                EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 1}));
                EXPECT_EQ(rect->AnchorMax(), (Vector2{0, 1}));
                EXPECT_NEAR(rect->AnchoredPosition().x, expected.x, 1e-3);
                EXPECT_NEAR(rect->AnchoredPosition().y, expected.y, 1e-3);
            }
        platform::Destroy(canvas->GetGameObject());
        Frames(1);
    }
}

TEST_F(GridTest, PresetPaddingAndSpacingShapeTheLayout) {
    // With no padding and a spacing of 10 the tiles fill the full width of 310, so the middle
    // column is centred at 155.
    vectors->Set("GRID_PADDING", {0, 0});
    values->Set("GRID_SPACING", 10);
    MakeBoard({310, 100});
    grid->ReSizeBoard({3, 1});
    EXPECT_FLOAT_EQ(grid->TileWidth(), 96.666664f); // (310 - 20) / 3
    EXPECT_NEAR(grid->GetPositionForCoordinate({1, 0}).x, 155, 1e-3);
}

TEST_F(GridTest, HoldersAreAddressedRowByRow) {
    MakeBoard();
    EXPECT_EQ(grid->Size(), (Vector2Int{6, 7}));
    grid->ReSizeBoard({6, 7});
    ASSERT_EQ(grid->Tiles().size(), 42u);
    for (int i = 0; i < 42; ++i) {
        // Index i is y * 6 + x, so holder 20 is at (2, 3).
        const Vector2Int c{i % 6, i / 6};
        EXPECT_EQ(grid->Tiles()[i]->Coordinate(), c);
        EXPECT_EQ((*grid)[c], grid->Tiles()[i].Get());
        EXPECT_EQ(grid->Tiles()[i]->GetGrid(), grid);
    }
    EXPECT_EQ(grid->Tiles()[20]->Coordinate(), (Vector2Int{2, 3}));
    EXPECT_EQ((*grid)(2, 3), grid->Tiles()[20].Get());
    // One step outside on each side. Each axis needs its own range check: (6, 0) would otherwise
    // give index 6, which is the holder at (0, 1).
    for (Vector2Int outside : {Vector2Int{-1, 0}, Vector2Int{6, 0}, Vector2Int{0, 7}, Vector2Int{0, -1}})
        EXPECT_EQ((*grid)[outside], nullptr);

    auto row = GridExtensions::GetRow(*grid, 3);
    ASSERT_EQ(row.size(), 6u);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(row[x]->Coordinate(), (Vector2Int{x, 3}));

    int iterated = 0;
    for (const auto& tile : *grid) EXPECT_EQ(tile.Get(), grid->Tiles()[iterated++].Get());
    EXPECT_EQ(iterated, 42);
}

TEST_F(GridTest, ResizeRaisesUpdatedTwiceAndReplacesTheHolders) {
    MakeBoard();
    grid->ReSizeBoard({3, 3});
    std::vector<std::size_t> tilesAtRaise;
    // Subscribed after the first resize, so only the second one is recorded.
    grid->Updated.Subscribe([&] { tilesAtRaise.push_back(grid->Tiles().size()); });
    std::vector<platform::Ref<CellHolder>> old(grid->Tiles().begin(), grid->Tiles().end());

    grid->ReSizeBoard({4, 2});
    // The first notice comes when the old holders are gone from the list and the second when the 4
    // x 2 new ones are in it. A subscriber must cope with an empty grid.
    EXPECT_EQ(tilesAtRaise, (std::vector<std::size_t>{0, 8}));
    Frames(1);
    for (auto& holder : old) EXPECT_FALSE(holder);
    // Searches the objects themselves, not the grid's list, so old holders left behind under the
    // content would be counted.
    EXPECT_EQ(grid->Content()->GetGameObject()->GetComponentsInChildren<CellHolder>(true).size(), 8u);
}

TEST_F(GridTest, HoldersLeftInTheContentBySceneAreRemovedAtCreation) {
    platform::GameObject* leftover = nullptr;
    {
        platform::Engine::ConstructionScope scope(*engine);
        auto* board = platform::GameObject::Create("Board");
        auto* content = platform::GameObject::Create("Content", board);
        auto* nested = platform::GameObject::Create("Row", content);
        // Placed one level below the content's direct children, so the clean-up has to search
        // deeper than those.
        leftover = platform::Instantiate(BoardPrefabs::CellHolder(), nested);
        auto* g = board->AddComponent<Grid>();
        // Still inside the construction scope, so the grid has its content by the time the scope
        // ends.
        g->SetContent(content->Transform());
    }
    platform::Ref<platform::GameObject> ref(leftover);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(GridTest, MissingContentOrTemplateIsLoggedNotFatal) {
    {
        platform::Engine::ConstructionScope scope(*engine);
        // Built by hand in place of MakeBoard, which leaves the grid without a content rectangle.
        grid = platform::GameObject::Create("Board")->AddComponent<Grid>();
    }
    grid->ReSizeBoard({2, 2});
    EXPECT_TRUE(grid->Tiles().empty());
    EXPECT_TRUE(log.Contains("has no content rectangle"));
    // Cleared so that the second half reads only messages of its own.
    log.Clear();

    MakeBoard();
    // An empty template gives the resize nothing to copy; it must log that and leave the grid
    // without tiles.
    grid->SetCellHolderPrefab({});
    grid->ReSizeBoard({2, 2});
    EXPECT_TRUE(grid->Tiles().empty());
    EXPECT_TRUE(log.Contains("the holder template made no CellHolder"));
}

} // namespace
