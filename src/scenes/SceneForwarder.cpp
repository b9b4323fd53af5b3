/*
 * Chooses the load on start: the continue flag wins, and _target is then ignored.
 */
#include "scenes/SceneForwarder.h"

#include "flow/GameManager.h"
#include "flow/LoadGameData.h"

namespace scenes {

void SceneForwarder::Start() {
    if (_continueGame) MyGame::GameManager::LoadGame(LoadGameData{-1}, true, 1);
    else MyGame::GameManager::LoadScene(_target, true, 1);
}

} // namespace scenes
