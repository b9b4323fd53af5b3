/*
 * Writes the hint count into a label through a format string. The count is read on waking and on
 * each enable, then followed by a subscription that OnDisable ends; each change formats the text
 * anew.
 */
#include "board/HintText.h"

#include "board/ResourceManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace Game {

namespace {
// The count in place of every "{0}"; "{{" and "}}" stand for single braces.
std::string FormatCount(const std::string& format, int count) {
    const std::string number = std::to_string(count);
    std::string out;
    out.reserve(format.size() + number.size());
    // Each match skips the characters it used up. With a count of 5, "{{{0}}}" becomes "{5}"; a
    // brace that fits no pattern is copied as it stands.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 2;
        } else if ((format.compare(i, 2, "{{") == 0) || (format.compare(i, 2, "}}") == 0)) {
            out += format[i];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
} // namespace

platform::Text* HintText::Label() {
    // A label that was wired in wins; otherwise the lookup is repeated until one is found.
    if (!_text) _text = GetComponent<platform::Text>();
    return _text.Get();
}

void HintText::Awake() { SetHints(ResourceManager::Hints()); }

void HintText::OnEnable() {
    // Changes made while it was hidden are caught up with.
    SetHints(ResourceManager::Hints());
    ResourceManager::HintsChanged().Unsubscribe(_subscription);
    _subscription = ResourceManager::HintsChanged().Subscribe([this](int hints) { SetHints(hints); });
}

void HintText::OnDisable() {
    ResourceManager::HintsChanged().Unsubscribe(_subscription);
    _subscription = {};
}

void HintText::SetHints(int hints) {
    _hints = hints;
    if (auto* label = Label()) label->SetText(FormatCount(_format, hints));
}

} // namespace Game
