/*
 * Tests the stock of hints a player holds, the button and label that display it, and the routine
 * that carries a hint out on a live board. The stock tests go through ResourceManager and the
 * saved preferences, and the widgets are expected to follow its change signal. The board tests put
 * cells into chosen holders, start the hint routine and then step frames, because flights and
 * pauses advance with the engine's frames. In sample 1, which most of them use, slot 0 holds the 2
 * for (2, 2) and slot 1 holds the 10 for (4, 2).
 */
#include <gtest/gtest.h>

#include "PlayBoardTestSupport.h"
#include "board/BoardPrefabs.h"
#include "board/HintButton.h"
#include "board/HintText.h"
#include "board/ResourceManager.h"
#include "platform/ui/Text.h"
#include "state/PrefManager.h"

using namespace Game;

namespace {

class HintStockTest : public board_test::BoardTest {};

// A stored count wins over the configured one, and a stored 0 counts as stored: it must read as 0
// and not bring the initial hints back. A fractional preset loses its fraction, so 3.7 gives 3.
// With neither source the count is 5.
TEST_F(HintStockTest, TheStockStartsAtTheInitialCountAndThenFollowsWhatIsStored) {
    struct Case {
        const char* name;
        float preset; // below 0: not configured
        int stored;   // below 0: nothing stored
        int expected;
    };
    for (const Case c : {Case{"Defaults", -1, -1, 5}, Case{"Configured", 3.7f, -1, 3}, Case{"Stored", 3.7f, 0, 0},
                         Case{"StoredBeatsDefault", -1, 12, 12}}) {
        // Presets and preferences outlive a pass of the loop, so both are cleared before the case
        // sets its own; otherwise the stored 0 of the third case would still be found by the
        // fourth.
        Tovak::Presets::PresetServer::ResetAll();
        values = std::make_shared<Tovak::Presets::ValuePresets>();
        Tovak::Presets::PresetServer::Install<float>(values);
        PrefManager::RemoveKey("Hints");
        if (c.preset >= 0) values->Set("INITIAL_HINT_COUNT", c.preset);
        if (c.stored >= 0) PrefManager::SetInt("Hints", c.stored);
        EXPECT_EQ(ResourceManager::Hints(), c.expected) << c.name;
    }
}

TEST_F(HintStockTest, EveryWriteIsStoredAndAnnounced) {
    std::vector<int> seen;
    ResourceManager::HintsChanged().Subscribe([&](int n) { seen.push_back(n); });
    ResourceManager::SetHints(ResourceManager::Hints() - 1);
    ResourceManager::SetHints(7);
    // The 4 is the initial 5 less one. Exactly two entries also means that subscribing and reading
    // the count announce nothing.
    EXPECT_EQ(seen, (std::vector<int>{4, 7}));
    EXPECT_EQ(platform::Prefs::Store().GetInt("Hints", -1), 7);
    EXPECT_EQ(ResourceManager::Hints(), 7);
}

TEST_F(HintStockTest, TheButtonShowsOneLookAndTheLabelTheCountFollowingChanges) {
    // The stock is emptied before the widgets exist, so their first look has to come from reading
    // the count and not from a change signal.
    ResourceManager::SetHints(0);
    platform::GameObject *normal = nullptr, *ads = nullptr;
    HintButton* button = nullptr;
    platform::Text* text = nullptr;
    {
        platform::Engine::ConstructionScope scope(*engine);
        auto* go = platform::GameObject::Create("Hint");
        normal = platform::GameObject::Create("Normal", go);
        ads = platform::GameObject::Create("Ads", go);
        button = go->AddComponent<HintButton>();
        button->SetNormalEffect(normal);
        button->SetAdsEffect(ads);
        auto* labelObject = platform::GameObject::Create("Count", go);
        text = labelObject->AddComponent<platform::Text>();
        // The count replaces {0}, and doubled braces come out as single ones: a count of 3 gives
        // "x3 {hints}".
        labelObject->AddComponent<HintText>()->SetFormat("x{0} {{hints}}");
    }
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(ads->ActiveSelf());
    EXPECT_EQ(text->GetText(), "x0 {hints}");
    ResourceManager::SetHints(3);
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(ads->ActiveSelf());
    EXPECT_EQ(button->Hints(), 3);
    EXPECT_EQ(text->GetText(), "x3 {hints}");
}

class HintTest : public board_test::PlayBoardTest {
protected:
    // Where a flight ends: the board controller takes the cell.
    void Land(Cell* cell, platform::Vector2Int at) {
        // This works for cells the pool holds. A cell made by the test, or one already on the
        // grid, goes to AddCell directly.
        pool->Remove(cell);
        controller->AddCell(cell, at);
    }
    // Returns while the hint is still under way. The routine's first step has already run by then,
    // so IsHinting can be checked at once, but the flight needs frames.
    void Hint() { board.hints->StartRoutine(board.hints->ShowHint()); }
};

TEST_F(HintTest, TheTargetIsTheFirstEmptyBlankInTileOrderElseTheFirstWrongOne) {
    StartSample(0);
    EXPECT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{1, 0}));
    Land(PoolCell(0), {1, 0});
    EXPECT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{3, 2}));

    StartSample(1);
    EXPECT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{2, 2})) << "left of (4, 2) in its row";
    // An empty blank is served before a wrong one.
    Land(PoolCell(1), {2, 2});
    EXPECT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{4, 2}));
    // Now both blanks hold a wrong value and none is empty, so the choice falls back to the first
    // wrong one, (2, 2).
    Land(PoolCell(0), {4, 2});
    EXPECT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{2, 2}));
    // To swap the two cells, both leave the grid and go back to the pool first, because Land takes
    // its cell out of the pool.
    Cell* two = H(4, 2)->Item();
    controller->RemoveCell(two);
    pool->Return(two);
    controller->RemoveCell(H(2, 2)->Item());
    // PoolCell reads the slot's target cell, which still names the 10 while the cell itself is
    // away from the slot.
    pool->Return(PoolCell(1));
    Land(PoolCell(0), {2, 2});
    Land(PoolCell(1), {4, 2});
    EXPECT_EQ(board.hints->GetTargetCoordinate(), std::nullopt);
}

