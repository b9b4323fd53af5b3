// A level designer's afternoon through the built game in development mode:
// from the game's edit button at level 1 into the editor, a layout, a
// filling, blanks picked at random and by a click, saved as a new level,
// found in the level list, played, and found again in the catalogue file
// and the editor after the program is started anew. A save that cannot be
// written says so and keeps the work. Every run edits a copy of the shipped
// catalogue in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "puzzle/Levels.h"
#include "puzzle/SimpleEquationCalculator.h"

using namespace scenes_test;

namespace {

namespace fs = std::filesystem;

const fs::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";
// Past the shipped catalogue's last level.
constexpr int NEW_LEVEL = 1001;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

struct EditorCell {
    std::string value;
    bool blank = false;
    bool operator==(const EditorCell&) const = default;
};
using Cells = std::map<std::pair<int, int>, EditorCell>;

Cells CellsOf(const nlohmann::json& editor) {
    Cells cells;
    for (const auto& c : editor.at("cells"))
        cells[{c.at("coordinate").at("x").get<int>(), c.at("coordinate").at("y").get<int>()}] = {
            c.at("value").get<std::string>(), c.at("blank").get<bool>()};
    return cells;
}

Cells CellsOf(const Game::PuzzleInfo& info) {
    Cells cells;
    for (const auto& h : info.holders) cells[{h.coordinate.x, h.coordinate.y}] = {h.value, !h.isFixed};
    return cells;
}

int Blanks(const Cells& cells) {
    int n = 0;
    for (const auto& [at, cell] : cells) n += cell.blank ? 1 : 0;
    return n;
}

bool Contains(const nlohmann::json& list, int level) {
    for (const auto& entry : list)
        if (entry.get<int>() == level) return true;
    return false;
}

// Every stored equation of the puzzle reads right on the given cells.
void ExpectEquationsRight(const Game::PuzzleInfo& info, const Cells& cells) {
    for (const auto& equation : info.equations) {
        std::vector<std::string> values;
        for (const auto c : equation->Coordinates()) {
            auto it = cells.find({c.x, c.y});
            values.push_back(it == cells.end() ? "" : it->second.value);
        }
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(values[3], "=");
        EXPECT_EQ(SimpleEquationCalculator::Calculate({values[0], values[1], values[2]}),
                  SimpleEquationCalculator::ParseNumber(values[4]))
            << values[0] << values[1] << values[2] << values[3] << values[4];
    }
}

class EditorFlowTest : public ::testing::Test {
protected:
    EditorFlowTest() {
        fs::copy_file(SHIPPED_LEVELS, catalogue);
        shippedText = ReadText(SHIPPED_LEVELS);
    }

    RunResult Run(const Script& script, const fs::path& saveDir) {
        return RunGame(script, saveDir, {"--dev", "--levels", catalogue.string()});
    }
    RunResult Run(const Script& script) { return Run(script, save.Path()); }

    static Script& Type(Script& script, const std::string& field, const std::string& text) {
        return script.Tap(field).Line("text " + text);
    }

    // Into the editor from the game's edit button, then a layout and its filling,
    // each a job that repeats once a second until it has what was asked.
    static Script& OpenEditorAndMakePuzzle(Script& script) {
        script.ReachGame().Dump("game").Tap("Edit").Wait(2).Dump("opened");
        Type(script, "X Size", "9");
        Type(script, "Y Size", "9");
        Type(script, "Equation Count", "4");
        Type(script, "Max Value", "60");
        script.Tap("Generate Puzzle").Wait(8).Dump("generated");
        return script.Tap("Generate Equation").Wait(8).Dump("filled");
    }

