/*
 * Finds where a script's target is on the canvas. Resolve answers "button" itself, through
 * FindNamedObject and CanvasPixelOf, and passes other kinds to the resolver registered for them.
 * The result is worked out afresh on each call, so it follows objects that move or vanish.
 */
#include "platform/automation/Targets.h"

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/PointerEvents.h"

namespace platform::automation {

namespace {
// Created on first use, so registering works even during static initialisation.
std::map<std::string, TargetResolver>& Registry() {
    static std::map<std::string, TargetResolver> resolvers;
    return resolvers;
}

bool Pressable(const GameObject& go) {
    for (auto& c : go.Components())
        if (c->IsActiveAndEnabled() && (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get())))
            return true;
    return false;
}
} // namespace

void Targets::Register(const std::string& kind, TargetResolver resolver) { Registry()[kind] = std::move(resolver); }

std::optional<Vector2> Targets::Resolve(const std::string& kind, const std::vector<std::string>& args) {
    // Tested before the registry, so a resolver registered as "button" is never asked.
    if (kind == "button") {
        if (args.empty()) return std::nullopt;
        if (auto* go = FindNamedObject(args[0])) return CanvasPixelOf(*go);
        return std::nullopt;
    }
    auto it = Registry().find(kind);
    // Calling an empty std::function would throw, so one counts as no target.
    if (it == Registry().end() || !it->second) return std::nullopt;
    return it->second(args);
}

Rect CanvasRectOf(const GameObject& object) {
    const RectTransform* root = object.Transform();
    while (root->Parent()) root = root->Parent();
    Rect rootRect = root->LocalRect();
    Affine toRoot = root->WorldToLocal() * object.Transform()->LocalToWorld();
    Rect local = object.Transform()->LocalRect();
    // All four corners are needed because rotation can make any of them the outermost: a 100 x 20
    // object turned by 90 degrees gets a 20 x 100 box.
    Vector2 corners[4] = {toRoot.Apply({local.xMin(), local.yMin()}), toRoot.Apply({local.xMax(), local.yMin()}),
                          toRoot.Apply({local.xMin(), local.yMax()}), toRoot.Apply({local.xMax(), local.yMax()})};
    // With a root spanning -540 to 540 and -960 to 960, a box with left edge -100 and top 900
    // lands at x 440, y 60.
    Rect box = Rect::Enclosing(corners);
    // Root space has y up from the root rectangle's bottom; canvas pixels grow downwards from its top.
    return {box.x - rootRect.xMin(), rootRect.yMax() - box.yMax(), box.width, box.height};
}
Vector2 CanvasPixelOf(const GameObject& object) {
    Rect r = CanvasRectOf(object);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A pressable object wins over an earlier one that merely shares its name, such as a caption;
// among equals the first in the engine's order is taken.
GameObject* FindNamedObject(const std::string& name) {
    GameObject* any = nullptr;
    for (auto* go : Engine::Current().AllObjects()) {
        if (!go->ActiveInHierarchy() || go->Name() != name) continue;
        if (Pressable(*go)) return go;
        if (!any) any = go;
    }
    return any;
}

} // namespace platform::automation
