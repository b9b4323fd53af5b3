/*
 * Turns a command line into one call of a subcommand and an exit code. Run takes the first
 * argument as the command and wraps the rest in Arguments, together with the options that command
 * knows. The matching function then does the work, and its return value becomes the exit code. A
 * UsageError raised while parsing or inside a command ends in Run as one message on `err` and code
 * 2.
 */
#include "generator/LevelTool.h"

#include <algorithm>
#include <ostream>

#include "generator/leveltool/Arguments.h"
#include "generator/leveltool/CheckCommands.h"
#include "generator/leveltool/DailyCommand.h"
#include "generator/leveltool/GenerateCommand.h"
#include "generator/leveltool/MergeCommand.h"
#include "generator/leveltool/StatsCommand.h"

namespace Game {

using namespace leveltool;

// Serves both as requested help and as the complaint about an empty command line. The option names
// here and the lists in Run are kept in step by hand, so a new option needs an entry in both.
std::string LevelTool::Usage() {
    // A raw string: line breaks and indents print exactly as typed, and a closing parenthesis
    // directly followed by a double quote would end the text early.
    return R"(usage: sumweave-levels COMMAND [OPTIONS]

Commands:
  generate --size CxR --equations N --blanks N --max-value N
           --weights +:W,-:W,x:W,/:W --count N --out FILE
           [--seed S] [--jobs N] [--unique] [--no-trivial] [--cover]
           [--span] [--dense] [--difficulty LOW:HIGH] [--use OPS] [--avoid FILE]
           [--tier TIER [--harder MIN:MAX]] [--fresh N]
      Makes N finished levels and writes them as a catalogue. Each is laid out
      until it has the equations asked for, filled with numbers in
      1 ... --max-value, and given --blanks blanks. Weights lie between 0 and 1;
      operators left out are not used. --unique picks blanks until the puzzle
      has exactly one solution, --cover until every equation has a blank,
      --no-trivial draws no equation that is x 1, / 1, a / a, a - a, + 0
      or - 0 and fills again while one appears twice. Quotients are always
      exact. --span lays out until the equations reach every edge of the
      board, so the board played is the size asked for. --dense lays the
      equations closer: they may cross several numbers at once and go on
      from one another in a line (a + b = c - d = e), so a 9x9 board holds
      20 of them and a 15x15 board 40. --difficulty makes levels
      again until their difficulty (see stats) lies in LOW ... HIGH, --use
      (for example x,/) until each level shows every operator listed. --tier
      (Easy, Medium, Hard, Expert or Master, with --unique) picks blanks until
      the technique solver needs exactly that tier's rung: not an easier one,
      not a harder one (see stats); --harder also bounds its steps beyond
      singles. --fresh N makes a level again while one of its equations
      (as "a op b = c") is in N levels before it already, or half of its
      equations were seen before (levels of --avoid count). No two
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
  daily --from YYYY-MM-DD --days N --out FILE [--data DIR]
      Writes the daily puzzles of N days from that date as a catalogue:
      level k is the k-th day (its date in "date"), the same board the game
      makes that day from the recipes of DIR/Daily.json (default: where the
      game looks for its data).
  merge --out FILE IN...
      Joins catalogues in the order given, numbering their levels 1 ... N.

Exit status: 0 done, 1 problems found or a file that cannot be read,
2 a usage error or settings with which no level can be made.
)";
}

// Only UsageError is turned into an exit code here; an exception of another type passes on to the
// caller.
int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Must come before args.front() and args.begin() + 1 below, which need at least one element.
    // The text goes to `err` with code 2 here, while help that was asked for goes to `out` with
    // code 0.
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
    // Looked for before any option is parsed, so "generate --size --help" prints the usage instead
    // of complaining about --size. It also comes before the command name is checked, so an unknown
    // command with --help still returns 0.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        out << Usage();
        return OK;
    }
    // Arguments is constructed inside the try as well, so parsing errors and the commands' own
    // usage errors share one handler.
    try {
        // The first list names options followed by a value (--count 50), the second switches that
        // stand alone (--unique). An option placed in the wrong list would change how the argument
        // after it is read.
        if (command == "generate")
            return Generate(Arguments(rest,
                                      {"--size", "--equations", "--blanks", "--max-value", "--weights", "--count",
                                       "--seed", "--jobs", "--out", "--difficulty", "--avoid", "--use", "--tier", "--harder", "--fresh"},
                                      {"--unique", "--no-trivial", "--cover", "--span", "--dense"}),
                            out, err);
        // The commands from here on take few options; an empty second list means the command has
        // no switches.
        if (command == "daily") return Daily(Arguments(rest, {"--from", "--days", "--out", "--data"}, {}), out, err);
        if (command == "validate") return Validate(Arguments(rest, {"--max-value"}, {"--strict"}), out, err);
        if (command == "solve") return Solve(Arguments(rest, {"--level"}, {}), out, err);
        if (command == "stats") return Stats(Arguments(rest, {"--bands"}, {}), out, err);
        if (command == "merge") return Merge(Arguments(rest, {"--out"}, {}), out, err);
        // Reached when no name matched. The comparison is exact, so "Stats" ends here too.
        // Throwing rather than returning gives it the same message form and exit code as the other
        // usage errors.
        throw UsageError("unknown command \"" + command + "\"");
    } catch (const UsageError& e) {
        err << "error: " << e.what() << "\n(sumweave-levels --help lists the commands and options)\n";
        return USAGE;
    }
}

} // namespace Game
