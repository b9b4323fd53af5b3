#pragma once
// The more-options panel of the game screen: restart the level (after a
// confirmation when "POPUP_RESTART" asks for one), replay the tutorial, the
// sound and music switches and a close button.
#include "flow/ShowHidable.h"

namespace Game {

class MorePanel : public ShowHidable {
public:
    void OnClickRestart();
    void OnClickTutorial();
    // Shows the ad consent form again, so the player can change the answer.
    void OnClickAdChoices();
    // Loads the game scene again on the current level.
    static void Restart();
};

} // namespace Game
