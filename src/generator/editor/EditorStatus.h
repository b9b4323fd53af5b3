#pragma once
// The editor's status line: the kinds of message it shows, their colours, and
// the small wording pieces its messages share (a board position, a count with
// its noun).
#include <string>

#include "platform/Types.h"

namespace Game::LevelEditor::EditorStatus {

// What the last message is: news, a refused operation, or work not kept.
enum class Kind { Info, Warning, Error };
inline constexpr platform::Color INFO_COLOR{0.92f, 0.92f, 0.95f, 1};
inline constexpr platform::Color WARNING_COLOR{1, 0.78f, 0.35f, 1};
inline constexpr platform::Color ERROR_COLOR{1, 0.42f, 0.38f, 1};

platform::Color ColorOf(Kind kind);
// "(x, y)".
std::string CoordinateText(platform::Vector2Int c);
// "1 attempt", "3 attempts".
std::string Count(long long count, const std::string& one, const std::string& many);

} // namespace Game::LevelEditor::EditorStatus
