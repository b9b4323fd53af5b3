#pragma once
// Base of the controls (buttons, sliders, input fields): whether the control
// takes input, and the colour tint it lays on its target graphic for its
// state (normal, pressed, not interactable). The tint multiplies the
// graphic's own colour, which game code keeps setting freely. A control is
// interactable when its own flag is set and no canvas group above says
// otherwise.
#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/Types.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // A control that is not interactable also fades what it holds (its icon
    // and caption) to this share of their opacity, so it never looks live.
    static constexpr float DISABLED_CONTENT_ALPHA = 0.5f;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The own flag, the canvas groups above, and the object being active.
    bool IsInteractable() const;

    // The graphic tinted; the Graphic on this object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups change without telling; the tint follows once a frame.
    void LateUpdate() override;
    void ApplyTransition();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
    bool _targetSet = false;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    int _contentDimmed = -1; // unknown until first applied
};

} // namespace platform
