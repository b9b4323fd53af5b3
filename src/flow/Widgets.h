#pragma once
// The game's one look, as builders of the widgets every screen is made of:
// the gradient background, boxes, labels, captioned and icon buttons, cards,
// backdrops and hidden show/hide panels. Nothing here holds a colour, a type
// size or a sprite name of its own: each widget carries preset components
// (ColorPreset, ValuePropertyPreset on "FontSize", SpritePreset) with the
// keys below, so the look lives in data/Presets/ and follows table updates.
// The defaults beside the keys are only what shows when a key is missing.
#include <functional>
#include <string>

#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/Types.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
} // namespace platform

namespace Tovak::Presets {
class TextPreset;
}

namespace Game {

class Widgets {
public:
    // Colour keys of ColorPresets.
    static constexpr const char* INK = "UI_INK";                 // text on light ground
    static constexpr const char* INK_SOFT = "UI_INK_SOFT";       // secondary text
    static constexpr const char* INK_ON_COLOR = "UI_INK_ON_COLOR"; // text and icons on buttons
    static constexpr const char* CARD = "UI_CARD";
    static constexpr const char* CARD_EDGE = "UI_CARD_EDGE";
    static constexpr const char* SHADE = "UI_SHADE";             // the backdrop behind a card
    static constexpr const char* PRIMARY = "UI_BUTTON_PRIMARY";
    static constexpr const char* QUIET = "UI_BUTTON_QUIET";
    static constexpr const char* DARK = "UI_BUTTON_DARK";
    static constexpr const char* ACCENT = "UI_BUTTON_ACCENT";
    static constexpr const char* BADGE = "UI_BADGE";
    static constexpr const char* BADGE_AD = "UI_BADGE_AD";
    static constexpr const char* CAPTION_BG = "UI_CAPTION_BG";   // the level-complete caption
    static constexpr const char* LOADING_BG = "UI_LOADING_BG";
    // Type sizes of ValuePresets.
    static constexpr const char* FONT_LOGO = "FONT_SIZE_LOGO";
    static constexpr const char* FONT_HEADLINE = "FONT_SIZE_HEADLINE";
    static constexpr const char* FONT_TITLE = "FONT_SIZE_TITLE";
    static constexpr const char* FONT_BODY = "FONT_SIZE_BODY";
    static constexpr const char* FONT_BUTTON = "FONT_SIZE_BUTTON";
    static constexpr const char* FONT_SMALL = "FONT_SIZE_SMALL";
    // Corner radii and panel timing of ValuePresets.
    static constexpr const char* RADIUS_CARD = "UI_RADIUS_CARD";
    static constexpr const char* RADIUS_BUTTON = "UI_RADIUS_BUTTON";
    static constexpr const char* PANEL_SHOW_TIME = "PANEL_SHOW_TIME";
    static constexpr const char* PANEL_HIDE_TIME = "PANEL_HIDE_TIME";
    // The loading cover is quicker: every scene change waits for it.
    static constexpr const char* LOADING_SHOW_TIME = "LOADING_SHOW_TIME";
    static constexpr const char* LOADING_HIDE_TIME = "LOADING_HIDE_TIME";
    // The gradient of GradientPresets behind every screen.
    static constexpr const char* BACKGROUND = "BACKGROUND";

    // The colour of `key` now (or `fallback`); for code that tints at run time.
    static platform::Color ColorOf(const std::string& key);
    static float ValueOf(const std::string& key);

