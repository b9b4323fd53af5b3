/*
 * A click calls SetHighlight(false) only while the highlight is on and _disableAtClick is set.
 */
#include "tutorial/HighlightButton.h"

namespace Game::Tutorial {

void HighlightButton::OnPointerClick(platform::PointerEventData&) {
    if (_disableAtClick && Highlight()) SetHighlight(false);
}

} // namespace Game::Tutorial
