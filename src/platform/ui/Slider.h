#pragma once
// A value between a minimum and a maximum picked along a track: pressing on
// the track or dragging sets the value from the pointer's place on it. The
// fill rectangle grows from the start of the track to the value and the
// handle sits at the value. The track is the handle's parent, else the
// fill's parent, else the slider itself.
#include "platform/Event.h"
#include "platform/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float MinValue() const { return _min; }
    void SetMinValue(float min);
    float MaxValue() const { return _max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    float Value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value's place in the range, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* handle);

    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 canvasPixel);
    bool Horizontal() const { return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft; }
    bool Reversed() const { return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom; }

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    Event<float> _onValueChanged;
};

} // namespace platform
