#pragma once
// The scene-persistent owner of the shared panels: the loading panel, the
// pop-up and the rating prompt, so they outlive scene changes (the loading
// panel hides over the scene it brought in).
#include "flow/Singleton.h"
#include "platform/Object.h"

namespace Game {

class LoadingPanel;
class PopUpPanel;
class RatingPopUp;

class SharedUIManager : public Singleton<SharedUIManager> {
public:
    void SetPanels(LoadingPanel* loadingPanel, PopUpPanel* popUpPanel, RatingPopUp* ratingPopUp);

    // The instance's loading panel, or null without an instance.
    static LoadingPanel* GetLoadingPanel();
    // The instance's panels; InvalidOperationError when there is no instance or no such panel.
    static PopUpPanel& GetPopUpPanel();
    static RatingPopUp& GetRatingPopUp();

private:
    platform::Ref<LoadingPanel> _loadingPanel;
    platform::Ref<RatingPopUp> _ratingPopUp;
    platform::Ref<PopUpPanel> _popUpPanel;
};

} // namespace Game
