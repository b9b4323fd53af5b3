#pragma once
// Keeps the corners of a nine-sliced cell image in proportion when cells are
// drawn smaller or larger than the reference: every frame the image's
// pixels-per-unit multiplier becomes
//   "CELL_PIXELS_PER_UNIT_MULTIPLIER" (1) x "CELL_REF_WIDTH" (120) / width,
// where width is that of the reference image's rectangle (the image itself
// unless another is set). A reference without width leaves the multiplier
// as it is rather than dividing by zero.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "presets/PresetValue.h"

namespace Game {

class SliceImageResizer : public platform::Component {
public:
    platform::Image* RefImage() const { return _refImage.Get(); }
    void SetRefImage(platform::Image* image) { _refImage = image; }

    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    platform::Ref<platform::Image> _refImage;
    Tovak::Presets::PresetValue<float> _refCornerPixelsPerUnitMultiplier{"CELL_PIXELS_PER_UNIT_MULTIPLIER", 1};
    Tovak::Presets::PresetValue<float> _refWidth{"CELL_REF_WIDTH", 120};
    platform::Ref<platform::Image> _image;
};

} // namespace Game
