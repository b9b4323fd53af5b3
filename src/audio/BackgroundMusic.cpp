/*
 * Keeps looping music in step with the music switch and, for kept music, decides which object may
 * hold its id. Waking starts or stops the source and then settles the instance; later switch
 * changes repeat the first step and scene loads the second. The id registry is a service of the
 * engine, shared by the instances of one run.
 */
#include "audio/BackgroundMusic.h"

#include <algorithm>

#include "audio/AudioDump.h"
#include "audio/AudioSettings.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/media/AudioSource.h"

namespace Tovak::Audio {

namespace {
struct MusicRegistry {
    std::map<std::string, platform::Ref<BackgroundMusic>> idVsMusics;
};
} // namespace

std::map<std::string, platform::Ref<BackgroundMusic>>& BackgroundMusic::IdVsMusics() {
    return platform::Engine::Current().Service<MusicRegistry>().idVsMusics;
}

bool BackgroundMusic::IsMusicEnable() { return AudioSettings::IsEnable(AudioType::Music); }

void BackgroundMusic::Awake() {
    AudioDump::Register();
    _audio = GetComponent<platform::AudioSource>();
    if (!_audio) _audio = GetGameObject()->AddComponent<platform::AudioSource>();
    _audio->SetLoop(true);
    // Playing follows the switch, not the source's own start-up.
    _audio->SetPlayOnAwake(false);
    // The instance check comes last because it may destroy this object.
    UpdatePlayOrStop();
    UpdateInstance();
}

void BackgroundMusic::OnEnable() {
    _stateSubscription = AudioSettings::EnableStateChanged().Subscribe(
        [this](AudioType type, bool enable) { AudioManagerOnMusicStateChanged(type, enable); });
    _sceneSubscription = platform::SceneManager::SceneLoaded().Subscribe(
        [this](const std::string& scene, int index) { SceneManagerOnSceneLoaded(scene, index); });
}

// The callbacks capture `this`, so both subscriptions end whenever the component is disabled.
void BackgroundMusic::OnDisable() {
    AudioSettings::EnableStateChanged().Unsubscribe(_stateSubscription);
    platform::SceneManager::SceneLoaded().Unsubscribe(_sceneSubscription);
}

// Acts only when source and switch disagree, so music that is already playing is not started
// again.
void BackgroundMusic::UpdatePlayOrStop() {
    if (!_audio) return;
    bool enabled = IsMusicEnable();
    if (_audio->IsPlaying() && !enabled) _audio->Stop();
    else if (!_audio->IsPlaying() && enabled) _audio->Play();
}

// The passed state is ignored; UpdatePlayOrStop reads the switch again.
void BackgroundMusic::AudioManagerOnMusicStateChanged(AudioType type, bool) {
    if (type == AudioType::Music) UpdatePlayOrStop();
}

void BackgroundMusic::SceneManagerOnSceneLoaded(const std::string&, int) { UpdateInstance(); }

// An empty list allows no scene, so kept music without one is removed at its first check.
bool BackgroundMusic::HasAllowedScene() const {
    int loaded = platform::SceneManager::ActiveSceneIndex();
    return std::find(_allowedScenes.begin(), _allowedScenes.end(), loaded) != _allowedScenes.end();
}

bool BackgroundMusic::RemoveIfNotAllowedInScene() {
    if (HasAllowedScene()) return false;
    auto& map = IdVsMusics();
    // Erases the entry if it is this object's or its object is gone; another live holder keeps its
    // id.
    if (auto it = map.find(_id); it != map.end() && (it->second.Get() == this || !it->second)) map.erase(it);
    platform::Destroy(GetGameObject());
    return true;
}

// With allowed scenes 0 and 1, the first copy claims the id in scene 0. A copy waking in scene 1
// finds a live holder and destroys itself. Loading scene 2 makes the holder give up the id and go.
void BackgroundMusic::UpdateInstance() {
    if (!_keepOnSceneLoad) return;
    if (RemoveIfNotAllowedInScene()) return;
    auto& map = IdVsMusics();
    auto it = map.find(_id);
    if (it != map.end() && it->second && it->second.Get() != this) {
        platform::Destroy(GetGameObject());
        return;
    }
    // A reference to a destroyed object counts as a free id; a holder finding itself here changes
    // nothing.
    if (it == map.end() || !it->second) {
        map[_id] = platform::Ref<BackgroundMusic>(this);
        GetGameObject()->KeepAcrossSceneLoads();
    }
}

} // namespace Tovak::Audio
