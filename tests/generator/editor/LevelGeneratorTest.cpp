// The level editor screen as a designer uses it: through its buttons, fields
// and the board, with the catalogue file on disk as the record of what was saved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "EditorTestSupport.h"
#include "board/CellHolder.h"
#include "generator/editor/CatalogueFile.h"
#include "generator/editor/DecimalText.h"
#include "generator/editor/LevelTile.h"
#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/WorkSlice.h"
#include "platform/ui/Canvas.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/automation/Targets.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace editor_test {
namespace {

using Game::LevelEditor::CatalogueFile;
using Game::LevelEditor::ParseDecimal;

// Every model equation, read from what the board shows.
std::vector<std::vector<std::string>> BoardEquations(LevelGenerator& editor) {
    // Each inner vector lists the texts of one equation in coordinate order. For a row showing 1 +
    // 3 = 4 that is "1", "+", "3", "=", "4", so callers index operands at 0 and 2, the operator at
    // 1 and the result at 4.
    std::vector<std::vector<std::string>> out;
    for (const auto& equation : editor.GridModel().Equations()) {
        std::vector<std::string> values;
        for (Vector2Int c : equation->Coordinates()) {
            // A coordinate may have no cell, as on a board that is laid out but not filled. The
            // empty string then holds its place, so the later texts keep their index.
            auto* cell = editor.CellAt(c);
            values.push_back(cell ? cell->Value() : "");
        }
        out.push_back(values);
    }
    return out;
}

// --- Layout and filling

struct LayoutCase {
    // Becomes the suffix of the test's name through the lambda at the instantiation, so it may
    // hold only letters, digits and underscores and must differ between cases.
    const char* name;
    Vector2Int size;
    int equations;
};
// googletest finds this by argument-dependent lookup and prints the case by name. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Joins the shared editor fixture with googletest's parameter interface, which is what lets TEST_P
// call both the screen helpers and GetParam().
class LayoutTest : public EditorTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, TheJobRetriesUntilTheLayoutHasTheEquationsAskedForAndFillingMakesThemRight) {
    const LayoutCase& c = GetParam();
    BuildScreen();
    Type("X Size", std::to_string(c.size.x));
    Type("Y Size", std::to_string(c.size.y));
    Type("Equation Count", std::to_string(c.equations));
    Tap("Generate Puzzle");
    // The job may reach its goal within the frames the tap itself takes, so either a job still
    // running or a finished layout counts as a good start.
    EXPECT_TRUE(editor->IsEnumeratorRunning() || editor->EquationCount() >= c.equations);
    FinishJob();
    EXPECT_EQ(editor->GetGrid()->Size(), c.size);
    // Equality, not a lower bound: a layout with more equations than were asked for fails here
    // too.
    EXPECT_EQ(editor->EquationCount(), c.equations);
    EXPECT_EQ(editor->EquationRecords().size(), static_cast<std::size_t>(c.equations));
    // A layout shows as coloured holders only.
    EXPECT_TRUE(Cells().empty());
    // Walks each coordinate of each recorded equation. A holder still in the empty colour would
    // mean that the record and the picture on the board disagree.
    for (const auto& record : editor->EquationRecords())
        for (Vector2Int p : record->Coordinates())
            EXPECT_NE((*editor->GetGrid())[p]->GetColor(), LevelGenerator::EMPTY_HOLDER_COLOR);

    // The same 60 is the upper bound checked on every operand and result below, so the two numbers
    // have to change together.
    Type("Max Value", "60");
    Tap("Generate Equation");
    FinishJob();
    for (const auto& values : BoardEquations(*editor)) {
        // Guards the fixed indices 0 to 4 used below; a shorter vector would be read past its end.
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(values[3], "=");
        // The first three texts are evaluated and compared with the fifth as numbers. For 1 + 3 =
        // 4, Calculate gets "1", "+", "3" and has to return what ParseNumber makes of "4".
        EXPECT_EQ(SimpleEquationCalculator::Calculate({values[0], values[1], values[2]}),
                  SimpleEquationCalculator::ParseNumber(values[4]));
        // Positions 0, 2 and 4 hold numbers. Positions 1 and 3 are the operator and the equals
        // sign, which do not parse as values in the range.
        for (int i : {0, 2, 4}) {
            int v = SimpleEquationCalculator::ParseNumber(values[i]);
            EXPECT_GT(v, 0);
            EXPECT_LE(v, 60);
        }
    }
    // One more frame passes before the counter is read, so its text need not change in the very
    // frame in which the filling ended.
    Frames(1);
    EXPECT_EQ(Named("Equation Counter")->GetComponent<platform::Text>()->GetText(), std::to_string(c.equations));
    // Drops what the generating steps logged, so the message found next comes from this press of
    // Check.
    log.Clear();
    Tap("Check");
    EXPECT_TRUE(log.Contains("All Equations are correct"));
}

// OneRow is the tightest case: an equation takes five cells, so a 5 x 1 board has room for exactly
// one.
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         testing::Values(LayoutCase{"Small", {7, 7}, 3}, LayoutCase{"Wide", {9, 7}, 6},
                                         LayoutCase{"OneRow", {5, 1}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, LeftControlRunsAGenerateButtonOnceWithoutAJob) {
    BuildScreen();
    // Far more than one attempt places on this board, so a single run has to end short of the
    // goal. The bounds below, above 0 and under 50, tell that single run from a job that goes on
    // trying.
    Type("Equation Count", "50");
    TapOnce("Generate Puzzle");
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    const int placed = editor->EquationCount();
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, 50);
    TapOnce("Generate Equation");
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    // Filling is what creates cells, so their presence shows that the second press did its work
    // without a job.
    EXPECT_FALSE(Cells().empty());
}

TEST_F(EditorTest, LeftControlFillsInOneGoEvenWhereAJobWouldWorkASliceAFrame) {
    BuildScreen();
    Type("X Size", "9");
    Type("Y Size", "9");
    Type("Equation Count", "6");
    Tap("Generate Puzzle");
    FinishJob();
    ASSERT_EQ(editor->EquationCount(), 6);
    // Set after the layout is finished, so the tight budget applies to the filling alone. With one
    // step a frame a filling started as a job is still running after the tap, which the slicing
    // test further down relies on.
    engine->Service<platform::WorkSlicePolicy>().steps = 1;
    HoldControl(true);
    Tap("Generate Equation");
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    EXPECT_FALSE(Cells().empty()) << editor->StatusMessage();
    // Two frames run after the key is released, to show that letting go of it does not start a job
    // late.
    HoldControl(false);
    Frames(2);
    EXPECT_FALSE(editor->IsEnumeratorRunning());
}

// With no equations there is nothing that could be wrong, so Check reports success. Comparing the
// whole list of Info texts also shows that it logs that one line and nothing else.
TEST_F(EditorTest, CheckingABoardWithNoEquationsFindsNoneWrong) {
    BuildScreen();
    log.Clear();
    Tap("Check");
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), std::vector<std::string>{"All Equations are correct"});
    EXPECT_NE(editor->StatusMessage().find("All Equations are correct"), std::string::npos) << editor->StatusMessage();
}

