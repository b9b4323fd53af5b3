/*
 * Builds the game's interface pieces in code, from plain boxes and labels up to buttons, cards and
 * animated panels. Box, Label and Icon are the base builders, and the buttons and the card are put
 * together from them. Colours, font sizes and preset texts are applied twice: directly while
 * building, and through a preset component that keeps the key and the same fallback. Corner radii
 * and panel times are only read while building, so a later change in the table does not reach
 * pieces already made. A missing table and a missing key both lead to the built-in fallbacks at
 * the top.
 */
#include "flow/Widgets.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/AssetRef.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/AssetPresets.h"
#include "presets/ColorPreset.h"
#include "presets/GradientImage.h"
#include "presets/PresetServer.h"
#include "presets/PropertyPreset.h"
#include "presets/TextPreset.h"

namespace Game {

using namespace platform;
using namespace Tovak::Presets;

namespace {

// What shows when a key is missing from the shipped tables: readable, never
// the transparent empty colour.
Color FallbackColor(const std::string& key) {
    static const std::map<std::string, Color> fallbacks{
        {Widgets::INK, {0.18f, 0.23f, 0.3f, 1}},        {Widgets::INK_SOFT, {0.36f, 0.42f, 0.51f, 1}},
        {Widgets::INK_ON_COLOR, {1, 1, 1, 1}},          {Widgets::CARD, {1, 1, 1, 1}},
        {Widgets::CARD_EDGE, {0.85f, 0.88f, 0.92f, 1}}, {Widgets::SHADE, {0.1f, 0.13f, 0.2f, 0.55f}},
        {Widgets::PRIMARY, {0.36f, 0.42f, 0.75f, 1}},   {Widgets::QUIET, {0.35f, 0.41f, 0.5f, 1}},
        {Widgets::DARK, {0.18f, 0.23f, 0.3f, 1}},       {Widgets::ACCENT, {0.75f, 0.31f, 0, 1}},
        {Widgets::BADGE, {0.81f, 0.23f, 0.25f, 1}},       {Widgets::BADGE_AD, {0.48f, 0.36f, 0.85f, 1}},
        {Widgets::CAPTION_BG, {0.36f, 0.42f, 0.75f, 1}}, {Widgets::LOADING_BG, {0.11f, 0.15f, 0.23f, 1}},
    };
    auto it = fallbacks.find(key);
    // A key outside the map gives an opaque mid grey, so a mistyped key still draws something
    // visible.
    return it != fallbacks.end() ? it->second : Color{0.5f, 0.5f, 0.5f, 1};
}

float FallbackValue(const std::string& key) {
    static const std::map<std::string, float> fallbacks{
        {Widgets::FONT_LOGO, 150},    {Widgets::FONT_HEADLINE, 84}, {Widgets::FONT_TITLE, 68},     {Widgets::FONT_BODY, 44},
        {Widgets::FONT_BUTTON, 48},   {Widgets::FONT_SMALL, 34},     {Widgets::RADIUS_CARD, 44},
        {Widgets::RADIUS_BUTTON, 30}, {Widgets::PANEL_SHOW_TIME, 0.33f}, {Widgets::PANEL_HIDE_TIME, 0.33f},
        {Widgets::LOADING_SHOW_TIME, 0.25f}, {Widgets::LOADING_HIDE_TIME, 0.2f},
    };
    auto it = fallbacks.find(key);
    // An unlisted key gives 0, which Box takes as square corners but which would make a font size
    // or an animation time zero. Give a new size or time key an entry above.
    return it != fallbacks.end() ? it->second : 0;
}

// Hangs a ColorPreset on the component's object, with the fallback ColorOf uses for the same key,
// so the direct colour and the preset agree. The builders call it after adding the image or text
// to be coloured.
void Tint(Component* on, const std::string& key, bool ignoreAlpha = false) {
    auto* preset = on->GetGameObject()->AddComponent<ColorPreset>();
    preset->SetInfo(key, FallbackColor(key));
    preset->SetIgnoreAlpha(ignoreAlpha);
}

void SizeFrom(Text* text, const std::string& key) {
    text->SetFontSize(Widgets::ValueOf(key));
    auto* preset = text->GetGameObject()->AddComponent<ValuePropertyPreset>();
    preset->SetInfo(key, FallbackValue(key));
    // The property is named by a string, so the compiler does not notice when the text's property
    // is renamed.
    preset->SetPropertyPath("FontSize");
    preset->SetTarget(text);
}

} // namespace

Color Widgets::ColorOf(const std::string& key) {
    if (auto table = PresetServer::Get<Color>()) return table->Get(key, FallbackColor(key));
    return FallbackColor(key);
}

float Widgets::ValueOf(const std::string& key) {
    if (auto table = PresetServer::Get<float>()) return table->Get(key, FallbackValue(key));
    return FallbackValue(key);
}

Image* Widgets::Box(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& colorKey, float radius, Vector2 anchor) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place(anchor, size, position);
    auto* image = go->AddComponent<Image>();
    image->SetColor(ColorOf(colorKey));
    // A radius of 0 or less leaves a plain rectangle.
    if (radius > 0) image->SetRoundedRectangle(radius);
    Tint(image, colorKey);
    return image;
}

