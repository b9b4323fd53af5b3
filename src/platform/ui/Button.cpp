/*
 * Raises the click event, but only while the control is interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    _onClick.Raise();
}

} // namespace platform
