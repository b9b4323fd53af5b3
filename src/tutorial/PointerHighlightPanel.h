#pragma once
// The animated hand of the tutorial. A click hint puts the hand on a point and
// plays its "Click" animation; a drag hint plays "Drag" and moves the hand
// from one point to another over and over (fade in, a one-second move, fade
// out). Each keeps going until the caller's condition holds, then hides the
// hand. A click hint tests its condition once a frame from the next frame on;
// a drag hint latches it (once true it stays true) and looks at it only
// before a pass, after the fade-in and after the move, so a drag finished
// during the move is noticed at the end of that move.
//
// The hand is a screen object with an animator ("Click", "Drag") and an image
// among its children whose alpha the drag hint fades. The hand never takes
// the pointer: whatever it points at stays touchable through it.
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace platform {
class GameObject;
class Image;
} // namespace platform

namespace Game::Tutorial {

class PointerHighlightPanel : public platform::Component {
public:
    using Condition = std::function<bool()>;

    static constexpr const char* CLICK_STATE = "Click";
    static constexpr const char* DRAG_STATE = "Drag";
    // The hand's fades take about a fifth of a second, its move one second.
    static constexpr float FADE_SPEED = 5;
    static constexpr float MOVE_SPEED = 1;

    // World positions (x, y); the hand's z is 0. A missing condition counts as met.
    platform::Routine HighlightClick(platform::Vector2 target, Condition until);
    platform::Routine HighlightDrag(platform::Vector2 from, platform::Vector2 to, Condition until);
    // Hides the hand.
    void Clear();

    // One pass of the drag hint: fade in at `from`, move to `to`, fade out;
    // ends early at the checkpoints after the fade-in and after the move.
    platform::Routine DragAnim(platform::Vector2 from, platform::Vector2 to, Condition until);
    // Moves the image's alpha from where it is to `to` along the eased approach at `speed`.
    static platform::Routine AnimAlpha(platform::Image* image, float to, float speed);

    // Scene wiring.
    platform::GameObject* HandEffect() const { return _handEffect.Get(); }
    void SetHandEffect(platform::GameObject* hand) { _handEffect = hand; }
    // The image the drag hint fades: the one set, else the first image below the hand.
    platform::Image* HandImage() const;
    void SetHandImage(platform::Image* image);

    bool HandVisible() const;

    // The hint the hand is giving: a tap at `to`, or a drag from `from` to
    // `to` (world positions). Kept while the hint runs, for the state dump,
    // since a moving hand shows only where it is on its way.
    enum class HintKind { None, Click, Drag };
    struct Hint {
        HintKind kind = HintKind::None;
        platform::Vector2 from{};
        platform::Vector2 to{};
    };
    const Hint& CurrentHint() const { return _hint; }

private:
    // Hides the hand, places it, shows it and plays the state; false without a hand.
    bool ShowHandAt(platform::Vector2 position, const char* state);
    void PlaceHand(platform::Vector2 position);

    platform::Ref<platform::GameObject> _handEffect;
    platform::Ref<platform::Image> _handImage;
    Hint _hint;
};

} // namespace Game::Tutorial
