/*
 * Tests how presses on cells become clicks or drags. A table of scripts queues pointer events and
 * runs frames, while handlers write down each event with its frame number; the resulting list must
 * match the table exactly, order included. The first table uses even frames and events without
 * time stamps; the second uses slow frames and stamped events, where the device clock and the game
 * clock disagree. Both share DetectorFixture, which provides one cell on the board and one left in
 * the pool.
 */
#include <gtest/gtest.h>

#include <optional>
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
// These three carry no offset and can be shared constants; M builds a move. Events are queued and
// take effect when the next F runs.
const Action P{Action::Press}, R{Action::Release}, F{Action::F};
Action M(float dx, float dy) { return {Action::Move, {dx, dy}}; }

// One row of the table; boardCell picks which of the fixture's two cells is pressed.
struct Case {
    const char* name;
    bool boardCell;
    bool detectClickOnPoolCell;
    std::vector<Action> script;
    // "Event@frame", frames counted from the press.
    std::vector<std::string> events;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Frames of 1/16 s, exact in binary, so "more than 0.2 s" falls between frames 3 and 4.
constexpr float DT = 1.0f / 16.0f;

// The first F after P is frame 0. A cell held still has been down for 3/16 = 0.1875 s at frame 3,
// so a release there is a click; at frame 4 it is 0.25 s and the drag starts. Movement starts a
// drag sooner: one pixel does not, two do. Moves are reported from the frame after the start, and
// the first one covers the whole way from the press, 5 + 8 = 13.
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

// Kept free of parameters so that plain tests can use it as well; the two parameterised suites add
// their own case type.
class DetectorFixture : public board_test::BoardTest {
protected:
    void SetUp() override {
        MakeBoard();
        controller->SetUp({3, 1}, {{{0, 0}, CellInfo{}}, {{1, 0}, CellInfo{}}});
        pool->Setup({CellInfo{"7"}, CellInfo{"8"}});
        // The board cell begins as the pool's "7" and is moved over, so it is a placed cell and
        // not one given with the board.
        boardCell = pool->Holders()[0]->GetCell();
        pool->Remove(boardCell);
        controller->AddCell(boardCell, {0, 0});
        poolCell = pool->Holders()[1]->GetCell();
        platform::Engine::ConstructionScope scope(*engine);
        detector = platform::GameObject::Create("Detector")->AddComponent<CellInteractionDetector>();
        detector->SetUp({boardCell, poolCell});
        // One frame runs before the script, so the detector and the layout are in place when the
        // first press arrives.
        Frames(1, DT);
    }

    void Record(const std::string& what) {
        // Frames are counted from the one that applies the press, so a press and release applied
        // together give "@0".
        events.push_back(what + "@" + std::to_string(engine->FrameCount() - pressFrame));
    }

