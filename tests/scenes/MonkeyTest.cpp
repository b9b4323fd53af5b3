// Random play over the whole game: taps anywhere, taps on the controls the
// game has shown so far (every scene, panel and pop-up, the level editor of
// development mode), taps on holders and pool slots, drags, presses held and
// moved, keys and text for the editor's fields. After each step has settled
// (no cell in flight or under the finger) the game screen must hold exactly
// the level's numbers: the blanks' cells plus those still in the pool are the
// level's answers, and the given cells are as stored.
//
// SUMWEAVE_MONKEY_EVENTS (default 5000) events in all, shared by the chains
// below; SUMWEAVE_MONKEY_SEED (default 1) makes them. The same seed makes the
// same events, and a failure prints the seed, chain, chunk and step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "puzzle/Levels.h"

using namespace scenes_test;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Chains of runs that run side by side (tools/soak.sh sets more or fewer).
const int CHAINS = EnvInt("SUMWEAVE_MONKEY_CHAINS", 4);
// Events a run of the game plays before the next run starts from its save.
constexpr int CHUNK = 250;
constexpr int CATALOGUE_LEVELS = 30;


std::string Pixel(std::mt19937& random, int limit) {
    return std::to_string(std::uniform_int_distribution<int>(0, limit)(random));
}
std::string Point(std::mt19937& random) { return Pixel(random, 1080) + " " + Pixel(random, 1920); }

// One random input, as script lines.
std::vector<std::string> Event(std::mt19937& random, const std::vector<std::string>& names) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto seconds = [&] { return std::to_string(0.05 + pick(40) / 100.0); };
    const int kind = pick(100);
    if (kind < 25) return {"tap " + Point(random)};
    if (kind < 55) return {"tap? @button(" + names[pick(static_cast<int>(names.size()))] + ")"};
    if (kind < 65) return {"tap? @holder(" + std::to_string(pick(12) - 1) + "," + std::to_string(pick(12) - 1) + ")"};
    if (kind < 73) return {"tap? @pool(" + std::to_string(pick(16)) + ")"};
    if (kind < 83) return {"drag? @pool(" + std::to_string(pick(16)) + ") " + Point(random) + " " + seconds()};
    if (kind < 88) return {"drag " + Point(random) + " " + Point(random) + " " + seconds()};
    if (kind < 93) {
        std::vector<std::string> lines{"press " + Point(random)};
        for (int i = pick(4); i >= 0; --i) lines.push_back("frames " + std::to_string(1 + pick(6))), lines.push_back("move " + Point(random));
        lines.push_back("release");
        return lines;
    }
    static const std::vector<std::string> keys{"Backspace", "Delete", "Enter", "Escape", "Tab", "Left", "Right", "Home", "End", "SelectAll"};
    if (kind < 97) return {"key " + keys[pick(static_cast<int>(keys.size()))]};
    return {"text " + std::to_string(pick(40) - 5)};
}

using Multiset = std::multiset<std::string>;

