#pragma once
// The drawing calls of one frame, kept so that the next frame can be told
// apart from it: a frame that makes the same calls as the last shows the same
// picture, and one whose calls differ in a few places differs only where those
// calls draw. The list records as a render target and plays back into any.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/RenderTarget.h"

namespace platform {

struct DrawCommand {
    enum class Kind { Clear, FillRect, FillRoundedRect, StrokeRect, Sprite, Text, Circle, PushClip, PopClip };
    Kind kind = Kind::Clear;
    PixelBox box;  // circles: centre and (radius, radius)
    Color color;
    float radius = 0;
    float thickness = 0;
    std::string name;  // the sprite name, or the text
    std::vector<Color> gradient;
    TextStyle style;
    SpriteOptions sprite;
    Rect clip;

    bool operator==(const DrawCommand& other) const;
    // Clears and clips change how later calls draw rather than drawing a shape of their own.
    bool Shapes() const { return kind != Kind::Clear && kind != Kind::PushClip && kind != Kind::PopClip; }
};

class DrawList : public IRenderTarget {
public:
    // Empties the list, keeping its storage for the next frame.
    void Reset() { _count = 0; }
    std::size_t Size() const { return _count; }
    const DrawCommand& operator[](std::size_t i) const { return _commands[i]; }
    bool operator==(const DrawList& other) const;

    // Makes call `i` again on `target`.
    void Replay(std::size_t i, IRenderTarget& target) const;
    void Replay(IRenderTarget& target) const;

    void Clear(Color color) override;
    void FillRect(const PixelBox& box, const Paint& paint) override;
    void FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) override;
    void StrokeRect(const PixelBox& box, float radius, float thickness, Color color) override;
    void DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) override;
    void DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

private:
    DrawCommand& Add(DrawCommand::Kind kind);
    std::vector<DrawCommand> _commands;
    std::size_t _count = 0;
};

// Where two frames' lists differ: the calls before `first` are the same in
// both, and so are the last `tail` calls of each. A frame that differs
// nowhere has first == size of both and tail == 0.
struct DrawListChange {
    std::size_t first = 0;
    std::size_t tail = 0;
    static DrawListChange Between(const DrawList& before, const DrawList& after);
};

} // namespace platform
