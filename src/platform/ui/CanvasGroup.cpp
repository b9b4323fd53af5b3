/*
 * Combines the canvas groups met from an object upwards: alphas are multiplied, so 0.5 inside 0.5
 * gives 0.25, and each flag holds only if no group visited has it off. With no groups the answers
 * are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace platform {

namespace {
// Calls fn for every enabled group from the object up, until one ignores its parents.
template <typename Fn>
void ForEachGroup(const GameObject* object, Fn fn) {
    for (const GameObject* go = object; go; go = go->Parent()) {
        bool stop = false;
        for (auto* group : go->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            fn(*group);
            stop = stop || group->IgnoreParentGroups();
        }
        // Checked after the inner loop, so the other groups on the same object still count.
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.Interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.BlocksRaycasts(); });
    return result;
}

} // namespace platform
