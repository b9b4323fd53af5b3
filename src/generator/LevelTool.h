#pragma once
// The level designers' command-line tool, sumweave-levels: generate
// catalogues of finished levels, and validate, solve and summarise existing
// ones. The executable only hands its arguments here, so the tests run the
// same commands on small inputs.
#include <iosfwd>
#include <string>
#include <vector>

namespace Game {

class LevelTool {
public:
    // Exit codes: 0 done, 1 problems found (or a file that cannot be read),
    // 2 a usage error or settings no level can be made with.
    static constexpr int OK = 0;
    static constexpr int PROBLEMS = 1;
    static constexpr int USAGE = 2;

    // `args` excludes the program name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string Usage();
};

} // namespace Game