TEST_F(HintTest, AnEmptyBlankGetsTheEarliestPoolCellWithItsValueWithTheSound) {
    StartSample(0);
    Cell* first9 = PoolCell(0);
    // The case needs two 9s in the pool, in slots 0 and 3, so that taking the earlier one is a
    // real choice.
    ASSERT_EQ(ValueOf(PoolCell(3)), "9");
    // Empties the sound history, so that the count below covers the hint alone.
    TakeSounds();
    Hint();
    EXPECT_TRUE(board.hints->IsHinting());
    // Taken before any frame has run: the sound belongs to the start of the flight, not to the
    // landing.
    const auto sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), ADD_CLIP), 1);
    Settle();
    EXPECT_EQ(H(1, 0)->Item(), first9);
    EXPECT_EQ(Slot(3)->GetCell(), PoolCell(3));
    EXPECT_FALSE(board.hints->IsHinting());
}

TEST_F(HintTest, AWrongCellInTheTargetGoesBackAndThreeTenthsLaterTheRightOneFliesIn) {
    StartSample(1);
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    Land(ten, {2, 2});
    // A second 10 completes the board, so no blank is empty and only (2, 2) is wrong.
    auto* extra = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<MemberCell>();
    extra->Init(CellInfo{"10"});
    controller->AddCell(extra, {4, 2});
    ASSERT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{2, 2}));

    Hint();
    int frame = 0, backAt = -1, leftAt = -1;
    // The cap of 200 frames turns a hint that never ends into a failed check instead of an endless
    // loop.
    while (board.hints->IsHinting() && frame < 200) {
        Frames(1);
        ++frame;
        // Both frame numbers are kept from the first sighting. -1 means not seen yet, which the
        // assertions below rule out before the two are subtracted.
        if (backAt < 0 && Slot(1)->GetCell() == ten) backAt = frame;
        if (leftAt < 0 && Slot(0)->GetCell() == nullptr) leftAt = frame;
    }
    ASSERT_GE(backAt, 0);
    ASSERT_GE(leftAt, 0);
    // At 60 frames a second 0.3 seconds is 18 frames; the tolerance of one and a half frames
    // accepts a gap of 17 to 19.
    EXPECT_NEAR((leftAt - backAt) / 60.0, 0.3, 1.5 / 60);
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_EQ(completed, 1);
}

