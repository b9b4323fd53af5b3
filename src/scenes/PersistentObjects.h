#pragma once
// The objects that live for the whole run: the game manager (with the hint
// stock beside it), the shared UI (loading panel, pop-up, rating prompt), the
// ads manager and the background music. Every scene builds them, so any scene
// can be the first one loaded; in later scenes the copies remove themselves
// and the first ones keep working.
namespace scenes {

void BuildPersistentObjects();

} // namespace scenes
