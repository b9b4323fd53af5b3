/*
 * Builds the board's object trees in code. Each function returns a callable, and each call of it
 * creates a new object under the given parent, adds its components and hands the main component
 * the references it needs. Holders and cells share the border and highlight helpers.
 */
#include "board/BoardPrefabs.h"

#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "presets/ColorPreset.h"

namespace Game {

namespace {
// A translucent overlay over the whole rectangle, in the colour preset
// "BOX_HIGHLIGHT"; hidden until highlighted. It must show on the light empty
// holders as well as on coloured cells.
platform::GameObject* HighlightOverlay(platform::GameObject* parent) {
    // Serves twice: as the image's first colour and as the fallback given to the ColorPreset.
    const platform::Color fallback{0.96f, 0.65f, 0.14f, 0.6f};
    auto* go = platform::GameObject::Create("Highlight", parent);
    go->Transform()->Stretch();
    auto* image = go->AddComponent<platform::Image>();
    image->SetRoundedRectangle(12);
    image->SetColor(fallback);
    // Keeps the overlay out of hit testing, so it does not take presses meant for what it covers.
    image->SetRaycastTarget(false);
    go->AddComponent<Tovak::Presets::ColorPreset>()->SetInfo("BOX_HIGHLIGHT", fallback);
    go->SetActive(false);
    return go;
}

// The outline is not handed to the holder, which finds it by its own search in FindOutline.
platform::Outline* Border(platform::GameObject* go) {
    auto* outline = go->AddComponent<platform::Outline>();
    outline->SetEffectDistance({3, 3});
    outline->SetEffectColor({0, 0, 0, 1});
    return outline;
}
} // namespace

platform::Prefab BoardPrefabs::CellHolder() {
    return [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("CellHolder", parent);
        go->Transform()->Place({0.5f, 0.5f}, {TEMPLATE_SIZE, TEMPLATE_SIZE});
        auto* bg = go->AddComponent<platform::Image>();
        bg->SetRoundedRectangle(12);
        Border(go);
        // Qualified because the plain name CellHolder means this static function inside
        // BoardPrefabs.
        auto* holder = go->AddComponent<Game::CellHolder>();
        holder->SetBackground(bg);
        holder->SetHighlightEffectPrefab(HighlightOverlay);
        return go;
    };
}

platform::Prefab BoardPrefabs::MemberCell() {
    return [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("Cell", parent);
        go->Transform()->Place({0.5f, 0.5f}, {TEMPLATE_SIZE, TEMPLATE_SIZE});
        auto* bg = go->AddComponent<platform::Image>();
        bg->SetRoundedRectangle(12);
        Border(go);
        // Created before the label, so it is the earlier sibling and is drawn beneath the text.
        // Unlike a holder, a cell gets its overlay at once.
        auto* highlight = HighlightOverlay(go);
        auto* label = platform::GameObject::Create("Text", go);
        label->Transform()->Stretch();
        auto* text = label->AddComponent<platform::Text>();
        text->SetAlignment(platform::TextAnchor::MiddleCenter);
        // Overflow in both directions keeps a long value from being wrapped or cut off at the
        // label's edge.
        text->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
        text->SetBold(true);
        // Half the template's side, so 100 gives a font size of 50.
        text->SetFontSize(TEMPLATE_SIZE * 0.5f);
        auto* cell = go->AddComponent<Game::MemberCell>();
        cell->SetBackground(bg);
        cell->SetTextElement(text);
        cell->SetHighlightEffect(highlight);
        return go;
    };
}

} // namespace Game
