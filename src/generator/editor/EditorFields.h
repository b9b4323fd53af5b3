#pragma once
// Reading and checking the editor's number fields. Each field has a rule (the
// name the designer reads and the whole numbers it takes); checking a field's
// text gives its value, or the short complaint shown under the field and the
// longer refusal for the status line. Nothing here touches the screen.
#include <optional>
#include <string>

namespace Game::LevelEditor::EditorFields {

// A field's name (as the designer reads it) and the whole numbers it takes.
struct FieldRule {
    const char* name;
    int min;
    int max;
};

extern const FieldRule X_SIZE;
extern const FieldRule Y_SIZE;
extern const FieldRule EQUATION_COUNT;
extern const FieldRule BOX_COUNT;
extern const FieldRule LEVEL;
extern const FieldRule MAX_VALUE;

// A field's value, or (without one) what to say under it and on the status line.
struct FieldCheck {
    std::optional<int> value;
    std::string fieldMessage;
    std::string refusal;
};

FieldCheck Check(const std::string& text, const FieldRule& rule);
// The refusal when the screen lacks the field altogether.
std::string MissingField(const FieldRule& rule);

} // namespace Game::LevelEditor::EditorFields
