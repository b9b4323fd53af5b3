#include "generator/LevelTool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "generator/Arithmetic.h"
#include "generator/LevelChecks.h"
#include "generator/LevelDifficulty.h"
#include "generator/LevelMaker.h"
#include "generator/PuzzleConversion.h"
#include "generator/PuzzleSolver.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "puzzle/Levels.h"

namespace Game {

namespace {

using Clock = std::chrono::steady_clock;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Arguments after the command: options "--name value" or "--flag", and the rest in order.
class Arguments {
public:
    Arguments(std::vector<std::string> args, std::vector<std::string> valued, std::vector<std::string> flags) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a.rfind("--", 0) != 0 || a == "--") {
                _positional.push_back(a);
                continue;
            }
            std::string name = a, value;
            bool inlineValue = false;
            if (auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inlineValue = true;
            }
            if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
                if (inlineValue) throw UsageError(name + " takes no value");
                _flags.push_back(name);
            } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
                if (!inlineValue) {
                    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
                    value = args[++i];
                }
                _values[name] = value;
            } else {
                throw UsageError("unknown option " + name);
            }
        }
    }

    bool Flag(const std::string& name) const { return std::find(_flags.begin(), _flags.end(), name) != _flags.end(); }
    std::optional<std::string> Value(const std::string& name) const {
        auto it = _values.find(name);
        if (it == _values.end()) return std::nullopt;
        return it->second;
    }
    std::string Required(const std::string& name) const {
        auto v = Value(name);
        if (!v) throw UsageError(name + " is required");
        return *v;
    }
    const std::vector<std::string>& Positional() const { return _positional; }

private:
    std::vector<std::string> _positional;
    std::vector<std::string> _flags;
    std::map<std::string, std::string> _values;
};

int ParseInt(const std::string& name, const std::string& text, int min, int max) {
    auto v = Algorithm::Arithmetic::TryParse(text);
    if (!v || text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        throw UsageError(name + ": \"" + text + "\" is not a whole number");
    if (*v < min || *v > max)
        throw UsageError(name + ": " + text + " is outside " + std::to_string(min) + " … " + std::to_string(max));
    return *v;
}

platform::Vector2Int ParseSize(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) throw UsageError("--size: \"" + text + "\" is not COLUMNSxROWS, for example 7x7");
    return {ParseInt("--size", text.substr(0, x), 1, PuzzleInfo::MAX_SIDE),
            ParseInt("--size", text.substr(x + 1), 1, PuzzleInfo::MAX_SIDE)};
}

Algorithm::GridEquationGenerator::WeightMap ParseWeights(const std::string& text) {
    Algorithm::GridEquationGenerator::WeightMap weights;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        auto colon = item.find(':');
        if (colon == std::string::npos || colon == 0)
            throw UsageError("--weights: \"" + item + "\" is not OPERATOR:WEIGHT, for example +:0.5");
        std::string op = item.substr(0, colon), number = item.substr(colon + 1);
        if (op == "*") op = "x";
        char* end = nullptr;
        float weight = std::strtof(number.c_str(), &end);
        if (number.empty() || *end != '\0') throw UsageError("--weights: \"" + number + "\" is not a number");
        if (weights.count(op)) throw UsageError("--weights: \"" + op + "\" is given twice");
        weights[op] = weight;
    }
    if (weights.empty()) throw UsageError("--weights: no operator given");
    // Operators left out are never drawn; "+" stays a key so that an equation
    // whose result is known always has an operator to take.
    for (const char* op : {"+", "-", "x", "/"}) weights.emplace(op, 0.0f);
    return weights;
}

// A catalogue as the game's loader reads it. The loader's error lines go to
// `err`; `clean` says there were none. Levels it could read are kept even
// then, so the checks can go on over them.
struct Catalogue {
    std::vector<Level> levels;
    bool readable = false;
    bool clean = false;
};

Catalogue LoadCatalogue(const std::string& file, std::ostream& err) {
    Catalogue catalogue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file << ": cannot be read\n";
        return catalogue;
    }
    std::stringstream text;
    text << in.rdbuf();
    platform::LogCapture capture;
    std::string malformed;
    Levels levels = Levels::FromText(text.str(), file, &malformed);
    if (!malformed.empty()) {
        err << file << ": not valid JSON: " << malformed << "\n";
        return catalogue;
    }
    catalogue.readable = true;
    catalogue.clean = levels.LeftOutCount() == 0;
    for (const auto& line : capture.Lines()) {
        if (line.level == platform::LogLevel::Info) continue;
        err << line.text << "\n";
        catalogue.clean = false;
    }
    catalogue.levels = levels.All();
    return catalogue;
}