TEST_F(HintTest, TheRightValueInAWrongPlaceGoesThereByWayOfItsPoolSlot) {
    StartSample(1);
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    Land(ten, {2, 2}); // the 10 belongs at (4, 2), the first empty blank
    ASSERT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{4, 2}));
    Hint();
    EXPECT_EQ(H(2, 2)->Item(), nullptr) << "the holder it leaves stays empty";
    bool passedThroughPool = false;
    // The slot is looked at after each frame, since the 10 rests there only for a while before it
    // flies on to (4, 2).
    for (int frame = 0; frame < 200 && board.hints->IsHinting(); ++frame) {
        Frames(1);
        passedThroughPool = passedThroughPool || Slot(1)->GetCell() == ten;
    }
    EXPECT_TRUE(passedThroughPool);
    EXPECT_EQ(H(4, 2)->Item(), ten);
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
    EXPECT_EQ(Slot(0)->GetCell(), two);

    // A second hint finishes the puzzle like any placement.
    Hint();
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

// A hint that is sending a wrong cell home, pausing, or flying the right
// one in when another level comes to the board: the same puzzle again, so
// the hint would find its value and its target there too.
struct LevelChangeCase {
    const char* phase;
    // Frames the hint runs; -1: until the wrong 10 is back in its slot, -2:
    // until the right 2 has left its slot.
    int frames;
};
// Lets GoogleTest name the phase in its messages instead of dumping the bytes of the struct.
void PrintTo(const LevelChangeCase& c, std::ostream* out) { *out << c.phase; }

class HintLevelChangeTest : public HintTest, public testing::WithParamInterface<LevelChangeCase> {};

TEST_P(HintLevelChangeTest, EndsTheHintWithoutPlacingOrChargingAnything) {
    const LevelChangeCase& c = GetParam();
    StartSample(1);
    Cell* ten = PoolCell(1);
    Land(ten, {2, 2});
    auto* extra = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<MemberCell>();
    extra->Init(CellInfo{"10"});
    controller->AddCell(extra, {4, 2});
    ASSERT_EQ(board.hints->GetTargetCoordinate(), (platform::Vector2Int{2, 2}));

    int placed = 0, announced = 0;
    board.hints->HintPlaced.Subscribe([&](platform::Vector2Int, Cell*) { ++announced; });
    board.hints->StartRoutine(board.hints->ShowHint([&] { ++placed; }));
    // Stops the hint inside the wanted phase. A return flight takes 0.1 seconds, or 6 frames, so
    // after 2 frames the wrong 10 is still in the air; an occupied slot 1 marks the pause, and an
    // empty slot 0 marks the flight of the 2.
    for (int frame = 0; frame < 200; ++frame) {
        if (c.frames >= 0 && frame >= c.frames) break;
        if (c.frames == -1 && Slot(1)->GetCell() == ten) break;
        if (c.frames == -2 && Slot(0)->GetCell() == nullptr) break;
        Frames(1);
    }
    ASSERT_TRUE(board.hints->IsHinting()) << "the hint ended before the level changed";

    StartSample(1);
    EXPECT_FALSE(board.hints->IsHinting());
    // An old routine that had survived would need about 30 frames at most: 6 to fly home, 18 of
    // pause and 6 to fly in. The 60 frames here would expose it.
    Settle();
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
    EXPECT_EQ(H(4, 2)->Item(), nullptr);
    // The new level has its own 2 and 10 in the pool; the extra 10 added above must not turn up
    // there.
    EXPECT_EQ(pool->Cells().size(), 2u);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});

    // The new level's own hint runs as usual.
    board.hints->StartRoutine(board.hints->ShowHint([&] { ++placed; }));
    Settle();
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(ValueAt(2, 2), "2");
    EXPECT_FALSE(board.hints->IsHinting());
}

