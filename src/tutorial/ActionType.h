#pragma once
// How the player is to place a number in a tutorial step.
namespace Game::Tutorial {

enum class ActionType : int { Click = 0, Drag = 1 };

const char* ToString(ActionType type);

} // namespace Game::Tutorial
