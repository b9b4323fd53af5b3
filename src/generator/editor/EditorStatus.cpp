// Colours and shared wording of the editor's status line.
#include "generator/editor/EditorStatus.h"

namespace Game::LevelEditor::EditorStatus {

platform::Color ColorOf(Kind kind) {
    return kind == Kind::Error ? ERROR_COLOR : kind == Kind::Warning ? WARNING_COLOR : INFO_COLOR;
}

std::string CoordinateText(platform::Vector2Int c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

std::string Count(long long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace Game::LevelEditor::EditorStatus
