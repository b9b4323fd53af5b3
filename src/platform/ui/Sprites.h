#pragma once
// What the widgets need to know of a sprite without drawing it: its size in
// pixels, its nine-slice borders and its pixels per unit. Sprites are PNG
// files data/Sprites/<name>.png; an optional data/Sprites/<name>.json beside
// one gives {"border": [left, bottom, right, top], "pixelsPerUnit": 100}.
// Found once per engine and kept; tests and generated textures register theirs.
#include <array>
#include <string>

namespace platform {

struct SpriteInfo {
    float width = 0;
    float height = 0;
    std::array<float, 4> border{0, 0, 0, 0}; // left, bottom, right, top, in sprite pixels
    float pixelsPerUnit = 100;
    bool HasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

class Sprites {
public:
    static void Register(const std::string& name, SpriteInfo info);
    // Null for an empty name; null with one error line (once) for a sprite
    // that cannot be found or read.
    static const SpriteInfo* Find(const std::string& name);
};

} // namespace platform
