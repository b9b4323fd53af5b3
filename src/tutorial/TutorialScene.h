#pragma once
// Builds the whole "Tutorial" scene: the shared UI and game manager copies
// every scene carries, the camera, a canvas of 100 pixels a unit with the
// ordinary play board and pool, the tutorial panel, the completion panel and
// the hand, and the tutorial's UI manager that runs the script when the
// scene starts.
namespace Game::Tutorial {

inline constexpr const char* TUTORIAL_SCENE_NAME = "Tutorial";
inline constexpr int TUTORIAL_SCENE_INDEX = 2;

void BuildTutorialScene();

} // namespace Game::Tutorial
