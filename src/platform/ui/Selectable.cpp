/*
 * Turns a control's flags into a tint on its target graphic and a fade on the graphics beneath it.
 * The setters and the pointer and lifecycle handlers change their flag first, then call
 * ApplyTransition, which works the look out afresh from current state. LateUpdate repeats that, so
 * it must stay cheap when nothing has changed.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && GetGameObject()->ActiveInHierarchy() && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (_targetSet) return _targetGraphic.Get();
    return GetGameObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Runs before the fields change, while TargetGraphic() still gives the old graphic; once
    // replaced, it would keep its last tint.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTintColor(Color::White());
    _targetGraphic = graphic;
    // From here a null target means no tint, not a fallback to this object's own Graphic.
    _targetSet = true;
    ApplyTransition();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    // ApplyTransition returns at once for None, so the tint is cleared here.
    if (transition == Transition::None)
        if (Graphic* g = TargetGraphic()) g->SetTintColor(Color::White());
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTransition();
}

// Has no interactable check, so a press ends even if the control was disabled meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTransition();
}

void Selectable::Awake() { ApplyTransition(); }
void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTransition();
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
    if (_transition != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = !IsInteractable() ? _colors.disabledColor : (_pressed ? _colors.pressedColor : _colors.normalColor);
    float k = _colors.colorMultiplier;
    g->SetTintColor({c.r * k, c.g * k, c.b * k, c.a * k});
    const int dim = IsInteractable() ? 0 : 1;
    // The child walk runs only when the state flips; the initial -1 matches neither, so the first
    // pass goes through.
    if (dim == _contentDimmed) return;
    _contentDimmed = dim;
    const Color content = dim ? Color{1, 1, 1, DISABLED_CONTENT_ALPHA} : Color::White();
    for (Graphic* child : GetGameObject()->GetComponentsInChildren<Graphic>(true)) {
        if (child == g) continue;
        // A control inside this one keeps its own look.
        bool own = true;
        // The climb starts at the child itself and stops below this object, whose own Selectable
        // must not count.
        for (GameObject* at = child->GetGameObject(); at && at != GetGameObject(); at = at->Parent())
            if (at->GetComponent<Selectable>()) own = false;
        if (own) child->SetTintColor(content);
    }
}

} // namespace platform