    Cell* boardCell = nullptr;
    Cell* poolCell = nullptr;
    CellInteractionDetector* detector = nullptr;
    std::vector<std::string> events;
    std::int64_t pressFrame = 0;
};

class CellInteractionDetectorTest : public DetectorFixture, public testing::WithParamInterface<Case> {};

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
        // The state changes before the event is raised: handlers see IsDragging true at the start
        // and false at the end.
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
            // A queued press is applied by the next frame, hence the + 1.
            pressFrame = engine->FrameCount() + 1;
            engine->GetInput().QueuePointerDown(centre);
            break;
        case Action::Move:
            // Offsets add up, and a release happens at the last position reached: (400, 300) and
            // then (100, 0) end at (500, 300).
            at = at + a.offset;
            engine->GetInput().QueuePointerMove(at);
            break;
        case Action::Release: engine->GetInput().QueuePointerUp(at); break;
        case Action::F: Frames(1, DT); break;
        }
    }
    EXPECT_EQ(events, c.events);
    // Every script ends with a release, so the detector must have let go of the cell.
    EXPECT_EQ(detector->PointerDownCell(), nullptr);
    EXPECT_FALSE(detector->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Gestures, CellInteractionDetectorTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(DetectorFixture, CellsHandedInTwiceGiveOneGesturePerPress) {
    // The fixture has already handed this cell in once; here it comes twice more in one list. A
    // handler added per mention would raise more than one click.
    detector->SetUp({boardCell, boardCell});
    int clicks = 0;
    detector->Clicked.Subscribe([&](Cell*) { ++clicks; });
    const Vector2 centre = platform::Canvas::CenterPixelOf(boardCell->GetGameObject());
    engine->GetInput().QueuePointerDown(centre);
    engine->GetInput().QueuePointerUp(centre);
    Frames(1, DT);
    EXPECT_EQ(clicks, 1);
}

// Frames that take long, and events that carry the device's time stamps,
// as a busy phone hands them over: a frame can apply a whole tap, or a tap
// and the next press, and a tap lasts as long as the finger was down.
struct Step {
    // A step is read by its kind: the cell matters for Press, dt and deviceNow for Frame, the
    // offset for Move.
    enum Kind { Press, Release, Move, Frame } kind;
    char cell = 'A';             // Press: 'A' the board cell, 'B' the pool cell
    std::optional<double> at;    // the event's device time; none: a script's event
    float dt = 0;                // Frame: game seconds
    double deviceNow = 0;        // Frame: the device clock when the frame starts
    Vector2 offset{};            // Move
};
Step Down(char cell, std::optional<double> at) { return {Step::Press, cell, at}; }
Step Up(std::optional<double> at) { return {Step::Release, 'A', at}; }
Step MoveBy(float dx, std::optional<double> at) { return {Step::Move, 'A', at, 0, 0, {dx, 0}}; }
Step Frame(float dt, double deviceNow) { return {Step::Frame, 'A', {}, dt, deviceNow}; }

struct SlowCase {
    const char* name;
    bool detectClickOnPoolCell;
    std::vector<Step> steps;
    std::vector<std::string> events; // "Event(cell)@frame", frames counted from 1
};
void PrintTo(const SlowCase& c, std::ostream* out) { *out << c.name; }

const std::vector<SlowCase>& SlowCases() {
    // Frames of 70 ms: a 142 ms tap from just before one frame to just after
    // the second next is carried by frames three apart (0.21 s of game time).
    static const std::vector<SlowCase> cases{
        {"TapAcrossSlowFramesIsAClick", false,
         {Down('A', 0.069), Frame(0.07f, 0.07), Frame(0.07f, 0.14), Frame(0.07f, 0.21), Up(0.211),
          Frame(0.07f, 0.28)},
         {"Clicked(A)@4"}},
        {"HeldStillBecomesADragOnceBothClocksSaySo", false,
         {Down('A', 0.0), Frame(0.1f, 0.01), Frame(0.1f, 0.15), Frame(0.1f, 0.25), Frame(0.1f, 0.35)},
         {"DragStarted(A)@4"}},
        // A long frame (game time clamped) may still hold the release back.
        {"LongFramesWaitForTheRelease", false,
         {Down('A', 0.0), Frame(0.016f, 0.01), Frame(0.016f, 0.5), Frame(0.016f, 0.9), Up(0.1),
          Frame(0.016f, 1.0)},
         {"Clicked(A)@4"}},
        {"LongPressReleasedLateIsADrag", false,
         {Down('A', 0.0), Frame(0.016f, 0.01), Frame(0.016f, 0.15), Up(0.26), Frame(0.016f, 0.27)},
         {"DragStarted(A)@3", "DragEnded(A)@3"}},
        {"ReleaseStampedLaterThanItsFrameIsNotLonger", false,
         {Down('A', 0.0), Frame(0.1f, 0.05), Up(0.5), Frame(0.1f, 0.15)},
         {"Clicked(A)@2"}},
        {"ScriptEventsKeepTheGameClock", false,
         {Down('A', {}), Frame(0.016f, 1.0), Frame(0.016f, 2.0), Up({}), Frame(0.016f, 3.0)},
         {"Clicked(A)@3"}},
        {"TwoTapsInOneFrame", true,
         {Down('A', 0.01), Up(0.05), Down('B', 0.10), Up(0.15), Frame(0.1f, 0.2)},
         {"Clicked(A)@1", "Clicked(B)@1"}},
        {"TapAndTheNextPressInOneFrame", true,
         {Down('A', 0.01), Up(0.05), Down('B', 0.10), Frame(0.1f, 0.12), Up(0.16), Frame(0.1f, 0.2)},
         {"Clicked(A)@1", "Clicked(B)@2"}},
        {"DragEndsAndATapFollowsInOneFrame", true,
         {Down('A', 0.0), Frame(0.05f, 0.01), MoveBy(30, 0.02), Frame(0.05f, 0.03), MoveBy(20, 0.05), Up(0.06),
          Down('B', 0.07), Up(0.09), Frame(0.05f, 0.1)},
         {"DragStarted(A)@2", "DragMoved(A,50)@3", "DragEnded(A)@3", "Clicked(B)@3"}},
        {"PoolCellTappedWithoutFocusDragsAndDrops", false,
         {Down('B', 0.01), Up(0.05), Frame(0.1f, 0.1)},
         {"DragStarted(B)@1", "DragEnded(B)@1"}},
    };
    return cases;
}

class SlowFrameGestureTest : public DetectorFixture, public testing::WithParamInterface<SlowCase> {};

TEST_P(SlowFrameGestureTest, EventsAreReadInOrderWithTheirOwnTimes) {
    const SlowCase& c = GetParam();
    detector->SetDetectClickOnPoolCell(c.detectClickOnPoolCell);
    // The question mark makes an unexpected cell show up in the compared text instead of passing
    // as A or B.
    auto name = [&](Cell* x) { return std::string(x == boardCell ? "A" : x == poolCell ? "B" : "?"); };
    // Taken before the first step, so the first Frame step is number 1, unlike the other suite,
    // where the press frame is 0.
    const std::int64_t first = engine->FrameCount();
    auto record = [&](const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine->FrameCount() - first));
    };
    detector->Clicked.Subscribe([&](Cell* x) { record("Clicked(" + name(x) + ")"); });
    detector->DragStarted.Subscribe([&](Cell* x) { record("DragStarted(" + name(x) + ")"); });
    detector->DragMoved.Subscribe([&](Cell* x, Vector2 m) {
        std::ostringstream text;
        text << "DragMoved(" << name(x) << "," << m.x << ")";
        record(text.str());
    });
    detector->DragEnded.Subscribe([&](Cell* x) { record("DragEnded(" + name(x) + ")"); });
    auto& input = engine->GetInput();
    Vector2 at;
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::Press:
            // A press sets the position afresh from the chosen cell; later moves and the release
            // continue from there.
            at = platform::Canvas::CenterPixelOf((s.cell == 'A' ? boardCell : poolCell)->GetGameObject());
            input.QueuePointerDown(at, s.at);
            break;
        case Step::Move:
            at = at + s.offset;
            input.QueuePointerMove(at, s.at);
            break;
        case Step::Release: input.QueuePointerUp(at, s.at); break;
        case Step::Frame:
            // The device clock has to be set before the frame runs, because the detector weighs it
            // against the stamps during that frame.
            input.SetDeviceNow(s.deviceNow);
            Frames(1, s.dt);
            break;
        }
    }
    EXPECT_EQ(events, c.events);
    // A script may end with a frame while the finger is still down, as the held press does with
    // "DragStarted(A)@4". The last event then begins with "Drag" without being an end, and the
    // checks for an idle detector below would not apply.
    if (c.steps.back().kind == Step::Frame && c.events.back().rfind("Drag", 0) == 0 &&
        c.events.back().find("Ended") == std::string::npos)
        return; // still held
    EXPECT_EQ(detector->PointerDownCell(), nullptr);
    EXPECT_FALSE(detector->IsDragging());
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(SlowFrames, SlowFrameGestureTest, testing::ValuesIn(SlowCases()),
                         [](const testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

} // namespace