std::uint64_t LevelSeed(std::uint64_t seed, int index) {
    // SplitMix64 of the pair, so neighbouring levels draw unrelated sequences.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Outcome {
    bool ok = false;
    nlohmann::json info;
    std::string failure;
};

// What a made level must also be, beyond its recipe.
struct Acceptance {
    std::optional<double> minDifficulty, maxDifficulty;
    // Layouts (LayoutKey) that levels made elsewhere already use.
    const std::set<std::string>* taken = nullptr;
    // Operators every level must show at least once: "+", "-", "x", "/".
    std::vector<int> uses;
};

// Makes are tried this often for one level before its settings count as
// unable to give what Acceptance asks.
constexpr int ACCEPTANCE_TRIES = 2000;

// `round` > 0 remakes a level whose layout turned out to be taken.
Outcome MakeOne(const LevelRecipe& recipe, std::uint64_t seed, int index, const Acceptance& accept, int round = 0) {
    platform::Random::Seed(LevelSeed(seed + 0x2545F4914F6CDD1Dull * static_cast<std::uint64_t>(round), index));
    LevelMaker maker(recipe);
    Outcome outcome;
    int outside = 0, reused = 0, missing = 0;
    for (int attempt = 0; attempt < ACCEPTANCE_TRIES; ++attempt) {
        auto info = maker.Make();
        if (!info) {
            outcome.failure = "--" + maker.FailureArgument() + ": " + maker.FailureReason();
            return outcome;
        }
        if (accept.minDifficulty || accept.maxDifficulty || !accept.uses.empty()) {
            LevelDifficulty measured = MeasureDifficulty(*info);
            if (std::any_of(accept.uses.begin(), accept.uses.end(), [&](int op) { return measured.operators[op] == 0; })) {
                ++missing;
                continue;
            }
            double score = measured.score;
            if ((accept.minDifficulty && score < *accept.minDifficulty) ||
                (accept.maxDifficulty && score > *accept.maxDifficulty)) {
                ++outside;
                continue;
            }
        }
        if (accept.taken && accept.taken->count(Algorithm::LayoutKey(*info))) {
            ++reused;
            continue;
        }
        outcome.ok = true;
        outcome.info = *info;
        return outcome;
    }
    std::string tries = " of " + std::to_string(ACCEPTANCE_TRIES) + " tries)";
    if (missing >= outside && missing >= reused)
        outcome.failure = "--use: the operators asked for did not all come out (" + std::to_string(missing) + tries;
    else if (outside >= reused)
        outcome.failure = "--difficulty: no level within the range came out (" + std::to_string(outside) +
                          " outside it" + tries;
    else
        outcome.failure = "--avoid: every layout tried was taken already (" + std::to_string(reused) + tries;
    return outcome;
}

class Progress {
public:
    Progress(std::ostream& err, int total) : _err(err), _total(total), _start(Clock::now()), _last(_start) {}
    void Update(int done) {
        auto now = Clock::now();
        if (now - _last < std::chrono::seconds(1)) return;
        _last = now;
        _err << "generate: " << done << "/" << _total << " levels, " << Seconds(now) << " s\n" << std::flush;
    }
    void Finish(int done) { _err << "generate: " << done << " levels in " << Seconds(Clock::now()) << " s\n"; }

private:
    std::string Seconds(Clock::time_point now) const {
        std::ostringstream s;
        s << std::fixed << std::setprecision(1) << std::chrono::duration<double>(now - _start).count();
        return s.str();
    }
    std::ostream& _err;
    int _total;
    Clock::time_point _start, _last;
};

