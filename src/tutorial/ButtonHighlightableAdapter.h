#pragma once
// Lets a plain button stand where a highlightable is expected: its clicks are
// reported as HighlightClicked, its highlight is only a flag, and its place
// is the button's world position. Disposing it (or destroying it) stops
// listening to the button.
#include "platform/Event.h"
#include "platform/Object.h"
#include "tutorial/IHighlightable.h"

namespace platform {
class Button;
}

namespace Game::Tutorial {

class ButtonHighlightableAdapter : public IHighlightable {
public:
    explicit ButtonHighlightableAdapter(platform::Button* button);
    ~ButtonHighlightableAdapter() override;
    ButtonHighlightableAdapter(const ButtonHighlightableAdapter&) = delete;
    ButtonHighlightableAdapter& operator=(const ButtonHighlightableAdapter&) = delete;

    platform::Event<IHighlightable*>& HighlightClicked() override { return _highlightClicked; }
    bool Highlight() const override { return _highlight; }
    void SetHighlight(bool highlight) override { _highlight = highlight; }
    // The origin while the button no longer exists.
    platform::Vector3 ScreenPoint() const override;

    platform::Button* GetButton() const { return _button.Get(); }
    // Stops listening to the button; safe to call more than once.
    void Dispose();

private:
    platform::Ref<platform::Button> _button;
    platform::Subscription _subscription;
    platform::Event<IHighlightable*> _highlightClicked;
    bool _highlight = false;
};

} // namespace Game::Tutorial
