#pragma once
// RectTransform: the transform of a UI object. Besides a position it has a rectangle, placed
// inside the parent's rectangle by anchors:
//
//   - anchorMin / anchorMax: corners of the anchor area, as fractions of the parent's rectangle
//     ((0, 0) its lower-left corner, (1, 1) its upper-right). Equal anchors pin the rect to a
//     point; different anchors stretch it with the parent.
//   - pivot: the point of the rect (fractions of its own size) that its position stands for; the
//     rect rotates and scales about it.
//   - anchoredPosition: where the pivot sits relative to the anchor reference point (the point of
//     the anchor area that the pivot fractions pick), in canvas units.
//   - sizeDelta: the rect's size minus the size of the anchor area (with point anchors, the size).
//   - offsetMin / offsetMax: the lower-left and upper-right corners relative to the anchor area's
//     lower-left and upper-right corners.
//
// Layout keeps the Transform's local position equal to the pivot point in the parent's local
// space, so a UI object's world position is its pivot in screen pixels (the canvas root is
// placed and scaled so that canvas units map onto the screen). That makes a rect's position
// comparable with the pointer position.
//
// When layout happens: every setter here places the rect at once (and its children when its
// size may have changed). Each canvas also lays out its whole tree once per frame before the UI
// input is dispatched and again before it is drawn; that pass places what was re-parented or
// instantiated since (until then such a rect keeps its old local position) and follows screen
// size changes. A move through the plain Transform API (SetPosition, SetLocalPosition, a
// position tween) is adopted: the anchored position follows it.
#include "platform/base/Math.h"
#include "platform/scene/Transform.h"

namespace upshot {

class RectTransform : public Transform {
    UPSHOT_COMPONENT(RectTransform, Transform)
public:
    Vector2 anchorMin() const { return anchorMin_; }  ///< fractions of the parent rect
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }  ///< fractions of the parent rect
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }  ///< fractions of this rect
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;  ///< pivot from the anchor reference, canvas units
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }  ///< size beyond the anchor area, canvas units
    void SetSizeDelta(Vector2 size);
    Vector2 offsetMin() const;  ///< lower-left corner from the anchor area's, canvas units
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;  ///< upper-right corner from the anchor area's, canvas units
    void SetOffsetMax(Vector2 offset);

    /// The rectangle in local space: lower-left corner relative to the pivot, and size (canvas
    /// units).
    Rect rect() const;
    /// The four corners in world space (screen pixels): lower-left, upper-left, upper-right,
    /// lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The smallest screen-pixel rectangle holding the world corners (the rect itself when
    /// unrotated).
    Rect worldRect() const;
    /// The centre of the rect in world space (screen pixels).
    Vector3 worldCenter() const;
    /// Whether `screenPoint` (pixels, bottom-left origin) lies inside the rect, rotation included.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Places this rect inside `parentRect` (the parent's local rect) and then its children;
    /// the per-frame layout pass of a canvas calls it on the canvas root.
    void LayoutTree(Rect parentRect);
    /// The parent's local rectangle, or an empty one at the parent's origin for a root rect or
    /// a rect under a plain Transform.
    Rect ParentRect() const;

private:
    /// Takes over a position written through the plain Transform API as the anchored position.
    void AdoptTransformMove(Rect parentRect);
    /// The point of the anchor area that the pivot fractions pick, in the parent's local space.
    Vector2 AnchorReference(Rect parentRect) const;
    /// This rect's local rectangle when the parent's is `parentRect`.
    Rect RectIn(Rect parentRect) const;
    /// Writes the local position: the anchor reference plus the anchored position.
    void PlaceIn(Rect parentRect);
    void PlaceSelf() { PlaceIn(ParentRect()); }
    void PlaceSelfAndChildren() { LayoutTree(ParentRect()); }
    /// Every setter starts here, so a pending plain-Transform move is not lost.
    void BeginEdit();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector3 placedLocal_{};  ///< the local position layout wrote last; anything else is a move
};

}  // namespace upshot
