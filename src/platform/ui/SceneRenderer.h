#pragma once
// Draws a scene: clears to the main camera's background, then walks the
// objects back to front (Input::DrawOrder: roots by canvas sort order, parent
// before children, siblings in order) and lets every enabled drawable
// component of an active object draw itself, with the alpha of the canvas
// groups above it; once an object's children are drawn, its overlay
// drawables draw over them. A RectMask clips the objects below it. An
// exception in one drawable is logged and the rest of the scene is drawn.
namespace platform {

class Engine;
class IRenderTarget;

class SceneRenderer {
public:
    static void Render(Engine& engine, IRenderTarget& target);
};

} // namespace platform
