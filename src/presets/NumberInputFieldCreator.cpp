/*
 * Gives each listed input field a pair of buttons that change the number in its text. Awake
 * settles the list and passes each live field to Convert, which makes room, builds the buttons
 * with MakeButton and ties their clicks to Step. Step parses through ParseInt32 and adds in 64
 * bits, so the range can be checked after the sum. Fields are held through Ref and tested before
 * use, in Awake and in the click handlers.
 */
#include "presets/NumberInputFieldCreator.h"

#include <climits>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"

namespace Game {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole number with optional surrounding spaces and sign, within 32 bits.
bool ParseInt32(const std::string& text, std::int64_t& out) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    bool negative = false;
    // Takes at most one sign, so a lone "-" or blank text falls to the empty check below and "--5"
    // fails on its second sign.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) return false;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps the 64-bit value from overflowing on long input. The extra one lets
        // 2147483648 through, the magnitude of INT_MIN; the check after the sign is applied
        // accepts it only when negative.
        if (value > static_cast<std::int64_t>(INT_MAX) + 1) return false;
    }
    value = negative ? -value : value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = value;
    return true;
}

// Moves the upper-right corner of a rectangle relative to its anchors, keeping the lower-left one.
void SetOffsetMax(platform::RectTransform* rect, platform::Vector2 offsetMax) {
    const platform::Vector2 pivot = rect->Pivot();
    const platform::Vector2 size = rect->SizeDelta();
    const platform::Vector2 position = rect->AnchoredPosition();
    // With size 100, pivot 0.5 and position 0 the lower-left corner is at -50; an offsetMax of -33
    // then gives size 17 and position -41.5, which leaves that corner at -50.
    const platform::Vector2 offsetMin{position.x - size.x * pivot.x, position.y - size.y * pivot.y};
    const platform::Vector2 newSize = offsetMax - offsetMin;
    rect->SetSizeDelta(newSize);
    rect->SetAnchoredPosition({offsetMin.x + newSize.x * pivot.x, offsetMin.y + newSize.y * pivot.y});
}

} // namespace

void NumberInputFieldCreator::SetInputFields(const std::vector<platform::InputField*>& fields) {
    _inputFields.assign(fields.begin(), fields.end());
}

void NumberInputFieldCreator::Awake() {
    if (_inputFields.empty())
        for (auto* field : GetGameObject()->GetComponentsInChildren<platform::InputField>(true))
            _inputFields.emplace_back(field);
    for (const auto& field : _inputFields)
        if (field) Convert(field.Get());
}

std::string NumberInputFieldCreator::Step(const std::string& text, int delta) {
    std::int64_t value = 0;
    if (!ParseInt32(text, value)) return text;
    const std::int64_t next = value + delta;
    if (next < INT_MIN || next > INT_MAX) return text;
    return std::to_string(next);
}

void NumberInputFieldCreator::Convert(platform::InputField* field) {
    platform::RectTransform* rect = field->Transform();
    if (rect->ChildCount() > 0) {
        platform::RectTransform* area = rect->GetChild(0);
        SetOffsetMax(area, {-1.1f * area->Size().y, -10});
    }
    // A field 40 high gives 16: with centred pivots the buttons span 2 to 18 above and below the
    // middle. Heights of 8 or less give 0.
    float size = rect->Size().y / 2 - 4;
    if (size < 0) size = 0;
    // The handlers capture this reference and not the component, as Step is static; a click after
    // the field is gone does nothing.
    platform::Ref<platform::InputField> target(field);
    auto step = [target](int delta) {
        if (auto* f = target.Get()) {
            std::string next = Step(f->GetText(), delta);
            if (next != f->GetText()) f->SetText(std::move(next));
        }
    };
    // The icon points down; turned over it serves as the up arrow.
    MakeButton("UpButton", field, size, {-2 - size / 2, size / 2 + 2}, 180)->OnClick().Subscribe([step] { step(1); });
    MakeButton("DownButton", field, size, {-2 - size / 2, -2 - size / 2}, 0)->OnClick().Subscribe([step] { step(-1); });
}

platform::Button* NumberInputFieldCreator::MakeButton(const char* name, platform::InputField* field, float size,
                                                      platform::Vector2 position, float rotation) {
    auto* go = platform::GameObject::Create(name, field->GetGameObject());
    auto* rect = go->Transform();
    rect->SetAnchors({1, 0.5f}, {1, 0.5f});
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(position);
    rect->SetLocalRotation(rotation);
    auto* image = go->AddComponent<platform::Image>();
    image->SetSprite(_downIcon);
    auto* button = go->AddComponent<platform::Button>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace Game
