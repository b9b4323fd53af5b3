// The editor's level list: one tile per stored level in level order, rebuilt
// on every save, miniatures only near the list, a click loads the level.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "board/CellHolder.h"
#include "generator/editor/EditorPrefabs.h"
#include "generator/editor/LevelTile.h"
#include "platform/ui/ScrollRect.h"

namespace editor_test {
namespace {

using Game::LevelEditor::EditorPrefabs;
using Game::LevelEditor::LevelTile;

// Reads the level numbers off the tiles in the order the panel holds them, so one comparison
// checks both which levels are listed and how they are sorted.
std::vector<int> TileNumbers(const LevelPanel& panel) {
    std::vector<int> numbers;
    for (auto* tile : panel.Tiles()) numbers.push_back(tile->GetLevel().level);
    return numbers;
}

TEST_F(EditorTest, TheListIsRebuiltOncePerSaveInLevelOrder) {
    BuildScreen();
    auto* panel = engine->FindObjectOfType<LevelPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TileNumbers(*panel), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(panel->Tiles()[1]->LevelText()->GetText(), "Level 2");
    MakePlayablePuzzle();
    struct Case {
        const char* level;
        std::vector<int> numbers;
    } cases[] = {{"5", {1, 2, 3, 5}}, {"4", {1, 2, 3, 4, 5}}, {"2", {1, 2, 3, 4, 5}}};
    // The cases build on each other: each save stays in the catalogue for the next one. Saving 5
    // gives 1, 2, 3, 5, then 4 slots in before the 5, and 2 replaces a level without lengthening
    // the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Read before any press of the pass. For level 2 the refused first save also falls after
        // this reading, so the total of one rebuild shows that a refusal leaves the list alone.
        const int rebuilds = panel->RebuildCount();
        Type("Level", c.level);
        // A stored level other than the one shown is replaced at the second press.
        if (std::string(c.level) == "2") {
            EXPECT_FALSE(editor->Save());
        }
        ASSERT_TRUE(SaveAnyway()) << editor->StatusMessage();
        // Level 5 leaves a gap until 4 is there.
        EXPECT_EQ(editor->StatusMessage().find("missing") != std::string::npos, std::string(c.level) == "5");
        EXPECT_EQ(panel->RebuildCount(), rebuilds + 1);
        EXPECT_EQ(TileNumbers(*panel), c.numbers);
    }
    // The replaced level 2 shows what was saved.
    EXPECT_EQ(panel->Tiles()[1]->GetLevel().info.holders, editor->CurrentPuzzle().holders);
}

TEST_F(EditorTest, ClickingATileLoadsItsLevel) {
    BuildScreen();
    auto* panel = engine->FindObjectOfType<LevelPanel>();
    Frames(1);
    // Tiles are indexed from zero in level order, so index 2 is the tile of level 3.
    LevelTile* tile = panel->Tiles()[2];
    Tap(tile->GetGameObject());
    EXPECT_EQ(Field("Level")->GetText(), "3");
    // The board is compared with the catalogue's own copy, so a click that only filled in the
    // number would fail here.
    EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(3).info.holders);
}

TEST_F(EditorTest, OnlyTilesNearTheListBuildTheirMiniatures) {
    BuildScreen();
    auto* panel = engine->FindObjectOfType<LevelPanel>();
    // Many copies of a level, so the row runs far past the list's sides.
    std::vector<Game::Level> levels;
    // All twelve share level 1's content and differ only in their number, 1 to 12, so whether a
    // tile shows its miniature can depend only on where it sits.
    for (int i = 1; i <= 12; ++i) levels.push_back({Game::Levels::Default()->GetLevel(1).info, i});
    panel->SetLevels(levels);
    Frames(1);
    auto tiles = panel->Tiles();
    const platform::Vector3 centre = panel->Transform()->Position();
    int shown = 0;
    for (auto* tile : tiles) {
        // The expected state is worked out from world positions, apart from the panel's own
        // decision. The limit is strict: a tile exactly 800 units from the centre counts as far.
        const bool near = platform::Vector3::Distance(tile->Transform()->Position(), centre) < 800;
        EXPECT_EQ(tile->ShowContent(), near) << tile->GetLevel().level;
        EXPECT_EQ(tile->GetGrid()->GetGameObject()->ActiveSelf(), near);
        shown += near;
    }
    // At least one tile must be shown and at least one left empty. Otherwise the loop above could
    // pass with every tile in the same state.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(tiles.size()));
    // Scrolled to the far end, the first tiles clear their boards.
    panel->Scroll()->SetHorizontalNormalizedPosition(1);
    Frames(1);
    EXPECT_FALSE(tiles.front()->ShowContent());
    EXPECT_TRUE(tiles.back()->ShowContent());
}

// Whether the tile lies wholly inside the list's view.
bool InView(const LevelPanel& panel, const LevelTile& tile) {
    // Only the left and right edges are compared, with half a unit of slack for rounding. For a
    // view from 0 to 1000, a tile starting at -0.4 is still in view and one starting at -0.6 is
    // not.
    const platform::Rect view = panel.Scroll()->Transform()->WorldRect();
    const platform::Rect rect = tile.Transform()->WorldRect();
    return rect.xMin() >= view.xMin() - 0.5f && rect.xMax() <= view.xMax() + 0.5f;
}