TEST_F(EditorTest, AFillingWorksASliceAFrameSoTheIndicatorMovesAndStopEndsItAtOnce) {
    BuildScreen();
    Type("X Size", "9");
    Type("Y Size", "9");
    Type("Equation Count", "6");
    Tap("Generate Puzzle");
    FinishJob();
    ASSERT_EQ(editor->EquationCount(), 6);
    // One command a frame: a filling of six equations takes many frames.
    engine->Service<platform::WorkSlicePolicy>().steps = 1;
    // Fetched before the job starts; its x position is sampled below as the sign of life.
    auto* marker = Named("Running Marker")->Transform();
    Tap("Generate Equation");
    ASSERT_TRUE(editor->IsEnumeratorRunning());
    // Read once and compared twice: with the expected wording and with the text on screen, which
    // has to show the same string as JobProgress().
    const std::string progress = editor->JobProgress();
    EXPECT_NE(progress.find("Filling: attempt 1, filling try 1 of"), std::string::npos) << progress;
    EXPECT_EQ(Named("Running Text")->GetComponent<platform::Text>()->GetText(), progress);
    // A set keeps distinct values only, so four samples give a size of 4 just when no position
    // repeats. A marker that stood still for one frame would leave 3.
    std::set<float> places;
    for (int i = 0; i < 4; ++i) {
        places.insert(marker->AnchoredPosition().x);
        Frames(1);
    }
    EXPECT_EQ(places.size(), 4u) << "the marker moves every frame the job works";
    EXPECT_TRUE(Cells().empty()) << "the board changes only once the filling is done";
    // Only the job's own button and Stop take input meanwhile.
    EXPECT_FALSE(ButtonNamed("Save")->Interactable());
    EXPECT_TRUE(ButtonNamed("Stop")->Interactable());

    // The pixel is worked out first, then press and release are queued with one frame each.
    // Exactly two frames therefore pass before the job is expected to be over.
    const platform::Vector2 stop = platform::Canvas::CenterPixelOf(Named("Stop"));
    engine->GetInput().QueuePointerDown(stop);
    Frames(1);
    engine->GetInput().QueuePointerUp(stop);
    Frames(1);
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    EXPECT_EQ(editor->StatusMessage(), "Filling stopped after 1 attempt");
    // The progress text is empty once no job runs; the outcome has moved to the status message.
    EXPECT_EQ(editor->JobProgress(), "");
    // Further frames would let a leftover slice write its result. The board has to stay empty,
    // because a stopped filling is dropped as a whole.
    Frames(5);
    EXPECT_TRUE(Cells().empty());

    // Left to run, the same filling ends with every equation right.
    engine->Service<platform::WorkSlicePolicy>().steps = 25;
    // The wider range leaves the filling more numbers to choose from, while 25 steps a frame still
    // leave the job running after the tap, as the next check needs.
    Type("Max Value", "200");
    Tap("Generate Equation");
    EXPECT_TRUE(editor->IsEnumeratorRunning());
    FinishJob();
    EXPECT_FALSE(Cells().empty()) << editor->StatusMessage();
    for (const auto& values : BoardEquations(*editor))
        EXPECT_EQ(SimpleEquationCalculator::Calculate({values[0], values[1], values[2]}),
                  SimpleEquationCalculator::ParseNumber(values[4]));
}

// One goal that cannot be reached: the two fields typed, the button that starts the job, and the
// part of the status message expected when it gives up.
struct GiveUpCase {
    const char* name;
    const char* equationCount;
    const char* maxValue;
    // The job asked for.
    const char* button;
    const char* says;
};
void PrintTo(const GiveUpCase& c, std::ostream* out) { *out << c.name; }

class GiveUpTest : public EditorTest, public testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUpTest, AJobThatCannotReachItsGoalSaysSoAndEnds) {
    const GiveUpCase& c = GetParam();
    BuildScreen();
    Type("X Size", "7");
    Type("Y Size", "7");
    Type("Equation Count", c.equationCount);
    Type("Max Value", c.maxValue);
    // A single attempt first puts some equations on the board. The filling case needs them to have
    // something to fill; the layout case then starts its job over them.
    TapOnce("Generate Puzzle");
    ASSERT_GT(editor->EquationCount(), 0);
    Tap(c.button);
    // Every attempt is a second apart: the bound is reached within MAX_JOB_ATTEMPTS seconds and a bit.
    FinishJob(LevelGenerator::MAX_JOB_ATTEMPTS * LevelGenerator::JOB_DELAY + 30);
    // The count stays readable after the job has ended, and it stands exactly at the limit: giving
    // up comes neither one attempt early nor one late.
    EXPECT_EQ(editor->JobAttempts(), LevelGenerator::MAX_JOB_ATTEMPTS);
    EXPECT_NE(editor->StatusMessage().find(c.says), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Warning);
}

// On 7 x 7 a straight equation of five cells has 3 starting places in each of the 7 rows and 7
// columns, 42 in all, so 200 cannot fit. The number 20 in both messages is MAX_JOB_ATTEMPTS and
// has to follow it if that changes.
INSTANTIATE_TEST_SUITE_P(
    Jobs, GiveUpTest,
    testing::Values(GiveUpCase{"MoreEquationsThanTheBoardHolds", "200", "60", "Generate Puzzle",
                               "Gave up after 20 attempts: no layout on 7 x 7 had 200 equations"},
                    GiveUpCase{"NumbersThatCannotStayThatSmall", "4", "1", "Generate Equation",
                               "Gave up after 20 fillings: none kept every number between 1 and 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, CheckResultsGoToTheEngineLogAsWrittenAndOneEquationIsSingular) {
    BuildScreen();
    // A 5 x 1 board has a single place for an equation. The first attempt therefore succeeds, and
    // the exact texts with "1 attempt" do not depend on chance.
    Type("X Size", "5");
    Type("Y Size", "1");
    Type("Equation Count", "1");
    TapOnce("Generate Puzzle");
    EXPECT_EQ(editor->StatusMessage(), "Laid out 1 of 1 equation");
    Tap("Generate Puzzle");
    FinishJob();
    EXPECT_EQ(editor->StatusMessage(), "Laid out 1 equation in 1 attempt");
    TapOnce("Generate Equation");
    // The fifth cell holds the result. It is checked before use because a filling that failed
    // would leave no cell there, and SetValue below needs one.
    ASSERT_NE(editor->CellAt({4, 0}), nullptr) << editor->StatusMessage();

    log.Clear();
    Tap("Check");
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), std::vector<std::string>{"All Equations are correct"});
    // Changing the text of the shown cell is enough to make Check report the equation, so the
    // check goes by what the board shows. The logged line carries (0, 0), the first cell of the
    // equation.
    editor->CellAt({4, 0})->SetValue("999");
    log.Clear();
    Tap("Check");
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), std::vector<std::string>{"Result:(0, 0)"});
}

