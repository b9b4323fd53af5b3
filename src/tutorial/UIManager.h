#pragma once
// The tutorial scene's coordinator. When created it becomes Instance() and
// moves the hand's panel to the end of its parent's children, so the hand is
// drawn above everything in that layer. When the scene starts it runs the
// tutorial panel's script to its end, plays "TUTORIAL_COMPLETE" (when sound
// is on), and after a short pause shows the completion panel. A scene without
// a usable script goes on to the game instead of waiting for ever.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "presets/PresetValue.h"
#include "platform/AssetRef.h"

namespace Game::Tutorial {

class PointerHighlightPanel;
class TutorialCompletePanel;
class TutorialPanel;

class UIManager : public platform::Component {
public:
    static constexpr float COMPLETE_VOLUME = 0.35f;
    static constexpr float COMPLETE_PANEL_DELAY = 0.2f;

    UIManager();

    // The UI manager of the running tutorial scene, or null.
    static UIManager* Instance();

    PointerHighlightPanel* HighlightPanel() const { return _highlightPanel.Get(); }
    TutorialPanel* GetTutorialPanel() const { return _tutorialPanel.Get(); }
    TutorialCompletePanel* CompletePanel() const { return _completePanel.Get(); }
    // Scene wiring.
    void SetPanels(PointerHighlightPanel* highlight, TutorialPanel* tutorial, TutorialCompletePanel* complete);

    // "TUTORIAL_COMPLETE".
    Tovak::Presets::PresetValue<platform::AudioClipRef>& CompleteClip() { return _completeClip; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Run();
    void PlayCompleteSound();

    platform::Ref<PointerHighlightPanel> _highlightPanel;
    platform::Ref<TutorialPanel> _tutorialPanel;
    platform::Ref<TutorialCompletePanel> _completePanel;
    Tovak::Presets::PresetValue<platform::AudioClipRef> _completeClip;
};

} // namespace Game::Tutorial
