#pragma once
// Tells the player what happened to the save: the preference store's notices
// (a write that failed, a file that cannot be opened, a second copy of the
// game, a damaged file read back from its backup or given up) are shown in the
// shared pop-up, each once, on whichever screen is up. Titles and messages
// are text presets (SAVE_*), the reason filling "{0}".
#include <string>

#include "platform/Component.h"
#include "platform/PreferenceStore.h"

namespace Game {

class SaveNotices : public platform::Component {
public:
    struct Texts {
        std::string title;
        std::string message;
    };
    // The title and message of a notice, from the presets (the fallbacks beside the keys).
    static Texts TextsOf(const platform::PreferenceStore::Notice& notice);

protected:
    void Update() override;
};

} // namespace Game
