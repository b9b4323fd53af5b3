/*
 * Runs the tutorial scene as one routine: it starts the panel's script, polls until that routine
 * is no longer running, then plays the finishing clip and opens the completion panel. SetPanels
 * has to come before Start, because Run treats a null panel as a reason to load the game instead.
 * The live manager sits in a slot held by the engine, filled in Awake and emptied in OnDestroy,
 * and Instance() reads that slot.
 */
#include "tutorial/UIManager.h"

#include <functional>

#include "audio/AudioManager.h"
#include "audio/AudioSettings.h"
#include "flow/GameManager.h"
#include "flow/LoadGameData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/media/AudioDevice.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialPanel.h"

namespace Game::Tutorial {

namespace {
struct InstanceSlot {
    platform::Ref<UIManager> instance;
};
} // namespace

UIManager::UIManager() : _completeClip("TUTORIAL_COMPLETE") {}

UIManager* UIManager::Instance() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->Service<InstanceSlot>().instance.Get() : nullptr;
}

void UIManager::SetPanels(PointerHighlightPanel* highlight, TutorialPanel* tutorial, TutorialCompletePanel* complete) {
    _highlightPanel = highlight;
    _tutorialPanel = tutorial;
    _completePanel = complete;
}

void UIManager::Awake() {
    platform::Engine::Current().Service<InstanceSlot>().instance = this;
    if (auto* highlight = _highlightPanel.Get()) highlight->Transform()->SetAsLastSibling();
}

void UIManager::OnDestroy() {
    auto& slot = platform::Engine::Current().Service<InstanceSlot>();
    // Emptied only while it still points here, so a manager destroyed after another has woken does
    // not wipe the other's entry.
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void UIManager::Start() { StartRoutine(Run()); }

platform::Routine UIManager::Run() {
    platform::Ref<TutorialPanel> panel = _tutorialPanel;
    if (!panel || !panel->Info()) {
        // The script's own error line has been written when it failed to load.
        platform::Log::Warning("The tutorial cannot run without its panel and script; going on to the game");
        MyGame::GameManager::LoadGame(::LoadGameData{-1}, true, 1);
        co_return;
    }
    // Run on the panel, so it ends with the panel rather than outliving it.
    const platform::RoutineHandle tutorial = panel->StartRoutine(panel->ShowTutorial());
    // The handle is copied in and looked up on each poll. This turns true whenever the routine has
    // stopped, not just when the script reached its last step.
    std::function<bool()> finished = [tutorial] {
        return !platform::Engine::Current().Routines().IsRunning(tutorial);
    };
    platform::WaitUntil waitForTutorial(finished);
    co_await waitForTutorial;
    // The script also stops when its panel is destroyed, and then neither the sound nor the
    // completion panel should follow.
    if (!panel) co_return;

    PlayCompleteSound();
    co_await platform::WaitSeconds(COMPLETE_PANEL_DELAY);
    // Looked up only after the pause, since the panel may have been removed or opened by other
    // code in the meantime.
    if (auto* complete = _completePanel.Get(); complete && !complete->Showing()) complete->Show(true, {});
}

void UIManager::PlayCompleteSound() {
    const auto& clip = _completeClip.Value();
    if (!clip) return;
    // The player's sound button switches the sound-effect switch; the older
    // flag is honoured too, so either one being off keeps this quiet.
    if (!Tovak::Audio::AudioSettings::IsEnable(Tovak::Audio::AudioType::SoundEffect) || !AudioManager::IsSoundEnable())
        return;
    auto* camera = platform::Camera::Main();
    platform::AudioDevice::Current().PlayOneShot(clip, COMPLETE_VOLUME,
                                                 camera ? camera->Transform()->Position() : platform::Vector3{});
}

} // namespace Game::Tutorial
