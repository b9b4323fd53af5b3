#pragma once
// A label showing the hint count through a format ("{0}" by default) and
// following it while enabled.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace platform {
class Text;
}

namespace Game {

class HintText : public platform::Component {
public:
    int Hints() const { return _hints; }
    // Writing updates the label.
    void SetHints(int hints);

    // Scene wiring: "{0}" stands for the count.
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }
    void SetText(platform::Text* text) { _text = text; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Text* Label();

    std::string _format = "{0}";
    platform::Ref<platform::Text> _text;
    int _hints = 0;
    platform::Subscription _subscription;
};

} // namespace Game
