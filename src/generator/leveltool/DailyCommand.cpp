/*
 * Makes the puzzle of each day in a run and writes them as one catalogue with a date on every
 * entry. Options are parsed and the recipes located before any puzzle is made. A day without a
 * puzzle is skipped and the rest still written, but the exit code then reports problems.
 */
#include "generator/leveltool/DailyCommand.h"

#include <ostream>

#include "generator/DailyPuzzle.h"
#include "generator/LevelTool.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "puzzle/Levels.h"

namespace Game::leveltool {

int Daily(const Arguments& args, std::ostream& out, std::ostream& err) {
    const std::string from = args.Required("--from");
    auto first = platform::Clock::Parse(from);
    if (!first) throw UsageError("--from: \"" + from + "\" is not a date YYYY-MM-DD");
    const int days = ParseInt("--days", args.Required("--days"), 1, 100000);
    const std::string file = args.Required("--out");
    // The recipes the game reads: data/Daily.json of --data, or where the game looks.
    platform::Assets::SetDataDir(platform::Assets::LocateDataDir(args.Value("--data").value_or("")));
    if (!platform::Assets::Exists(DailyRecipes::ASSET_NAME)) {
        err << "error: no " << DailyRecipes::ASSET_NAME << ".json in " << platform::Assets::DataDir().string() << "\n";
        return LevelTool::PROBLEMS;
    }

    std::vector<Level> levels;
    std::vector<std::string> dates;
    int missing = 0;
    {
        // Holds back the log while puzzles are made; its error lines are printed before the block
        // ends.
        platform::LogCapture log;
        for (int k = 0; k < days; ++k) {
            const int day = *first + k;
            auto puzzle = DailyPuzzle::Make(day);
            if (!puzzle) {
                ++missing;
                continue;
            }
            // The number comes from the day, so a skipped day leaves a gap: if day 2 of 3 fails,
            // levels 1 and 3 remain.
            levels.push_back(Level{*puzzle, k + 1});
            dates.push_back(platform::Clock::Format(day));
        }
        for (const auto& line : log.Texts(platform::LogLevel::Error)) err << "error: " << line << "\n";
    }
    nlohmann::json json = Levels(levels).ToJson();
    auto& list = json.at("_levels");
    // Pairs by position, which relies on the list keeping the order in which levels and dates were
    // filled.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]["date"] = dates[i];
    std::string error;
    if (!platform::WriteFileAtomically(file, json.dump(1) + "\n", &error)) {
        err << "error: " << file << ": " << error << "\n";
        return LevelTool::PROBLEMS;
    }
    out << "wrote " << levels.size() << " daily puzzles (" << from << " on) to " << file << "\n";
    return missing == 0 ? LevelTool::OK : LevelTool::PROBLEMS;
}

} // namespace Game::leveltool
