#pragma once
// The level editor screen, built in code on the 1080 x 1920 canvas at one
// pixel a world unit: the board on top, the fields, weight sliders and
// buttons below, the level list along the bottom, and (in development mode)
// a panel of the generator viewer's steps. Control names are the words on
// them, as the automation interface finds them.
namespace Game::LevelEditor {

// Builds every object of the screen into the current scene.
void BuildEditorScene();

} // namespace Game::LevelEditor
