#pragma once
// Which stored levels the editor can step to and show: whether a number holds
// a level, and why a stored level cannot be edited on this screen (a board
// size, a cell or an equation outside its board, an equation not 5 cells long).
#include <string>

#include "puzzle/PuzzleInfo.h"

namespace Game::LevelEditor::EditorNavigation {

bool LevelExists(int level);
// "" when the editor can show `info`; otherwise what is wrong with it.
std::string EditProblem(const PuzzleInfo& info);

} // namespace Game::LevelEditor::EditorNavigation
