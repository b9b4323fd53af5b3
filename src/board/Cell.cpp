/*
 * Keeps a cell's rectangle square, its highlight object in step with its flag, and turns pointer
 * callbacks into events carrying the cell.
 */
#include "board/Cell.h"

#include "board/CellHolder.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Game {

void Cell::SetHolder(CellHolder* holder) { _holder = holder; }

float Cell::Size() const { return Transform()->Size().x; }

void Cell::SetSize(float size) {
    Transform()->SetSize({size, size});
    // Runs after the resize, so an override already reads the new side.
    OnSizeChanged(size);
}

void Cell::SetHighlight(bool highlight) {
    if (auto* effect = _highlightEffect.Get()) effect->SetActive(highlight);
    _highlight = highlight;
}

void Cell::OnPointerDown(platform::PointerEventData&) { PointerDown.Raise(this); }

void Cell::OnPointerUp(platform::PointerEventData&) { PointerUp.Raise(this); }

} // namespace Game
