#pragma once
// The player's choices of how play shows itself, beside the looks of
// PlayerLook: whether right and wrong show as the player plays or only when
// they ask (the Check button), whether a wrong sum is marked as a whole (its
// "=" drawn as "≠") for players who cannot tell its colours apart, and
// whether the game screen shows the solving time. Stored in the preference
// store as bools (1 and 0); Changed() follows every change.
#include "platform/Event.h"

namespace Game {

class PlaySettings {
public:
    static constexpr const char* CHECK_WHEN_ASKED_KEY = "CheckWhenAsked";
    static constexpr const char* MARK_WRONG_SUMS_KEY = "MarkWrongSums";
    static constexpr const char* SHOW_TIMER_KEY = "ShowTimer";

    // Off: right and wrong show as the player plays, as they always have.
    static bool CheckWhenAsked();
    static void SetCheckWhenAsked(bool on);
    // On unless the player turns it off.
    static bool MarkWrongSums();
    static void SetMarkWrongSums(bool on);
    // Off unless the player turns it on.
    static bool ShowTimer();
    static void SetShowTimer(bool on);

    static platform::Event<>& Changed();
};

} // namespace Game
