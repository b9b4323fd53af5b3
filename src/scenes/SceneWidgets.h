#pragma once
// Small builders of the scenes' widgets on the 1080 x 1920 canvas: boxes,
// labels, captioned buttons and hidden show/hide panels, in one look shared
// by every scene built here.
#include <string>

#include "platform/Types.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
} // namespace platform

namespace scenes {

namespace palette {
inline constexpr platform::Color BACKGROUND{0.95f, 0.93f, 0.88f, 1};
inline constexpr platform::Color INK{0.12f, 0.14f, 0.2f, 1};
inline constexpr platform::Color CARD{0.98f, 0.97f, 0.94f, 1};
inline constexpr platform::Color BUTTON{0.26f, 0.52f, 0.85f, 1};
inline constexpr platform::Color ACCENT{0.95f, 0.55f, 0.2f, 1};
inline constexpr platform::Color BADGE{0.85f, 0.22f, 0.25f, 1};
inline constexpr platform::Color SHADE{0, 0, 0, 0.55f};
} // namespace palette

// A box of `size` whose centre sits `position` pixels from the parent's anchor point.
platform::Image* Box(platform::GameObject* parent, const std::string& name, platform::Vector2 size,
                     platform::Vector2 position, platform::Color color, float radius = 0,
                     platform::Vector2 anchor = {0.5f, 0.5f});
platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                      platform::Vector2 size, platform::Vector2 position, platform::Color color = palette::INK,
                      platform::Vector2 anchor = {0.5f, 0.5f});
// A rounded button named after its caption (what automation taps by name).
platform::Button* CaptionButton(platform::GameObject* parent, const std::string& caption, platform::Vector2 size,
                                platform::Vector2 position, platform::Vector2 anchor = {0.5f, 0.5f},
                                platform::Color color = palette::BUTTON);
// A full-screen panel object, inactive, with a canvas group and a fading
// (and, below a hidden scale of 1, growing) show/hide animation.
platform::GameObject* PanelObject(const std::string& name, platform::GameObject* parent, float hiddenScale);

} // namespace scenes
