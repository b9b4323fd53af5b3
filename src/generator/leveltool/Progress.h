#pragma once
// The progress lines of a generate run on the error stream: at most one a
// second while levels are made, and one when all are.
#include <chrono>
#include <iosfwd>
#include <string>

namespace Game::leveltool {

class Progress {
public:
    Progress(std::ostream& err, int total);
    void Update(int done);
    void Finish(int done);

private:
    using Clock = std::chrono::steady_clock;
    std::string Seconds(Clock::time_point now) const;
    std::ostream& _err;
    int _total;
    Clock::time_point _start, _last;
};

} // namespace Game::leveltool
