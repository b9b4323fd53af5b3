#include "generator/leveltool/GenerateCommand.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <ostream>
#include <random>
#include <sstream>
#include <thread>

#include "generator/LevelMaker.h"
#include "generator/LevelTool.h"
#include "generator/PuzzleConversion.h"
#include "generator/leveltool/Acceptance.h"
#include "generator/leveltool/CatalogueInput.h"
#include "generator/leveltool/WorkerPool.h"
#include "platform/Assets.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "puzzle/CatalogueWriter.h"

namespace Game::leveltool {

namespace {
// Times a level is made again for --fresh before the run gives up.
constexpr int FRESH_ROUNDS = 400;
} // namespace

namespace {
// A worker hands over a level as its catalogue line alone; its equations are read
// back from that line when --fresh asks for them.
const std::vector<std::string>& EquationsOf(Outcome& outcome) {
    if (outcome.ok && outcome.equations.empty())
        outcome.equations = Algorithm::EquationTexts(nlohmann::json::parse(outcome.entry).at("info").get<PuzzleInfo>());
    return outcome.equations;
}
} // namespace

int Generate(const Arguments& args, std::ostream& out, std::ostream& err) {
    LevelRecipe recipe;
    recipe.size = ParseSize(args.Required("--size"));
    recipe.equations = ParseInt("--equations", args.Required("--equations"), 1, 1000);
    recipe.blanks = ParseInt("--blanks", args.Required("--blanks"), 0, 10000);
    recipe.maxValue = ParseInt("--max-value", args.Required("--max-value"), 1, 1000000);
    recipe.weights = ParseWeights(args.Required("--weights"));
    recipe.unique = args.Flag("--unique");
    recipe.noTrivial = args.Flag("--no-trivial");
    recipe.cover = args.Flag("--cover");
    recipe.span = args.Flag("--span");
    recipe.dense = args.Flag("--dense");
    if (auto tier = args.Value("--tier")) {
        recipe.tier = Reasoning::TierFromName(*tier);
        if (!recipe.tier) throw UsageError("--tier: \"" + *tier + "\" is not a tier; the tiers are Easy, Medium, Hard, Expert and Master");
        if (!recipe.unique) throw UsageError("--tier needs --unique: a tier is graded on a puzzle with one solution");
    }
    if (auto harder = args.Value("--harder")) {
        auto colon = harder->find(':');
        if (!recipe.tier || colon == std::string::npos)
            throw UsageError("--harder: \"" + *harder + "\" needs the form MIN:MAX and a --tier");
        recipe.minHarderSteps = ParseInt("--harder", harder->substr(0, colon), 0, 1000000);
        recipe.maxHarderSteps = ParseInt("--harder", harder->substr(colon + 1), recipe.minHarderSteps, 1000000);
    }
    Acceptance accept;
    if (auto range = args.Value("--difficulty")) {
        auto colon = range->find(':');
        char* end = nullptr;
        std::string low = colon == std::string::npos ? "" : range->substr(0, colon);
        std::string high = colon == std::string::npos ? "" : range->substr(colon + 1);
        double lo = std::strtod(low.c_str(), &end);
        bool goodLow = !low.empty() && *end == '\0';
        double hi = std::strtod(high.c_str(), &end);
        bool goodHigh = !high.empty() && *end == '\0';
        if (!goodLow || !goodHigh || !(lo <= hi))
            throw UsageError("--difficulty: \"" + *range + "\" is not LOW:HIGH, for example 4:7.5");
        accept.minDifficulty = lo;
        accept.maxDifficulty = hi;
    }
    if (auto uses = args.Value("--use")) {
        std::stringstream stream(*uses);
        std::string op;
        while (std::getline(stream, op, ',')) {
            const char* names[4] = {"+", "-", "x", "/"};
            auto found = std::find_if(std::begin(names), std::end(names), [&](const char* n) { return op == n; });
            if (found == std::end(names))
                throw UsageError("--use: \"" + op + "\" is not an operator; the operators are +, -, x and /");
            if (!recipe.weights.count(op) || static_cast<int>(recipe.weights.at(op) * 100.0f) == 0)
                throw UsageError("--use: \"" + op + "\" has no weight in --weights, so it never comes out");
            accept.uses.push_back(static_cast<int>(found - std::begin(names)));
        }
    }
    LayoutSet taken;
    // With --fresh N: in how many levels before each equation text came out.
    std::optional<int> fresh;
    if (auto f = args.Value("--fresh")) fresh = ParseInt("--fresh", *f, 1, 1000000);
    std::map<std::string, int> seen;
    auto see = [&](const std::vector<std::string>& equations) {
        const std::set<std::string> texts(equations.begin(), equations.end());
        for (const auto& text : texts) ++seen[text];
    };
    if (auto avoid = args.Value("--avoid")) {
        auto earlier = LoadCatalogue(*avoid, err);
        if (!earlier.readable || !earlier.clean) return LevelTool::PROBLEMS;
        for (const auto& level : earlier.levels) {
            taken.insert(LayoutHash(level.info));
            see(Algorithm::EquationTexts(level.info));
        }
    }
    // A level is fresh when none of its equations is in N levels before it
    // already and fewer than half of them were seen before at all.
    auto isFresh = [&](const std::vector<std::string>& texts) {
        if (!fresh) return true;
        int before = 0;
        for (const auto& text : texts) {
            auto it = seen.find(text);
            if (it == seen.end()) continue;
            if (it->second >= *fresh) return false;
            ++before;
        }
        return 2 * before < static_cast<int>(texts.size());
    };
    // Levels are first made against the layouts of --avoid alone (as a worker
    // would), and remade against those and every earlier level of the run.
    const LayoutSet avoided = taken;
    Acceptance remake = accept;
    accept.taken = &avoided;
    remake.taken = &taken;
    int count = ParseInt("--count", args.Required("--count"), 1, 1000000);
    const int first = 1;
    int jobs = args.Value("--jobs")
                   ? ParseInt("--jobs", *args.Value("--jobs"), 1, 256)
                   : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::uint64_t seed = args.Value("--seed") ? static_cast<std::uint64_t>(ParseInt("--seed", *args.Value("--seed"), 0, 2147483647))
                                              : std::random_device{}();
    std::string file = args.Required("--out");
    if (!args.Positional().empty()) throw UsageError("unexpected argument \"" + args.Positional().front() + "\"");
    try {
        LevelMaker::Check(recipe);
    } catch (const platform::ArgumentError& e) {
        throw UsageError("--" + e.ParamName() + ": " + e.what());
    }

    // Levels go to the file as they come, in level order, so a long run holds
    // a few levels at a time; the file replaces the earlier one only once
    // every level is in it.
    platform::AtomicFileWriter writer(file);
    writer.Append(CatalogueWriter::TextOpening());
    std::string failure;
    int failedLevel = 0;
    bool writeFailed = false;
    bool complete = false;
    {
        // The generator's progress notes would drown the tool's own lines.
        int sink = platform::Log::AddSink([](const platform::LogLine&) {});
        platform::Log::SetEchoToStderr(false);
        LevelMaker remaker(recipe);
        complete = MakeAll(recipe, seed, count, jobs, accept, err, [&](int i, Outcome& outcome) {
            // Levels are made apart, so two of this run can share a layout: the
            // later one is made again, in level order, which keeps the run the
            // same for any number of jobs. With --fresh the same goes for
            // equations seen too often before.
            for (int round = 1; outcome.ok && (taken.count(outcome.layout) || (fresh && !isFresh(EquationsOf(outcome)))); ++round) {
                if (fresh && round > FRESH_ROUNDS) {
                    outcome = Outcome{false, 0, {}, {},
                                      "--fresh: no level of " + std::to_string(FRESH_ROUNDS) +
                                          " made again had equations fresh enough"};
                    break;
                }
                outcome = MakeOne(remaker, seed, i, remake, round);
            }
            if (!outcome.ok) {
                failure = outcome.failure;
                failedLevel = first + i;
                return false;
            }
            taken.insert(outcome.layout);
            if (fresh) see(EquationsOf(outcome));
            if (writer.Append(CatalogueWriter::TextSeparator(i == 0)) && writer.Append(outcome.entry)) return true;
            writeFailed = true;
            return false;
        });
        platform::Log::RemoveSink(sink);
        platform::Log::SetEchoToStderr(true);
    }
    if (!failure.empty()) {
        err << "error: " << failure << " (level " << failedLevel << "); no level can be made with these settings\n";
        return LevelTool::USAGE;
    }
    if (!complete && !writeFailed) {
        err << "error: a worker stopped before making its levels\n";
        return LevelTool::PROBLEMS;
    }
    if (writeFailed || !writer.Append(CatalogueWriter::TextClosing(false)) || !writer.Commit()) {
        err << "error: " << file << ": " << writer.Error() << "\n";
        return LevelTool::PROBLEMS;
    }
    out << "wrote " << count << " levels to " << file << " with seed " << seed << "\n";
    return LevelTool::OK;
}

} // namespace Game::leveltool
