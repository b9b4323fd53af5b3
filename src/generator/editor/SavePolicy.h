#pragma once
// What the editor's Save checks before it writes a level: what it refuses
// outright, what it asks about once (strict level checks, the solver's count,
// saving over another stored level), and what it says after writing or after
// a failed write. The asking itself (once per request and board) stays with
// the editor, which knows the board shown.
#include <optional>
#include <string>
#include <vector>

#include "puzzle/PuzzleInfo.h"

namespace Game {
class Levels;
}

namespace Game::LevelEditor::SavePolicy {

// Same board size, cells and equation layout (values aside from the cells').
bool SamePuzzle(const PuzzleInfo& a, const PuzzleInfo& b);

// Why `info` may not be saved as `name` ("Level 3") at all; `error` marks the
// refusals shown in red.
struct Refusal {
    std::string message;
    bool error = false;
};
std::optional<Refusal> Refuses(const PuzzleInfo& info, const std::string& name);

// The strict checks' and the solver's doubts, each starting "level N: ".
std::vector<std::string> Warnings(const PuzzleInfo& info, int level);

// The one question asked before saving over another level or despite warnings.
std::string Question(const std::string& name, int level, bool overOther, const std::vector<std::string>& warnings);

// The message of a failed write; it also writes the rescue copy it names.
std::string WriteFailure(const Levels& levels, const std::string& name, const std::string& error);

// The warning when levels below `level` are missing, so play cannot reach it.
std::optional<std::string> GapWarning(const Levels& levels, int level);

// What the status line says after the write.
std::string SavedMessage(bool replacing, const std::string& name, const std::vector<std::string>& warnings);

} // namespace Game::LevelEditor::SavePolicy
