// A skipped level is not a solved one on the level map: it keeps its own
// state until the player solves it, and then counts as solved like any other.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "platform/Assets.h"

namespace {

using namespace scenes_test;

std::string TileState(const nlohmann::json& dump, int level) {
    for (const auto& tile : dump.at("levelMap").at("visible"))
        if (tile.at("level") == level) return tile.at("state");
    return "not in view";
}

TEST(SkippedLevelsTest, ASkippedLevelShowsAsSkippedUntilItIsSolved) {
    platform::Assets::SetDataDir(SourceDir() / "data");
    TempDir save("skipped");
    Script script;
    // Skip asks first; the video then plays to its end.
    script.ReachGame().Tap("Skip").Wait(0.6).Tap("Yes").Wait(11).TapIfThere("Close").Wait(3);
    script.Tap("LevelCaption").Wait(0.8).Dump("skipped");
    script.Tap("Level 1").Wait(1).SolveByTaps(BlanksOfLevel(SourceDir() / "data" / "Levels.json", 1)).Wait(4);
    script.Tap("LevelCaption").Wait(0.8).Dump("solved");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(StoredInt(run.dumps.at("skipped"), "CompletedLevel"), 1);
    EXPECT_EQ(TileState(run.dumps.at("skipped"), 1), "skipped");
    EXPECT_EQ(TileState(run.dumps.at("skipped"), 2), "next");
    EXPECT_EQ(TileState(run.dumps.at("solved"), 1), "completed");
}

} // namespace
