/*
 * Passes the panel's two button presses on to the game manager as load requests, restarting with
 * the higher loading speed.
 */
#include "tutorial/TutorialCompletePanel.h"

#include "flow/GameManager.h"
#include "flow/LoadGameData.h"

namespace Game::Tutorial {

void TutorialCompletePanel::OnClickRestart() {
    MyGame::GameManager::LoadScene(MyGame::GameManager::TUTORIAL_SCENE, true, RESTART_LOADING_SPEED);
}

void TutorialCompletePanel::OnClickContinue() {
    MyGame::GameManager::LoadGame(::LoadGameData{-1}, true, CONTINUE_LOADING_SPEED);
}

} // namespace Game::Tutorial
