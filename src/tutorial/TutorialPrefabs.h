#pragma once
// Templates of the tutorial scene's screen objects, built in code on the
// 1080 x 1920 canvas: the hand's panel (a pointing-hand sprite with a ripple
// at the fingertip, animated "Click" and "Drag"), the tutorial panel (title,
// message, "Skip tutorial"), and the completion panel ("Restart",
// "Continue"). Each template wires its own component.
#include <memory>

#include "platform/Prefab.h"

namespace platform {
class AnimatorController;
}

namespace Game::Tutorial {

class TutorialPrefabs {
public:
    static constexpr const char* HAND_SPRITE = "Hand";
    static constexpr const char* SKIP_BUTTON = "Skip tutorial";
    static constexpr const char* RESTART_BUTTON = "Restart";
    static constexpr const char* CONTINUE_BUTTON = "Continue";

    // "Click": a tap with a ripple, over and over; "Drag": the hand held pressed.
    static std::shared_ptr<platform::AnimatorController> HandAnimator();

    // A full-screen "PointerHighlight" with a PointerHighlightPanel and its hidden hand.
    static platform::Prefab PointerHighlightPrefab();
    // A full-screen "TutorialPanel", shown, with title and message labels and the skip button.
    static platform::Prefab TutorialPanelPrefab();
    // A full-screen "TutorialCompletePanel", hidden, with its two buttons.
    static platform::Prefab CompletePanelPrefab();
};

} // namespace Game::Tutorial
