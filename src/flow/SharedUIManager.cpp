/*
 * Gives static access to the shared panels: each getter finds the running instance and then the
 * reference that SetPanels stored in it. Until both exist, the loading panel comes back as null,
 * while the other two getters throw because they return references.
 */
#include "flow/SharedUIManager.h"

#include "flow/LoadingPanel.h"
#include "flow/PopUpPanel.h"
#include "flow/RatingPopUp.h"
#include "platform/Errors.h"

namespace Game {

void SharedUIManager::SetPanels(LoadingPanel* loadingPanel, PopUpPanel* popUpPanel, RatingPopUp* ratingPopUp) {
    _loadingPanel = loadingPanel;
    _popUpPanel = popUpPanel;
    _ratingPopUp = ratingPopUp;
}

// Null also when the instance has no loading panel, so callers must check the result even while a
// manager is running.
LoadingPanel* SharedUIManager::GetLoadingPanel() {
    auto* instance = Instance();
    return instance ? instance->_loadingPanel.Get() : nullptr;
}

PopUpPanel& SharedUIManager::GetPopUpPanel() {
    auto* instance = Instance();
    if (!instance || !instance->_popUpPanel)
        throw platform::InvalidOperationError("There is no shared pop-up: no SharedUIManager with a pop-up is running.");
    return *instance->_popUpPanel;
}

RatingPopUp& SharedUIManager::GetRatingPopUp() {
    auto* instance = Instance();
    if (!instance || !instance->_ratingPopUp)
        throw platform::InvalidOperationError("There is no rating prompt: no SharedUIManager with one is running.");
    return *instance->_ratingPopUp;
}

} // namespace Game