// Makes levels 0 … count-1 across `jobs` worker processes. Every level is
// seeded from the run's seed and its index alone, so the catalogue is the same
// whatever the number of jobs. Workers send "index ok json" or "index fail reason" lines.
std::vector<Outcome> MakeAll(const LevelRecipe& recipe, std::uint64_t seed, int count, int jobs, const Acceptance& accept,
                             std::ostream& err) {
    std::vector<Outcome> outcomes(count);
    Progress progress(err, count);
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) {
        for (int i = 0; i < count; ++i) {
            outcomes[i] = MakeOne(recipe, seed, i, accept);
            if (!outcomes[i].ok) return outcomes;
            progress.Update(i + 1);
        }
        progress.Finish(count);
        return outcomes;
    }

    struct Worker {
        pid_t pid;
        int fd;
        std::string buffer;
    };
    std::vector<Worker> workers;
    err << std::flush;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot start a worker: pipe failed");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker: fork failed");
        if (pid == 0) {
            close(fds[0]);
            for (int i = w; i < count; i += jobs) {
                Outcome o = MakeOne(recipe, seed, i, accept);
                std::string line = std::to_string(i) + (o.ok ? " ok " + o.info.dump() : " fail " + o.failure) + "\n";
                for (std::size_t sent = 0; sent < line.size();) {
                    ssize_t n = write(fds[1], line.data() + sent, line.size() - sent);
                    if (n <= 0) _exit(3);
                    sent += static_cast<std::size_t>(n);
                }
                if (!o.ok) break;
            }
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }

    int done = 0;
    bool failed = false;
    std::size_t open = workers.size();
    while (open > 0 && !failed) {
        std::vector<pollfd> polls;
        for (auto& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 1000) < 0 && errno != EINTR) break;
        for (auto& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char chunk[65536];
            ssize_t n = read(w.fd, chunk, sizeof chunk);
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t newline;
            while ((newline = w.buffer.find('\n')) != std::string::npos) {
                std::string line = w.buffer.substr(0, newline);
                w.buffer.erase(0, newline + 1);
                std::size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1);
                int index = std::stoi(line.substr(0, s1));
                std::string kind = line.substr(s1 + 1, s2 - s1 - 1);
                if (kind == "ok") {
                    outcomes[index].ok = true;
                    outcomes[index].info = nlohmann::json::parse(line.substr(s2 + 1));
                    ++done;
                } else {
                    outcomes[index].failure = line.substr(s2 + 1);
                    failed = true;
                }
            }
        }
        progress.Update(done);
    }
    for (auto& w : workers) {
        if (failed) kill(w.pid, SIGTERM);
        if (w.fd >= 0) close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    if (!failed) progress.Finish(done);
    return outcomes;
}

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
    std::set<std::string> taken;
    if (auto avoid = args.Value("--avoid")) {
        auto earlier = LoadCatalogue(*avoid, err);
        if (!earlier.readable || !earlier.clean) return LevelTool::PROBLEMS;
        for (const auto& level : earlier.levels) taken.insert(Algorithm::LayoutKey(level.info));
    }
    accept.taken = &taken;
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

    std::vector<Outcome> outcomes;
    {
        // The generator's progress notes would drown the tool's own lines.
        int sink = platform::Log::AddSink([](const platform::LogLine&) {});
        platform::Log::SetEchoToStderr(false);
        outcomes = MakeAll(recipe, seed, count, jobs, accept, err);
        // Levels are made apart, so two of this run can share a layout: the
        // later one is made again, in level order, which keeps the run the
        // same for any number of jobs.
        for (int i = 0; i < count; ++i) {
            if (!outcomes[i].ok) break;
            std::string key = Algorithm::LayoutKey(outcomes[i].info.get<PuzzleInfo>());
            for (int round = 1; taken.count(key); ++round) {
                outcomes[i] = MakeOne(recipe, seed, i, accept, round);
                if (!outcomes[i].ok) break;
                key = Algorithm::LayoutKey(outcomes[i].info.get<PuzzleInfo>());
            }
            if (!outcomes[i].ok) break;
            taken.insert(key);
        }
        platform::Log::RemoveSink(sink);
        platform::Log::SetEchoToStderr(true);
    }
    std::vector<Level> levels;
    for (int i = 0; i < count; ++i) {
        if (!outcomes[i].ok) {
            if (outcomes[i].failure.empty()) continue;
            err << "error: " << outcomes[i].failure << " (level " << first + i
                << "); no level can be made with these settings\n";
            return LevelTool::USAGE;
        }
        levels.push_back(Level{outcomes[i].info.get<PuzzleInfo>(), first + i});
    }
    if (static_cast<int>(levels.size()) != count) {
        err << "error: a worker stopped before making its levels\n";
        return LevelTool::PROBLEMS;
    }
    std::string error;
    if (!Levels(levels).WriteToFile(file, &error)) {
        err << "error: " << file << ": " << error << "\n";
        return LevelTool::PROBLEMS;
    }
    out << "wrote " << count << " levels to " << file << " with seed " << seed << "\n";
    return LevelTool::OK;
}

std::string SingleFile(const Arguments& args, const char* command) {
    if (args.Positional().size() != 1) throw UsageError(std::string(command) + " takes exactly one FILE");
    return args.Positional().front();
}

