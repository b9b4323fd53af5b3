// Reachable levels and the checks a stored level passes before the editor shows it.
#include "generator/editor/EditorNavigation.h"

#include "generator/Equation.h"
#include "generator/editor/EditorStatus.h"
#include "puzzle/Equation.h"
#include "puzzle/Levels.h"

namespace Game::LevelEditor::EditorNavigation {

using platform::Vector2Int;

// Goes by the entry's content, so an entry that is stored but empty counts as no level.
bool LevelExists(int level) { return !Levels::Default()->GetLevel(level).IsEmpty(); }

// Reports just the first problem found. The size is checked before the cells because the bounds
// test depends on it: a 7 x 7 board takes coordinates 0 to 6 on each axis.
std::string EditProblem(const PuzzleInfo& info) {
    const Vector2Int size = info.gridSize;
    auto inside = [size](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
    if (size.x <= 0 || size.y <= 0) return "its board size is " + std::to_string(size.x) + " x " + std::to_string(size.y);
    for (const auto& holder : info.holders)
        if (!inside(holder.coordinate))
            return "the holder at " + EditorStatus::CoordinateText(holder.coordinate) + " lies outside its board";
    for (const auto& record : info.equations) {
        // A null record gets the same message as one of the wrong length, and is caught before
        // anything reads through it.
        if (!record || record->CellCount() != Algorithm::Equation::CELL_COUNT) return "an equation does not have 5 cells";
        for (Vector2Int c : record->Coordinates())
            if (!inside(c))
                return "the equation at " + EditorStatus::CoordinateText(record->coordinate) + " runs off its board";
    }
    return "";
}

} // namespace Game::LevelEditor::EditorNavigation
