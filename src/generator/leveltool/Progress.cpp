/*
 * Reports how far a run has come and the seconds since the object was made, on a stream that must
 * outlive it.
 */
#include "generator/leveltool/Progress.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace Game::leveltool {

Progress::Progress(std::ostream& err, int total) : _err(err), _total(total), _start(Clock::now()), _last(_start) {}

void Progress::Update(int done) {
    auto now = Clock::now();
    // `_last` begins as the start time, so a run shorter than a second prints no line from here.
    if (now - _last < std::chrono::seconds(1)) return;
    _last = now;
    _err << "generate: " << done << "/" << _total << " levels, " << Seconds(now) << " s\n" << std::flush;
}

void Progress::Finish(int done) { _err << "generate: " << done << " levels in " << Seconds(Clock::now()) << " s\n"; }

std::string Progress::Seconds(Clock::time_point now) const {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << std::chrono::duration<double>(now - _start).count();
    return s.str();
}

} // namespace Game::leveltool
