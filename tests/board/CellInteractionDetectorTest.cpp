#include <gtest/gtest.h>

#include <sstream>

#include "BoardTestSupport.h"
#include "board/Cell.h"
#include "board/CellInteractionDetector.h"
#include "board/PoolCellHolder.h"
#include "platform/ui/Canvas.h"

using namespace Game;
using platform::Vector2;

namespace {

// What the pointer does: press at the cell's centre, move by an offset from
// where it is, release there; F runs one frame.
struct Action {
    enum Kind { Press, Move, Release, F } kind;
    Vector2 offset{};
};
const Action P{Action::Press}, R{Action::Release}, F{Action::F};
Action M(float dx, float dy) { return {Action::Move, {dx, dy}}; }

struct Case {
    const char* name;
    bool boardCell;
    bool detectClickOnPoolCell;
    std::vector<Action> script;
    // "Event@frame", frames counted from the press.
    std::vector<std::string> events;
};

// Frames of 1/16 s, exact in binary, so "more than 0.2 s" falls between frames 3 and 4.
constexpr float DT = 1.0f / 16.0f;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"BoardPressAndReleaseInOneFrame", true, false, {P, R, F}, {"Clicked@0"}},
        {"BoardQuickTap", true, false, {P, F, F, F, R, F}, {"Clicked@3"}},
        {"BoardHeldStillBecomesADrag", true, false, {P, F, F, F, F, F, R, F}, {"DragStarted@4", "DragEnded@5"}},
        {"OnePixelIsStillAClick", true, false, {P, F, M(1, 0), F, R, F}, {"Clicked@2"}},
        {"TwoPixelsStartADrag", true, false, {P, F, M(2, 0), F, F, R, F},
         {"DragStarted@1", "DragMoved(2,0)@2", "DragEnded@3"}},
        {"FirstMoveIsMeasuredFromThePress", true, false,
         {P, F, M(5, 0), F, M(8, 0), F, F, M(8, 3), F, R, F},
         {"DragStarted@1", "DragMoved(13,0)@2", "DragMoved(8,3)@4", "DragEnded@5"}},
        {"ReleaseFarAwayEndsTheDrag", true, false, {P, F, M(400, 300), F, M(100, 0), R, F},
         {"DragStarted@1", "DragMoved(500,300)@2", "DragEnded@2"}},
        {"PoolCellDragsAtOnce", false, false, {P, R, F}, {"DragStarted@0", "DragEnded@0"}},
        {"PoolCellClicksWhileAHolderHasFocus", false, true, {P, F, R, F}, {"Clicked@1"}},
        {"PoolCellWithFocusStillDragsWhenHeld", false, true, {P, F, F, F, F, F, R, F},
         {"DragStarted@4", "DragEnded@5"}},
    };
    return cases;
}

class CellInteractionDetectorTest : public board_test::BoardTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        MakeBoard();
        controller->SetUp({3, 1}, {{{0, 0}, CellInfo{}}, {{1, 0}, CellInfo{}}});
        pool->Setup({CellInfo{"7"}, CellInfo{"8"}});
        boardCell = pool->Holders()[0]->GetCell();
        pool->Remove(boardCell);
        controller->AddCell(boardCell, {0, 0});
        poolCell = pool->Holders()[1]->GetCell();
        platform::Engine::ConstructionScope scope(*engine);
        detector = platform::GameObject::Create("Detector")->AddComponent<CellInteractionDetector>();
        detector->SetUp({boardCell, poolCell});
        Frames(1, DT);
    }

    void Record(const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine->FrameCount() - pressFrame));
    }

    Cell* boardCell = nullptr;
    Cell* poolCell = nullptr;
    CellInteractionDetector* detector = nullptr;
    std::vector<std::string> events;
    std::int64_t pressFrame = 0;
};

TEST_P(CellInteractionDetectorTest, PressesBecomeClicksOrDrags) {
    const Case& c = GetParam();
    Cell* cell = c.boardCell ? boardCell : poolCell;
    detector->SetDetectClickOnPoolCell(c.detectClickOnPoolCell);
    detector->Clicked.Subscribe([&](Cell* x) {
        EXPECT_EQ(x, cell);
        Record("Clicked");
    });
    detector->DragStarted.Subscribe([&](Cell* x) {
        EXPECT_EQ(x, cell);
        EXPECT_TRUE(detector->IsDragging());
        Record("DragStarted");
    });
    detector->DragMoved.Subscribe([&](Cell*, Vector2 m) {
        std::ostringstream text;
        text << "DragMoved(" << m.x << "," << m.y << ")";
        Record(text.str());
    });
    detector->DragEnded.Subscribe([&](Cell*) {
        EXPECT_FALSE(detector->IsDragging());
        Record("DragEnded");
    });
    const Vector2 centre = platform::Canvas::CenterPixelOf(cell->GetGameObject());
    Vector2 at = centre;
    for (const Action& a : c.script) {
        switch (a.kind) {
        case Action::Press:
            pressFrame = engine->FrameCount() + 1;
            engine->GetInput().QueuePointerDown(centre);
            break;
        case Action::Move:
            at = at + a.offset;
            engine->GetInput().QueuePointerMove(at);
            break;
        case Action::Release: engine->GetInput().QueuePointerUp(at); break;
        case Action::F: Frames(1, DT); break;
        }
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(detector->PointerDownCell(), nullptr);
    EXPECT_FALSE(detector->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Gestures, CellInteractionDetectorTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(CellInteractionDetectorTest, CellsHandedInTwiceGiveOneGesturePerPress) {
    detector->SetUp({boardCell, boardCell});
    int clicks = 0;
    detector->Clicked.Subscribe([&](Cell*) { ++clicks; });
    const Vector2 centre = platform::Canvas::CenterPixelOf(boardCell->GetGameObject());
    engine->GetInput().QueuePointerDown(centre);
    engine->GetInput().QueuePointerUp(centre);
    Frames(1, DT);
    EXPECT_EQ(clicks, 1);
}

} // namespace
