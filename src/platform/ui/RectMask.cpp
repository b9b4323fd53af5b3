/*
 * A point passes when it lies inside every enabled mask on the object's ancestors; the object's
 * own mask is not consulted, and null passes.
 */
#include "platform/ui/RectMask.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"

namespace platform {

bool RectMask::Passes(const GameObject* object, Vector2 canvasPixel) {
    for (const GameObject* go = object ? object->Parent() : nullptr; go; go = go->Parent())
        for (auto* mask : go->GetComponents<RectMask>())
            if (mask->Enabled() && !Canvas::BoxOf(*go->Transform()).Contains(canvasPixel)) return false;
    return true;
}

} // namespace platform
