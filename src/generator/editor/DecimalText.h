#pragma once
// Reading the editor's number fields and board cells as decimal integers: an
// optional sign and digits, with surrounding spaces allowed, within 32 bits.
// Anything else (empty text, letters, "1.5", a number too long) is not one.
#include <optional>
#include <string>

namespace Game::LevelEditor {

std::optional<int> ParseDecimal(const std::string& text);

} // namespace Game::LevelEditor
