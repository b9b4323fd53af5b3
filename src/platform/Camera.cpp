/*
 * Maps canvas pixels to world points and back around the camera's own position, flipping y; the
 * two conversions undo each other in x and y.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace platform {

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindObjectOfType<Camera>() : nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector3 p = Transform()->Position();
    float ppu = PixelsPerUnit();
    // At size 9.6 and the origin, pixel (640, 860) gives (1, 1).
    return {p.x + (screen.x - SCREEN_WIDTH / 2) / ppu, p.y + (SCREEN_HEIGHT / 2 - screen.y) / ppu, p.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = Transform()->Position();
    float ppu = PixelsPerUnit();
    return {(world.x - p.x) * ppu + SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - (world.y - p.y) * ppu};
}

} // namespace platform
