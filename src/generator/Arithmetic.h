#pragma once
// The few evaluator operations the generator needs, on cell values: reading a
// number, a op b, and the one missing number of [a, op, b, =, c]. All follow
// the game's evaluator (32-bit wrapping arithmetic, truncating division).
#include <optional>
#include <string>

namespace Game::Algorithm::Arithmetic {

// Raises the evaluator's parse errors on text that is not a decimal integer.
int Parse(const std::string& text);
// nullopt for text that is not a decimal integer.
std::optional<int> TryParse(const std::string& text);
int Calculate(const std::string& a, const std::string& op, const std::string& b);
// Empty text marks the missing member.
int CalculateEmptyForNormal(const std::string& a, const std::string& op, const std::string& b, const std::string& c);

} // namespace Game::Algorithm::Arithmetic