Image* Widgets::RoundBox(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& colorKey, const std::string& radiusKey) {
    return Box(parent, name, size, position, colorKey, ValueOf(radiusKey));
}

Text* Widgets::Label(GameObject* parent, const std::string& name, const std::string& text, const std::string& sizeKey,
                     Vector2 size, Vector2 position, const std::string& colorKey, Vector2 anchor) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place(anchor, size, position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetColor(ColorOf(colorKey));
    label->SetAlignment(TextAnchor::MiddleCenter);
    SizeFrom(label, sizeKey);
    Tint(label, colorKey);
    return label;
}

Text* Widgets::PresetLabel(GameObject* parent, const std::string& name, const std::string& textKey,
                           const std::string& fallback, const std::string& sizeKey, Vector2 size, Vector2 position,
                           const std::string& colorKey) {
    // The text is looked up before the label is made, so the label starts with the table's words;
    // the TextPreset then gets the same key and fallback.
    std::string shown = fallback;
    if (auto table = PresetServer::Get<std::string>()) shown = table->Get(textKey, fallback);
    Text* label = Label(parent, name, shown, sizeKey, size, position, colorKey);
    label->GetGameObject()->AddComponent<TextPreset>()->SetInfo(textKey, fallback);
    return label;
}

Image* Widgets::Icon(GameObject* parent, const std::string& name, const std::string& spriteKey,
                     const std::string& fallback, Vector2 size, Vector2 position, const std::string& colorKey) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* image = go->AddComponent<Image>();
    // The fallback sprite goes on first and the SpritePreset below names the key that may replace
    // it, so the icon has a picture even when the key has no entry.
    image->SetSprite(fallback);
    image->SetPreserveAspect(true);
    // Icons sit on top of buttons, and as a raycast target the icon would take the press meant for
    // the button beneath.
    image->SetRaycastTarget(false);
    image->SetColor(ColorOf(colorKey));
    go->AddComponent<SpritePreset>()->SetInfo(spriteKey, SpriteRef{fallback});
    Tint(image, colorKey);
    return image;
}

