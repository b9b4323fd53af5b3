#pragma once
// A pressable control: a press and a release on the same button, while it
// is interactable, raises OnClick. Listeners subscribe to OnClick(); a
// pop-up that reuses its buttons clears them first.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& data) override;

private:
    Event<> _onClick;
};

} // namespace platform
