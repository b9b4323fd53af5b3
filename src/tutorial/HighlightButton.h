#pragma once
// Base of the buttons that can pulse to attract attention. A click on the
// object switches the highlight off when DisableAtClick is set (the default),
// so the pulse stops once the player has found the button.
#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace Game::Tutorial {

class HighlightButton : public platform::Component, public platform::IPointerClickHandler {
public:
    virtual bool Highlight() const = 0;
    virtual void SetHighlight(bool highlight) = 0;

    bool DisableAtClick() const { return _disableAtClick; }
    void SetDisableAtClick(bool disable) { _disableAtClick = disable; }

    void OnPointerClick(platform::PointerEventData& data) override;

private:
    bool _disableAtClick = true;
};

} // namespace Game::Tutorial
