#pragma once
// Registers every scene of the game with its build index and returns the name
// of the scene the game starts in.
#include <string>

namespace scenes {

std::string RegisterGameScenes();

} // namespace scenes
