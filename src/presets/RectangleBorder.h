#pragma once
// A rectangular border around a UI element, drawn as four bars made as its
// children: top and bottom as wide as the element, right and left as tall as
// it plus one thickness so the corners are covered. Sizes and colour follow
// the element after every frame's updates. The bars do not take the pointer,
// so a bordered button still gets presses on its edges.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "platform/ui/Image.h"

namespace Game {

class RectangleBorder : public platform::Component {
public:
    platform::Color GetColor() const { return _color; }
    void SetColor(platform::Color color) {
        _color = color;
        Refresh();
    }
    float Thickness() const { return _thickness; }
    void SetThickness(float thickness) {
        _thickness = thickness;
        Refresh();
    }

    // The bars, top, right, bottom, left (empty before the object wakes).
    std::vector<platform::Image*> Borders() const;

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();

    platform::Color _color{0, 0, 0, 1};
    float _thickness = 5;
    std::vector<platform::Ref<platform::Image>> _borders;
};

} // namespace Game
