#pragma once
// The stand-in consent form: a dialog above the game asking whether ads may
// be shown, with the buttons "Consent" and "Do not consent".
#include <functional>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Types.h"

namespace platform {
class Button;
}

namespace platform::ads {

class ConsentDialog : public Component {
public:
    static constexpr int SORT_ORDER = 30001;

    // The colours the dialog wears: its own light ones unless the game asks
    // for others (its theme), set before the dialog is shown.
    struct Look {
        Color card = Color::White();
        Color ink{0.18f, 0.23f, 0.3f, 1};
        Color softInk{0.36f, 0.42f, 0.51f, 1};
        Color consent{0.36f, 0.42f, 0.75f, 1};
        Color refuse{0.36f, 0.42f, 0.51f, 1};
    };
    static void SetLook(const Look& look);
    static Look CurrentLook();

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
