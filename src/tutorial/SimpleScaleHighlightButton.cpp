/*
 * Runs the highlight as a looping coroutine: switching on records the current x scale and starts
 * the loop, switching off stops it and puts the recorded scale back.
 */
#include "tutorial/SimpleScaleHighlightButton.h"

#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "tween/SimpleCoroutine.h"

namespace Game::Tutorial {

void SimpleScaleHighlightButton::SetHighlight(bool highlight) {
    // Without this, a second true would start another loop and record a mid-pulse scale as the one
    // to restore.
    if (highlight == _highlight) return;
    _highlight = highlight;
    if (highlight) {
        _startScale = Transform()->LocalScale().x;
        StartRoutine(Pulse(_startScale, _startScale * PEAK_FACTOR));
    } else {
        // Stopped first, so no later frame of the loop can overwrite the restored scale.
        StopAllRoutines();
        SetScale(_startScale);
    }
}

void SimpleScaleHighlightButton::SetScale(float scale) { Transform()->SetLocalScale(scale); }

platform::Routine SimpleScaleHighlightButton::Pulse(float start, float peak) {
    platform::Ref<SimpleScaleHighlightButton> self(this);
    SimpleCoroutine::FrameCallback setScale = [self](float scale) {
        if (self) self->SetScale(scale);
    };
    while (true) {
        platform::Routine grow = SimpleCoroutine::MoveTowardsEnumerator(start, peak, setScale, {}, SCALE_SPEED);
        co_await grow;
        co_await platform::WaitSeconds(REST_SECONDS);
        platform::Routine shrink = SimpleCoroutine::MoveTowardsEnumerator(peak, start, setScale, {}, SCALE_SPEED);
        co_await shrink;
        co_await platform::WaitSeconds(REST_SECONDS);
    }
}

} // namespace Game::Tutorial
