/*
 * Builds UI objects in one pattern: create under the parent, place the rectangle, then add and
 * style the component. The captioned button is composed from the box and label builders, while the
 * panel stretches instead of taking a size.
 */
#include "scenes/SceneWidgets.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace scenes {

using namespace platform;

Image* Box(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color color, float radius,
           Vector2 anchor) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place(anchor, size, position);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    // A zero or negative radius skips this call, so the image keeps its default shape.
    if (radius > 0) image->SetRoundedRectangle(radius);
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vector2 size,
            Vector2 position, Color color, Vector2 anchor) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place(anchor, size, position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

Button* CaptionButton(GameObject* parent, const std::string& caption, Vector2 size, Vector2 position, Vector2 anchor,
                      Color color) {
    Image* image = Box(parent, caption, size, position, color, 28, anchor);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    // The label repeats the button's size at offset zero, so the centred caption falls in the
    // middle of the box.
    Label(image->GetGameObject(), "Text", caption, 46, size, {0, 0}, Color::White());
    return button;
}

GameObject* PanelObject(const std::string& name, GameObject* parent, float hiddenScale) {
    auto* go = GameObject::Create(name, parent, false);
    go->Transform()->Stretch();
    go->AddComponent<CanvasGroup>();
    ShowHideOptions options;
    // A hiddenScale of 0.8 turns scaling on; 1 or more leaves it off, though the value is still
    // passed along.
    options.scale = hiddenScale < 1;
    options.hiddenScale = hiddenScale;
    go->AddComponent<Animator>(AnimatorController::ShowHide(options));
    return go;
}

} // namespace scenes
