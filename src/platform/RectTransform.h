#pragma once
// Placement of an object: the rectangle model of the UI (anchors in the
// parent's rectangle, pivot, anchored position, size delta), local scale,
// a rotation about z and a depth z. Also the hierarchy: parent, children in
// sibling order, which is draw order (later siblings draw on top).
// World space has y up; a root's rectangle is its size delta around its
// pivot, so a canvas root of 1080 x 1920 scaled by 1/pixelsPerUnit places
// its centre at the world origin.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
};

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    float LocalRotation() const { return _rotation; } // degrees about z, counter-clockwise
    float LocalZ() const { return _z; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min; _anchorMax = max; }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    void SetLocalScale(Vector3 v) { _localScale = v; }
    void SetLocalScale(float s) { _localScale = {s, s, s}; }
    void SetLocalRotation(float degrees) { _rotation = degrees; }
    void SetLocalZ(float z) { _z = z; }
    // Anchors, pivot and size in one call: a fixed-size box at a point of the parent.
    void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {}, Vector2 pivot = {0.5f, 0.5f});
    // Anchors at the parent's corners with the given insets: the box fills its parent.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in this object's own space (relative to its pivot).
    Rect LocalRect() const;
    Vector2 Size() const { auto r = LocalRect(); return {r.width, r.height}; }
    // Sets the size along the axes while keeping the anchors.
    void SetSize(Vector2 size);

    // The pivot's position in the parent's space (z is the local depth).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    // The pivot's position in world space.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float WorldZ() const;

    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector2, 4> WorldCorners() const;
    // The axis-aligned box around the world corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 world) const;

    RectTransform* Parent() const { return _parent; }
    const std::vector<RectTransform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    RectTransform* GetChild(int index) const;
    // Re-parents; keeps the local placement (not the world position) unless asked.
    void SetParent(RectTransform* parent, bool keepWorldPosition = false, int siblingIndex = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const RectTransform* ancestor) const;

protected:
    void OnDestroy() override;

private:
    friend class GameObject;
    friend class Engine;
    void Detach();
    Vector2 ParentSize() const;
    Vector2 ParentRectMin() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
    Vector3 _localScale{1, 1, 1};
    float _rotation = 0;
    float _z = 0;
    RectTransform* _parent = nullptr;
    std::vector<RectTransform*> _children;
};

} // namespace platform
