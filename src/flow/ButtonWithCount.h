#pragma once
// A button with a number badge (the hint button). It follows a count source
// every frame, shows the count, can turn itself off at zero, and reports
// crossings of zero and changes of its interactable state so the scene can
// switch its looks. A click is reported whether or not it is interactable:
// the screen decides what a click on a spent button means (the
// advertisement flow for hints).
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace platform {
class Selectable;
class Text;
} // namespace platform

namespace Game {

class ButtonWithCount : public platform::Component, public platform::IPointerClickHandler {
public:
    using CountFunction = std::function<int()>;

    platform::Event<ButtonWithCount*>& OnClick() { return _onClick; }
    // True when the count is above zero.
    platform::Event<bool>& OnCountStateChanged() { return _onCountStateChanged; }
    platform::Event<bool>& OnInteractableStateChanged() { return _onInteractableStateChanged; }

    int Count() const { return _count; }
    void SetCount(int count);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    // Polled every frame when set.
    CountFunction CountProvider;

    // Scene wiring.
    void SetCountText(platform::Text* text) { _countText = text; }
    platform::Text* CountText() const { return _countText.Get(); }
    void SetAutoDisableAtZero(bool autoDisable) { _autoDisableAtZero = autoDisable; }
    bool AutoDisableAtZero() const { return _autoDisableAtZero; }
    // A control whose look follows Interactable (its own click is not used).
    void SetVisual(platform::Selectable* visual);

    void OnPointerClick(platform::PointerEventData& data) override;

protected:
    void Update() override;

private:
    void HandleCountChanged(int newValue, int oldValue);

    platform::Ref<platform::Text> _countText;
    platform::Ref<platform::Selectable> _visual;
    bool _autoDisableAtZero = false;
    platform::Event<ButtonWithCount*> _onClick;
    platform::Event<bool> _onCountStateChanged;
    platform::Event<bool> _onInteractableStateChanged;
    int _count = -1;
    bool _interactable = true;
};

} // namespace Game