// Letters and digits become upper case and every other character an underscore, so "Play Again"
// gives "BUTTON_PLAY_AGAIN". Names that differ only in case or punctuation share a key:
// "Play-Again" gives the same one. Changing a button's name therefore changes the text entry it
// reads.
std::string Widgets::ButtonTextKey(const std::string& name) {
    std::string key = "BUTTON_";
    for (char c : name) {
        // The cast is needed because isalnum and toupper are undefined for negative values, which
        // a plain char can hold for bytes beyond ASCII.
        const auto u = static_cast<unsigned char>(c);
        key += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return key;
}

// Relies on the child name "Text" that CaptionButton and IconButton give their label, so the names
// must change together. Gives null for a null button and for an icon button built without a
// caption.
TextPreset* Widgets::CaptionPreset(Button* button) {
    if (!button) return nullptr;
    GameObject* text = button->GetGameObject()->FindChild("Text");
    return text ? text->GetComponent<TextPreset>() : nullptr;
}

namespace {
// The words of the button `name` follow the language through their text preset.
void Caption(Text* text, const std::string& name) {
    const std::string key = Widgets::ButtonTextKey(name);
    // Without a string table the label keeps the words it was built with; with one, the name
    // itself is the fallback for a missing key.
    if (auto table = PresetServer::Get<std::string>()) text->SetText(table->Get(key, name));
    text->GetGameObject()->AddComponent<TextPreset>()->SetInfo(key, name);
}
} // namespace

// The caption serves three times: as the object's name, as the source of the text key and as the
// fallback words. The label is 24 units narrower than the button, so a width of 300 leaves 276 for
// the words.
Button* Widgets::CaptionButton(GameObject* parent, const std::string& caption, Vector2 size, Vector2 position,
                               const std::string& colorKey, Vector2 anchor) {
    Image* image = Box(parent, caption, size, position, colorKey, ValueOf(RADIUS_BUTTON), anchor);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    Text* text = Label(image->GetGameObject(), "Text", caption, FONT_BUTTON, {size.x - 24, size.y}, {0, 0},
                       INK_ON_COLOR);
    text->SetBold(true);
    Caption(text, caption);
    return button;
}

Button* Widgets::IconButton(GameObject* parent, const std::string& name, const std::string& spriteKey,
                            const std::string& sprite, Vector2 size, Vector2 position, const std::string& colorKey,
                            const std::string& caption) {
    Image* image = Box(parent, name, size, position, colorKey, ValueOf(RADIUS_BUTTON));
    GameObject* go = image->GetGameObject();
    auto* button = go->AddComponent<Button>();
    if (caption.empty()) {
        // Without a caption the icon is centred and sized by the shorter side: a 100 by 80 button
        // gets a 48 unit icon.
        const float side = std::min(size.x, size.y) * 0.6f;
        Icon(go, "Icon", spriteKey, sprite, {side, side}, {0, 0});
    } else {
        // With a caption the two share the height. At a height of 100 the icon is 46 high and sits
        // 14 up, the caption is 32 high and sits 30 down; their centres are 44 apart and their
        // half heights add up to 39, which leaves a gap of 5.
        const float side = size.y * 0.46f;
        Icon(go, "Icon", spriteKey, sprite, {side, side}, {0, size.y * 0.14f});
        Text* text = Label(go, "Text", caption, FONT_SMALL, {size.x - 12, size.y * 0.32f}, {0, -size.y * 0.3f},
                           INK_ON_COLOR);
        text->SetBold(true);
        Caption(text, caption);
    }
    return button;
}

Button* Widgets::RowButton(GameObject* parent, const std::string& caption, const std::string& spriteKey,
                           const std::string& sprite, Vector2 size, Vector2 position, const std::string& colorKey) {
    Button* button = CaptionButton(parent, caption, size, position, colorKey);
    const float side = size.y * 0.5f;
    // The icon's place depends on the height, not on the caption. On a 400 by 80 row it is 40 wide
    // with its centre at -156, so it begins 24 units in from the left edge.
    Icon(button->GetGameObject(), "Icon", spriteKey, sprite, {side, side}, {-size.x * 0.5f + size.y * 0.55f, 0});
    return button;
}

namespace {
// The window and the page fill the room around the canvas with the camera's
// colour; it follows the middle of the background gradient, theme and all,
// so a window or a phone of another shape shows no black bars.
class CameraBackdrop : public Component {
public:
    void SetGradient(GradientImage* gradient) { _gradient = gradient; }

protected:
    // Runs every frame, so a changed gradient reaches the camera without any notification. While
    // the gradient or the main camera is absent, nothing is written.
    void LateUpdate() override {
        auto* gradient = _gradient.Get();
        auto* camera = Camera::Main();
        if (!gradient || !camera) return;
        Color middle = gradient->GetGradient().Evaluate(0.5f);
        // The gradient may carry transparency, but the camera's clear colour is kept opaque.
        middle.a = 1;
        camera->SetBackgroundColor(middle);
    }

private:
    Ref<GradientImage> _gradient;
};
} // namespace

Image* Widgets::Background(GameObject* canvas) {
    auto* go = GameObject::Create("Background", canvas);
    go->Transform()->Place({0.5f, 0.5f}, {Canvas::WIDTH, Canvas::HEIGHT});
    auto* image = go->AddComponent<Image>();
    // The picture covers the whole canvas and is only decoration, so it must not take presses.
    image->SetRaycastTarget(false);
    image->SetColor(Color::White());
    // A calm pale blue at the top fading to a warm white at the bottom, when
    // the table has no gradient.
    const Gradient fallback = Gradient::TwoColor({0.99f, 0.97f, 0.93f, 1}, {0.87f, 0.92f, 0.98f, 1});
    auto* gradient = go->AddComponent<GradientImage>();
    gradient->SetGradientPreset(PresetInfo<Gradient>(BACKGROUND, fallback));
    // Shares the object with the gradient it reads, so the two live and go together.
    go->AddComponent<CameraBackdrop>()->SetGradient(gradient);
    return image;
}

GameObject* Widgets::Panel(const std::string& name, GameObject* parent, float hiddenScale,
                           const std::string& showTimeKey, const std::string& hideTimeKey,
                           std::function<void(GameObject&, float)> setAlpha) {
    // The panel is created inactive, in line with the Hide state in which a ShowHidable begins;
    // showing it is what activates it.
    auto* go = GameObject::Create(name, parent, false);
    go->Transform()->Stretch();
    go->AddComponent<CanvasGroup>();
    ShowHideOptions options;
    // Only a hidden scale below 1 animates the size: 0.8 grows the panel from 0.8, while 1 leaves
    // the scale out of the animation.
    options.scale = hiddenScale < 1;
    options.hiddenScale = hiddenScale;
    options.showSeconds = ValueOf(showTimeKey);
    options.hideSeconds = ValueOf(hideTimeKey);
    options.setAlpha = std::move(setAlpha);
    go->AddComponent<Animator>(AnimatorController::ShowHide(options));
    return go;
}

// The image goes on the panel object itself, not on a child, so the panel's content draws over it
// and a CanvasGroup on the panel fades it too.
Image* Widgets::Backdrop(GameObject* panel, const std::string& colorKey) {
    auto* image = panel->AddComponent<Image>();
    image->SetColor(ColorOf(colorKey));
    Tint(image, colorKey);
    return image;
}

// Makes three siblings under the parent and returns only the "Window" one. Content belongs in that
// object, but moving, scaling or hiding it alone leaves the shadow and the edge where they are.
// They are created from back to front because later siblings draw over earlier ones.
GameObject* Widgets::Card(GameObject* parent, Vector2 size, Vector2 position) {
    const float radius = ValueOf(RADIUS_CARD);
    // A soft drop below the card, then its edge, then the card itself.
    Image* drop = Box(parent, "Shadow", {size.x + 8, size.y + 8}, {position.x, position.y - 14}, SHADE, radius + 4);
    drop->SetRaycastTarget(false);
    // Box has attached a preset that also applies the alpha of its colour. It is told to leave
    // alpha alone, or it could replace the faint 0.18 set next with the shade's own value.
    drop->GetGameObject()->GetComponent<ColorPreset>()->SetIgnoreAlpha(true);
    drop->SetAlpha(0.18f);
    // Six units larger in each direction, so 3 show on every side of the card. The radius grows by
    // the same 3, for example from 44 to 47, which keeps the rim equally wide around the corners.
    Image* edge = Box(parent, "Edge", {size.x + 6, size.y + 6}, position, CARD_EDGE, radius + 3);
    edge->SetRaycastTarget(false);
    return Box(parent, "Window", size, position, CARD, radius)->GetGameObject();
}

} // namespace Game
