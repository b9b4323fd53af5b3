#pragma once
// The scenes of the game with their build indices: the start scene (splash),
// the game scene "Main", the tutorial and the level editor. Each is built in
// code from the game's components.
#include <string>

namespace scenes {

inline constexpr const char* START_SCENE = "Start";
inline constexpr int START_SCENE_INDEX = 0;
inline constexpr int MAIN_SCENE_INDEX = 1;
inline constexpr int TUTORIAL_SCENE_INDEX = 2;
inline constexpr int EDITOR_SCENE_INDEX = 3;

// Registers every scene and returns the name of the scene the game starts in.
std::string RegisterGameScenes();

void BuildStartScene();
void BuildMainScene();
// The tutorial with the run's persistent objects.
void BuildTutorialScene();
// The level editor screen with the run's persistent objects.
void BuildEditorScene();

} // namespace scenes
