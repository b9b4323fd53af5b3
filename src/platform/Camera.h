#pragma once
// The orthographic camera that looks at the canvas. Screen points are canvas
// pixels of the 1080 x 1920 reference canvas (origin top-left, y down); world
// points have y up. The orthographic size is half the visible height in
// world units: 9.6 shows a canvas of 100 pixels per unit.
#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

class Camera : public Component {
public:
    static constexpr float SCREEN_WIDTH = 1080;
    static constexpr float SCREEN_HEIGHT = 1920;

    // The first active camera of the scene, or null.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    float PixelsPerUnit() const { return SCREEN_HEIGHT / 2 / _orthographicSize; }

private:
    float _orthographicSize = 9.6f;
    Color _background{0, 0, 0, 1};
};

} // namespace platform
