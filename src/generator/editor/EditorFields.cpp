// The editor's field rules and the wording of a field that does not fit them.
#include "generator/editor/EditorFields.h"

#include <climits>

#include "generator/editor/DecimalText.h"
#include "generator/editor/LevelGenerator.h"

namespace Game::LevelEditor::EditorFields {

const FieldRule X_SIZE{"X Size", 1, LevelGenerator::MAX_BOARD_SIDE};
const FieldRule Y_SIZE{"Y Size", 1, LevelGenerator::MAX_BOARD_SIDE};
const FieldRule EQUATION_COUNT{"Equation Count", 1, LevelGenerator::MAX_EQUATION_COUNT};
// INT_MAX as the maximum means no upper bound, and Check words it as "at least".
const FieldRule BOX_COUNT{"Box Count", 0, INT_MAX};
const FieldRule LEVEL{"Level", 1, INT_MAX};
const FieldRule MAX_VALUE{"Max Value", 1, INT_MAX};

// Gives either a value with two empty messages or no value with both messages filled. For Box
// Count, "-3" yields "Enter at least 0" and "Box Count: -3 is out of range (at least 0)".
FieldCheck Check(const std::string& text, const FieldRule& rule) {
    const std::string name = rule.name;
    auto value = ParseDecimal(text);
    // The refusal quotes the text as typed, outer spaces included, whereas the range message below
    // shows the parsed number.
    if (!value) return {std::nullopt, "Enter a whole number", name + ": \"" + text + "\" is not a whole number"};
    // Both bounds are themselves allowed.
    if (*value < rule.min || *value > rule.max) {
        const std::string range = rule.max == INT_MAX ? "at least " + std::to_string(rule.min)
                                                      : std::to_string(rule.min) + " to " + std::to_string(rule.max);
        return {std::nullopt, "Enter " + range,
                name + ": " + std::to_string(*value) + " is out of range (" + range + ")"};
    }
    return {value, "", ""};
}

std::string MissingField(const FieldRule& rule) { return "The screen has no " + std::string(rule.name) + " field"; }

} // namespace Game::LevelEditor::EditorFields