    // A box of `size` whose centre sits `position` from the parent's anchor point.
    static platform::Image* Box(platform::GameObject* parent, const std::string& name, platform::Vector2 size,
                                platform::Vector2 position, const std::string& colorKey, float radius = 0,
                                platform::Vector2 anchor = {0.5f, 0.5f});
    // A rounded box whose corner radius is the preset `radiusKey`.
    static platform::Image* RoundBox(platform::GameObject* parent, const std::string& name, platform::Vector2 size,
                                     platform::Vector2 position, const std::string& colorKey,
                                     const std::string& radiusKey);
    static platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text,
                                 const std::string& sizeKey, platform::Vector2 size, platform::Vector2 position,
                                 const std::string& colorKey = INK, platform::Vector2 anchor = {0.5f, 0.5f});
    // A label whose text is the text preset `textKey` (shown as `fallback` without one).
    static platform::Text* PresetLabel(platform::GameObject* parent, const std::string& name,
                                       const std::string& textKey, const std::string& fallback,
                                       const std::string& sizeKey, platform::Vector2 size,
                                       platform::Vector2 position, const std::string& colorKey = INK);
    // An image of the sprite preset `spriteKey` (the sprite `fallback` without one), tinted `colorKey`.
    static platform::Image* Icon(platform::GameObject* parent, const std::string& name, const std::string& spriteKey,
                                 const std::string& fallback, platform::Vector2 size, platform::Vector2 position,
                                 const std::string& colorKey = INK_ON_COLOR);

    // The text preset of the words on a button named `name`: "BUTTON_" and the
    // name in capitals, spaces as underscores ("Skip tutorial": "BUTTON_SKIP_TUTORIAL").
    // The name itself stays what scripts tap, in every language.
    static std::string ButtonTextKey(const std::string& name);
    // The preset component that keeps a captioned button's words in its
    // language; a button whose words are composed in code disables it.
    static Tovak::Presets::TextPreset* CaptionPreset(platform::Button* button);

    // A rounded button named after its caption (what automation taps by name);
    // the words shown are the text preset ButtonTextKey(caption).
    static platform::Button* CaptionButton(platform::GameObject* parent, const std::string& caption,
                                           platform::Vector2 size, platform::Vector2 position,
                                           const std::string& colorKey = PRIMARY,
                                           platform::Vector2 anchor = {0.5f, 0.5f});
    // A rounded button named `name` with an icon; with a caption the icon sits
    // above a small caption, without one it fills the middle.
    static platform::Button* IconButton(platform::GameObject* parent, const std::string& name,
                                        const std::string& spriteKey, const std::string& sprite,
                                        platform::Vector2 size, platform::Vector2 position,
                                        const std::string& colorKey = PRIMARY, const std::string& caption = "");
    // A captioned button with an icon at its left (the more-options rows).
    static platform::Button* RowButton(platform::GameObject* parent, const std::string& caption,
                                       const std::string& spriteKey, const std::string& sprite,
                                       platform::Vector2 size, platform::Vector2 position,
                                       const std::string& colorKey = PRIMARY);

    // The full-screen gradient background of a scene's canvas.
    static platform::Image* Background(platform::GameObject* canvas);
    // A full-screen panel object, inactive, with a canvas group and a fading
    // (and, below a hidden scale of 1, growing) show/hide animation timed by
    // the panel presets (or the two keys given). `setAlpha`, when given, is
    // how the fade reaches the panel instead of its canvas group.
    static platform::GameObject* Panel(const std::string& name, platform::GameObject* parent, float hiddenScale,
                                       const std::string& showTimeKey = PANEL_SHOW_TIME,
                                       const std::string& hideTimeKey = PANEL_HIDE_TIME,
                                       std::function<void(platform::GameObject&, float)> setAlpha = {});
    // The shade over the whole panel; it takes every press, so nothing behind can be touched.
    static platform::Image* Backdrop(platform::GameObject* panel, const std::string& colorKey = SHADE);
    // A card with a faint edge, centred at `position`.
    static platform::GameObject* Card(platform::GameObject* parent, platform::Vector2 size,
                                      platform::Vector2 position = {0, 0});
    // A panel opened over the game screen: `Panel` with a backdrop and the
    // panel's component `T`, which is the engine's instance of `T` at once:
    // panels wake only when first shown, and the buttons and scripts that open
    // them need them before.
    template <typename T>
    static T* OverlayPanel(const std::string& name, platform::GameObject* canvas) {
        platform::GameObject* root = Panel(name, canvas, 0.9f);
        Backdrop(root);
        T* panel = root->AddComponent<T>();
        platform::EngineInstance<T>::Set(panel);
        return panel;
    }
};

} // namespace Game