// What is wrong with the board of a settled game screen, "" when nothing is,
// nullopt when the dump shows no level's board.
std::optional<std::string> BoardProblem(const nlohmann::json& dump, const Game::Levels& catalogue) {
    if (dump.value("scene", "") != "Main" || !dump.contains("level") || !dump.at("level").is_number_integer())
        return std::nullopt;
    if (!dump.contains("holders") || dump.at("holders").empty()) return std::nullopt;
    const int number = dump.at("level").get<int>();
    const auto level = catalogue.GetLevel(number);
    if (level.IsEmpty()) return std::nullopt;
    const auto info = level.info.Trim();
    Multiset answers, shown, pool;
    std::map<std::pair<int, int>, const nlohmann::json*> holders;
    for (const auto& h : dump.at("holders")) holders[{h.at("coordinate").at("x"), h.at("coordinate").at("y")}] = &h;
    for (const auto& h : info.holders) {
        auto it = holders.find({h.coordinate.x, h.coordinate.y});
        if (it == holders.end()) return "level " + std::to_string(number) + ": no holder at a stored position";
        const auto& holder = *it->second;
        if (h.isFixed) {
            if (!holder.at("fixed").get<bool>() || holder.at("value") != h.value)
                return "level " + std::to_string(number) + ": the given " + h.value + " at (" +
                       std::to_string(h.coordinate.x) + "," + std::to_string(h.coordinate.y) + ") shows " +
                       holder.at("value").dump();
            continue;
        }
        answers.insert(h.value);
        if (holder.at("value").is_string()) shown.insert(holder.at("value").get<std::string>());
    }
    for (const auto& slot : dump.at("pool")) {
        if (slot.value("moving", false)) return std::nullopt;  // not settled yet
        pool.insert(slot.at("value").get<std::string>());
        if (slot.at("present").get<bool>()) shown.insert(slot.at("value").get<std::string>());
    }
    auto text = [](const Multiset& m) {
        std::string out;
        for (const auto& v : m) out += v + " ";
        return out;
    };
    if (pool != answers) return "level " + std::to_string(number) + ": pool " + text(pool) + "for answers " + text(answers);
    if (shown != answers)
        return "level " + std::to_string(number) + ": board and pool show " + text(shown) + "for answers " + text(answers);
    return "";
}

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, RandomPlayKeepsEveryLevelsNumbers) {
    const int chain = GetParam();
    const int seedBase = EnvInt("SUMWEAVE_MONKEY_SEED", 1);
    const int events = (EnvInt("SUMWEAVE_MONKEY_EVENTS", 5000) + CHAINS - 1 - chain) / CHAINS;
    std::mt19937 random(static_cast<unsigned>(seedBase) * CHAINS + chain);
    TempDir save("monkey-save");
    // The editor saves into the catalogue it plays: a copy, never the shipped file,
    // and a short one, so the editor's level list (and every dump of it) stays small.
    const auto catalogueFile = save.Path() / "Levels.json";
    {
        const auto shipped = Game::Levels::Load(SourceDir() / "data" / "Levels.json");
        std::vector<Game::Level> first;
        for (const auto& level : *shipped)
            if (level.level <= CATALOGUE_LEVELS) first.push_back(level);
        ASSERT_TRUE(Game::Levels(first).WriteToFile(catalogueFile));
    }
    std::vector<std::string> names{"Consent", "Do not consent", "Skip tutorial", "Hint", "Skip", "More", "Edit",
                                   "Next",    "Previous",       "Restart",       "Tutorial", "Sound", "Music",
                                   "Close",   "Yes",            "No",            "Ok"};
    std::set<std::string> known(names.begin(), names.end());
    int checked = 0, unsettled = 0;
    std::map<std::string, int> scenes;

    for (int done = 0, chunk = 0; done < events; ++chunk) {
        const int count = std::min(CHUNK, events - done);
        const bool dev = chunk % 2 == 1;
        Script script;
        script.Wait(1.5);
        std::vector<std::string> steps;
        for (int i = 0; i < count; ++i) {
            for (const auto& line : Event(random, names)) script.Line(line);
            script.Frames(std::uniform_int_distribution<int>(20, 40)(random));
            script.Dump("step-" + std::to_string(i));
        }
        const auto before = Game::Levels::Load(catalogueFile);
        std::vector<std::string> args{"--levels", catalogueFile.string()};
        if (dev) args.push_back("--dev");
        // The game's own random source, distinct for every chunk of every chain of a long campaign.
        const RunResult run = RunGame(script, save.Path(), args, static_cast<unsigned>(seedBase) * 1000000u + chain * 10000u + chunk);
        const std::string where = "SUMWEAVE_MONKEY_SEED=" + std::to_string(seedBase) + " chain " + std::to_string(chain) +
                                  " chunk " + std::to_string(chunk) + (dev ? " (--dev)" : "");
        ASSERT_EQ(run.exitCode, 0) << where << "\n" << run.log;
        const auto after = Game::Levels::Load(catalogueFile);
        for (int i = 0; i < count; ++i) {
            const auto found = run.dumps.find("step-" + std::to_string(i));
            ASSERT_NE(found, run.dumps.end()) << where << " step " << i << ": no dump\n" << run.log;
            const auto& dump = found->second;
            bool settled = true;
            for (const auto& slot : dump.contains("pool") ? dump.at("pool") : nlohmann::json::array())
                settled = settled && !slot.value("moving", false);
            if (!settled) {
                ++unsettled;
                continue;
            }
            ++scenes[dump.value("scene", "?")];
            // The editor may have saved over the level during the run: either form will do.
            auto problem = BoardProblem(dump, *before);
            if (problem && !problem->empty() && BoardProblem(dump, *after) == std::string()) problem = "";
            if (problem) {
                ASSERT_EQ(*problem, "") << where << " step " << i << "\nscript:\n" << script.Text("DIR");
                ++checked;
            }
            for (const auto& entry : dump.at("pressable")) {
                const std::string name = entry.at("name").get<std::string>();
                // A name with a parenthesis cannot be written as a target.
                if (name.find_first_of("()") == std::string::npos && !name.empty() && known.insert(name).second)
                    names.push_back(name);
            }
        }
        done += count;
    }
    std::cout << "chain " << chain << ": " << events << " events, " << checked << " boards checked, " << unsettled
              << " steps not settled, " << names.size() << " controls seen; steps by scene:";
    for (const auto& [scene, n] : scenes) std::cout << " " << scene << " " << n;
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Chains, Monkey, ::testing::Range(0, CHAINS));

} // namespace
