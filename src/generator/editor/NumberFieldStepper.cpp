/*
 * Puts a plus and a minus button on number fields and wires them to Step. Awake settles which
 * fields to treat and runs Convert on each; Convert builds the buttons, whose clicks call Step
 * with 1 or -1. Convert does not look for buttons already there, so call it once per field.
 */
#include "generator/editor/NumberFieldStepper.h"

#include <climits>

#include "generator/editor/DecimalText.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Game::LevelEditor {

namespace {

platform::Button* MakeStepButton(platform::InputField& field, const char* name, const char* label, float side,
                                 platform::Vector2 position) {
    auto* go = platform::GameObject::Create(name, field.GetGameObject());
    // The anchor is the middle of the field's right edge, which is why callers pass negative x
    // offsets to stay inside.
    go->Transform()->Place({1, 0.5f}, {side, side}, position);
    auto* image = go->AddComponent<platform::Image>();
    image->SetRoundedRectangle(6);
    image->SetColor({0.85f, 0.85f, 0.9f, 1});
    auto* button = go->AddComponent<platform::Button>();
    button->SetTargetGraphic(image);
    auto* text = platform::GameObject::Create("Text", go);
    text->Transform()->Stretch();
    auto* caption = text->AddComponent<platform::Text>();
    caption->SetText(label);
    caption->SetFontSize(side * 0.8f);
    caption->SetBold(true);
    caption->SetColor({0.1f, 0.1f, 0.1f, 1});
    caption->SetAlignment(platform::TextAnchor::MiddleCenter);
    caption->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    caption->SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
    return button;
}

} // namespace

void NumberFieldStepper::SetInputFields(std::vector<platform::InputField*> fields) {
    _inputFields.clear();
    for (auto* field : fields) _inputFields.emplace_back(field);
}

void NumberFieldStepper::Awake() {
    // Fields given through SetInputFields before Awake take the place of the search through the
    // children.
    if (_inputFields.empty())
        for (auto* field : GetGameObject()->GetComponentsInChildren<platform::InputField>(true))
            _inputFields.emplace_back(field);
    for (auto& field : _inputFields)
        if (field) Convert(*field.Get());
}

void NumberFieldStepper::Convert(platform::InputField& field) {
    auto* rect = field.Transform();
    const float height = rect->Size().y;
    // The text area makes room for the buttons on the right.
    if (auto* area = rect->GetChild(0)) area->Stretch(10, 5, 1.1f * height, 5);
    // For a height of 40 the side is 16 and the centres lie 10 left of the edge and 10 above or
    // below the middle. Each button then keeps 2 units from the edges and 4 from the other.
    const float side = height / 2 - 4;
    // The click handlers outlive this call, so they hold a Ref and test it before each step
    // instead of capturing the parameter.
    platform::Ref<platform::InputField> target(&field);
    auto* up = MakeStepButton(field, "UpButton", "+", side, {-2 - side / 2, side / 2 + 2});
    auto* down = MakeStepButton(field, "DownButton", "-", side, {-2 - side / 2, -2 - side / 2});
    up->OnClick().Subscribe([target] {
        if (target) Step(*target.Get(), 1);
    });
    down->OnClick().Subscribe([target] {
        if (target) Step(*target.Get(), -1);
    });
}

void NumberFieldStepper::Step(platform::InputField& field, int delta) {
    auto value = ParseDecimal(field.GetText());
    if (!value) return;
    // The sum is made in 64 bits so that 2147483647 plus 1 becomes 2147483648 and is clamped back,
    // where int would overflow.
    long long next = static_cast<long long>(*value) + delta;
    if (next > INT_MAX) next = INT_MAX;
    if (next < INT_MIN) next = INT_MIN;
    field.SetText(std::to_string(next));
}

} // namespace Game::LevelEditor
