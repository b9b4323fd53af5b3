#pragma once
// Base of every number cell. A cell knows the board holder it sits in (none
// while it is in the pool or moving), can be highlighted, and reports every
// pointer press and release on its area, without any condition.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace Game {

class CellHolder;

class Cell : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
public:
    platform::Event<Cell*> PointerDown;
    platform::Event<Cell*> PointerUp;

    // The board holder containing the cell, or null. Kept in step by CellHolder::SetItem.
    CellHolder* Holder() const { return _holder.Get(); }
    void SetHolder(CellHolder* holder);

    // The width of the cell's rectangle; writing v makes the rectangle v x v.
    float Size() const;
    void SetSize(float size);

    bool Highlight() const { return _highlight; }
    void SetHighlight(bool highlight);

    // Scene wiring: the object shown while the cell is highlighted.
    platform::GameObject* HighlightEffect() const { return _highlightEffect.Get(); }
    void SetHighlightEffect(platform::GameObject* effect) { _highlightEffect = effect; }

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

protected:
    // Lets a concrete cell fit its contents to a new side.
    virtual void OnSizeChanged(float) {}

private:
    platform::Ref<platform::GameObject> _highlightEffect;
    platform::Ref<CellHolder> _holder;
    bool _highlight = false;
};

} // namespace Game
