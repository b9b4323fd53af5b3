#pragma once
// Base of every screen panel: an object shown and hidden as a unit, with an
// optional "Show"/"Hide" animation on its animator, reporting when the
// animation has finished. A panel moves Hide -> ShowAnimation -> Show ->
// HideAnimation -> Hide; its object is active exactly while it is not in
// Hide. Objects listed in dependObjects are shown and hidden with it.
//
// Showing a showing panel or hiding a hidden one is a programming error
// (InvalidOperationError) and changes nothing. Without an animator, or with
// one that has no state of that name, shows and hides are immediate.
#include <functional>
#include <string>
#include <vector>

#include "flow/ShowState.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Animator;
class GameObject;
}

namespace Game {

class SimpleCoroutine;

class ShowHidable : public platform::Component, public IShowHideable {
public:
    static const int SHOW_HASH;
    static const int HIDE_HASH;
    // An animation counts as finished from this normalised time on.
    static constexpr float FINISHED_NORMALIZED_TIME = 0.99f;

    platform::Event<IShowHideable&, bool>& ShowStateChanged() override { return _showStateChanged; }

    bool Showing() const override;
    void SetShowing(bool showing);
    ShowState CurrentShowState() const override { return _currentShowState; }
    void SetCurrentShowState(ShowState state);

    void Show(bool animate = true, Callback completed = {}) override;
    void Hide(bool animate = true, Callback completed = {}) override;
    // For close buttons: an animated hide.
    void Exit() { Hide(true, {}); }

    // The animator playing "Show" and "Hide"; the one on the panel's object unless set.
    platform::Animator* Anim() const;
    void SetAnimator(platform::Animator* animator);

    std::vector<platform::Ref<platform::GameObject>>& DependObjects() { return _dependObjects; }
    void AddDependObject(platform::GameObject* object);

protected:
    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The animator to wait on for `state`, or null for an immediate change.
    platform::Animator* AnimatorFor(const char* state) const;
    void WaitForAnimation(const char* state, Callback then);
    void CancelWait();

    platform::Event<IShowHideable&, bool> _showStateChanged;
    platform::Ref<platform::Animator> _anim;
    bool _animSet = false;
    std::vector<platform::Ref<platform::GameObject>> _dependObjects;
    ShowState _currentShowState = ShowState::Hide;
    platform::Ref<SimpleCoroutine> _wait;
};

} // namespace Game
