#pragma once
// The levels the player skipped and has not solved since, kept under KEY as
// the JSON text of an ascending list, so the level map can tell a skipped
// level from a solved one. A skip adds the level it passed; solving it later
// takes it off.
#include <vector>

namespace Game::Progress {

class SkippedLevels {
public:
    static constexpr const char* KEY = "SkippedLevels";
    static std::vector<int> Load();
    static bool Contains(int level);
    static void Add(int level);
    static void Remove(int level);
};

} // namespace Game::Progress
