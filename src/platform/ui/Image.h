#pragma once
// A filled rectangle of the UI: a plain or rounded rectangle in its colour
// (optionally a vertical gradient), or a sprite tinted by its colour. A
// sprite may be stretched, nine-sliced (Sliced, with the sprite's borders
// scaled by 1 / pixelsPerUnitMultiplier) or partly filled (Filled, cut from
// the left/right or bottom/top by fillAmount). preserveAspect fits a sprite
// inside the rectangle without distorting it.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageShape { Rectangle, RoundedRectangle };
enum class FillMethod { Horizontal, Vertical };
// Where a partial fill starts: Left or Bottom (Start), Right or Top (End).
enum class FillOrigin { Start, End };

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    // Values of 0 or below are kept at a small positive number, as slicing divides by it.
    void SetPixelsPerUnitMultiplier(float multiplier) { _pixelsPerUnitMultiplier = multiplier > 0.01f ? multiplier : 0.01f; }

    ImageShape Shape() const { return _shape; }
    void SetShape(ImageShape shape) { _shape = shape; }
    // In the object's own units (canvas pixels for an unscaled element).
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius < 0 ? 0 : radius; }
    void SetRoundedRectangle(float radius) {
        _shape = ImageShape::RoundedRectangle;
        SetCornerRadius(radius);
    }

    // Colours spread evenly from the bottom edge (first) to the top (last),
    // multiplied by the image's colour; empty for a flat colour.
    const std::vector<Color>& GradientColors() const { return _gradient; }
    void SetGradientColors(std::vector<Color> colors) { _gradient = std::move(colors); }
    void SetVerticalGradient(Color bottom, Color top) { _gradient = {bottom, top}; }
    void ClearGradient() { _gradient.clear(); }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    // The sprite's size in pixels, (0, 0) without a (readable) sprite.
    Vector2 SpriteSize() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(IRenderTarget& target, const DrawContext& context) override;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    ImageShape _shape = ImageShape::Rectangle;
    float _cornerRadius = 0;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1;
    std::vector<Color> _gradient;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    float _fillAmount = 1;
};

} // namespace platform
