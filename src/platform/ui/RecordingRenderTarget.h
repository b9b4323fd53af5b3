#pragma once
// A render target that keeps every call it is given, with the object it was
// drawn for: what tests assert on, and what the automation dump lists.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/RenderTarget.h"

namespace platform {

enum class DrawKind { Clear, FillRect, FillRoundedRect, StrokeRect, Sprite, Text, Circle, PushClip, PopClip };

struct DrawCall {
    DrawKind kind;
    std::string object; // name of the object drawn ("" for clear and clips)
    std::string path;   // its path from the root
    PixelBox box;       // circles: centre and (diameter, diameter)
    Color color;
    float radius = 0;
    float thickness = 0;
    std::string name;   // the sprite name, or the text
    std::vector<Color> gradient;
    TextStyle style;
    SpriteOptions sprite;
    Rect clip;
};

const char* ToString(DrawKind kind);

class RecordingRenderTarget : public IRenderTarget {
public:
    void BeginObject(const GameObject& object) override;
    void Clear(Color color) override;
    void FillRect(const PixelBox& box, const Paint& paint) override;
    void FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) override;
    void StrokeRect(const PixelBox& box, float radius, float thickness, Color color) override;
    void DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) override;
    void DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

    const std::vector<DrawCall>& Calls() const { return _calls; }
    // The calls made for objects of that name, in order.
    std::vector<DrawCall> CallsFor(const std::string& objectName) const;
    // Names of the objects drawn, each once, in the order first drawn.
    std::vector<std::string> ObjectOrder() const;
    void Reset();
    nlohmann::json ToJson() const;

private:
    DrawCall& Add(DrawKind kind);
    std::vector<DrawCall> _calls;
    std::string _object;
    std::string _path;
};

} // namespace platform
