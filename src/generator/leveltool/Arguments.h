#pragma once
// The level tool's command line after the command word, and the parsers of its
// option values. A bad value throws UsageError with the line the tool prints.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/GridEquationGenerator.h"
#include "platform/Types.h"

namespace Game::leveltool {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options "--name value" (or "--name=value") and "--flag", and the rest in order.
class Arguments {
public:
    Arguments(std::vector<std::string> args, std::vector<std::string> valued, std::vector<std::string> flags);

    bool Flag(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    std::string Required(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return _positional; }

private:
    std::vector<std::string> _positional;
    std::vector<std::string> _flags;
    std::map<std::string, std::string> _values;
};

int ParseInt(const std::string& name, const std::string& text, int min, int max);
// "COLUMNSxROWS", each side within PuzzleInfo::MAX_SIDE.
platform::Vector2Int ParseSize(const std::string& text);
// "+:0.5,x:1": operators left out get weight 0.
Algorithm::GridEquationGenerator::WeightMap ParseWeights(const std::string& text);
// The one FILE a command reads.
std::string SingleFile(const Arguments& args, const char* command);

} // namespace Game::leveltool
