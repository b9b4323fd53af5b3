/*
 * Derives rectangles, positions and world maps from anchors, pivot, offsets, scale and rotation
 * whenever they are asked for. Nothing is cached, so a change to a parent shows at once in its
 * descendants, and each world query walks up the parent chain. Setters for size and position solve
 * the same equations backwards. Re-parenting updates the child lists, the engine's list of roots
 * and the active state together.
 */
#include "platform/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace platform {

// The right-hand map is applied first, so parent * local takes a point from local space through
// the parent's. With a parent scaled by 2, a local tx of 5 becomes 10.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis flattens the plane and has no inverse. The all-zero map sends
    // every point to (0, 0) instead of dividing by zero.
    if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition, Vector2 pivot) {
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    _anchoredPosition = anchoredPosition;
    _pivot = pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    // The delta is added to the anchor span, so insets are negative. In a parent 1080 wide, left
    // 20 and right 40 give a width of 1020 and a shift of -10: the edges land at -520 and 500 from
    // the parent's centre, 20 and 40 inside its sides.
    _sizeDelta = {-(left + right), -(bottom + top)};
    _anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

Vector2 RectTransform::ParentSize() const {
    // Without a parent the anchor span counts as zero, which leaves a root's size equal to its
    // size delta.
    if (!_parent) return {0, 0};
    return _parent->Size();
}

Vector2 RectTransform::ParentRectMin() const {
    if (!_parent) return {0, 0};
    auto r = _parent->LocalRect();
    return {r.x, r.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 p = ParentSize();
    float w = (_anchorMax.x - _anchorMin.x) * p.x + _sizeDelta.x;
    float h = (_anchorMax.y - _anchorMin.y) * p.y + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 p = ParentSize();
    // Solves LocalRect for the delta: with anchors 0 to 1 in a parent 1080 wide, a width of 1000
    // is stored as -80.
    _sizeDelta = {size.x - (_anchorMax.x - _anchorMin.x) * p.x, size.y - (_anchorMax.y - _anchorMin.y) * p.y};
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 p = ParentSize();
    Vector2 min = ParentRectMin();
    // The reference point lies between the two anchors at the pivot's fraction. Anchors 0 and 1
    // with pivot 0.5 give 0.5, the middle of the parent.
    float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {min.x + ax * p.x + _anchoredPosition.x, min.y + ay * p.y + _anchoredPosition.y, _z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector3 current = LocalPosition();
    // Local and anchored position differ by a constant set by the anchors, so adding the
    // difference moves the pivot exactly and leaves the anchors alone.
    _anchoredPosition += Vector2{position.x - current.x, position.y - current.y};
    _z = position.z;
}

Affine RectTransform::LocalToWorld() const {
    Vector3 lp = LocalPosition();
    float rad = _rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scales first, then rotates, then moves. At 90 degrees and scale 2, the local vector (1, 0)
    // becomes (0, 2).
    Affine local{cs * _localScale.x, sn * _localScale.x, -sn * _localScale.y, cs * _localScale.y, lp.x, lp.y};
    return _parent ? _parent->LocalToWorld() * local : local;
}

Vector3 RectTransform::Position() const {
    Vector2 p = _parent ? _parent->TransformPoint(LocalPosition().XY()) : LocalPosition().XY();
    return {p.x, p.y, WorldZ()};
}

// Depth is a plain sum up the chain; scale and rotation do not affect it.
float RectTransform::WorldZ() const { return _z + (_parent ? _parent->WorldZ() : 0.0f); }

void RectTransform::SetPosition(Vector3 world) {
    Vector2 local = _parent ? _parent->InverseTransformPoint(world.XY()) : world.XY();
    float parentZ = _parent ? _parent->WorldZ() : 0.0f;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

// Multiplies scales axis by axis and ignores rotation, so it does not describe a child turned
// inside an unevenly scaled parent exactly.
Vector3 RectTransform::LossyScale() const {
    Vector3 s = _localScale;
    if (_parent) {
        Vector3 ps = _parent->LossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    Affine m = LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldRect() const { return Rect::Enclosing(WorldCorners()); }

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space keeps the check exact for rotated rectangles, unlike a test against
    // WorldRect.
    Vector2 local = InverseTransformPoint(world);
    return LocalRect().Contains(local);
}

RectTransform* RectTransform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw ArgumentOutOfRangeError("index", std::to_string(index), "Transform child out of bounds");
    return _children[index];
}

// Cuts only the link between parent and child; the engine's list of roots is left to the caller.
void RectTransform::Detach() {
    if (!_parent) return;
    // A whole row of children usually leaves in order, first or last one first.
    auto& siblings = _parent->_children;
    if (!siblings.empty() && siblings.back() == this) siblings.pop_back();
    else if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) siblings.erase(it);
    _parent = nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorldPosition, int siblingIndex) {
    // A cycle would make the walks up the parent chain endless.
    if (parent == this || (parent && parent->IsChildOf(this)))
        throw InvalidOperationError("An object cannot become a child of itself or of its own child.");
    // Both values depend on the old parent, so they are read before Detach.
    Vector3 world = Position();
    Vector3 scale = LossyScale();
    const bool wasRoot = _parent == nullptr;
    Detach();
    _parent = parent;
    if (auto* go = GetGameObject()) {
        if (parent && wasRoot) go->_engine.RemoveRoot(go);
        if (!parent) go->_engine.AddRoot(go);
    }
    if (parent) {
        auto& siblings = parent->_children;
        // The index counts the siblings after this object has been detached; a negative or too
        // large one appends.
        if (siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size())) siblings.push_back(this);
        else siblings.insert(siblings.begin() + siblingIndex, this);
    }
    if (keepWorldPosition) {
        Vector3 ps = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        // Divides out the new parent's scale: world scale 2 under a parent of 0.5 gives 4. An axis
        // where the parent is 0 keeps the world scale as its local one. Rotation is not converted.
        _localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
        SetPosition(world);
    }
    // Runs last because the active state now follows the new parent; a root counts as having an
    // active one.
    if (auto* go = GetGameObject()) go->RefreshActive(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

int RectTransform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void RectTransform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // Removed first, so the index refers to the remaining siblings: moving A to 1 in A, B, C gives
    // B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void RectTransform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void RectTransform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at the object itself, so an object counts as its own child here.
bool RectTransform::IsChildOf(const RectTransform* ancestor) const {
    for (auto* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void RectTransform::OnDestroy() {}

} // namespace platform
