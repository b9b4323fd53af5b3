#pragma once
// The more-options panel of the game screen: restart the level (after a
// confirmation when "POPUP_RESTART" asks for one), replay the tutorial, the
// sound and music switches and a close button.
#include "flow/ShowHidable.h"
#include "platform/Event.h"

namespace Game {

class MorePanel : public ShowHidable {
public:
    void OnClickRestart();
    void OnClickTutorial();
    // Shows the ad consent form again, so the player can change the answer.
    void OnClickAdChoices();
    // Loads the game scene again on the current level.
    static void Restart();
    // Raised by Restart with the level about to start over (its stored board is dropped).
    static platform::Event<int>& Restarting();
};

} // namespace Game
