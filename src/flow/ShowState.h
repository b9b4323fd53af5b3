#pragma once
// The states of a show/hide panel and the interface every panel offers.
#include <functional>
#include <string>

#include "platform/Event.h"

namespace Game {

enum class ShowState { ShowAnimation = 0, Show = 1, HideAnimation = 2, Hide = 3 };

const char* ToString(ShowState state);

class IShowHideable {
public:
    using Callback = std::function<void()>;
    virtual ~IShowHideable() = default;
    // Raised with true when the panel's object is activated, false when deactivated.
    virtual platform::Event<IShowHideable&, bool>& ShowStateChanged() = 0;
    virtual bool Showing() const = 0;
    virtual ShowState CurrentShowState() const = 0;
    virtual void Show(bool animate, Callback onFinished) = 0;
    virtual void Hide(bool animate, Callback onFinished) = 0;
};

} // namespace Game
