// The built game played the way a person plays it: a new player's first start
// through the tutorial by following the hand into level 1, a wrong number
// seen in the screenshot at its box, and the sound and music switches kept
// across a restart. Positions come from the game's own dumps, never from here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "platform/Assets.h"
#include "presets/PresetServer.h"
#include "puzzle/Levels.h"
#include "puzzle/SimpleEquationCalculator.h"

using namespace scenes_test;

namespace {

const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";

std::string Key(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

const nlohmann::json* HolderAt(const nlohmann::json& dump, int x, int y) {
    for (const auto& holder : dump.at("holders")) {
        const auto& c = holder.at("coordinate");
        if (c.at("x") == x && c.at("y") == y) return &holder;
    }
    return nullptr;
}

bool Inside(const nlohmann::json& rect, const nlohmann::json& point) {
    const float x = point.at("x").get<float>(), y = point.at("y").get<float>();
    const float left = rect.at("x").get<float>(), top = rect.at("y").get<float>();
    return x >= left && x <= left + rect.at("width").get<float>() && y >= top && y <= top + rect.at("height").get<float>();
}

// The pool slot whose own cell shows `value` and still sits in the pool.
const nlohmann::json* PoolCellOf(const nlohmann::json& dump, const std::string& value) {
    for (const auto& slot : dump.at("pool"))
        if (slot.at("present").get<bool>() && slot.at("value") == value) return &slot;
    return nullptr;
}

// What every box of the board holds, by "x,y".
std::map<std::string, nlohmann::json> BoardValues(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> values;
    for (const auto& holder : dump.at("holders"))
        values[Key(holder.at("coordinate").at("x").get<int>(), holder.at("coordinate").at("y").get<int>())] =
            holder.at("value");
    return values;
}

const nlohmann::json* Pressable(const nlohmann::json& dump, const std::string& name) {
    for (const auto& entry : dump.at("pressable"))
        if (entry.at("name") == name) return &entry;
    return nullptr;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class PlayThroughTest : public ::testing::Test {
protected:
    void ExpectRan(const RunResult& run) { EXPECT_EQ(run.exitCode, 0) << run.log; }
};

// ---------------------------------------------------------------------------
// The shipped data reads cleanly: a designer's warning line in a plain first
// session means a table or asset the game ships is missing or wrong.

struct PlainSession {
    const char* name;
    std::vector<std::string> args;
    std::function<void(Script&)> play;
    std::function<void(const nlohmann::json&)> check;
};

std::ostream& operator<<(std::ostream& out, const PlainSession& session) { return out << session.name; }

class CleanLogTest : public testing::TestWithParam<PlainSession> {};

TEST_P(CleanLogTest, LogsNoWarningOrError) {
    Script script;
    script.ReachGame();
    GetParam().play(script);
    script.Wait(1.0).Dump("after");
    TempDir save("clean-log");
    const RunResult run = RunGame(script, save.Path(), GetParam().args);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.count("after"), 1u) << run.log;
    GetParam().check(run.dumps.at("after"));
    std::istringstream lines(run.log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("warning: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedData, CleanLogTest,
    testing::Values(
        PlainSession{"TwoLevelsByHints", {},
                     [](Script& s) {
                         for (int hint = 0; hint < 6; ++hint) s.TapIfThere("Hint").Wait(1.0);
                         s.Wait(2.0);
                     },
                     [](const nlohmann::json& after) {
                         EXPECT_GE(after.at("level").get<int>(), 3) << "the hints did not finish two levels";
                     }},
        PlainSession{"EveryOptionsPanel", {},
                     [](Script& s) {
                         for (const char* panel : {"Statistics", "Level map", "Ad choices"}) {
                             s.Tap("More").Wait(1.0).Tap(panel).Wait(1.0);
                             s.TapIfThere("Close").Wait(1.0).TapIfThere("Close").Wait(1.0);
                         }
                         s.Tap("More").Wait(1.0).Tap("Sound").Tap("Music").Wait(0.5).Tap("Close");
                     },
                     [](const nlohmann::json& after) { EXPECT_EQ(after.at("scene"), "Main"); }},
        PlainSession{"TheDesignersEditor", {"--dev"},
                     [](Script& s) { s.Tap("Edit").Wait(2.0); },
                     [](const nlohmann::json& after) { EXPECT_NE(after.at("scene"), "Main"); }}),
    [](const testing::TestParamInfo<PlainSession>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// First start: the tutorial, followed by the hand, then level 1.

// One thing the hand asked for, as the dump showed it when the player acted.
struct HandHint {
    int step = 0;
    std::string kind;  // "click" or "drag"
    nlohmann::json from, to;
    nlohmann::json dump;  // the whole state at that moment
};

std::string Describe(const std::vector<HandHint>& hints) {
    std::string text;
    for (const auto& h : hints)
        text += "\n  step " + std::to_string(h.step) + " " + h.kind + " " + h.from.dump() + " -> " + h.to.dump();
    return text;
}

TEST_F(PlayThroughTest, ANewPlayerFollowsTheHandThroughTheTutorialAndContinuesIntoLevelOne) {
    const nlohmann::json script = ReadJson(SourceDir() / "data" / "Tutorial.json");
    const auto& steps = script.at("_steps");
    ASSERT_FALSE(steps.empty());

    // Each round replays the moves so far on a fresh save folder, looks at
    // the hand and makes the move it shows: a tap where it taps, or a drag
    // along its path (ending a carry offset below, as the carried cell floats
    // above the finger).
    Script moves;
    moves.ReachTutorial();
    std::vector<HandHint> followed;
    nlohmann::json finished;
    int idleRounds = 0;
    int stepRead = -1;
    for (int round = 0; round < 24 && finished.is_null(); ++round) {
        Script probe = moves;
        probe.Dump("now");
        TempDir save("tutorial");
        const RunResult run = RunGame(probe, save.Path());
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_EQ(run.dumps.count("now"), 1u) << run.log;
        const auto& now = run.dumps.at("now");
        ASSERT_EQ(now.at("scene"), "Tutorial") << "round " << round;
        const auto& tutorial = now.at("tutorial");
        ASSERT_TRUE(tutorial.is_object()) << now.dump();
        if (tutorial.at("completeShowing").get<bool>()) {
            finished = now;
            break;
        }
        const auto& hand = tutorial.at("hand");
        if (!hand.is_object() || !hand.at("visible").get<bool>() || !hand.contains("hint")) {
            ASSERT_LT(++idleRounds, 8) << "the hand stays away and the tutorial does not end: " << tutorial.dump();
            moves.Wait(0.3);
            continue;
        }
        // A new step's texts fade in over a quarter of a second: read them first.
        if (tutorial.at("step").get<int>() != stepRead) {
            stepRead = tutorial.at("step").get<int>();
            moves.Wait(0.3);
            continue;
        }
        // A drag hint notices a finished drag only at the end of its pass, so
        // the hand may still show the drag just made: wait for it to go.
        if (!followed.empty() && followed.back().kind == hand.at("hint") && followed.back().to == hand.at("to") &&
            BoardValues(followed.back().dump) != BoardValues(now)) {
            ASSERT_LT(++idleRounds, 8) << "the hand keeps showing a move already made: " << tutorial.dump();
            moves.Wait(0.3);
            continue;
        }
        idleRounds = 0;
        followed.push_back({tutorial.at("step").get<int>(), hand.at("hint").get<std::string>(), hand.at("from"),
                            hand.at("to"), now});
        const auto& to = hand.at("to");
        if (followed.back().kind == "click") {
            moves.TapAt(to.at("x").get<float>(), to.at("y").get<float>()).Wait(0.6);
        } else {
            const auto& from = hand.at("from");
            moves.DragBetween(from.at("x").get<float>(), from.at("y").get<float>(), to.at("x").get<float>(),
                              to.at("y").get<float>() + Script::CARRY_OFFSET_PIXELS, 0.5)
                .Wait(0.8);
        }
    }
    ASSERT_FALSE(finished.is_null()) << "the completion panel never came up after " << followed.size() << " moves";

    // The hand asked, step by step, for exactly what the script teaches: a
    // click action is the blank, then the pool cell with its number; a drag
    // action is one drag from that cell to the blank.
    std::size_t at = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        for (const auto& action : steps[step].at("_actions")) {
            const int x = action.at("_target").at("x"), y = action.at("_target").at("y");
            const std::string value = action.at("_value");
            const bool click = action.at("_actionType") == 0;
            ASSERT_LT(at, followed.size()) << "step " << step << " was never shown";
            const HandHint& first = followed[at++];
            EXPECT_EQ(first.step, static_cast<int>(step));
            EXPECT_EQ(first.dump.at("tutorial").at("title"), steps[step].at("_title"));
            EXPECT_EQ(first.dump.at("tutorial").at("message"), steps[step].at("_message"));
            const nlohmann::json* holder = HolderAt(first.dump, x, y);
            ASSERT_NE(holder, nullptr) << Key(x, y);
            EXPECT_TRUE(holder->at("value").is_null()) << "the blank is still empty when the hand shows it";
            const nlohmann::json* cell = PoolCellOf(first.dump, value);
            ASSERT_NE(cell, nullptr) << "the number " << value << " is in the pool";
            if (click) {
                EXPECT_EQ(first.kind, "click");
                EXPECT_TRUE(Inside(holder->at("rect"), first.to)) << first.to << " on blank " << Key(x, y);
                ASSERT_LT(at, followed.size()) << "step " << step << ": the hand never showed the number";
                const HandHint& second = followed[at++];
                EXPECT_EQ(second.step, static_cast<int>(step));
                EXPECT_EQ(second.kind, "click");
                const nlohmann::json* focused = HolderAt(second.dump, x, y);
                ASSERT_NE(focused, nullptr);
                EXPECT_TRUE(focused->at("highlighted").get<bool>()) << "the tapped blank is in focus";
                const nlohmann::json* number = PoolCellOf(second.dump, value);
                ASSERT_NE(number, nullptr);
                EXPECT_TRUE(Inside(number->at("rect"), second.to)) << second.to << " on the pool's " << value;
            } else {
                EXPECT_EQ(first.kind, "drag");
                EXPECT_TRUE(Inside(cell->at("rect"), first.from)) << first.from << " on the pool's " << value;
                EXPECT_TRUE(Inside(holder->at("rect"), first.to)) << first.to << " on blank " << Key(x, y);
            }
        }
    }
    EXPECT_EQ(at, followed.size()) << "the hand asked for more than the script teaches:" << Describe(followed);

    // The puzzle is solved, every placed number right, the hand gone.
    const auto& tutorial = finished.at("tutorial");
    EXPECT_EQ(tutorial.at("step"), static_cast<int>(steps.size()));
    EXPECT_FALSE(tutorial.at("hand").is_object() && tutorial.at("hand").at("visible").get<bool>());
    for (const auto& holder : script.at("_puzzleInfo").at("holders")) {
        if (holder.at("isFixed").get<bool>()) continue;
        const nlohmann::json* shown = HolderAt(finished, holder.at("coordinate").at("x").get<int>(),
                                                 holder.at("coordinate").at("y").get<int>());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->at("value"), holder.at("value"));
        EXPECT_EQ(shown->at("look"), "RIGHT_FREE");
    }
    ASSERT_NE(Pressable(finished, "Continue"), nullptr) << "the completion panel offers to go on";

    // Continue leads into level 1, empty and playable; the next start goes
    // straight to the game.
    TempDir save("tutorial-done");
    Script onward = moves;
    onward.Tap("Continue").Wait(2.5).Dump("level");
    const RunResult run = RunGame(onward, save.Path());
    ExpectRan(run);
    ASSERT_EQ(run.dumps.count("level"), 1u) << run.log;
    const auto& level = run.dumps.at("level");
    EXPECT_EQ(level.at("scene"), "Main");
    EXPECT_EQ(level.at("level"), 1);
    EXPECT_EQ(level.at("levelState"), "playing");
    EXPECT_EQ(StoredInt(level, "CompletedLevel"), 0);
    for (const auto& holder : level.at("holders")) {
        if (holder.at("fixed").get<bool>()) continue;
        EXPECT_TRUE(holder.at("value").is_null()) << holder.dump();
    }
    for (const auto& slot : level.at("pool")) EXPECT_TRUE(slot.at("present").get<bool>());

    Script again;
    again.Wait(2).Dump("second");
    const RunResult second = RunGame(again, save.Path());
    ExpectRan(second);
    ASSERT_EQ(second.dumps.count("second"), 1u) << second.log;
    EXPECT_EQ(second.dumps.at("second").at("scene"), "Main");
    EXPECT_EQ(second.dumps.at("second").at("level"), 1);
}

// ---------------------------------------------------------------------------
// A wrong number, as the player sees it.

// A blank and a pool number that is not its own, which fills an equation
// through that blank (it is the equation's only blank) and makes it wrong.
struct WrongMove {
    Blank blank;
    int poolSlot = 0;
    std::string value;
};

std::optional<WrongMove> FindWrongMove(const Game::PuzzleInfo& info) {
    const Game::PuzzleInfo trimmed = info.Trim();
    const std::vector<Blank> blanks = BlanksOf(info);
    std::map<std::string, const Game::HolderInfo*> holders;
    for (const auto& h : trimmed.holders) holders[Key(h.coordinate.x, h.coordinate.y)] = &h;
    for (const auto& blank : blanks) {
        for (const auto& other : blanks) {
            if (other.value == blank.value) continue;
            for (const auto& equation : trimmed.equations) {
                std::vector<std::string> members;
                bool throughBlank = false, otherBlanks = false;
                for (const auto& c : equation->Coordinates()) {
                    const auto it = holders.find(Key(c.x, c.y));
                    if (it == holders.end()) break;
                    const bool here = c.x == blank.x && c.y == blank.y;
                    throughBlank = throughBlank || here;
                    otherBlanks = otherBlanks || (!here && !it->second->isFixed);
                    members.push_back(here ? other.value : it->second->value);
                }
                if (!throughBlank || otherBlanks || members.size() != equation->Coordinates().size()) continue;
                bool right = true;
                try {
                    right = SimpleEquationCalculator::IsRight(members);
                } catch (const std::exception&) {
                    right = false;  // cannot be worked out: the board counts it as wrong
                }
                if (!right) return WrongMove{blank, other.poolSlot, other.value};
            }
        }
    }
    return std::nullopt;
}

// The shipped colour of a preset key, as 8-bit channels.
std::optional<Picture::Rgb> ShippedColour(const std::string& key) {
    platform::Assets::SetDataDir(SourceDir() / "data");
    platform::Assets::ClearCache();
    Tovak::Presets::PresetServer::ResetAll();
    auto table = Tovak::Presets::PresetServer::Get<platform::Color>();
    if (!table) return std::nullopt;
    const platform::Color none(0, 0, 0, 0);
    const platform::Color colour = table->Get(key, none);
    Tovak::Presets::PresetServer::ResetAll();
    if (colour == none) return std::nullopt;
    auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return Picture::Rgb{channel(colour.r), channel(colour.g), channel(colour.b)};
}

TEST_F(PlayThroughTest, AWrongNumberShowsTheWrongLookInTheScreenshotAtItsBox) {
    if (!HAS_SCREENSHOTS) GTEST_SKIP() << "built without the desktop backend";
    // The first shipped level where one wrong number can fill an equation,
    // played as level 1 of a catalogue of its own (the first levels have a
    // single blank, so nothing there can be wrong).
    const auto levels = Game::Levels::Load(SHIPPED_LEVELS);
    std::optional<WrongMove> move;
    Game::PuzzleInfo puzzle;
    for (int level = 1; level <= 20 && !move; ++level) {
        puzzle = levels->GetLevel(level).info;
        move = FindWrongMove(puzzle);
    }
    ASSERT_TRUE(move) << "an early level has a blank that one wrong number makes wrong";
    TempDir files("wrong");
    const auto catalogue = files.Path() / "one-level.json";
    std::string error;
    ASSERT_TRUE(Game::Levels({Game::Level{puzzle, 1}}).WriteToFile(catalogue, &error)) << error;
    const auto wrong = ShippedColour("BOX_WRONG_FREE");
    ASSERT_TRUE(wrong) << "the shipped colour table has the wrong look's colour";

    Script script;
    script.ReachGame().Dump("before").Screenshot("before");
    script.Line("tap @holder(" + std::to_string(move->blank.x) + "," + std::to_string(move->blank.y) + ")");
    script.Line("tap @pool(" + std::to_string(move->poolSlot) + ")");
    script.Wait(1.0).Dump("placed").Screenshot("placed");
    const RunResult run = RunGame(script, TempDir("save").Path(), {"--levels", catalogue.string()});
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    ASSERT_EQ(run.pictures.size(), 2u) << run.log;

    const nlohmann::json* holder = HolderAt(run.dumps.at("placed"), move->blank.x, move->blank.y);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->at("value"), move->value);
    EXPECT_EQ(holder->at("look"), "WRONG_FREE");
    EXPECT_EQ(run.dumps.at("placed").at("levelState"), "playing");

    // The box is filled with the wrong colour now, and was not before. The
    // number on it and the rounded edge take the rest of the box.
    const auto& r = holder->at("rect");
    const float x = r.at("x"), y = r.at("y"), w = r.at("width"), h = r.at("height");
    const double after = run.pictures.at("placed").ShareNear(x, y, w, h, *wrong);
    const double before = run.pictures.at("before").ShareNear(x, y, w, h, *wrong);
    EXPECT_GT(after, 0.4) << "share of the wrong colour in the box " << r;
    EXPECT_LT(before, 0.05) << "the empty box already showed the wrong colour";
    // Nowhere else on the board: every other box keeps its own look.
    for (const auto& other : run.dumps.at("placed").at("holders")) {
        if (other.at("coordinate") == holder->at("coordinate") || !other.at("active").get<bool>()) continue;
        const auto& o = other.at("rect");
        EXPECT_LT(run.pictures.at("placed").ShareNear(o.at("x"), o.at("y"), o.at("width"), o.at("height"), *wrong), 0.05)
            << "box " << other.at("coordinate");
    }
}

// ---------------------------------------------------------------------------
// The sound and music switches of the more-options panel.

struct SwitchCase {
    const char* button;  // the button on the panel, also the first word of its caption
    const char* dumped;  // the switch in the dump's audio section
    const char* other;   // the other switch, which must not move
    bool silencesEffects;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.button; }

// The clips of the sound effects a dump's audio section heard.
std::vector<std::string> EffectsHeard(const nlohmann::json& dump) {
    std::vector<std::string> clips;
    for (const auto& played : dump.at("audio").at("effects")) clips.push_back(played.at("clip"));
    return clips;
}

bool Heard(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

class SwitchTest : public PlayThroughTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    static std::string Caption(const nlohmann::json& dump, const std::string& button) {
        const nlohmann::json* entry = Pressable(dump, button);
        return entry && entry->contains("text") ? entry->at("text").get<std::string>() : "(no " + button + " button)";
    }
    // Starts the game, solves `level` (none when 0) and listens, opens the
    // more-options panel, optionally flips the switch, looks.
    static Script Session(int level, bool flip) {
        Script script;
        script.ReachGame().Dump("game");
        if (level > 0) script.SolveByTaps(BlanksOfLevel(SHIPPED_LEVELS, level)).Wait(3).Dump("played");
        script.Tap("More").Wait(0.6).Dump("panel");
        if (flip) script.Tap(GetParam().button).Wait(0.5).Dump("flipped");
        return script;
    }
};

TEST_P(SwitchTest, AFlippedSwitchStaysFlippedAfterARestartUntilItIsFlippedBack) {
    const SwitchCase& c = GetParam();
    const std::string on = std::string(c.button) + ": On", off = std::string(c.button) + ": Off";
    TempDir save("switches");

    // Everything on at first: a solved level is heard.
    const RunResult first = RunGame(Session(1, true), save.Path());
    ExpectRan(first);
    ASSERT_EQ(first.dumps.size(), 4u) << first.log;
    EXPECT_EQ(first.dumps.at("game").at("audio").at(c.dumped), true) << "switches start on";
    EXPECT_EQ(first.dumps.at("game").at("audio").at("musicPlaying"), true);
    const auto loud = EffectsHeard(first.dumps.at("played"));
    EXPECT_TRUE(Heard(loud, "CELL_ADD")) << first.dumps.at("played").at("audio");
    EXPECT_TRUE(Heard(loud, "LEVEL_COMPLETE")) << first.dumps.at("played").at("audio");
    EXPECT_EQ(Caption(first.dumps.at("panel"), c.button), on);
    const auto& flipped = first.dumps.at("flipped");
    EXPECT_EQ(flipped.at("audio").at(c.dumped), false);
    EXPECT_EQ(flipped.at("audio").at(c.other), true);
    EXPECT_EQ(flipped.at("audio").at("musicPlaying"), flipped.at("audio").at("music"));
    EXPECT_EQ(Caption(flipped, c.button), off);

    // A new process reads the switch back: off from the start, so the music
    // or the effects stay quiet and the panel says so; flipping it again
    // turns it on.
    const RunResult second = RunGame(Session(2, true), save.Path());
    ExpectRan(second);
    ASSERT_EQ(second.dumps.size(), 4u) << second.log;
    const auto& restarted = second.dumps.at("game").at("audio");
    EXPECT_EQ(restarted.at(c.dumped), false);
    EXPECT_EQ(restarted.at(c.other), true);
    EXPECT_EQ(restarted.at("musicPlaying"), restarted.at("music")) << "the music follows its switch from the start";
    const auto heard = EffectsHeard(second.dumps.at("played"));
    if (c.silencesEffects) EXPECT_TRUE(heard.empty()) << second.dumps.at("played").at("audio");
    else EXPECT_TRUE(Heard(heard, "CELL_ADD") && Heard(heard, "LEVEL_COMPLETE")) << second.dumps.at("played").at("audio");
    EXPECT_EQ(second.dumps.at("played").at("level"), 3) << "the level was solved all the same";
    EXPECT_EQ(Caption(second.dumps.at("panel"), c.button), off);
    EXPECT_EQ(second.dumps.at("flipped").at("audio").at(c.dumped), true);
    EXPECT_EQ(second.dumps.at("flipped").at("audio").at("musicPlaying"), true);
    EXPECT_EQ(Caption(second.dumps.at("flipped"), c.button), on);

    const RunResult third = RunGame(Session(0, false), save.Path());
    ExpectRan(third);
    ASSERT_EQ(third.dumps.size(), 2u) << third.log;
    EXPECT_EQ(third.dumps.at("game").at("audio").at(c.dumped), true);
    EXPECT_EQ(third.dumps.at("game").at("audio").at("musicPlaying"), true);
    EXPECT_EQ(Caption(third.dumps.at("panel"), c.button), on);
}

INSTANTIATE_TEST_SUITE_P(MoreOptions, SwitchTest,
                         ::testing::Values(SwitchCase{"Sound", "soundEffect", "music", true},
                                           SwitchCase{"Music", "music", "soundEffect", false}),
                         [](const auto& info) { return std::string(info.param.button); });

} // namespace
