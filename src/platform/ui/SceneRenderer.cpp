/*
 * Draws the scene in one flat pass over the ordered objects, with a stack standing in for
 * recursion. An object that clips or has overlays stays on the stack while its descendants are
 * drawn, and is closed when the walk reaches an object outside its subtree. Alpha and root canvas
 * are remembered per object, so a child builds on its parent's result. This depends on the draw
 * order giving parents before children and keeping subtrees together.
 */
#include "platform/ui/SceneRenderer.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

namespace {
// Rectangles that don't meet give zero width or height rather than a negative size.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An object whose subtree is being drawn and that needs something done
// once it is left: a clip to pop, overlays to draw.
struct Open {
    const RectTransform* owner;
    bool clipped = false;
    Rect clip;
    std::vector<Ref<Component>> overlays;
    DrawContext context;
};

// Swallowing the exception here lets the walk go on to the PopClip calls still owed to the target.
void Guarded(const GameObject& go, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" + go.Path() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what + " of '" + go.Path() + "'");
    }
}

// The clip is popped first, so an object's overlays are not cut by its own mask, though masks
// further up still apply. The component is looked up again through its Ref because drawing the
// children may have destroyed or disabled it.
void Close(IRenderTarget& target, Open& open) {
    if (open.clipped) target.PopClip();
    for (auto& ref : open.overlays) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        target.BeginObject(*c->GetGameObject());
        Guarded(*c->GetGameObject(), "DrawOverlay",
                [&] { dynamic_cast<IOverlayDrawable*>(c)->DrawOverlay(target, open.context); });
    }
}

// The innermost clip is enough, since each stored clip was already cut to the one around it.
Rect CurrentClip(const std::vector<Open>& open, Rect rect) {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->clipped) return Intersect(rect, it->clip);
    return rect;
}
} // namespace

void SceneRenderer::Render(Engine& engine, IRenderTarget& target) {
    Camera* camera = engine.FindObjectOfType<Camera>();
    target.Clear(camera ? camera->BackgroundColor() : Color::Black());

    std::vector<Open> open;
    std::unordered_map<const GameObject*, float> alphaOf;
    std::unordered_map<const GameObject*, const Canvas*> canvasOf;

    for (GameObject* go : Input::DrawOrder(engine)) {
        RectTransform* transform = go->Transform();
        // One step can leave several subtrees, so entries are closed from the innermost outwards
        // until an ancestor of this object is on top.
        while (!open.empty() && !transform->IsChildOf(open.back().owner)) {
            Close(target, open.back());
            open.pop_back();
        }

        // Parents come before their children, so theirs are known.
        const GameObject* parent = go->Parent();
        float alpha = 1;
        bool ignoreParents = false;
        // An own group of 0.5 under a parent at 0.8 gives 0.4; if the group ignores its parents,
        // it stays 0.5.
        for (auto* group : go->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->Alpha();
            ignoreParents = ignoreParents || group->IgnoreParentGroups();
        }
        if (!ignoreParents && parent) {
            auto it = alphaOf.find(parent);
            alpha *= it != alphaOf.end() ? it->second : CanvasGroup::AlphaAt(parent);
        }
        alphaOf[go] = alpha;

        const Canvas* canvas = nullptr;
        if (parent) {
            auto it = canvasOf.find(parent);
            canvas = it != canvasOf.end() ? it->second : Canvas::RootOf(parent);
        }
        // An object's own canvas counts only when none was found above, so a nested canvas does
        // not replace the root.
        if (!canvas) canvas = go->GetComponent<Canvas>();
        canvasOf[go] = canvas;

        // A fully transparent object skips its drawables but is still walked for its mask: a group
        // below may ignore its parents and be visible.
        if (alpha > 0) {
            DrawContext context{alpha, canvas};
            bool begun = false;
            // Drawables may add components; walk a snapshot.
            std::vector<Ref<Component>> components;
            for (auto& c : go->Components()) components.emplace_back(c.get());
            for (auto& ref : components) {
                Component* c = ref.Get();
                if (!c || !c->IsActiveAndEnabled()) continue;
                auto* drawable = dynamic_cast<IDrawable*>(c);
                if (!drawable) continue;
                if (!begun) {
                    target.BeginObject(*go);
                    begun = true;
                }
                Guarded(*go, "Draw", [&] { drawable->Draw(target, context); });
            }
        }

        Open entry{transform, false, {}, {}, DrawContext{alpha, canvas}};
        for (auto* mask : go->GetComponents<RectMask>()) {
            if (!mask->Enabled()) continue;
            entry.clipped = true;
            // Computed before the entry joins the stack, so it is cut only by masks above. A
            // turned mask clips to the upright rectangle around its corners.
            entry.clip = CurrentClip(open, CanvasBoxOf(canvas, *transform).Bounds());
            target.PushClip(entry.clip);
            // One push per object, to match the single PopClip in Close.
            break;
        }
        if (alpha > 0)
            for (auto& c : go->Components())
                if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<IOverlayDrawable*>(c.get()))
                    entry.overlays.emplace_back(c.get());
        if (entry.clipped || !entry.overlays.empty()) open.push_back(std::move(entry));
    }
    // Subtrees still open after the last object have no successor to close them.
    while (!open.empty()) {
        Close(target, open.back());
        open.pop_back();
    }
}

} // namespace platform
