/*
 * Ties the caption's opacity to the cover's on every late update, and passes the playback speed to
 * the animator when there is one.
 */
#include "flow/LoadingPanel.h"

#include "platform/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

float LoadingPanel::Speed() const {
    if (auto* anim = Anim()) return anim->Speed();
    return _speed;
}

void LoadingPanel::SetSpeed(float speed) {
    _speed = speed;
    if (auto* anim = Anim()) anim->SetSpeed(speed);
}

void LoadingPanel::SetCaption(platform::CanvasGroup* caption) {
    _caption = caption;
    if (caption) caption->SetAlpha(0);
}

void LoadingPanel::LateUpdate() {
    auto* caption = _caption.Get();
    auto* cover = GetGameObject()->GetComponent<platform::CanvasGroup>();
    if (!caption || !cover) return;
    // Cover alpha 0.9 to 1 maps onto caption alpha 0 to 1: 0.95 gives 0.5.
    constexpr float FROM = 0.9f;
    caption->SetAlpha((cover->Alpha() - FROM) / (1 - FROM));
}

} // namespace Game
