#pragma once
// The panel shown when the tutorial is over: play it again, or go on to the game.
#include "flow/ShowHidable.h"

namespace Game::Tutorial {

class TutorialCompletePanel : public ShowHidable {
public:
    static constexpr float RESTART_LOADING_SPEED = 5;
    static constexpr float CONTINUE_LOADING_SPEED = 1;

    // Loads the tutorial scene again.
    void OnClickRestart();
    // Loads the game at the level after the highest completed one.
    void OnClickContinue();
};

} // namespace Game::Tutorial
