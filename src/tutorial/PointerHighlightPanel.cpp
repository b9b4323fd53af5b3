/*
 * Runs the tutorial hand as coroutines that wait on a caller's condition. HighlightClick shows the
 * hand once and polls each frame; HighlightDrag repeats DragAnim passes, which fade the image
 * through AnimAlpha and move the hand through PlaceHand. Both start with ShowHandAt, record _hint
 * while they run and finish with Clear, provided the panel still exists.
 */
#include "tutorial/PointerHighlightPanel.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/ui/Image.h"
#include "tween/SimpleCoroutine.h"

namespace Game::Tutorial {

namespace {
float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }
// Calling an empty std::function would throw, so it is tested first and answered as met.
bool Met(const PointerHighlightPanel::Condition& condition) { return !condition || condition(); }
} // namespace

// The routines keep a handle on the panel and re-check it after every wait:
// they run on the caller's host, which may outlive the panel.

void PointerHighlightPanel::SetHandImage(platform::Image* image) { _handImage = image; }

platform::Image* PointerHighlightPanel::HandImage() const {
    if (auto* image = _handImage.Get()) return image;
    auto* hand = _handEffect.Get();
    return hand ? hand->GetComponentInChildren<platform::Image>(true) : nullptr;
}

bool PointerHighlightPanel::HandVisible() const {
    auto* hand = _handEffect.Get();
    return hand && hand->ActiveInHierarchy();
}

void PointerHighlightPanel::Clear() {
    _hint = {};
    if (auto* hand = _handEffect.Get()) hand->SetActive(false);
}

void PointerHighlightPanel::PlaceHand(platform::Vector2 position) {
    if (auto* hand = _handEffect.Get()) hand->Transform()->SetPosition({position.x, position.y, 0});
}

bool PointerHighlightPanel::ShowHandAt(platform::Vector2 position, const char* state) {
    Clear();
    auto* hand = _handEffect.Get();
    if (!hand) return false;
    PlaceHand(position);
    hand->SetActive(true);
    if (auto* animator = hand->GetComponent<platform::Animator>()) animator->Play(state);
    return true;
}

platform::Routine PointerHighlightPanel::HighlightClick(platform::Vector2 target, Condition until) {
    platform::Ref<PointerHighlightPanel> self(this);
    ShowHandAt(target, CLICK_STATE);
    // Set after ShowHandAt, whose Clear would wipe the hint.
    _hint = {HintKind::Click, target, target};
    do {
        co_await platform::NextFrame();
    } while (!Met(until));
    if (self) self->Clear();
}

platform::Routine PointerHighlightPanel::HighlightDrag(platform::Vector2 from, platform::Vector2 to, Condition until) {
    platform::Ref<PointerHighlightPanel> self(this);
    ShowHandAt(from, DRAG_STATE);
    _hint = {HintKind::Drag, from, to};
    // The condition is copied into each pass, so the flag sits behind a shared_ptr: a drag seen as
    // done at a checkpoint inside DragAnim also ends this loop, even if until is false again by
    // then.
    auto latched = std::make_shared<bool>(false);
    Condition latchedUntil = [latched, until] {
        if (!*latched && Met(until)) *latched = true;
        return *latched;
    };
    while (self && !latchedUntil()) {
        platform::Routine pass = self->DragAnim(from, to, latchedUntil);
        co_await pass;
    }
    if (self) self->Clear();
}

platform::Routine PointerHighlightPanel::DragAnim(platform::Vector2 from, platform::Vector2 to, Condition until) {
    platform::Ref<PointerHighlightPanel> self(this);
    platform::Ref<platform::Image> image(HandImage());
    // Made transparent before the hand jumps back to from, so the jump is not seen.
    if (image) image->SetAlpha(0);
    PlaceHand(from);

    platform::Routine fadeIn = AnimAlpha(image.Get(), 1, FADE_SPEED);
    co_await fadeIn;
    if (!self || Met(until)) co_return;

    SimpleCoroutine::FrameCallback move = [self, from, to](float t) {
        // t runs from 0 to 1: going from (0, 0) to (4, 2), t = 0.5 puts the hand at (2, 1).
        if (self) self->PlaceHand(from + (to - from) * t);
    };
    platform::Routine travel = SimpleCoroutine::MoveTowardsEnumerator(0, 1, move, {}, MOVE_SPEED);
    co_await travel;
    if (!self || Met(until)) co_return;

    platform::Routine fadeOut = AnimAlpha(image.Get(), 0, FADE_SPEED);
    co_await fadeOut;
}

platform::Routine PointerHighlightPanel::AnimAlpha(platform::Image* image, float to, float speed) {
    platform::Ref<platform::Image> target(image);
    // Without an image the fade ends at once, so DragAnim goes straight on to its move.
    if (!target) co_return;
    const float start = target->Alpha();
    SimpleCoroutine::FrameCallback fade = [target, start, to](float n) {
        // A start of 1, a target of 0 and n = 0.25 give alpha 0.75; the clamp keeps an n beyond 1
        // from overshooting the target.
        if (target) target->SetAlpha(start + Clamp01(n) * (to - start));
    };
    platform::Routine lerp = SimpleCoroutine::LerpNormalizedEnumerator(fade, {}, speed, 0,
                                                                       SimpleCoroutine::DEFAULT_TARGET_NORMALIZED);
    co_await lerp;
}

} // namespace Game::Tutorial
