/*
 * Awake finds the image and makes it its own reference if none was set; Refresh then rescales it
 * from the reference's current width.
 */
#include "presets/SliceImageResizer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace Game {

void SliceImageResizer::Awake() {
    _image = GetComponent<platform::Image>();
    if (!_image) platform::Log::Error("Slice resizer '" + GetGameObject()->Path() + "' has no Image to scale");
    if (!_refImage) _refImage = _image;
    Refresh();
}

void SliceImageResizer::Refresh() {
    platform::Image* image = _image.Get();
    platform::Image* reference = _refImage ? _refImage.Get() : image;
    if (!image || !reference) return;
    const float width = reference->Transform()->Size().x;
    // The negated test turns away NaN as well as zero and negative widths.
    if (!(width > 0)) return;
    // With the defaults, width 60 gives 1 * 120 / 60 = 2.
    image->SetPixelsPerUnitMultiplier(_refCornerPixelsPerUnitMultiplier.Value() * _refWidth.Value() / width);
}

} // namespace Game