int Validate(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "validate");
    LevelCheckOptions options;
    if (auto max = args.Value("--max-value")) options.maxValue = ParseInt("--max-value", *max, 1, 2147483647);
    options.strict = args.Flag("--strict");
    auto catalogue = LoadCatalogue(file, err);
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    auto problems = LevelChecks::CheckCatalogue(catalogue.levels, options);
    for (const auto& p : problems) out << p << "\n";
    out << file << ": " << catalogue.levels.size() << " levels, " << problems.size() << " problems\n";
    return problems.empty() && catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

int Solve(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "solve");
    std::optional<int> only;
    if (auto l = args.Value("--level")) only = ParseInt("--level", *l, -2147483647, 2147483647);
    auto catalogue = LoadCatalogue(file, err);
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    int checked = 0, reported = 0;
    for (const auto& level : catalogue.levels) {
        if (only && level.level != *only) continue;
        ++checked;
        auto result = PuzzleSolver::CountSolutions(level.info, 2);
        std::string prefix = "level " + std::to_string(level.level) + ": ";
        if (!result.problem.empty()) {
            out << prefix << result.problem << "\n";
            ++reported;
        } else if (result.ways > 1) {
            out << prefix << "more than one way to fill the blanks\n";
            ++reported;
        } else if (result.ways == 0) {
            out << prefix << "no way to fill the blanks\n";
            ++reported;
        }
    }
    if (only && checked == 0) {
        err << file << ": no level " << *only << "\n";
        return LevelTool::PROBLEMS;
    }
    out << file << ": " << checked << " levels, " << checked - reported << " with exactly one solution\n";
    return reported == 0 && catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

std::string Fixed(double value, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << value;
    return s.str();
}

void PrintBands(const std::vector<Level>& levels, const std::vector<LevelDifficulty>& measured, int size,
                std::ostream& out) {
    out << "bands of " << size << " levels (medians):\n"
        << "| levels | difficulty | played board | board area | blanks | levels using x or / |\n"
        << "|---|---|---|---|---|---|\n";
    for (const auto& band : Bands(levels, measured, size))
        out << "| " << band.first << "-" << band.last << " | " << Fixed(band.medianScore, 1) << " | "
            << band.medianWidth << "x" << band.medianHeight << " | " << band.medianArea << " | " << band.medianBlanks
            << " | " << static_cast<int>(std::lround(100.0 * band.timesOrDivideShare)) << "% |\n";
}

int Stats(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "stats");
    std::optional<int> bandSize;
    if (auto b = args.Value("--bands")) bandSize = ParseInt("--bands", *b, 1, 1000000);
    auto catalogue = LoadCatalogue(file, err);
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    std::map<std::string, int> sizes;
    std::map<std::string, long> operators{{"+", 0}, {"-", 0}, {"x", 0}, {"/", 0}};
    const char* names[4] = {"+", "-", "x", "/"};
    long equations = 0, blanks = 0;
    double difficulty = 0.0;
    auto sorted = catalogue.levels;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
    std::vector<LevelDifficulty> measured;
    measured.reserve(sorted.size());
    for (const auto& level : sorted) {
        const auto& info = level.info;
        LevelDifficulty d = MeasureDifficulty(info);
        measured.push_back(d);
        std::string size = std::to_string(info.gridSize.x) + "x" + std::to_string(info.gridSize.y);
        ++sizes[size];
        equations += static_cast<long>(info.equations.size());
        blanks += d.blanks;
        difficulty += d.score;
        for (int op = 0; op < 4; ++op) operators[names[op]] += d.operators[op];
        if (bandSize) continue;
        out << "level " << level.level << ": " << size << ", " << info.equations.size() << " equations, " << d.blanks
            << " blanks, operators";
        // In the order the summary lists them.
        for (int op : {0, 1, 3, 2}) out << " " << names[op] << " " << d.operators[op];
        out << ", played " << d.width << "x" << d.height << ", numbers " << d.smallest << "-" << d.largest
            << ", deduced " << d.deduced << " of " << d.blanks << ", search " << d.searchNodes << ", difficulty "
            << Fixed(d.score, 1) << "\n";
    }
    std::size_t n = sorted.size();
    out << "summary: " << n << " levels";
    if (n > 0) {
        out << std::fixed << std::setprecision(2) << ", " << double(equations) / n << " equations and "
            << double(blanks) / n << " blanks a level on average, difficulty " << Fixed(difficulty / n, 1)
            << " on average\n  sizes:";
        for (const auto& [size, count] : sizes) out << " " << size << " " << count;
        out << "\n  operators:";
        for (const auto& [op, count] : operators) out << " " << op << " " << count;
    }
    out << "\n";
    if (bandSize && n > 0) PrintBands(sorted, measured, *bandSize, out);
    return catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

