#pragma once
// Turns text input fields into number fields with a small up and a small down
// button at their right end (the level editor's sizes and counts). Each
// click adds or takes one from the number in the field; text that is not a
// whole number is left alone, and a number at the end of the 32-bit range
// does not wrap round. Without fields of its own it converts every input
// field below its object when created.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Game {

class NumberInputFieldCreator : public platform::Component {
public:
    // Set before the object wakes.
    void SetInputFields(const std::vector<platform::InputField*>& fields);
    void SetDownIcon(std::string sprite) { _downIcon = std::move(sprite); }
    const std::string& DownIcon() const { return _downIcon; }

    // Adds the buttons to one field (done for the listed fields when created).
    void Convert(platform::InputField* field);

    // The number in `text` plus `delta`, or `text` itself when it is not a
    // 32-bit whole number or the result would leave the range.
    static std::string Step(const std::string& text, int delta);

protected:
    void Awake() override;

private:
    platform::Button* MakeButton(const char* name, platform::InputField* field, float size, platform::Vector2 position,
                                 float rotation);

    std::vector<platform::Ref<platform::InputField>> _inputFields;
    std::string _downIcon;
};

} // namespace Game
