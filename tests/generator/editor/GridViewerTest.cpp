// The generator viewer steps the layout and the filling forwards and back.
#include <gtest/gtest.h>

#include "generator/editor/GridViewer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/EngineTest.h"

namespace {

using Game::Algorithm::GridViewer;

// Drives a viewer directly, without the editor screen: a layout is stepped first, because the
// filling steps work on the equations it leaves. An undone command is applied again by the next
// step instead of being replaced, so the tests look at both the list size and how many commands
// are applied.
class GridViewerTest : public testing_support::EngineTest {
protected:
    GridViewer* MakeViewer(platform::Vector2Int size = {7, 7}, int count = 4) {
        auto* viewer = platform::GameObject::Create("Viewer")->AddComponent<GridViewer>();
        viewer->SetSize(size);
        viewer->SetCount(count);
        return viewer;
    }
    static int Applied(const std::vector<Game::CommandPtr>& commands) {
        int n = 0;
        // HasUndo holds while a command is applied and adds 0 or 1: three inserts with the last
        // undone give 2.
        for (const auto& c : commands) n += c->HasUndo();
        return n;
    }
};

TEST_F(GridViewerTest, LayoutStepsGoBackAndForthAndNextReappliesAnUndoneInsert) {
    GridViewer* viewer = MakeViewer();
    // Nothing has been generated yet, so stepping back must be harmless.
    viewer->Previous();
    EXPECT_TRUE(viewer->InsertCommands().empty());
    viewer->Generate();
    for (int i = 0; i < 3; ++i) viewer->Next();
    ASSERT_EQ(viewer->InsertCommands().size(), 3u);
    // The model as text, compared again after undo and redo; equal text means the same inserts
    // came back, not new ones.
    const std::string three = GridViewer::Describe(viewer->Model());
    viewer->Previous();
    EXPECT_EQ(Applied(viewer->InsertCommands()), 2);
    EXPECT_EQ(viewer->Model().Equations().size(), 2u);
    EXPECT_TRUE(log.Contains("-1"));
    viewer->Previous();
    EXPECT_EQ(Applied(viewer->InsertCommands()), 1);
    viewer->Next();
    viewer->Next();
    // Two inserts were undone and two steps taken, so the list must still hold three commands, not
    // five.
    EXPECT_EQ(viewer->InsertCommands().size(), 3u);
    EXPECT_EQ(GridViewer::Describe(viewer->Model()), three);
    // Undone back to nothing, a further step back does nothing.
    for (int i = 0; i < 5; ++i) viewer->Previous();
    // Five steps back met three applied inserts: three undid something and two found nothing.
    EXPECT_EQ(Applied(viewer->InsertCommands()), 0);
    EXPECT_TRUE(viewer->Model().Equations().empty());
}

TEST_F(GridViewerTest, RunAllLowersTheCountUntilALayoutStaysOpenAndGivesUpWhereNoneCan) {
    GridViewer* viewer = MakeViewer({9, 9}, 5);
    EXPECT_TRUE(viewer->RunAll());
    EXPECT_FALSE(viewer->Model().IsClosed());
    EXPECT_FALSE(viewer->HasLayoutSteps());
    // More equations than a small board holds: every full layout is closed, so
    // the count comes down until a layout stops while it can still grow.
    GridViewer* crowded = MakeViewer({5, 5}, 12);
    EXPECT_TRUE(crowded->RunAll());
    EXPECT_LT(crowded->Count(), 12);
    EXPECT_FALSE(crowded->Model().IsClosed());
    // A single row: every layout is closed at once.
    GridViewer* row = MakeViewer({5, 1}, 3);
    EXPECT_FALSE(row->RunAll());
    EXPECT_TRUE(log.Contains("RunAll gave up"));
}

TEST_F(GridViewerTest, FillingStepsUndoTheLatestFirstAndRunAllEquationMakesEveryEquationRight) {
    GridViewer* viewer = MakeViewer();
    ASSERT_TRUE(viewer->RunAll());
    viewer->PreviousEquation();
    EXPECT_TRUE(viewer->EquationCommands().empty());
    viewer->NextEquation();
    viewer->NextEquation();
    ASSERT_EQ(viewer->EquationCommands().size(), 2u);
    // Keeps the command itself, so its state can be followed through undo and redo.
    const auto second = viewer->EquationCommands()[1];
    // The exact comparison below must see the undo's line alone.
    log.Clear();
    viewer->PreviousEquation();
    EXPECT_FALSE(second->HasUndo());
    EXPECT_TRUE(viewer->EquationCommands()[0]->HasUndo());
    // A step line is the engine's plain line, worded exactly: position, ":", type.
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), std::vector<std::string>{"1:" + GridViewer::TypeName(*second)});
    viewer->NextEquation();
    EXPECT_TRUE(second->HasUndo());
    EXPECT_EQ(viewer->EquationCommands().size(), 2u);

    EXPECT_TRUE(viewer->RunAllEquation());
    EXPECT_TRUE(viewer->GetAllIncorrectEquation().empty());
    EXPECT_FALSE(viewer->EquationCommands().empty());
    log.Clear();
    // The log was just cleared, so a wrong equation reported by this check would be the only
    // source of a "Result:" line.
    viewer->CheckAllEquations();
    EXPECT_FALSE(log.Contains("Result:"));
}

TEST_F(GridViewerTest, RunUntilErrorKeepsCheckingAcrossFramesUntilDisabled) {
    GridViewer* viewer = MakeViewer({7, 7}, 3);
    viewer->RunUntilError();
    Frames(9);
    EXPECT_TRUE(log.Contains("All Equations are right"));
    EXPECT_FALSE(log.Contains("Result:"));
    viewer->GetGameObject()->SetActive(false);
    // Cleared after the object is switched off, so a line in the next frames could come only from
    // checking that still runs.
    log.Clear();
    Frames(6);
    EXPECT_FALSE(log.Contains("All Equations are right"));
}

} // namespace
