#include "audio/AudioUtils.h"

#include "platform/Engine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace Tovak::Audio {

platform::AudioSource* AudioUtils::PlayClipAtPoint(const platform::AudioClipRef& clip, platform::Vector3 position,
                                                   bool autoDestroy) {
    platform::GameObject* go = nullptr;
    platform::AudioSource* source = nullptr;
    {
        // Built whole before it wakes, so the clip is played once, by the call below, not also on awake.
        platform::Engine::ConstructionScope scope(platform::Engine::Current());
        go = platform::GameObject::Create("Clip");
        go->Transform()->SetPosition(position);
        source = go->AddComponent<platform::AudioSource>(clip, false);
        source->SetPlayOnAwake(false);
    }
    source->Play();
    if (autoDestroy) {
        // A clip whose file cannot be read has no length: the object goes at the end of the frame.
        float length = 0;
        if (auto file = platform::AudioClipFiles::Resolve(clip))
            if (auto seconds = platform::AudioClipFiles::ReadLength(*file)) length = *seconds;
        platform::Engine::Current().DestroyAfter(go, length);
    }
    return source;
}

} // namespace Tovak::Audio