TEST_F(EditorTest, TheLevelSavedOrLoadedIsBroughtIntoViewInTheList) {
    // Twelve levels: the row runs far past the list's right side.
    std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << SmallCatalogueText(12);
    // The catalogue file was closed at the end of the statement above, as its stream is a
    // temporary. The cache has to go before the screen is built, or levels read earlier could be
    // used in place of the twelve just written.
    platform::Assets::ClearCache();
    BuildScreen();
    auto* panel = engine->FindObjectOfType<LevelPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Tiles().size(), 12u);
    EXPECT_TRUE(InView(*panel, *panel->TileOf(1)));
    // Level 12 starts out of view, which shows that the row is longer than the view and that a
    // later tile can be seen only after scrolling.
    EXPECT_FALSE(InView(*panel, *panel->TileOf(12)));
    MakePlayablePuzzle();
    struct Case {
        const char* what;
        int level;
    } cases[] = {{"save", 13}, {"load", 1}, {"load", 7}, {"save", 14}};
    // Each case starts from the scroll position the last one left: 13 goes to the right end, 1
    // back to the left end, 7 to the middle and 14 to the right end again. Both saves use new
    // numbers, so the row also grows on the way.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.level);
        Type("Level", std::to_string(c.level));
        if (std::string(c.what) == "save") ASSERT_TRUE(SaveAnyway()) << editor->StatusMessage();
        else ASSERT_TRUE(editor->Load()) << editor->StatusMessage();
        Frames(1);
        ASSERT_NE(panel->TileOf(c.level), nullptr);
        EXPECT_TRUE(InView(*panel, *panel->TileOf(c.level)));
        EXPECT_TRUE(panel->TileOf(c.level)->ShowContent());
        // A tile away from the ends sits in the middle of the view.
        if (c.level == 7) {
            const float middle = panel->Scroll()->Transform()->WorldRect().Center().x;
            // By now 13 is stored too, so level 7 has six tiles on each side and can be centred.
            // Tiles at the ends cannot be, since the row has nothing beyond them to scroll into
            // view.
            EXPECT_NEAR(panel->TileOf(7)->Transform()->WorldRect().Center().x, middle, 1.0f);
        }
    }
    EXPECT_EQ(panel->TileOf(13)->GetGameObject()->Name(), "Level Tile 13");
    EXPECT_EQ(panel->TileOf(99), nullptr);
    // A level without a tile is reported by the return value, matching the null that TileOf gives
    // for it.
    EXPECT_FALSE(panel->ScrollToLevel(99));
}

class LevelTileTest : public testing_support::EngineTest {
protected:
    // The tile hangs under a bare canvas with no LevelPanel around it, so the tests decide
    // themselves when its content is shown.
    LevelTile* MakeTile() {
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>()->SetPixelsPerUnit(1);
        return platform::Instantiate(EditorPrefabs::LevelTile(), canvas)->GetComponent<LevelTile>();
    }
    // Level 4 holds the equation 3 + 4 = 7 along the row y = 0 of a 5 by 2 grid. The flag is false
    // only at x = 2, which makes the "4" the blank, and the row y = 1 has no cells at all.
    static Game::Level Sample() {
        Game::PuzzleInfo info;
        info.gridSize = {5, 2};
        const char* values[] = {"3", "+", "4", "=", "7"};
        for (int x = 0; x < 5; ++x) info.holders.push_back({{x, 0}, values[x], x != 2});
        info.equations.push_back(Equation::Create({0, 0}, Game::Direction::Right, 5));
        return {info, 4};
    }
    // A grid position may have no holder, or a holder without an item; neither counts. The sample
    // therefore gives 5, not the 10 positions of its grid.
    int CellCount(LevelTile* tile) {
        int count = 0;
        for (const auto& holder : tile->GetGrid()->Tiles())
            if (holder && holder->Item()) ++count;
        return count;
    }
};

TEST_F(LevelTileTest, TheMiniatureIsBuiltOnlyWhileShownAndMarksBlanksRed) {
    LevelTile* tile = MakeTile();
    tile->SetLevel(Sample());
    EXPECT_EQ(tile->LevelText()->GetText(), "Level 4");
    // Setting the level fills in the label at once, but the cells wait for SetShowContent.
    EXPECT_EQ(CellCount(tile), 0);
    tile->SetShowContent(true);
    ASSERT_EQ(CellCount(tile), 5);
    auto* given = dynamic_cast<Game::MemberCell*>((*tile->GetGrid())[{0, 0}]->Item());
    auto* blank = dynamic_cast<Game::MemberCell*>((*tile->GetGrid())[{2, 0}]->Item());
    EXPECT_EQ(blank->BgColor(), LevelTile::BLANK_COLOR);
    EXPECT_NE(given->BgColor(), LevelTile::BLANK_COLOR);
    // A blank in the miniature still shows its answer; only the colour sets it apart.
    EXPECT_EQ(blank->Value(), "4");
    // Positions without a cell are hidden.
    EXPECT_FALSE(((*tile->GetGrid())[{0, 1}])->GetGameObject()->ActiveSelf());
    auto* first = given;
    tile->SetShowContent(true);
    // Showing a tile that is already shown must keep the same cell objects, so the pointers are
    // compared and not just the values.
    EXPECT_EQ(((*tile->GetGrid())[{0, 0}])->Item(), first);
    tile->SetShowContent(false);
    Frames(1);
    EXPECT_EQ(CellCount(tile), 0);
    EXPECT_FALSE(tile->GetGrid()->GetGameObject()->ActiveSelf());
}

TEST_F(LevelTileTest, ALevelNumberBelowOneShowsAnEmptyBoard) {
    LevelTile* tile = MakeTile();
    Game::Level level = Sample();
    // The sample keeps its five cells, so only the number can be the reason for the empty board.
    // The grid object itself still becomes active.
    level.level = 0;
    tile->SetLevel(level);
    tile->SetShowContent(true);
    EXPECT_TRUE(tile->GetGrid()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CellCount(tile), 0);
}

} // namespace
} // namespace editor_test
