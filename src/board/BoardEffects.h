#pragma once
// Small shared pieces of the board's presentation: the one-shot sounds (only
// when sound effects are on, at the main camera) and the curve a tween preset
// is swept along. A tween preset left without a curve still moves what it
// drives, along a straight line, so a cell in flight always arrives; the gap
// in the configuration is reported once per key.
#include <string>

#include "platform/AnimationCurve.h"
#include "platform/AssetRef.h"
#include "presets/TweenInfo.h"

namespace Game {

class BoardEffects {
public:
    // Plays the clip once at the main camera's position when it is set and
    // the sound-effect switch is on.
    static void PlayClipIfCan(const platform::AudioClipRef& clip);
    // The preset's curve, or a straight line from 0 to 1 when it has none.
    static platform::AnimationCurve CurveOf(const Tovak::Presets::TweenInfo& info, const std::string& key);
};

} // namespace Game
