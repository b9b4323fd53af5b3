#pragma once
#include "platform/AssetRef.h"
#include "platform/Types.h"

namespace platform {
class AudioSource;
}

namespace Tovak::Audio {

class AudioUtils {
public:
    // A scene object "Clip" at `position` playing `clip` once; with autoDestroy
    // it is destroyed after the clip's length.
    static platform::AudioSource* PlayClipAtPoint(const platform::AudioClipRef& clip, platform::Vector3 position,
                                                  bool autoDestroy = true);
};

} // namespace Tovak::Audio