TEST_F(EditorTest, TheScreenBuildsCleanlyAndItsNumberFieldsStepUpAndDown) {
    BuildScreen();
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    // Every control the automation interface names, each where a tap lands on it.
    for (const char* name : {"Generate Puzzle", "Generate Equation", "Pick Boxes", "Check", "Save", "Load", "Play",
                             "Next Level", "Previous Level", "Stop", "X Size", "Y Size", "Equation Count",
                             "Box Count", "Level", "Max Value"}) {
        auto* go = platform::automation::FindNamedObject(name);
        // Stops here if the object is missing, since the next line dereferences it.
        ASSERT_NE(go, nullptr) << name;
        // The hit test has to return the named object itself. Another object lying on top at that
        // pixel would take the tap and be returned instead.
        EXPECT_EQ(platform::Input::HitTest(*engine, platform::automation::CanvasPixelOf(*go))->Name(), name);
    }
    auto* size = Named("X Size");
    // The field starts at 7: one step up gives 8, then two steps down pass 7 and end at 6, so both
    // directions are seen on either side of the start.
    Tap(size->FindChild("UpButton"));
    EXPECT_EQ(Field("X Size")->GetText(), "8");
    Tap(size->FindChild("DownButton"));
    Tap(size->FindChild("DownButton"));
    EXPECT_EQ(Field("X Size")->GetText(), "6");
}

// --- Jobs

struct StopCase {
    // Both job and stopWith are button names. Where they are equal, the second press of the job's
    // own button is what stops it.
    const char* name;
    const char* job;
    const char* stopWith;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopTest : public EditorTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, AJobThatCannotSucceedShowsProgressAndStopsFromItsButton) {
    const StopCase& c = GetParam();
    BuildScreen();
    // Compared as std::string, because == on two const char pointers would compare addresses. A
    // filling needs a layout to work on, so that branch makes a puzzle first; the layout job just
    // gets a count too high to reach.
    if (std::string(c.job) == "Generate Equation") {
        MakePuzzle();
        // No filling keeps every number at 1.
        Type("Max Value", "1");
    } else {
        Type("Equation Count", "60");
    }
    Tap(c.job);
    ASSERT_TRUE(editor->IsEnumeratorRunning());
    // Long enough for at least three attempts with the job still alive, which shows that a failed
    // attempt is followed by another.
    Frames(200);
    ASSERT_TRUE(editor->IsEnumeratorRunning());
    EXPECT_GE(editor->JobAttempts(), 3);
    EXPECT_TRUE(Named("Running")->ActiveSelf());
    EXPECT_NE(Named("Running Text")->GetComponent<platform::Text>()->GetText().find("attempt"), std::string::npos);
    // Only the job's own button and Stop take input while it runs.
    for (const char* name : {"Save", "Load", "Pick Boxes", "Check", "Play"})
        EXPECT_FALSE(ButtonNamed(name)->Interactable()) << name;
    EXPECT_TRUE(ButtonNamed(c.job)->Interactable());
    EXPECT_TRUE(ButtonNamed("Stop")->Interactable());

    Tap(c.stopWith);
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    // Taken right after the stop and compared again 130 frames later: a retry still waiting for
    // its delay would raise the number.
    const int attempts = editor->JobAttempts();
    Frames(130);
    EXPECT_EQ(editor->JobAttempts(), attempts);
    EXPECT_FALSE(Named("Running")->ActiveSelf());
    // The lock is undone in both directions: the other buttons take input again, while Stop, with
    // nothing left to end, no longer does.
    for (const char* name : {"Generate Puzzle", "Generate Equation", "Pick Boxes", "Check", "Save"})
        EXPECT_TRUE(ButtonNamed(name)->Interactable()) << name;
    EXPECT_FALSE(ButtonNamed("Stop")->Interactable());
}

