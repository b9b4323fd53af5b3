#pragma once
// Number fields with up and down buttons: every text input field among the
// object's children (or the ones given) gets an "UpButton" and a
// "DownButton" at its right end, which add 1 to or take 1 from the whole
// number in the field. Text that is not a whole number is left alone.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class InputField;
}

namespace Game::LevelEditor {

class NumberFieldStepper : public platform::Component {
public:
    void SetInputFields(std::vector<platform::InputField*> fields);
    // Adds `delta` to the field's number, staying within 32 bits.
    static void Step(platform::InputField& field, int delta);
    static void Convert(platform::InputField& field);

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::InputField>> _inputFields;
};

} // namespace Game::LevelEditor
