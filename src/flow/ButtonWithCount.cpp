/*
 * Turns changes of a count into a label text, an optional switch-off and events. Update polls
 * CountProvider into SetCount, which ignores repeats and passes the new and old values to
 * HandleCountChanged; that may in turn call SetInteractable.
 */
#include "flow/ButtonWithCount.h"

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Game {

void ButtonWithCount::SetCount(int count) {
    if (count == _count) return;
    const int old = _count;
    _count = count;
    if (auto* text = _countText.Get()) text->SetText(std::to_string(count));
    HandleCountChanged(count, old);
}

void ButtonWithCount::HandleCountChanged(int newValue, int oldValue) {
    if (_autoDisableAtZero && newValue == 0) SetInteractable(false);
    // From 3 to 0 raises false and from 0 to 2 raises true, but 5 to 3 raises nothing. The initial
    // -1 makes a first count of 0 raise false.
    if ((newValue >= 0 && oldValue <= 0) || (newValue <= 0 && oldValue >= 0))
        _onCountStateChanged.Raise(newValue > 0);
}

void ButtonWithCount::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    if (auto* visual = _visual.Get()) visual->SetInteractable(interactable);
    _onInteractableStateChanged.Raise(interactable);
}

void ButtonWithCount::SetVisual(platform::Selectable* visual) {
    _visual = visual;
    // SetInteractable acts on changes alone, so a newly attached visual is brought up to date
    // here.
    if (visual) visual->SetInteractable(_interactable);
}

void ButtonWithCount::OnPointerClick(platform::PointerEventData&) { _onClick.Raise(this); }

void ButtonWithCount::Update() {
    if (CountProvider) SetCount(CountProvider());
}

} // namespace Game