// A filling ended by Stop is not among these cases because the slicing test above already covers
// it.
INSTANTIATE_TEST_SUITE_P(Jobs, StopTest,
                         testing::Values(StopCase{"LayoutByItsButton", "Generate Puzzle", "Generate Puzzle"},
                                         StopCase{"LayoutByStop", "Generate Puzzle", "Stop"},
                                         StopCase{"FillingByItsButton", "Generate Equation", "Generate Equation"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Blanks

TEST_F(EditorTest, PickBoxesBlanksOnlyNumberCellsAndTheCounterFollows) {
    BuildScreen();
    // The counter reads blanks, then number cells. With no puzzle both are zero.
    EXPECT_EQ(Named("Box Counter")->GetComponent<platform::Text>()->GetText(), "0/0");
    MakePuzzle({7, 7}, 4);
    int numbers = 0;
    // IsNumber adds 1 for a number and 0 for an operator or equals sign, which gives the largest
    // count of blanks possible.
    for (auto* cell : Cells()) numbers += IsNumber(cell->Value());
    struct Case {
        const char* count;
        // The blanks expected, which is not always the count typed: 1000 is cut down to the number
        // cells there are.
        int blanks;
    } cases[] = {{"0", 0}, {"1", 1}, {"1000", numbers}};
    // The cases share one board without a reset, so each press starts from the blanks left by the
    // one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Type("Box Count", c.count);
        Tap("Pick Boxes");
        int blanks = 0;
        for (auto* cell : Cells()) {
            // Highlight() is the mark of a blank. The value stays in the cell, which is why the
            // loop can still test whether it is a number.
            if (!cell->Highlight()) continue;
            ++blanks;
            EXPECT_TRUE(IsNumber(cell->Value())) << cell->Value();
        }
        EXPECT_EQ(blanks, c.blanks);
        EXPECT_EQ(Named("Box Counter")->GetComponent<platform::Text>()->GetText(),
                  std::to_string(c.blanks) + "/" + std::to_string(numbers));
    }
}

TEST_F(EditorTest, AClickOnACellTogglesItsBlank) {
    BuildScreen();
    MakePuzzle();
    auto* cell = Cells().front();
    ASSERT_FALSE(cell->Highlight());
    // Two clicks on the same cell bring it back to where it began. The click takes any kind of
    // cell; a blank on an operator is turned away later, by Save.
    Tap(cell->GetGameObject());
    EXPECT_TRUE(cell->Highlight());
    Tap(cell->GetGameObject());
    EXPECT_FALSE(cell->Highlight());
}

// --- Saving and loading

TEST_F(EditorTest, SaveWritesTheCatalogueFileWithABackupAndLoadBringsTheLevelBack) {
    BuildScreen();
    // Kept to compare with the backup, which has to hold the catalogue as it was just before the
    // save.
    const std::string before = ReadFile(catalogue);
    MakePuzzle({8, 7}, 4);
    Type("Box Count", "5");
    Tap("Pick Boxes");
    // The first number after the stored levels: 4 with three stored. The Level field already
    // offers it without being typed.
    const int level = STORED_LEVELS + 1;
    EXPECT_EQ(Field("Level")->GetText(), std::to_string(level));
    // Taken before saving, as the reference for both the file read back and the board loaded
    // later.
    Game::PuzzleInfo made = editor->CurrentPuzzle();
    // The blanks are picked by the program, so an equation may be left without one and Save may
    // ask about it. SaveAnyway keeps that chance from deciding the test.
    EXPECT_TRUE(SaveAnyway());
    EXPECT_NE(editor->StatusMessage().find("Saved new Level " + std::to_string(level)), std::string::npos)
        << editor->StatusMessage();

    // What another run of the program reads.
    auto reread = Game::Levels::Load(catalogue);
    // The catalogue grows by exactly the one new level, so its size equals the new number.
    ASSERT_EQ(reread->size(), static_cast<std::size_t>(level));
    Game::Level stored = reread->GetLevel(level);
    EXPECT_EQ(stored.info.gridSize, made.gridSize);
    EXPECT_EQ(stored.info.holders, made.holders);
    ASSERT_EQ(stored.info.equations.size(), made.equations.size());
    EXPECT_EQ(ReadFile(CatalogueFile::BackupPathOf(catalogue)), before);

    // Something else on the board, then the saved level back.
    TapOnce("Generate Puzzle");
    // The board now shows another layout, so what is compared below can only match if Load really
    // brings the level back.
    Type("Level", std::to_string(level));
    Tap("Load");
    EXPECT_EQ(editor->CurrentPuzzle().holders, made.holders);
    // Load also fills in the fields from the level: the 8 x 7 size, 4 equations and 5 blanks it
    // was made with.
    EXPECT_EQ(Field("X Size")->GetText(), "8");
    EXPECT_EQ(Field("Y Size")->GetText(), "7");
    EXPECT_EQ(Field("Equation Count")->GetText(), "4");
    EXPECT_EQ(Field("Box Count")->GetText(), "5");
    // Guards the index loop below: both lists have to be equally long.
    ASSERT_EQ(editor->EquationRecords().size(), made.equations.size());
    for (std::size_t i = 0; i < made.equations.size(); ++i) {
        EXPECT_EQ(editor->EquationRecords()[i]->coordinate, made.equations[i]->coordinate);
        EXPECT_EQ(editor->EquationRecords()[i]->direction, made.equations[i]->direction);
    }
    // The model has the layout but no values until filled again.
    for (const auto& cell : editor->GridModel().CurrentCells()) EXPECT_FALSE(cell->HasValue());
    EXPECT_EQ(editor->GridModel().Equations().size(), made.equations.size());
}

TEST_F(EditorTest, TheTemporariesOfASaveKilledHalfWayAreRemovedAtTheNextStart) {
    // The child exits at once, which yields a process number that did exist and has ended. _exit
    // is used so the child does not flush buffers or run exit handlers inherited from the test
    // program.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    // fork returns -1 on failure, which must not go on to become part of a file name.
    ASSERT_GT(ended, 0);
    // Collects the child. Until then it would remain as a zombie, and its number would still look
    // like that of an existing process.
    waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    const std::string before = ReadFile(catalogue);
    // The temporaries end in the number of the process that wrote them: for process 4711,
    // ".tmp-4711". The three stand for the catalogue, its backup and the copy kept of an
    // unreadable catalogue.
    const std::vector<fs::path> stale{catalogue.string() + ".tmp-" + dead,
                                      CatalogueFile::BackupPathOf(catalogue).string() + ".tmp-" + dead,
                                      catalogue.string() + ".unreadable.tmp-" + dead};
    // One of a save still under way in a running process stays.
    const fs::path running = catalogue.string() + ".tmp-" + std::to_string(::getppid());
    // Each stream is a temporary object, so the file is written and closed at the end of the
    // statement, before the removal looks for it.
    for (const auto& file : stale) std::ofstream(file) << "{";
    std::ofstream(running) << "{";
    // The return value counts the files removed: the three of the ended process, without the one
    // that carries the number of this test's parent, which is still running.
    EXPECT_EQ(CatalogueFile::RemoveLeftovers(), 3);
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(ReadFile(catalogue), before);
}

// prepare gets the path by reference. It may point it somewhere else or leave it and spoil the
// contents, so the test uses the path only after that call.
struct FailedWriteCase {
    const char* name;
    // Readable from the test folder: what the catalogue file is made to be.
    void (*prepare)(const fs::path& dir, fs::path& file);
};
void PrintTo(const FailedWriteCase& c, std::ostream* out) { *out << c.name; }

class FailedWriteTest : public EditorTest, public testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWriteTest, AFailedWriteSaysSoLeavesTheFilesAndKeepsTheLevelInTheEditor) {
    // The game keeps its preferences in a file; the copy of unsaved work goes beside it.
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(dir / "save" / "preferences.json"));
    // A copy, so a case can redirect the path without changing the fixture's own catalogue.
    fs::path file = catalogue;
    GetParam().prepare(dir, file);
    // Override first, then clear the cache, and both before the screen is built: a catalogue
    // cached earlier would otherwise hide the prepared one.
    platform::Assets::SetOverride(Game::Levels::ASSET_NAME, file);
    platform::Assets::ClearCache();
    // False when the parent of the path is a plain file. No backup can exist there, so creating it
    // here and comparing it at the end are both skipped.
    const bool folder = fs::is_directory(file.parent_path());
    if (folder) std::ofstream(CatalogueFile::BackupPathOf(file)) << "previous backup";
    const std::string before = fs::exists(file) ? ReadFile(file) : "";
    BuildScreen();
    MakePuzzle();
    Type("Box Count", "4");
    Tap("Pick Boxes");
    Type("Level", "1");
    int updates = 0;
    // The lambda refers to the local counter, so it is unsubscribed right after the save, before
    // the counter goes out of scope.
    auto token = Game::Levels::Updated.Subscribe([&] { ++updates; });
    EXPECT_FALSE(SaveAnyway());
    Game::Levels::Updated.Unsubscribe(token);
    EXPECT_NE(editor->StatusMessage().find("NOT written"), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Error);
    EXPECT_EQ(Named("Status")->GetComponent<platform::Text>()->GetColor(), LevelGenerator::ERROR_COLOR);
    EXPECT_FALSE(log.Texts(platform::LogLevel::Error).empty());
    // Nothing is lost should the editor be closed now: the whole catalogue is in the copy.
    const fs::path rescue = dir / "save" / "Levels.unsaved.json";
    EXPECT_EQ(CatalogueFile::RescuePath(), rescue);
    EXPECT_NE(editor->StatusMessage().find(rescue.string()), std::string::npos) << editor->StatusMessage();
    auto kept = Game::Levels::Load(rescue);
    // The copy has to be loadable as a catalogue; the pointer is tested before it is dereferenced
    // below.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetLevel(1).info.holders, editor->CurrentPuzzle().holders);
    // The copy holds all levels, not just the one being saved.
    EXPECT_EQ(kept->All().size(), Game::Levels::Default()->All().size());
    // Kept in the running catalogue, so the next Save writes it.
    EXPECT_FALSE(Game::Levels::Default()->GetLevel(1).IsEmpty());
    // Listeners are told once even though the write failed, because the running catalogue did
    // change. A save that is refused outright tells them nothing.
    EXPECT_EQ(updates, 1);
    if (folder) {
        // A failed write leaves both files byte for byte: the unreadable catalogue is not
        // overwritten, and the earlier backup is not replaced by it.
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(ReadFile(CatalogueFile::BackupPathOf(file)), "previous backup");
    }
}

