#pragma once
// Small builders for the network's own screens (the ad overlay and the
// consent form): a top-most canvas, a dimming backdrop that swallows every
// press, labels and buttons named by their caption. The colours and
// proportions follow the game's own look (rounded cards on a slate shade,
// bold captions), so the network's screens do not jar with the game's.
#include "platform/ads_sdk/SdkTexts.h"
#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::ads::widgets {

inline GameObject* TopCanvas(const std::string& name, int sortOrder, GameObject* parent) {
    auto* go = GameObject::Create(name, parent);
    if (!parent) go->AddComponent<Canvas>()->SetSortOrder(sortOrder);
    else go->Transform()->Stretch();
    auto* backdrop = go->AddComponent<Image>();
    backdrop->SetColor({0.1f, 0.13f, 0.2f, 0.85f});
    return go;
}

inline Image* Panel(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color color) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    image->SetRoundedRectangle(44);
    return image;
}

inline Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                   Vector2 position, Color color = Color::White()) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0.5f, 0.5f}, box, position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// Named `caption` (what scripts tap); its words are the text `textKey`, `caption` without one.
inline Button* CaptionButton(GameObject* parent, const std::string& caption, Vector2 size, Vector2 position,
                             Color color, const std::string& textKey) {
    auto* go = GameObject::Create(caption, parent);
    go->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    image->SetRoundedRectangle(30);
    auto* button = go->AddComponent<Button>();
    // Room on both sides, so a long caption does not touch the button's edges.
    auto* label = Label(go, "Text", SdkTexts::Of(textKey, caption), 38, {size.x - 64, size.y}, {0, 0});
    label->SetBold(true);
    label->SetRaycastTarget(false);
    return button;
}

} // namespace platform::ads::widgets
