#pragma once
// One hint a day for a player who turned ads off. With the stock empty and
// no video to earn more, Hint gives that day's hint instead of only saying
// that ads are off, so nobody is left without help. Players who allow ads go
// through the rewarded video as before. The day it was last given is kept
// under KEY (whole days of platform::Clock).
namespace Game {

class FreeHint {
public:
    static constexpr const char* KEY = "FreeHintDay";
    // Whether today's hint is still there to take.
    static bool Available();
    // Takes today's hint: true once a day.
    static bool Take();
};

} // namespace Game
