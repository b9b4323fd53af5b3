/*
 * Forwards a button's clicks as HighlightClicked, passing the adapter itself, until Dispose or
 * destruction ends the subscription.
 */
#include "tutorial/ButtonHighlightableAdapter.h"

#include "platform/RectTransform.h"
#include "platform/ui/Button.h"

namespace Game::Tutorial {

ButtonHighlightableAdapter::ButtonHighlightableAdapter(platform::Button* button) : _button(button) {
    // The handler captures this, so the subscription must not outlive the adapter; with a null
    // button nothing is subscribed and Dispose returns at once.
    if (button) _subscription = button->OnClick().Subscribe([this] { _highlightClicked.Raise(this); });
}

ButtonHighlightableAdapter::~ButtonHighlightableAdapter() { Dispose(); }

platform::Vector3 ButtonHighlightableAdapter::ScreenPoint() const {
    auto* button = _button.Get();
    return button ? button->Transform()->Position() : platform::Vector3{};
}

void ButtonHighlightableAdapter::Dispose() {
    if (!_subscription) return;
    if (auto* button = _button.Get()) button->OnClick().Unsubscribe(_subscription);
    _subscription = {};
}

} // namespace Game::Tutorial