INSTANTIATE_TEST_SUITE_P(Phases, HintLevelChangeTest,
                         testing::Values(LevelChangeCase{"SendingTheWrongCellHome", 2},
                                         LevelChangeCase{"PausingWithTheWrongCellHome", -1},
                                         LevelChangeCase{"FlyingTheRightCellIn", -2}),
                         [](const testing::TestParamInfo<LevelChangeCase>& info) { return std::string(info.param.phase); });

TEST_F(HintTest, TheLandedQueryTellsTheHintsOwnPlacementOnlyWhileItEnds) {
    StartSample(1);
    bool landedAtCompletion = false;
    // The query is sampled inside the completion signal, because it is already false again once
    // the hint has ended.
    board.equations->Completed.Subscribe([&] { landedAtCompletion = board.hints->HasLanded(); });
    // The player fills (4, 2); the hint fills the last blank and so completes the level.
    Land(PoolCell(1), {4, 2});
    EXPECT_FALSE(board.hints->HasLanded());
    Hint();
    EXPECT_FALSE(board.hints->HasLanded()) << "in flight";
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(landedAtCompletion);
    EXPECT_FALSE(board.hints->HasLanded()) << "after the hint";

    // A completion by the player's own placements while a hint runs is not the hint's.
    StartSample(1);
    // Starts as true so that the false expected below can come only from the handler having run
    // again.
    landedAtCompletion = true;
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    Land(ten, {2, 2}); // both wrong: the hint sends the 10 home from (2, 2) first
    Land(two, {4, 2});
    Hint();
    for (int frame = 0; frame < 200 && Slot(1)->GetCell() != ten; ++frame) Frames(1);
    ASSERT_TRUE(board.hints->IsHinting()) << "pausing before it fetches the 2";
    // Plays the player's part during the pause: the 2 moves from one holder to the other without
    // touching the pool, then the 10 comes from its slot and completes the level.
    controller->RemoveCell(two);
    controller->AddCell(two, {2, 2});
    Land(ten, {4, 2});
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(landedAtCompletion);
    Settle();
}

TEST_F(HintTest, ASecondHintWhileOneRunsIsRefused) {
    StartSample(1);
    Hint();
    Hint();
    Settle();
    EXPECT_FALSE(board.hints->IsHinting());
    EXPECT_EQ(ValueAt(2, 2), "2");
    // Had the second call been accepted or queued, the 10 would have gone to (4, 2). It stays
    // behind as the one cell left in the pool.
    EXPECT_EQ(H(4, 2)->Item(), nullptr);
    EXPECT_EQ(pool->Cells().size(), 1u);
}

TEST_F(HintTest, AHintWithNothingToMoveEndsWithoutEffect) {
    StartSample(1);
    Cell* two = PoolCell(0);
    // The 2 the hint needs is under the player's finger.
    Press(PixelOf(two));
    // The press gets a frame of its own before the move, so that the finger goes down on the cell
    // and then drags it.
    Frames(1);
    Move(PixelOf(two) + platform::Vector2{0, -300});
    Frames(5);
    Hint();
    EXPECT_FALSE(board.hints->IsHinting());
    // Let go away from the blanks, the 2 returns to slot 0, and the refused hint does not resume
    // once the cell is free.
    Release({100, 100});
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
    EXPECT_EQ(Slot(0)->GetCell(), two);

    // A board with nothing left to fill.
    Land(PoolCell(0), {2, 2});
    Land(PoolCell(1), {4, 2});
    Hint();
    EXPECT_FALSE(board.hints->IsHinting());
}

} // namespace
