/*
 * Tests the sound and music switches from the buttons down to the stored flags, and the objects
 * that play audio. Clicks are raised directly on the Button component, and the effects are read
 * from the image, the audio source or the announced changes. Settings, presets and the scene
 * registry are reached through static calls rather than through the fixture, so the fixture resets
 * the presets before and after each test and clears the registry at the end.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/AudioSettings.h"
#include "audio/AudioUtils.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundButtons.h"
#include "platform/SceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"
#include "support/EngineTest.h"

using namespace platform;
using Tovak::Audio::AudioSettings;
using Tovak::Audio::AudioType;
using Tovak::Audio::BackgroundMusic;

namespace {

class AudioSwitchTest : public testing_support::EngineTest {
protected:
    AudioSwitchTest() { Tovak::Presets::PresetServer::ResetAll(); }
    ~AudioSwitchTest() override {
        // Registered scene loaders capture the fixture's this pointer, so they must not outlive
        // it.
        SceneManager::ClearRegistry();
        Tovak::Presets::PresetServer::ResetAll();
    }

    template <typename T>
    T* MakeButton(std::vector<std::string> sprites = {"on", "off"}) {
        // The fields are written after AddComponent but while the scope is still open. The sound
        // button test finds the image at "on" as soon as this returns, with no frame run.
        Engine::ConstructionScope scope(*engine);
        auto* go = GameObject::Create("Toggle");
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        auto* toggle = go->AddComponent<T>();
        // Order matters: the first sprite stands for on, the second for off.
        for (auto& s : sprites) toggle->_sprites.push_back(SpriteRef{s});
        return toggle;
    }
    void Click(GameObject* go) { go->GetComponent<Button>()->OnClick().Raise(); }

    BackgroundMusic* MakeMusic(const std::string& id, std::vector<int> allowed) {
        // The id and the allowed scenes are filled in before the scope closes, as with the
        // buttons.
        Engine::ConstructionScope scope(*engine);
        auto* go = GameObject::Create("Music " + id);
        go->AddComponent<AudioSource>(AudioClipRef{"Music"}, true);
        auto* music = go->AddComponent<BackgroundMusic>();
        music->_keepOnSceneLoad = true;
        music->_id = id;
        music->_allowedScenes = std::move(allowed);
        return music;
    }
};

TEST_F(AudioSwitchTest, SoundButtonFlipsTheSwitchShowsItAndAnnouncesIt) {
    std::vector<std::pair<AudioType, bool>> changes;
    AudioSettings::EnableStateChanged().Subscribe([&](AudioType t, bool on) { changes.emplace_back(t, on); });
    auto* button = MakeButton<Tovak::Audio::AddOns::SoundButton>();
    auto* image = button->GetComponent<Image>();
    EXPECT_TRUE(AudioSettings::IsEnable(AudioType::SoundEffect));
    EXPECT_EQ(image->Sprite(), "on");
    Click(button->GetGameObject());
    EXPECT_FALSE(AudioSettings::IsEnable(AudioType::SoundEffect));
    EXPECT_EQ(image->Sprite(), "off");
    // One entry is expected because the second click comes after this check.
    EXPECT_EQ(changes, (std::vector<std::pair<AudioType, bool>>{{AudioType::SoundEffect, false}}));
    Click(button->GetGameObject());
    EXPECT_TRUE(AudioSettings::IsEnable(AudioType::SoundEffect));
}

// No frame is run between click and check: the source has to follow the switch within the click
// itself.
TEST_F(AudioSwitchTest, MusicButtonStopsAndRestartsTheMusic) {
    auto* music = MakeMusic("theme", {0});
    SceneManager::Register("Start", 0, nullptr);
    auto* source = music->GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    auto* button = MakeButton<Tovak::Audio::MusicButton>();
    Click(button->GetGameObject());
    EXPECT_FALSE(source->IsPlaying());
    Click(button->GetGameObject());
    EXPECT_TRUE(source->IsPlaying());
}

// Scenes A and B each build their own music with the id "theme". After B loads, the first object
// is still there and the count is one, so the newer copy is the one that left. Scene C has index
// 2, which is not in {0, 1}, so there the first object goes as well.
TEST_F(AudioSwitchTest, PersistentMusicSurvivesAllowedScenesOnlyAndCopiesRemoveThemselves) {
    SceneManager::Register("A", 0, [this] { MakeMusic("theme", {0, 1}); });
    SceneManager::Register("B", 1, [this] { MakeMusic("theme", {0, 1}); });
    SceneManager::Register("C", 2, nullptr);
    SceneManager::LoadSceneNow("A");
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<BackgroundMusic> first(engine->FindObjectOfType<BackgroundMusic>());
    ASSERT_TRUE(first);
    SceneManager::LoadScene("B");
    // LoadScene is followed by a frame before the checks, whereas LoadSceneNow above needs none.
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_EQ(engine->FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_TRUE(first->GetComponent<AudioSource>()->IsPlaying());
    SceneManager::LoadScene("C");
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(engine->FindObjectOfType<BackgroundMusic>(), nullptr);
}

TEST_F(AudioSwitchTest, GameSoundButtonWithOneSpriteKeepsItsLook) {
    auto table = std::make_shared<Tovak::Presets::SpritesPresets>();
    table->Set("SOUND_ENABLE_AND_DISABLE_SPRITES", {SpriteRef{"only"}});
    Tovak::Presets::PresetServer::Install<std::vector<SpriteRef>>(table);
    // The braces pass an empty sprite list, not the default "on" and "off", so the sprites come
    // from the preset table.
    auto* button = MakeButton<Game::SoundButton>({});
    auto* image = button->GetComponent<Image>();
    image->SetSprite("initial");
    Click(button->GetGameObject());
    // One sprite cannot tell two states apart, so the click switches the sound but leaves the
    // image alone. That click is why the two-sprite list set next shows "off".
    EXPECT_EQ(image->Sprite(), "initial");
    table->Set("SOUND_ENABLE_AND_DISABLE_SPRITES", {SpriteRef{"on"}, SpriteRef{"off"}});
    EXPECT_EQ(image->Sprite(), "off"); // a new list shows at once
}

TEST_F(AudioSwitchTest, AnUnmappedTypeWarnsAndCountsAsOff) {
    auto settings = AudioSettings::Default();
    ASSERT_NE(settings, nullptr);
    // The last entry is the one for Music; without it the lookup finds nothing, logs the type by
    // its number, 1, and answers false.
    settings->_audioTypeAndValues.pop_back();
    EXPECT_FALSE(AudioSettings::IsEnable(AudioType::Music));
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning), std::vector<std::string>{"Audio Type:1 Not Found"});
}

// Setting true on a flag that is already true announces nothing, so the list holds the single
// false. The music flag stays on, which shows that the two are separate.
TEST_F(AudioSwitchTest, OlderFlagsDefaultOnAndAnnounceOnlyRealChanges) {
    std::vector<bool> sound;
    Game::AudioManager::SoundStateChanged().Subscribe([&](bool on) { sound.push_back(on); });
    EXPECT_TRUE(Game::AudioManager::IsSoundEnable());
    Game::AudioManager::SetIsSoundEnable(true);
    Game::AudioManager::SetIsSoundEnable(false);
    EXPECT_FALSE(Game::AudioManager::IsSoundEnable());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::Store().GetInt("IsSoundEnable", -1), 0);
    EXPECT_EQ(sound, std::vector<bool>{false});
    EXPECT_TRUE(Game::AudioManager::IsMusicEnable());
}

// The object is made and placed even though the clip is called "Missing", and it is gone within
// two frames. The Ref is taken at once because the source pointer is no longer usable after that.
TEST_F(AudioSwitchTest, ClipAtPointGoesAwayOnItsOwn) {
    auto* source = Tovak::Audio::AudioUtils::PlayClipAtPoint(AudioClipRef{"Missing"}, {1, 2, 0});
    Ref<GameObject> clip(source->GetGameObject());
    EXPECT_EQ(clip->Name(), "Clip");
    EXPECT_FLOAT_EQ(clip->Transform()->Position().x, 1);
    Frames(2);
    EXPECT_FALSE(clip);
}

} // namespace