    TempDir save{"editor-save"};
    TempDir files{"editor-files"};
    const fs::path catalogue = files.Path() / "Levels.json";
    std::string shippedText;
};

TEST_F(EditorFlowTest, ADesignersPuzzleIsSavedListedPlayedAndFoundAgainAfterARestart) {
    Script script;
    OpenEditorAndMakePuzzle(script);
    Type(script, "Box Count", "3");
    script.Tap("Pick Boxes").Wait(0.2).Dump("picked");
    script.Tap("Check").Wait(0.2).Dump("checked");
    // A first look, from a fresh save folder of its own so the full run below
    // repeats it exactly (a headless run is deterministic).
    TempDir lookSave("editor-look");
    const RunResult look = Run(script, lookSave.Path());
    ASSERT_EQ(look.exitCode, 0) << look.log;
    ASSERT_EQ(look.dumps.count("picked"), 1u) << look.log;

    // The editor opened at the game's level 1 and shows it.
    EXPECT_EQ(look.dumps.at("game").at("scene"), "Main");
    EXPECT_EQ(look.dumps.at("game").at("level"), 1);
    const auto& opened = look.dumps.at("opened").at("editor");
    EXPECT_EQ(look.dumps.at("opened").at("scene"), "Editor");
    EXPECT_EQ(opened.at("fields").at("Level"), "1");
    EXPECT_EQ(CellsOf(opened), CellsOf(Game::Levels::Load(catalogue)->GetLevel(1).info));

    const auto& generated = look.dumps.at("generated").at("editor");
    EXPECT_FALSE(generated.at("running").get<bool>()) << generated.at("status");
    EXPECT_EQ(generated.at("modelEquations"), 4);
    EXPECT_TRUE(CellsOf(generated).empty());

    const auto& filled = look.dumps.at("filled").at("editor");
    EXPECT_FALSE(filled.at("running").get<bool>()) << filled.at("status");
    const Cells filledCells = CellsOf(filled);
    ASSERT_FALSE(filledCells.empty()) << filled.at("status");
    EXPECT_EQ(Blanks(filledCells), 0);
    for (const auto& [at, cell] : filledCells) {
        if (cell.value.find_first_not_of("0123456789") != std::string::npos) continue;
        EXPECT_GT(std::stoi(cell.value), 0);
        EXPECT_LE(std::stoi(cell.value), 60);
    }
    EXPECT_EQ(look.dumps.at("checked").at("editor").at("status"), "All Equations are correct");

    const auto& picked = look.dumps.at("picked").at("editor");
    Cells pickedCells = CellsOf(picked);
    EXPECT_EQ(Blanks(pickedCells), 3);
    EXPECT_EQ(picked.at("boxCounter").get<std::string>().substr(0, 2), "3/");
    for (const auto& [at, cell] : pickedCells) {
        if (!cell.blank) continue;
        EXPECT_EQ(cell.value.find_first_not_of("0123456789"), std::string::npos) << cell.value;
    }

    // The designer clicks one more number cell into a blank, then saves, looks and plays.
    std::pair<int, int> clicked{-1, -1};
    for (const auto& [at, cell] : pickedCells)
        if (!cell.blank && cell.value.find_first_not_of("0123456789") == std::string::npos) clicked = at;
    ASSERT_NE(clicked.first, -1);
    script.Line("tap @holder(" + std::to_string(clicked.first) + "," + std::to_string(clicked.second) + ")")
        .Wait(0.2)
        .Dump("clicked");
    Type(script, "Level", std::to_string(NEW_LEVEL));
    script.Tap("Save").Wait(0.5).Dump("saved");
    script.Tap("Level Tile " + std::to_string(NEW_LEVEL)).Wait(0.2).Dump("fromList");
    script.Tap("Play").Wait(2.5).Dump("playing");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.count("playing"), 1u) << run.log;

    pickedCells[clicked].blank = true;
    EXPECT_EQ(CellsOf(run.dumps.at("clicked").at("editor")), pickedCells);
    const auto& saved = run.dumps.at("saved").at("editor");
    EXPECT_EQ(saved.at("statusKind"), "info") << saved.at("status");
    EXPECT_NE(saved.at("status").get<std::string>().find("Saved new Level " + std::to_string(NEW_LEVEL)),
              std::string::npos)
        << saved.at("status");
    EXPECT_EQ(CellsOf(saved), pickedCells);
    // In the list once, rebuilt once for the save, and scrolled into view.
    const auto& list = saved.at("list");
    EXPECT_EQ(list.at("levels").back(), NEW_LEVEL);
    EXPECT_EQ(list.at("rebuilds").get<int>() - picked.at("list").at("rebuilds").get<int>(), 1);
    EXPECT_TRUE(Contains(list.at("inView"), NEW_LEVEL)) << list.at("inView");
    EXPECT_FALSE(Contains(picked.at("list").at("inView"), NEW_LEVEL));
    // Its tile, where the list shows it, loads it back as saved.
    const auto& fromList = run.dumps.at("fromList").at("editor");
    EXPECT_EQ(fromList.at("status"), "Loaded Level " + std::to_string(NEW_LEVEL));
    EXPECT_EQ(CellsOf(fromList), pickedCells);
    EXPECT_FALSE(fromList.at("unsaved").get<bool>());

