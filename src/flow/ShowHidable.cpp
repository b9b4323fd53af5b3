/*
 * Runs a panel's show and hide transitions. Show and Hide move the state, which switches the
 * object on or off, then either finish at once or set an animator trigger and let a coroutine wait
 * for the animation's end. At most one wait is tracked, in _wait, and each new transition cancels
 * the one before. Switching the object also switches its dependent objects, through OnEnable and
 * OnDisable.
 */
#include "flow/ShowHidable.h"

#include "flow/PanelsDump.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/media/Animator.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

const char* ToString(ShowState state) {
    switch (state) {
    case ShowState::ShowAnimation: return "ShowAnimation";
    case ShowState::Show: return "Show";
    case ShowState::HideAnimation: return "HideAnimation";
    case ShowState::Hide: return "Hide";
    }
    // Reached only for a value outside the enumeration.
    return "Hide";
}

// The same word names the trigger set on the animator and the state waited for, so a controller
// needs both under each name.
const int ShowHidable::SHOW_HASH = platform::Animator::StringToHash("Show");
const int ShowHidable::HIDE_HASH = platform::Animator::StringToHash("Hide");

void ShowHidable::Awake() { PanelsDump::Register(); }

bool ShowHidable::Showing() const { return GetGameObject()->ActiveSelf(); }

void ShowHidable::SetShowing(bool showing) {
    if (Showing() == showing) return;
    GetGameObject()->SetActive(showing);
    // Raised after the object has switched, so listeners already see the new Showing value.
    _showStateChanged.Raise(*this, showing);
}

void ShowHidable::SetCurrentShowState(ShowState state) {
    if (state == _currentShowState) return;
    // The object switches before the new state is stored: a listener told of a show still reads
    // Hide from CurrentShowState.
    if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !Showing()) SetShowing(true);
    else if (state == ShowState::Hide && Showing()) SetShowing(false);
    _currentShowState = state;
}

platform::Animator* ShowHidable::Anim() const {
    // The flag tells "never set" from "set to null": after SetAnimator(nullptr) the panel has no
    // animator and changes at once, even with one on its object.
    if (_animSet) return _anim.Get();
    return GetGameObject()->GetComponent<platform::Animator>();
}

void ShowHidable::SetAnimator(platform::Animator* animator) {
    _anim = animator;
    _animSet = true;
}

void ShowHidable::AddDependObject(platform::GameObject* object) {
    if (object) _dependObjects.emplace_back(object);
}

platform::Animator* ShowHidable::AnimatorFor(const char* state) const {
    platform::Animator* anim = Anim();
    // A controller without the state would never report the end: treat it as no animation.
    if (!anim || !anim->Enabled() || !anim->Controller() || !anim->Controller()->FindState(state)) return nullptr;
    return anim;
}

void ShowHidable::CancelWait() {
    if (auto* wait = _wait.Get()) wait->StopCoroutineManually();
    _wait.Reset();
}

void ShowHidable::WaitForAnimation(const char* state, Callback then) {
    platform::Ref<platform::Animator> anim(Anim());
    // Copied into a string, as the condition runs long after this call has returned.
    std::string name = state;
    auto* host = SimpleCoroutine::Create(platform::Ref<platform::GameObject>(GetGameObject()));
    _wait = host;
    host->WaitUntil(
        [anim, name] {
            // An animator that has gone counts as finished; otherwise the panel would stay in
            // mid-transition.
            if (!anim) return true;
            auto info = anim->GetCurrentAnimatorStateInfo(0);
            // The name is compared too, because just after the trigger the animator may still be
            // in the former state: a finished "Show" at 1.0 would otherwise end a hide
            // immediately.
            return info.shortName == name && info.normalizedTime >= FINISHED_NORMALIZED_TIME;
        },
        std::move(then));
}

void ShowHidable::Show(bool animate, Callback completed) {
    // This also refuses a show during HideAnimation, since the object stays active until Hide. The
    // reverse is allowed: Hide may interrupt a running show.
    if (Showing()) throw platform::InvalidOperationError("The panel '" + GetGameObject()->Path() + "' is already showing.");
    // A transition still waiting for its animation is superseded by this one.
    CancelWait();
    SetCurrentShowState(ShowState::ShowAnimation);
    auto finish = [this, completed = std::move(completed)] {
        // Cleared before the callback, which may call Hide and start a new wait; clearing
        // afterwards would lose track of that one.
        _wait.Reset();
        SetCurrentShowState(ShowState::Show);
        OnShowCompleted();
        if (completed) completed();
    };
    platform::Animator* anim = animate ? AnimatorFor("Show") : nullptr;
    // Without a usable animator the callbacks run before Show returns.
    if (!anim) return finish();
    anim->SetTrigger(SHOW_HASH);
    WaitForAnimation("Show", std::move(finish));
}

void ShowHidable::Hide(bool animate, Callback completed) {
    if (!Showing()) throw platform::InvalidOperationError("The panel '" + GetGameObject()->Path() + "' is already hidden.");
    CancelWait();
    SetCurrentShowState(ShowState::HideAnimation);
    platform::Animator* anim = animate ? AnimatorFor("Hide") : nullptr;
    if (!anim) {
        // Switches the object off before the callback, so the callback may show the panel again.
        SetCurrentShowState(ShowState::Hide);
        if (completed) completed();
        return;
    }
    anim->SetTrigger(HIDE_HASH);
    WaitForAnimation("Hide", [this, completed = std::move(completed)] {
        _wait.Reset();
        SetCurrentShowState(ShowState::Hide);
        OnHideCompleted();
        if (completed) completed();
    });
}

// An override has to call this, as SettingsPanel does, or the dependent objects stay off.
void ShowHidable::OnEnable() {
    for (auto& object : _dependObjects)
        if (object) object->SetActive(true);
}

void ShowHidable::OnDisable() {
    for (auto& object : _dependObjects)
        if (object) object->SetActive(false);
}

} // namespace Game
