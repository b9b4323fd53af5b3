#pragma once
// The stand-in consent form: a dialog above the game asking whether ads may
// be shown, with the buttons "Consent" and "Do not consent".
#include <functional>

#include "platform/Component.h"
#include "platform/Prefab.h"

namespace platform {
class Button;
}

namespace platform::ads {

class ConsentDialog : public Component {
public:
    static constexpr int SORT_ORDER = 30001;

    void SetButtons(Button* consent, Button* refuse);
    // Called once with the answer; the dialog then removes itself.
    void SetOnAnswer(std::function<void(bool consented)> onAnswer) { _onAnswer = std::move(onAnswer); }
    void Answer(bool consented);

private:
    std::function<void(bool)> _onAnswer;
    bool _answered = false;
};

// A root canvas named "ConsentDialog".
Prefab ConsentDialogPrefab();

} // namespace platform::ads
