/*
 * Collects raw pointer, key, text and wheel events in a queue and drains it in arrival order,
 * turning them into held state, flags for the frame and handler calls on scene objects. A press
 * picks its targets by hit testing the draw order from the front, moves while held may become a
 * drag, and the release ends both and decides whether there was a click. The chosen targets are
 * held as Ref handles from press to release, because handlers may destroy objects in between.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace platform {

namespace {
// Climbs from `from` towards the root, so a hit on a child reaches the nearest ancestor able to
// handle it. A null start gives null.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* from) {
    for (GameObject* go = from; go; go = go->Parent())
        for (auto& c : go->Components())
            if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return go;
    return nullptr;
}

template <typename Handler, typename Fn>
void Send(GameObject* target, const std::string& what, Fn fn) {
    if (!target || !target->IsAlive()) return;
    // Handlers may destroy objects: walk a snapshot of live components.
    std::vector<Ref<Component>> components;
    for (auto& c : target->Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Tested again just before its own call, since an earlier handler in this loop may have
        // destroyed or disabled this component.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) Engine::Guard(what + " of '" + target->Path() + "'", [&] { fn(*h); });
    }
}

// Adds a parent before its children, so children count as in front of it and later siblings in
// front of earlier ones. Unless inactive objects are wanted, an inactive one cuts off its whole
// subtree.
void Collect(GameObject* go, bool includeInactive, std::vector<GameObject*>& out) {
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    out.push_back(go);
    for (auto* child : go->Transform()->Children())
        if (child->GetGameObject()->IsAlive()) Collect(child->GetGameObject(), includeInactive, out);
}
} // namespace

void Input::QueuePointerDown(Vector2 p, std::optional<double> device) { _queue.push_back({Kind::Down, p, Key::Other, {}, device}); }
void Input::QueuePointerMove(Vector2 p, std::optional<double> device) { _queue.push_back({Kind::Move, p, Key::Other, {}, device}); }
void Input::QueuePointerUp(Vector2 p, std::optional<double> device) { _queue.push_back({Kind::Up, p, Key::Other, {}, device}); }
void Input::QueueKeyDown(Key key) { _queue.push_back({Kind::KeyDown, {}, key, {}, {}}); }
void Input::QueueKeyUp(Key key) { _queue.push_back({Kind::KeyUp, {}, key, {}, {}}); }
void Input::QueueText(const std::string& utf8) { _queue.push_back({Kind::Text, {}, Key::Other, utf8, {}}); }
void Input::QueueWheel(float amount) { _queue.push_back({Kind::Wheel, {}, Key::Other, {}, {}, amount}); }

std::vector<GameObject*> Input::DrawOrder(const Engine& engine, bool includeInactive) {
    std::vector<GameObject*> roots = engine.Roots();
    auto order = [](GameObject* go) {
        for (auto& c : go->Components())
            if (auto* s = dynamic_cast<ISortRoot*>(c.get())) return s->SortOrder();
        return 0;
    };
    // Roots without an ISortRoot count as 0, and the stable sort keeps the engine's order among
    // equals: orders 0, 5, 0 become first root, third root, second root.
    std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
    std::vector<GameObject*> out;
    for (auto* root : roots)
        if (root->IsAlive()) Collect(root, includeInactive, out);
    return out;
}

GameObject* Input::HitTest(const Engine& engine, Vector2 canvasPixel) {
    auto order = DrawOrder(engine);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->Components()) {
            if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            auto* target = dynamic_cast<IRaycastTarget*>(c.get());
            if (target && target->IsRaycastTarget() && target->HitTest(canvasPixel)) return *it;
        }
    }
    return nullptr;
}

// The entries are raw pointers, so the list holds only while no listed object or component is
// destroyed.
std::vector<Input::RaycastTarget> Input::RaycastTargets(const Engine& engine) {
    std::vector<RaycastTarget> targets;
    auto order = DrawOrder(engine);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->Components()) {
            if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            auto* target = dynamic_cast<IRaycastTarget*>(c.get());
            if (target && target->IsRaycastTarget()) targets.push_back({*it, target});
        }
    }
    return targets;
}

GameObject* Input::HitTest(const std::vector<RaycastTarget>& targets, Vector2 canvasPixel) {
    for (const auto& t : targets)
        if (t.target->HitTest(canvasPixel)) return t.object;
    return nullptr;
}

void Input::ProcessFrame(Engine& engine) {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _keysPressed.clear();
    _keyOrder.clear();
    _text.clear();
    _events.clear();
    _now = {engine.TimeSinceStart(), _deviceNow};
    _appliedThisFrame = _queue.size();
    // Each event leaves the queue before it is dispatched, so a handler may queue more; those are
    // applied in this same loop.
    while (!_queue.empty()) {
        Raw raw = std::move(_queue.front());
        _queue.pop_front();
        _applyingDevice = raw.device;
        switch (raw.kind) {
        case Kind::Down: Press(engine, raw.position); break;
        case Kind::Move: Move(raw.position); break;
        case Kind::Up: Release(engine, raw.position); break;
        case Kind::KeyDown:
            // A repeated KeyDown without a KeyUp is no new press, yet it still joins _keyOrder:
            // two in a row give one pressed key and two editing steps.
            if (!_keysHeld.count(raw.key)) _keysPressed.insert(raw.key);
            _keysHeld.insert(raw.key);
            _keyOrder.push_back(raw.key);
            break;
        case Kind::KeyUp: _keysHeld.erase(raw.key); break;
        case Kind::Text: _text += raw.text; break;
        case Kind::Wheel: Wheel(engine, raw.amount); break;
        }
    }
    _applyingDevice.reset();
}

void Input::Log(PointerEvent::Kind kind, Vector2 p) {
    // An event stamped later than the frame's own reading still happened before the frame.
    std::optional<double> device = _applyingDevice;
    // With a frame reading of 12.25, an event stamped 12.30 is logged at 12.25.
    if (device && _deviceNow && *device > *_deviceNow) device = _deviceNow;
    _events.push_back({kind, p, {_now.game, device}});
}

void Input::Press(Engine& engine, Vector2 p) {
    // A second Down without an Up first ends the old press at the last known position, so its
    // targets still get their closing calls.
    if (_held) Release(engine, _position);
    _position = _pressPosition = p;
    _held = true;
    _dragging = false;
    _pressedThisFrame = true;
    // Logged before any handler runs, so a handler finds the current event last in the list.
    Log(PointerEvent::Kind::Down, p);
    GameObject* hit = HitTest(engine, p);
    GameObject* target = FindHandlerObject<IPointerDownHandler>(hit);
    // A down handler anywhere up the chain wins over a nearer click handler; an object that only
    // takes clicks is still remembered for the comparison in Release.
    if (!target) target = FindHandlerObject<IPointerClickHandler>(hit);
    _pressTarget = target;
    // Searched separately, so a button inside a draggable list can take the press while the list
    // takes the drag.
    _dragTarget = FindHandlerObject<IDragHandler>(hit);
    PointerEventData data{p, p, {}, target, hit, false};
    Send<IPointerDownHandler>(target, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void Input::Move(Vector2 p) {
    Vector2 delta = p - _position;
    _position = p;
    if (!_held) return;
    Log(PointerEvent::Kind::Move, p);
    GameObject* dragTarget = _dragTarget.Get();
    if (!dragTarget) return;
    PointerEventData data{p, _pressPosition, delta, _pressTarget.Get(), nullptr, _dragging};
    // Measured from the press, not from the last move: pressed at (100, 100), a move to (106, 100)
    // does nothing, and (110, 100) starts the drag with a delta of only 4.
    if (!_dragging && Vector2::Distance(p, _pressPosition) >= DRAG_THRESHOLD) {
        _dragging = true;
        data.dragging = true;
        Send<IBeginDragHandler>(dragTarget, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The handle is read again because OnBeginDrag may have destroyed the object. The move that
    // starts a drag also sends its first OnDrag.
    if (_dragging) Send<IDragHandler>(_dragTarget.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void Input::Release(Engine& engine, Vector2 p) {
    if (!_held) return;
    // Applied while still held, so a release far from the press counts as a drag even when no move
    // was queued between them.
    Move(p);
    _held = false;
    _releasedThisFrame = true;
    Log(PointerEvent::Kind::Up, p);
    GameObject* hit = HitTest(engine, p);
    GameObject* pressed = _pressTarget.Get();
    PointerEventData data{p, _pressPosition, {}, pressed, hit, _dragging};
    Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    // A drag taken by another object, such as the list around a button, cancels the button's
    // click; an object dragging itself can still be clicked.
    bool dragStolen = _dragging && _dragTarget.Get() != pressed;
    if (pressed && clickTarget == pressed && !dragStolen)
        Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (_dragging)
        Send<IEndDragHandler>(_dragTarget.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    _dragging = false;
    _pressTarget.Reset();
    _dragTarget.Reset();
}

void Input::Wheel(Engine& engine, float amount) {
    // The wheel scrolls what lies under the pointer, held or not.
    GameObject* hit = HitTest(engine, _position);
    GameObject* target = FindHandlerObject<IScrollHandler>(hit);
    PointerEventData data{_position, _position, {}, target, hit, false};
    Send<IScrollHandler>(target, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data, amount); });
}

// Drops queued events and lets go of a held pointer without calling any handler.
void Input::Reset() {
    *this = Input();
}

} // namespace platform
