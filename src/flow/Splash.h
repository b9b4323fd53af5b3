#pragma once
// The start scene's component: when the scene starts it sends a very first
// start to the tutorial (when the preset "TUTORIAL_FIRST_TIME" says so) and
// every other start to "Main". The first-run flag is cleared before the
// target scene loads, so quitting during the first tutorial does not send the
// player back to it. The splash stays up "SPLASH_SECONDS" first, so its
// title can be read before the loading cover comes over it.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Game {

class Splash : public platform::Component {
public:
    static constexpr const char* IS_FIRST_TIME_KEY = "IsFirstTime";
    static constexpr const char* TUTORIAL_FIRST_TIME_KEY = "TUTORIAL_FIRST_TIME";
    static constexpr float LOADING_SPEED = 5;
    static constexpr const char* SPLASH_SECONDS_KEY = "SPLASH_SECONDS";

    static bool IsFirstTime();
    static void SetIsFirstTime(bool firstTime);

protected:
    void Start() override;

private:
    platform::Routine LoadAfterSplash(std::string target, float seconds);
};

} // namespace Game
