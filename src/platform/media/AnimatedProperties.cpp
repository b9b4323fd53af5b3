/*
 * Keeps a table from property names to functions that write a float to an object, so animation
 * data can name what it drives. Set looks the name up through Find and calls the setter; Register
 * adds to the same table or replaces an entry.
 */
#include "platform/media/AnimatedProperties.h"

#include <map>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {

std::map<std::string, AnimatedProperties::Setter>& Registry() {
    // The built-in setters go in when the table is first used, before any Register call can store
    // its own, so a registered replacement is never overwritten by them.
    static std::map<std::string, AnimatedProperties::Setter> registry = [] {
        std::map<std::string, AnimatedProperties::Setter> r;
        r["scale"] = [](GameObject& go, float v) {
            // The current scale is read first so that z keeps its value; the single-axis setters
            // keep the other axes the same way.
            auto s = go.Transform()->LocalScale();
            go.Transform()->SetLocalScale(Vector3{v, v, s.z});
        };
        r["scaleX"] = [](GameObject& go, float v) {
            auto s = go.Transform()->LocalScale();
            go.Transform()->SetLocalScale(Vector3{v, s.y, s.z});
        };
        r["scaleY"] = [](GameObject& go, float v) {
            auto s = go.Transform()->LocalScale();
            go.Transform()->SetLocalScale(Vector3{s.x, v, s.z});
        };
        r["x"] = [](GameObject& go, float v) {
            auto p = go.Transform()->AnchoredPosition();
            go.Transform()->SetAnchoredPosition({v, p.y});
        };
        r["y"] = [](GameObject& go, float v) {
            auto p = go.Transform()->AnchoredPosition();
            go.Transform()->SetAnchoredPosition({p.x, v});
        };
        r["rotation"] = [](GameObject& go, float v) { go.Transform()->SetLocalRotation(v); };
        // A canvas group fades the whole subtree; without one, the object's own graphics fade.
        r["alpha"] = [](GameObject& go, float v) {
            if (auto* group = go.GetComponent<CanvasGroup>()) {
                group->SetAlpha(v);
                return;
            }
            // With neither a group nor graphics nothing changes, yet Set still returns true, since
            // a setter ran.
            for (auto* graphic : go.GetComponents<Graphic>()) graphic->SetAlpha(v);
        };
        return r;
    }();
    return registry;
}

} // namespace

void AnimatedProperties::Register(const std::string& name, Setter setter) { Registry()[name] = std::move(setter); }

// The pointer stays valid while other names are added, because std::map doesn't move its entries.
// An empty setter counts as absent, so registering one switches that property off.
const AnimatedProperties::Setter* AnimatedProperties::Find(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it != r.end() && it->second ? &it->second : nullptr;
}

bool AnimatedProperties::Set(GameObject& object, const std::string& name, float value) {
    const Setter* setter = Find(name);
    if (!setter) return false;
    (*setter)(object, value);
    return true;
}

// Names come in the map's sorted order, without those whose setter is empty, which matches what
// Find accepts.
std::vector<std::string> AnimatedProperties::Names() {
    std::vector<std::string> names;
    for (auto& [name, setter] : Registry())
        if (setter) names.push_back(name);
    return names;
}

} // namespace platform