int Merge(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = args.Required("--out");
    if (args.Positional().empty()) throw UsageError("merge needs at least one input FILE");
    std::vector<Level> merged;
    for (const auto& input : args.Positional()) {
        auto catalogue = LoadCatalogue(input, err);
        if (!catalogue.clean) return LevelTool::PROBLEMS;
        auto sorted = catalogue.levels;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
        for (auto& level : sorted) {
            level.level = static_cast<int>(merged.size()) + 1;
            merged.push_back(std::move(level));
        }
    }
    std::string error;
    if (!Levels(merged).WriteToFile(file, &error)) {
        err << "error: " << file << ": " << error << "\n";
        return LevelTool::PROBLEMS;
    }
    out << "wrote " << merged.size() << " levels to " << file << "\n";
    return LevelTool::OK;
}

} // namespace

std::string LevelTool::Usage() {
    return R"(usage: sumweave-levels COMMAND [OPTIONS]

Commands:
  generate --size CxR --equations N --blanks N --max-value N
           --weights +:W,-:W,x:W,/:W --count N --out FILE
           [--seed S] [--jobs N] [--unique] [--no-trivial] [--cover]
           [--span] [--difficulty LOW:HIGH] [--use OPS] [--avoid FILE]
      Makes N finished levels and writes them as a catalogue. Each is laid out
      until it has the equations asked for, filled until every number lies in
      1 ... --max-value, and given --blanks blanks. Weights lie between 0 and 1;
      operators left out are not used. --unique picks blanks until the puzzle
      has exactly one solution, --cover until every equation has a blank,
      --no-trivial refills while an equation is x 1, / 1, a / a, a - a, + 0
      or - 0, or appears twice. Quotients are always exact.
      --span lays out until the equations reach every edge of the board, so
      the board played is the size asked for. --difficulty makes levels
      again until their difficulty (see stats) lies in LOW ... HIGH, --use
      (for example x,/) until each level shows every operator listed. No two
      levels share a layout, nor any with a level of the --avoid catalogue.
      The blanks are written in a drawn order, so the pool does not list the
      answers in reading order. Levels are numbered 1 ... N. The same --seed
      gives the same catalogue for any --jobs (default: every core).
  validate FILE [--max-value N] [--strict]
      Checks numbering, holders, equations and answers; one line per problem.
      --strict also wants a blank in every equation, exact quotients, no
      x 1, / 1, a / a, a - a, + 0 or - 0, and no equation twice in a level.
  solve FILE [--level N]
      Reports levels whose pool fills the blanks in more than one way (or none).
  stats FILE [--bands N]
      Per level: size, equations, blanks, operators, the played (trimmed)
      board, the number range, how many blanks plain deduction fills (one
      equation with one unknown) before a trial is needed, the solver's
      search size and the difficulty made of them; then a summary. --bands N
      prints the summary and a table of medians by bands of N levels instead.
  merge --out FILE IN...
      Joins catalogues in the order given, numbering their levels 1 ... N.

Exit status: 0 done, 1 problems found or a file that cannot be read,
2 a usage error or settings with which no level can be made.
)";
}

int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Usage();
        return USAGE;
    }
    const std::string& command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage();
        return OK;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        out << Usage();
        return OK;
    }
    try {
        if (command == "generate")
            return Generate(Arguments(rest,
                                      {"--size", "--equations", "--blanks", "--max-value", "--weights", "--count",
                                       "--seed", "--jobs", "--out", "--difficulty", "--avoid", "--use"},
                                      {"--unique", "--no-trivial", "--cover", "--span"}),
                            out, err);
        if (command == "validate") return Validate(Arguments(rest, {"--max-value"}, {"--strict"}), out, err);
        if (command == "solve") return Solve(Arguments(rest, {"--level"}, {}), out, err);
        if (command == "stats") return Stats(Arguments(rest, {"--bands"}, {}), out, err);
        if (command == "merge") return Merge(Arguments(rest, {"--out"}, {}), out, err);
        throw UsageError("unknown command \"" + command + "\"");
    } catch (const UsageError& e) {
        err << "error: " << e.what() << "\n(sumweave-levels --help lists the commands and options)\n";
        return USAGE;
    }
}

} // namespace Game
