#pragma once
// Looping music on its object's audio source that follows the music switch.
// With _keepOnSceneLoad, one object per _id survives scene loads among the
// scenes in _allowedScenes: later copies destroy themselves and the survivor
// goes once no loaded scene is allowed.
#include <map>
#include <string>
#include <vector>

#include "audio/AudioType.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class AudioSource;
}

namespace Tovak::Audio {

class BackgroundMusic : public platform::Component {
public:
    static constexpr const char* KEEP_SCENE_LOAD_PROPERTY = "_keepOnSceneLoad";
    static constexpr const char* ALLOWED_SCENES_PROPERTY = "_allowedScenes";

    bool _keepOnSceneLoad = false;
    std::vector<int> _allowedScenes;
    std::string _id;

    static bool IsMusicEnable();
    void UpdatePlayOrStop();
    void AudioManagerOnMusicStateChanged(AudioType type, bool enable);
    void SceneManagerOnSceneLoaded(const std::string& scene, int buildIndex);
    bool HasAllowedScene() const;
    bool RemoveIfNotAllowedInScene();
    void UpdateInstance();

    // The instance holding each id in this run.
    static std::map<std::string, platform::Ref<BackgroundMusic>>& IdVsMusics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::AudioSource* _audio = nullptr;
    platform::Subscription _stateSubscription;
    platform::Subscription _sceneSubscription;
};

} // namespace Tovak::Audio
