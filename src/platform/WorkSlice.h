#pragma once
// How much extra work a frame may take when a long job is spread over frames:
// a few milliseconds of wall-clock time, so drawing and input keep their pace;
// or, where a run must repeat exactly (headless runs), a fixed number of
// steps, since wall time differs from one run to the next.
#include <chrono>

#include "platform/Engine.h"

namespace platform {

struct WorkSlicePolicy {
    double seconds = 0.004;
    // Above 0: a slice is this many steps, however long they take.
    int steps = 0;

    // The running engine's policy.
    static WorkSlicePolicy& Current() { return Engine::Current().Service<WorkSlicePolicy>(); }
};

class WorkSlice {
public:
    explicit WorkSlice(const WorkSlicePolicy& policy = WorkSlicePolicy::Current())
        : _policy(policy), _start(Clock::now()) {}

    // Counts one step done and answers whether the slice is used up; a slice
    // always takes at least one step, so work goes on however small it is.
    bool Spent() {
        ++_done;
        if (_policy.steps > 0) return _done >= _policy.steps;
        return std::chrono::duration<double>(Clock::now() - _start).count() >= _policy.seconds;
    }

private:
    using Clock = std::chrono::steady_clock;
    WorkSlicePolicy _policy;
    Clock::time_point _start;
    long long _done = 0;
};

} // namespace platform
