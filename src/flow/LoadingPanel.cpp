#include "flow/LoadingPanel.h"

#include "platform/media/Animator.h"

namespace Game {

float LoadingPanel::Speed() const {
    if (auto* anim = Anim()) return anim->Speed();
    return _speed;
}

void LoadingPanel::SetSpeed(float speed) {
    _speed = speed;
    if (auto* anim = Anim()) anim->SetSpeed(speed);
}

} // namespace Game
