#pragma once
// Builds the whole "Tutorial" scene: the camera, a canvas of 100 pixels a
// unit with the ordinary play board and pool, the tutorial panel, the
// completion panel and the hand, and the tutorial's UI manager that runs the
// script when the scene starts. The run's persistent objects (game manager,
// shared UI) are the scene list's to add.
namespace Game::Tutorial {

inline constexpr const char* TUTORIAL_SCENE_NAME = "Tutorial";
inline constexpr int TUTORIAL_SCENE_INDEX = 2;

void BuildTutorialScene();

} // namespace Game::Tutorial
