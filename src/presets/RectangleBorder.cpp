/*
 * Creates four bar images as children on waking, then sizes and colours them on each refresh. Bars
 * are told apart only by index, so BARS must keep the sides at odd positions.
 */
#include "presets/RectangleBorder.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Game {

namespace {
struct Bar {
    const char* name;
    platform::Vector2 anchor;
    float rotation;
};
// Top, right, bottom, left; the side bars are turned about the view axis.
const Bar BARS[] = {
    {"BorderTop", {0.5f, 1}, 0},
    {"BorderRight", {1, 0.5f}, 90},
    {"BorderBottom", {0.5f, 0}, 0},
    {"BorderLeft", {0, 0.5f}, 90},
};
} // namespace

void RectangleBorder::Awake() {
    _borders.clear();
    for (const Bar& bar : BARS) {
        auto* go = platform::GameObject::Create(bar.name, GetGameObject());
        auto* rect = go->Transform();
        rect->SetAnchors(bar.anchor, bar.anchor);
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale(1);
        rect->SetLocalRotation(bar.rotation);
        auto* image = go->AddComponent<platform::Image>();
        image->SetRaycastTarget(false);
        _borders.emplace_back(image);
    }
    Refresh();
}

std::vector<platform::Image*> RectangleBorder::Borders() const {
    std::vector<platform::Image*> out;
    for (const auto& border : _borders)
        if (border) out.push_back(border.Get());
    return out;
}

void RectangleBorder::Refresh() {
    const platform::Vector2 size = Transform()->Size();
    for (std::size_t i = 0; i < _borders.size(); ++i) {
        platform::Image* bar = _borders[i].Get();
        // A missing bar keeps its slot, so the odd and even test below still holds for the others.
        if (!bar) continue;
        const bool side = i % 2 == 1;
        // Side bars are turned 90 degrees, so their length goes in x: a 200 by 100 element with
        // thickness 5 gets sides of 105 by 5.
        bar->Transform()->SetSizeDelta(side ? platform::Vector2{size.y + _thickness, _thickness}
                                             : platform::Vector2{size.x, _thickness});
        bar->SetColor(_color);
    }
}

} // namespace Game