    // Play starts the game at the new level with the picked blanks to fill.
    const auto& playing = run.dumps.at("playing");
    EXPECT_EQ(playing.at("scene"), "Main");
    EXPECT_EQ(playing.at("level"), NEW_LEVEL);
    EXPECT_EQ(playing.at("levelState"), "playing");
    std::multiset<std::string> blankValues;
    for (const auto& [at, cell] : pickedCells)
        if (cell.blank) blankValues.insert(cell.value);
    std::multiset<std::string> poolValues;
    for (const auto& slot : playing.at("pool")) poolValues.insert(slot.at("value").get<std::string>());
    EXPECT_EQ(poolValues, blankValues);

    // On disk: the new level as the editor showed it, and the previous file kept beside it.
    auto stored = Game::Levels::Load(catalogue);
    ASSERT_TRUE(stored);
    const Game::Level level = stored->GetLevel(NEW_LEVEL);
    ASSERT_FALSE(level.IsEmpty());
    EXPECT_EQ(CellsOf(level.info), pickedCells);
    EXPECT_EQ(level.info.equations.size(), 4u);
    ExpectEquationsRight(level.info, pickedCells);
    EXPECT_EQ(stored->All().size(), Game::Levels::Load(SHIPPED_LEVELS)->All().size() + 1);
    EXPECT_EQ(ReadText(catalogue.string() + ".bak"), shippedText);
    EXPECT_EQ(ReadText(SHIPPED_LEVELS), shippedText);

    // A new start of the program: the editor loads the level back, and it plays to the end.
    Script again;
    again.ReachGame().Tap("Edit").Wait(2);
    Type(again, "Level", std::to_string(NEW_LEVEL));
    again.Tap("Load").Wait(0.2).Dump("reloaded").Tap("Play").Wait(2.5);
    again.SolveByTaps(BlanksOf(level.info)).Wait(0.3).Dump("solved");
    const RunResult second = Run(again);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    ASSERT_EQ(second.dumps.size(), 2u) << second.log;
    const auto& reloaded = second.dumps.at("reloaded").at("editor");
    EXPECT_EQ(CellsOf(reloaded), pickedCells);
    EXPECT_EQ(reloaded.at("fields").at("Box Count"), "4");
    EXPECT_EQ(reloaded.at("fields").at("Equation Count"), "4");
    EXPECT_EQ(reloaded.at("list").at("levels").back(), NEW_LEVEL);
    EXPECT_EQ(second.dumps.at("solved").at("level"), NEW_LEVEL);
    EXPECT_EQ(second.dumps.at("solved").at("levelState"), "complete");
}

TEST_F(EditorFlowTest, ASaveThatCannotBeWrittenSaysSoInRedAndKeepsTheWork) {
    // A folder where the backup must go: the catalogue cannot be replaced safely.
    const fs::path backup = catalogue.string() + ".bak";
    fs::create_directories(backup / "in the way");
    Script script;
    OpenEditorAndMakePuzzle(script);
    Type(script, "Box Count", "3");
    script.Tap("Pick Boxes").Wait(0.2).Dump("picked");
    Type(script, "Level", std::to_string(NEW_LEVEL));
    script.Tap("Save").Wait(0.5).Dump("failed");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.count("failed"), 1u) << run.log;

    const auto& failed = run.dumps.at("failed").at("editor");
    const std::string status = failed.at("status");
    EXPECT_EQ(failed.at("statusKind"), "error") << status;
    EXPECT_NE(status.find("NOT written to " + catalogue.string()), std::string::npos) << status;
    const fs::path rescue = save.Path() / "Levels.unsaved.json";
    EXPECT_NE(status.find(rescue.string()), std::string::npos) << status;
    // The board is as it was, the catalogue file untouched, and the work in the copy.
    const Cells pickedCells = CellsOf(run.dumps.at("picked").at("editor"));
    ASSERT_EQ(Blanks(pickedCells), 3);
    EXPECT_EQ(CellsOf(failed), pickedCells);
    EXPECT_EQ(ReadText(catalogue), shippedText);
    EXPECT_TRUE(fs::is_directory(backup));
    auto kept = Game::Levels::Load(rescue);
    ASSERT_TRUE(kept);
    EXPECT_EQ(CellsOf(kept->GetLevel(NEW_LEVEL).info), pickedCells);
    EXPECT_EQ(kept->All().size(), Game::Levels::Load(SHIPPED_LEVELS)->All().size() + 1);
}

} // namespace