// Two ways to fail: in the first nothing can be created at the path at all, in the second the file
// could be written but what it holds does not parse.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedWriteTest,
    testing::Values(FailedWriteCase{"FolderIsAFile",
                                    [](const fs::path& dir, fs::path& file) {
                                        // A path that goes through a plain file cannot be created,
                                        // whatever the rights of the user running the test.
                                        std::ofstream(dir / "plain") << "not a folder";
                                        file = dir / "plain" / "Levels.json";
                                    }},
                    FailedWriteCase{"UnreadableCatalogue",
                                    [](const fs::path&, fs::path& file) {
                                        std::ofstream(file, std::ios::trunc) << "{ not json";
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, SavingAgainAfterAFailedWriteSpeaksOfTheFileNotOfTheRunningCatalogue) {
    // The failed write leaves a rescue copy beside the save: in this test's folder, not the temporary one.
    fs::create_directories(dir / "save");
    platform::Prefs::Install(std::make_unique<platform::FilePreferenceStore>(dir / "save" / "preferences.json"));
    BuildScreen();
    MakePuzzle();
    Type("Box Count", "4");
    Tap("Pick Boxes");
    const int fresh = STORED_LEVELS + 1;
    Type("Level", std::to_string(fresh));
    // The backup cannot be written while a folder stands in its place.
    const fs::path backup = CatalogueFile::BackupPathOf(catalogue);
    // A folder at the backup's path makes the backup step fail while the catalogue itself could
    // still be written.
    fs::create_directories(backup);
    EXPECT_FALSE(SaveAnyway());
    EXPECT_NE(editor->StatusMessage().find("NOT written"), std::string::npos) << editor->StatusMessage();
    // Takes the obstacle away, so the next save differs from the failed one in nothing else.
    fs::remove_all(backup);

    // Nothing was written, so the number is as new as it was: no question about another puzzle.
    bool saved = editor->Save();
    // The running catalogue keeps the level after a failed write. Judged by that, number 4 would
    // look taken; judged by the file it is still free.
    EXPECT_EQ(editor->StatusMessage().find("already holds another puzzle"), std::string::npos)
        << editor->StatusMessage();
    // A question about weak blanks is allowed here, since the puzzle is generated. It is answered
    // by a second press; the question about another puzzle was ruled out just above.
    if (!saved && editor->StatusMessage().find("Save again") != std::string::npos) saved = editor->Save();
    ASSERT_TRUE(saved) << editor->StatusMessage();
    // rfind with position 0 tries the start of the text only, so this means "begins with". The
    // wording "new" shows that the save counts as the first one.
    EXPECT_EQ(editor->StatusMessage().rfind("Saved new Level " + std::to_string(fresh), 0), 0u)
        << editor->StatusMessage();
    EXPECT_FALSE(Game::Levels::Load(catalogue)->GetLevel(fresh).IsEmpty());
    EXPECT_EQ(Game::Levels::Load(catalogue)->All().size(), static_cast<std::size_t>(fresh));

    // Once written it is a stored level like any other: saving another board over it from elsewhere asks.
    Tap("Previous Level");
    // Previous Level has put level 3 on the board; typing 4 then aims it at a number whose stored
    // puzzle is a different one.
    Type("Level", std::to_string(fresh));
    // The result is not needed: the question in the status message is what tells this case apart.
    editor->Save();
    EXPECT_NE(editor->StatusMessage().find("already holds another puzzle"), std::string::npos)
        << editor->StatusMessage();
}

// The 3 at (2, 0) is shared. Across lie 1 at (0, 0) and 4 at (4, 0); down lie 1 at (2, 2) and 2 at
// (2, 4). Each click toggles a blank, so clicking (2, 0) removes the one that is stored.
struct SaveCheckCase {
    const char* name;
    // Cells of stored level 1 (1 + 3 = 4 across, 3 - 1 = 2 down, the 3 blank) clicked before saving.
    std::vector<Vector2Int> clicks;
    // What the first press says; empty: it saves at once.
    const char* firstSays;
    // Whether a second press saves.
    bool secondSaves;
};
void PrintTo(const SaveCheckCase& c, std::ostream* out) { *out << c.name; }

class SaveCheckTest : public EditorTest, public testing::WithParamInterface<SaveCheckCase> {};

TEST_P(SaveCheckTest, SaveRefusesALevelWithoutABlankAndAsksOnceAboutWeakOnes) {
    const SaveCheckCase& c = GetParam();
    BuildScreen();
    Type("Level", "1");
    Tap("Load");
    for (Vector2Int at : c.clicks) {
        ASSERT_NE(editor->CellAt(at), nullptr);
        Tap(editor->CellAt(at)->GetGameObject());
    }
    const std::string before = ReadFile(catalogue);
    // The puzzle after the clicks, against which the file is compared once the second press has
    // saved it.
    const Game::PuzzleInfo shown = editor->CurrentPuzzle();
    const bool first = editor->Save();
    // The case without a question ends here. Level 1 saved under its own number unchanged goes
    // through at the first press.
    if (std::string(c.firstSays).empty()) {
        EXPECT_TRUE(first) << editor->StatusMessage();
        EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Info) << editor->StatusMessage();
        return;
    }
    EXPECT_FALSE(first);
    EXPECT_NE(editor->StatusMessage().find(c.firstSays), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(ReadFile(catalogue), before);
    // Nothing changes between the two presses, so the second one is the answer to the question, or
    // meets the same refusal again.
    EXPECT_EQ(editor->Save(), c.secondSaves) << editor->StatusMessage();
    if (c.secondSaves) {
        EXPECT_EQ(Game::Levels::Load(catalogue)->GetLevel(1).info.holders, shown.holders);
    } else {
        // Refused outright, in red, however often it is pressed.
        EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Error);
        EXPECT_EQ(Named("Status")->GetComponent<platform::Text>()->GetColor(), LevelGenerator::ERROR_COLOR);
        EXPECT_NE(editor->StatusMessage().find("Pick Boxes"), std::string::npos) << editor->StatusMessage();
        EXPECT_EQ(ReadFile(catalogue), before);
    }
}

// Clicking (2, 0) alone leaves no blank. Adding (0, 0) gives the across equation one but the down
// equation none. The last case blanks the other four numbers too; with all five open, 3 - 2 = 1
// fits down as well as 3 - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, SaveCheckTest,
    testing::Values(SaveCheckCase{"AsStored", {}, "", true},
                    SaveCheckCase{"NoBlank", {{2, 0}}, "has no blank, so there is nothing to play", false},
                    SaveCheckCase{"AnEquationWithoutABlank", {{2, 0}, {0, 0}}, "has no blank. Press Save again", true},
                    SaveCheckCase{"EveryNumberBlank",
                                  {{0, 0}, {4, 0}, {2, 2}, {2, 4}},
                                  "more than one solution. Press Save again",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ABlankOnAnOperatorIsRefusedAndNothingIsStored) {
    BuildScreen();
    MakePuzzle();
    Game::MemberCell* op = nullptr;
    // What is neither a number nor the equals sign is an operator. The loop keeps the last one it
    // meets; any of them would do.
    for (auto* cell : Cells())
        if (!IsNumber(cell->Value()) && cell->Value() != "=") op = cell;
    ASSERT_NE(op, nullptr);
    // The click is accepted and marks the operator as a blank; the refusal comes with Save.
    Tap(op->GetGameObject());
    const std::string before = ReadFile(catalogue);
    int updates = 0;
    auto token = Game::Levels::Updated.Subscribe([&] { ++updates; });
    Tap("Save");
    Game::Levels::Updated.Unsubscribe(token);
    // The refusal comes before anything is stored, so no listener is called. A failed write, by
    // contrast, does call them.
    EXPECT_EQ(updates, 0);
    EXPECT_NE(editor->StatusMessage().find("not saved"), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(ReadFile(catalogue), before);
    // The running catalogue is untouched as well: the number the save would have used is still
    // empty.
    EXPECT_TRUE(Game::Levels::Default()->GetLevel(STORED_LEVELS + 1).IsEmpty());
}

// --- Buttons follow the level field

struct LevelFieldCase {
    const char* text;
    // Whether each button takes input, in the order of the values at the instantiation below.
    bool load, save, play, previous, next;
};
void PrintTo(const LevelFieldCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class LevelFieldTest : public EditorTest, public testing::WithParamInterface<LevelFieldCase> {};

TEST_P(LevelFieldTest, LoadPlayAndNeighbourButtonsFollowTheStoredLevels) {
    const LevelFieldCase& c = GetParam();
    BuildScreen();
    Type("Level", c.text);
    // The buttons are compared one frame after the text was typed.
    Frames(1);
    EXPECT_EQ(ButtonNamed("Load")->Interactable(), c.load);
    EXPECT_EQ(ButtonNamed("Save")->Interactable(), c.save);
    EXPECT_EQ(ButtonNamed("Play")->Interactable(), c.play);
    EXPECT_EQ(ButtonNamed("Previous Level")->Interactable(), c.previous);
    EXPECT_EQ(ButtonNamed("Next Level")->Interactable(), c.next);
}

// Levels 1 to 3 are stored. At 4 there is nothing to load, but 3 can be reached by Previous; at 0
// the next is 1; 9 and -3 have no stored neighbour. Save needs just a whole number here, and 0 or
// -3 is refused when it is pressed.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFieldTest,
                         testing::Values(LevelFieldCase{"1", true, true, true, false, true},
                                         LevelFieldCase{"2", true, true, true, true, true},
                                         LevelFieldCase{"3", true, true, true, true, false},
                                         LevelFieldCase{"4", false, true, false, true, false},
                                         LevelFieldCase{"9", false, true, false, false, false},
                                         LevelFieldCase{"0", false, true, false, false, true},
                                         LevelFieldCase{"-3", false, true, false, false, false},
                                         LevelFieldCase{"abc", false, false, false, false, false}));

TEST_F(EditorTest, NextAndPreviousLevelLoadTheNeighbours) {
    BuildScreen();
    // Level 1 is typed but not loaded, so the neighbour is counted from the field and not from
    // what the board shows.
    Type("Level", "1");
    Tap("Next Level");
    EXPECT_EQ(Field("Level")->GetText(), "2");
    // The button loads the level as well as changing the number, so the board is compared with the
    // catalogue.
    EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(2).info.holders);
    Tap("Previous Level");
    EXPECT_EQ(Field("Level")->GetText(), "1");
    EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(1).info.holders);
}

// --- Bad input

struct TypoCase {
    // One bad entry: the field, the text typed into it, and the operation that has to notice it.
    const char* name;
    const char* field;
    const char* text;
    const char* action;
};
void PrintTo(const TypoCase& c, std::ostream* out) { *out << c.name; }

class TypoTest : public EditorTest, public testing::WithParamInterface<TypoCase> {};

TEST_P(TypoTest, AFieldWithoutAFittingNumberIsNamedAndTheOperationChangesNothing) {
    const TypoCase& c = GetParam();
    BuildScreen();
    MakePuzzle();
    Type("Box Count", "3");
    Tap("Pick Boxes");
    // Board and file are recorded before the bad text goes in, so whatever differs afterwards was
    // done by the operation.
    const Game::PuzzleInfo before = editor->CurrentPuzzle();
    const std::string file = ReadFile(catalogue);
    Type(c.field, c.text);
    // Save, Load and Play are called directly, because a text such as "x" in the Level field turns
    // their buttons off and a tap would reach nothing. The other operations go through their
    // buttons.
    std::string action = c.action;
    if (action == "Save") editor->Save();
    else if (action == "Load") editor->Load();
    else if (action == "Play") editor->PlayGame();
    else Tap(action);
    Frames(1);
    EXPECT_FALSE(editor->IsEnumeratorRunning());
    EXPECT_EQ(editor->CurrentPuzzle().holders, before.holders);
    EXPECT_EQ(editor->GetGrid()->Size(), before.gridSize);
    EXPECT_EQ(ReadFile(catalogue), file);
    EXPECT_FALSE(FieldMessage(c.field).empty());
    // The status names the field by its label, so the complaint can be traced from the status line
    // as well as from the message at the field.
    EXPECT_NE(editor->StatusMessage().find(c.field), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Warning);
    EXPECT_EQ(Named("Status")->GetComponent<platform::Text>()->GetColor(), LevelGenerator::WARNING_COLOR);
    // Correcting the field takes the complaint away.
    Type(c.field, "5");
    // 5 is accepted by each field in the cases below, even by Level, where no level 5 is stored.
    EXPECT_TRUE(FieldMessage(c.field).empty());
}

// The cases cover letters, empty text, a fraction, numbers out of range on either side, and
// 9999999999, which does not fit in 32 bits (the limit is 2147483647).
INSTANTIATE_TEST_SUITE_P(
    Fields, TypoTest,
    testing::Values(TypoCase{"LettersInSize", "X Size", "abc", "Generate Puzzle"},
                    TypoCase{"SizeTooLarge", "Y Size", "5000", "Generate Puzzle"},
                    TypoCase{"EmptyCount", "Equation Count", "", "Generate Puzzle"},
                    TypoCase{"NegativeBlanks", "Box Count", "-2", "Pick Boxes"},
                    TypoCase{"ZeroMaximum", "Max Value", "0", "Generate Equation"},
                    TypoCase{"FractionLevelSave", "Level", "1.5", "Save"},
                    TypoCase{"LevelZeroSave", "Level", "0", "Save"},
                    TypoCase{"NegativeLevelSave", "Level", "-3", "Save"},
                    TypoCase{"LevelTooLong", "Level", "9999999999", "Load"},
                    TypoCase{"NoLevelToPlay", "Level", "x", "Play"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, LoadingOrPlayingALevelThatDoesNotExistIsRefused) {
    int played = 0;
    // Replaces the link to the game with a counter. It refers to the local variable, which
    // therefore has to outlive each call made through it.
    LevelGenerator::Link().playGame = [&](int) { ++played; };
    BuildScreen();
    MakePuzzle();
    const auto before = editor->CurrentPuzzle().holders;
    EXPECT_FALSE(editor->Load(42));
    EXPECT_EQ(editor->CurrentPuzzle().holders, before);
    EXPECT_EQ(FieldMessage("Level"), "No such level");
    // PlayGame takes no number and goes by the Level field, which names no stored level here, so
    // the game is not started.
    EXPECT_FALSE(editor->PlayGame());
    EXPECT_EQ(played, 0);
}

// --- The game's side

// --- Unsaved work

TEST_F(EditorTest, ANewPuzzleReplacesAStoredLevelOnlyAtTheSecondSaveWhileTheShownLevelSavesAtOnce) {
    BuildScreen();
    MakePuzzle();
    Type("Box Count", "4");
    Tap("Pick Boxes");
    const std::string file = ReadFile(catalogue);
    // Copied now, so it can show that the first press left level 2 of the running catalogue alone.
    const Game::PuzzleInfo stored = Game::Levels::Default()->GetLevel(2).info;
    Type("Level", "2");
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Warning);
    EXPECT_NE(editor->StatusMessage().find("Level 2 already holds another puzzle"), std::string::npos)
        << editor->StatusMessage();
    EXPECT_EQ(ReadFile(catalogue), file);
    EXPECT_EQ(Game::Levels::Default()->GetLevel(2).info.holders, stored.holders);
    // A changed board is a new question, and so is the board changed back.
    Game::MemberCell* given = nullptr;
    // Takes the first number that is not yet a blank. Clicking an operator would bring the refusal
    // instead of the question.
    for (auto* cell : Cells())
        if (!given && !cell->Highlight() && IsNumber(cell->Value())) given = cell;
    ASSERT_NE(given, nullptr);
    Tap(given->GetGameObject());
    EXPECT_FALSE(editor->Save());
    EXPECT_NE(editor->StatusMessage().find("already holds"), std::string::npos) << editor->StatusMessage();
    // The board is now as it was when Save first asked, yet that earlier press no longer counts.
    // The next Save asks again, and the one after it, with nothing changed in between, saves.
    Tap(given->GetGameObject());
    EXPECT_FALSE(editor->Save());
    ASSERT_TRUE(editor->Save()) << editor->StatusMessage();
    EXPECT_NE(editor->StatusMessage().find("Replaced Level 2"), std::string::npos) << editor->StatusMessage();
    EXPECT_EQ(Game::Levels::Default()->GetLevel(2).info.holders, editor->CurrentPuzzle().holders);

    // Level 3 loaded, changed and saved under its own number: no question.
    Type("Level", "3");
    // The board has just been saved, so Load goes ahead at the first press.
    Tap("Load");
    Game::MemberCell* number = nullptr;
    for (auto* cell : Cells())
        if (!number && !cell->Highlight() && IsNumber(cell->Value())) number = cell;
    ASSERT_NE(number, nullptr);
    Tap(number->GetGameObject());
    // The extra blank may bring a question about a weak level, which SaveAnyway gets past; the
    // check after it rules out the one about another puzzle.
    EXPECT_TRUE(SaveAnyway()) << editor->StatusMessage();
    EXPECT_EQ(editor->StatusMessage().find("already holds"), std::string::npos) << editor->StatusMessage();
}

// act runs three times in the test: once to be held back, once to go ahead, and once after a save,
// when a single press has to do.
struct DropCase {
    const char* name;
    // Leaves the board showing level 2; what the designer presses there.
    void (*act)(EditorTest& test, LevelPanel& panel);
    // The level the board shows once the second press went ahead (0: play started).
    int shownAfter;
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

// The using declaration makes Tap public here, so the plain functions in the case table can call
// it. They receive an EditorTest and cast it to DropTest, which holds because the running test is
// derived from this class.
class DropTest : public EditorTest, public testing::WithParamInterface<DropCase> {
public:
    using EditorTest::Tap;
};

TEST_P(DropTest, ChangesNotSavedAreDroppedOnlyAtTheSecondPressAndNeverAfterASave) {
    const DropCase& c = GetParam();
    std::vector<int> played;
    LevelGenerator::Link().playGame = [&](int level) { played.push_back(level); };
    BuildScreen();
    auto* panel = engine->FindObjectOfType<LevelPanel>();
    Type("Level", "2");
    Tap("Load");
    // A level just loaded equals its stored form, so there is nothing to lose yet.
    EXPECT_FALSE(editor->HasUnsavedChanges());
    // One click makes a given number a blank: a change the catalogue does not have.
    Game::MemberCell* number = nullptr;
    for (auto* cell : Cells())
        if (!number && !cell->Highlight() && IsNumber(cell->Value())) number = cell;
    ASSERT_NE(number, nullptr);
    Tap(number->GetGameObject());
    ASSERT_TRUE(editor->HasUnsavedChanges());
    const Game::PuzzleInfo changed = editor->CurrentPuzzle();

    // First press: it may only warn. Board, Level field and list of started games all have to be
    // as before.
    c.act(*this, *panel);
    Frames(1);
    EXPECT_EQ(editor->CurrentPuzzle().holders, changed.holders);
    EXPECT_EQ(Field("Level")->GetText(), "2");
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(editor->GetStatusKind(), LevelGenerator::StatusKind::Warning);
    EXPECT_NE(editor->StatusMessage().find("not saved"), std::string::npos) << editor->StatusMessage();

    // Second press with nothing changed in between: the action goes ahead and the change is
    // dropped.
    c.act(*this, *panel);
    Frames(1);
    // Play leaves the board and starts level 2. The other actions end on a stored level: Load on 2
    // again, the neighbours on 1 or 3, the tile on 3.
    if (c.shownAfter == 0) {
        EXPECT_EQ(played, std::vector<int>{2});
    } else {
        EXPECT_EQ(Field("Level")->GetText(), std::to_string(c.shownAfter));
        EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(c.shownAfter).info.holders);
    }

    // A change clicked back is no change; a saved one goes at the first press.
    Type("Level", "2");
    Tap("Load");
    // Play leaves the board as it was, change and all: the second press drops it.
    if (editor->HasUnsavedChanges()) Tap("Load");
    Game::MemberCell* again = nullptr;
    for (auto* cell : Cells())
        if (!again && !cell->Highlight() && IsNumber(cell->Value())) again = cell;
    ASSERT_NE(again, nullptr);
    Tap(again->GetGameObject());
    // The second click restores the board. The check that follows shows that the contents are
    // compared with the catalogue and not the clicks counted.
    Tap(again->GetGameObject());
    EXPECT_FALSE(editor->HasUnsavedChanges());
    Tap(again->GetGameObject());
    EXPECT_TRUE(editor->HasUnsavedChanges());
    ASSERT_TRUE(SaveAnyway()) << editor->StatusMessage();
    EXPECT_FALSE(editor->HasUnsavedChanges());
    // The Play case has already recorded a 2. Without clearing, the list would hold two entries
    // and the comparison below would fail.
    played.clear();
    c.act(*this, *panel);
    Frames(1);
    if (c.shownAfter == 0) EXPECT_EQ(played, std::vector<int>{2});
    else EXPECT_EQ(Field("Level")->GetText(), std::to_string(c.shownAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DropTest,
    testing::Values(DropCase{"Load", [](EditorTest& t, LevelPanel&) { static_cast<DropTest&>(t).Tap("Load"); }, 2},
                    DropCase{"NextLevel", [](EditorTest& t, LevelPanel&) { static_cast<DropTest&>(t).Tap("Next Level"); },
                             3},
                    DropCase{"PreviousLevel",
                             [](EditorTest& t, LevelPanel&) { static_cast<DropTest&>(t).Tap("Previous Level"); }, 1},
                    DropCase{"ATileOfTheList",
                             [](EditorTest& t, LevelPanel& panel) {
                                 // Goes through the tile of level 3 in the panel's list, so the
                                 // list is held back by the same warning as the buttons.
                                 static_cast<DropTest&>(t).Tap(panel.TileOf(3)->GetGameObject());
                             },
                             3},
                    DropCase{"Play", [](EditorTest& t, LevelPanel&) { static_cast<DropTest&>(t).Tap("Play"); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TheEditorOpensAtTheGamesLevelAndPlayStartsTheTypedLevel) {
    std::vector<int> played;
    // Set before the screen is built, since the editor asks for the level when it opens.
    LevelGenerator::Link().requestedLevel = [] { return 2; };
    LevelGenerator::Link().playGame = [&](int level) { played.push_back(level); };
    BuildScreen();
    Frames(1);
    EXPECT_EQ(Field("Level")->GetText(), "2");
    EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(2).info.holders);
    // The board still shows level 2 while the field says 3; the list below proves that Play goes
    // by the field.
    Type("Level", "3");
    Tap("Play");
    EXPECT_EQ(played, std::vector<int>{3});
}

TEST_F(EditorTest, ByDefaultTheGameManagerCarriesTheLevelBothWays) {
    // Puts the game's own link in place, so the level travels through GameManager instead of a
    // lambda of the test.
    LevelGenerator::Link() = gameLink;
    // Play switches to the scene "Main", so a scene of that name has to be registered. Its empty
    // function builds nothing.
    platform::SceneManager::Register("Main", 1, [] {});
    MyGame::GameManager::SetLoadGameData(::LoadGameData{3});
    BuildScreen();
    Frames(1);
    EXPECT_EQ(Field("Level")->GetText(), "3");
    EXPECT_EQ(editor->CurrentPuzzle().holders, Game::Levels::Default()->GetLevel(3).info.holders);
    Type("Level", "2");
    Tap("Play");
    // Tested first, because the next line reads through the optional.
    ASSERT_TRUE(MyGame::GameManager::GetLoadGameData().has_value());
    EXPECT_EQ(MyGame::GameManager::GetLoadGameData()->Level, 2);
    // Gives the scene change time to finish before the active scene is read.
    Frames(120);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Main");
    // The registry is reached through static calls and outlives this test, so the entry is taken
    // out again for the tests that follow.
    platform::SceneManager::ClearRegistry();
}

TEST_F(EditorTest, ALongNumberIsDrawnSmallerToStayInsideItsCell) {
    BuildScreen();
    // The largest side allowed, so the fit is tried on the board with the most cells.
    editor->GenerateGrid(Vector2Int{LevelGenerator::MAX_BOARD_SIDE, LevelGenerator::MAX_BOARD_SIDE});
    auto* shortCell = editor->CreateCell({0, 0}, "7", true);
    auto* longCell = editor->CreateCell({1, 0}, "-1234567890", true);
    ASSERT_NE(shortCell, nullptr);
    ASSERT_NE(longCell, nullptr);
    auto* shortText = shortCell->GetGameObject()->GetComponentInChildren<platform::Text>(true);
    auto* longText = longCell->GetGameObject()->GetComponentInChildren<platform::Text>(true);
    // The text may take nine tenths of the cell's width, plus half a unit for rounding: in a cell
    // 40 wide that is 36.5.
    EXPECT_LE(longText->PreferredWidth(), longCell->Size() * 0.9f + 0.5f);
    // Both cells are the same kind on the same board, so the smaller font comes from the eleven
    // characters of the long number.
    EXPECT_LT(longText->FontSize(), shortText->FontSize());
    EXPECT_LE(shortText->PreferredWidth(), shortCell->Size());
}

TEST_F(EditorTest, ACellTakesItsHoldersColourAndBlackTextOnLightAndDarkHoldersAlike) {
    BuildScreen();
    // Pale, dark and half-transparent colours, including plain black, so a text colour chosen by
    // the brightness of the holder would fail on some of them.
    const platform::Color holders[] = {LevelGenerator::EMPTY_HOLDER_COLOR, {1, 0.9f, 0.5f, 0.8f},
                                       {0.4f, 0.8f, 0.5f, 0.5f},           {0, 0, 0, 0.5f},
                                       {0.1f, 0.15f, 0.2f, 0.8f},          {0.1f, 0.2f, 0.8f, 0.8f}};
    // One holder for each colour in a single row, so the x coordinate doubles as the index into
    // the array.
    editor->GenerateGrid(Vector2Int{static_cast<int>(std::size(holders)), 1});
    for (int x = 0; x < static_cast<int>(std::size(holders)); ++x) {
        const platform::Color colour = holders[x];
        SCOPED_TRACE(testing::Message() << colour.r << " " << colour.g << " " << colour.b << " " << colour.a);
        (*editor->GetGrid())[Vector2Int{x, 0}]->SetColor(colour);
        // Created after the holder has its colour, because the cell takes over the colour found
        // there.
        auto* cell = editor->CreateCell({x, 0}, "7", true);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->BgColor(), colour);
        EXPECT_EQ(cell->GetGameObject()->GetComponentInChildren<platform::Text>(true)->GetColor(),
                  platform::Color::Black());
    }
}

// Spaces around the number and one leading sign are accepted; a lone sign, two signs, a fraction
// or trailing letters are not. 2147483647 is the largest value, and 2147483648 gives no value
// instead of wrapping to a negative one.
TEST(DecimalText, AcceptsOnlyWholeNumbersWithin32Bits) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused, which keeps a refusal apart from any
        // number, zero included.
        std::optional<int> value;
    } cases[] = {{"7", 7},      {" 12 ", 12},         {"-3", -3},         {"+4", 4},          {"", std::nullopt},
                 {"-", std::nullopt}, {"1.5", std::nullopt}, {"1a", std::nullopt}, {"+-2", std::nullopt},
                 {"2147483647", 2147483647}, {"2147483648", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

} // namespace
} // namespace editor_test
