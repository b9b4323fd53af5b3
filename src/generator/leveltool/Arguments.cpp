/*
 * Sorts a command line into flags, valued options and positional arguments, and turns option text
 * into numbers, sizes and weights. The constructor does all the sorting against the two lists of
 * known names, and the lookups then only read the result. Errors leave as UsageError with a
 * message that names the option or command, so callers need no checks of their own on what they
 * get back.
 */
#include "generator/leveltool/Arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "generator/Arithmetic.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::leveltool {

Arguments::Arguments(std::vector<std::string> args, std::vector<std::string> valued, std::vector<std::string> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "--" and anything with a single dash, such as "-5", count as positional.
        if (a.rfind("--", 0) != 0 || a == "--") {
            _positional.push_back(a);
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--name=a=b" has the value "a=b".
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
                // The next argument is taken whatever it looks like, even if it starts with "--",
                // and the increment keeps the loop from reading it again as an option.
                value = args[++i];
            }
            // An option given twice keeps its last value.
            _values[name] = value;
        } else {
            throw UsageError("unknown option " + name);
        }
    }
}

bool Arguments::Flag(const std::string& name) const {
    return std::find(_flags.begin(), _flags.end(), name) != _flags.end();
}

std::optional<std::string> Arguments::Value(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::string Arguments::Required(const std::string& name) const {
    auto v = Value(name);
    if (!v) throw UsageError(name + " is required");
    return *v;
}

int ParseInt(const std::string& name, const std::string& text, int min, int max) {
    auto v = Algorithm::Arithmetic::TryParse(text);
    // The empty test must stand before front(), which is undefined on an empty string. Leading
    // white space is refused here.
    if (!v || text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        throw UsageError(name + ": \"" + text + "\" is not a whole number");
    if (*v < min || *v > max)
        throw UsageError(name + ": " + text + " is outside " + std::to_string(min) + " … " + std::to_string(max));
    return *v;
}

platform::Vector2Int ParseSize(const std::string& text) {
    // The part before the first x or X is the columns and the rest the rows, so "7x5" is 7 wide
    // and 5 high.
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) throw UsageError("--size: \"" + text + "\" is not COLUMNSxROWS, for example 7x7");
    return {ParseInt("--size", text.substr(0, x), 1, PuzzleInfo::MAX_SIDE),
            ParseInt("--size", text.substr(x + 1), 1, PuzzleInfo::MAX_SIDE)};
}

Algorithm::GridEquationGenerator::WeightMap ParseWeights(const std::string& text) {
    Algorithm::GridEquationGenerator::WeightMap weights;
    std::stringstream stream(text);
    std::string item;
    // An empty text yields no item and is caught after the loop. An empty item between two commas
    // fails for want of a colon, while a single comma at the end adds no item.
    while (std::getline(stream, item, ',')) {
        auto colon = item.find(':');
        if (colon == std::string::npos || colon == 0)
            throw UsageError("--weights: \"" + item + "\" is not OPERATOR:WEIGHT, for example +:0.5");
        std::string op = item.substr(0, colon), number = item.substr(colon + 1);
        // The renaming comes before the duplicate test, so "*:1,x:2" is refused as giving "x"
        // twice.
        if (op == "*") op = "x";
        char* end = nullptr;
        float weight = std::strtof(number.c_str(), &end);
        // strtof leaves end at the first character it could not use, so "0.5a" is refused because
        // end points at the "a".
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

// No file is refused just as two are, so front() has an element to return.
std::string SingleFile(const Arguments& args, const char* command) {
    if (args.Positional().size() != 1) throw UsageError(std::string(command) + " takes exactly one FILE");
    return args.Positional().front();
}

} // namespace Game::leveltool
