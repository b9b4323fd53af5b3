#pragma once
// The prompt asking the player to rate the game once enough games were
// played. No flow of the game opens it; it holds the count of played games
// that the game manager gives it.
#include <functional>

#include "flow/ShowHidable.h"

namespace Game {

class RatingPopUp : public ShowHidable {
public:
    static constexpr int MIN_GAME_COUNT_AT_START = 5;
    static constexpr int MIN_GAME_COUNT_AFTER_LATER = 50;

    // Kept for the run, so the order in which the prompt and the game manager come up does not matter.
    static void SetGameCountProvider(std::function<int()> provider);
    // The played games as the provider counts them; 0 without one.
    static int GameCount();
};

} // namespace Game
