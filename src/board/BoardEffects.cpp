/*
 * Covers gaps in the board's sound and tween setup: an unset clip is skipped and a missing curve
 * is replaced.
 */
#include "board/BoardEffects.h"

#include <set>

#include "audio/AudioSettings.h"
#include "audio/AudioUtils.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Game {

namespace {
// Fetched as a service of the current engine, so callers of CurveOf share one set of reported
// keys.
struct ReportedTweens {
    std::set<std::string> keys;
};
} // namespace

void BoardEffects::PlayClipIfCan(const platform::AudioClipRef& clip) {
    if (clip.IsNone()) return;
    if (!Tovak::Audio::AudioSettings::IsEnable(Tovak::Audio::AudioType::SoundEffect)) return;
    // Stays at the default position when there is no main camera.
    platform::Vector3 position{};
    if (auto* camera = platform::Camera::Main()) position = camera->Transform()->Position();
    Tovak::Audio::AudioUtils::PlayClipAtPoint(clip, position);
}

platform::AnimationCurve BoardEffects::CurveOf(const Tovak::Presets::TweenInfo& info, const std::string& key) {
    if (info.HasCurve()) return info.curve;
    auto& reported = platform::Engine::Current().Service<ReportedTweens>().keys;
    // insert yields true for a new key, so repeats stay silent.
    if (reported.insert(key).second)
        platform::Log::Warning("Tween preset \"" + key + "\" has no curve; a straight line from 0 to 1 is used");
    return platform::AnimationCurve::Linear(0, 0, 1, 1);
}

} // namespace Game
