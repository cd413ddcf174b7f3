/*
 * Computes UI rectangles from anchors, pivot, size and anchored position, and writes the resulting
 * pivot point into the Transform's local position. placedLocal_ remembers what layout last wrote;
 * a different local position means the object was moved from outside, and that move is adopted
 * before anything is changed. Setters therefore run BeginEdit, change their field and then place
 * the rect. Layout runs from parent to child, because each rect depends on the one above it.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(RectTransform) {
    // Anchors and pivot before the anchored position, so a copy or a content entry ends with
    // the pivot exactly where its anchored position says.
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    t.Property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}
}  // namespace

// ---------------------------------------------------------------- geometry

Rect RectTransform::ParentRect() const {
    // Goes up the chain through rect() on each call, so the result follows the parents' present
    // values. Under a plain Transform the empty rect leaves sizeDelta as the whole size.
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) return parentRect->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(Rect parentRect) const {
    const Vector2 parentSize{parentRect.width, parentRect.height};
    // In a parent rect from -50 to 50 with anchors 0 and 1, a pivot of 0.5 picks -50 + 100 * 0.5 =
    // 0, the middle.
    return Vector2{parentRect.x, parentRect.y} +
           Mul(parentSize, Lerp2(anchorMin_, anchorMax_, pivot_));
}

Rect RectTransform::RectIn(Rect parentRect) const {
    // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 20 gives 200 * 0.5 + 20 =
    // 120, starting at -60 for a pivot of 0.5. A sizeDelta below minus the anchor area makes the
    // size negative.
    const Vector2 size =
        Mul({parentRect.width, parentRect.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or a negative scale can make any corner the leftmost or lowest, so all four are
    // compared.
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, right - left, top - bottom};
}

Vector3 RectTransform::worldCenter() const {
    const Vector2 c = rect().center();
    return TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Inverse-transforming the point handles rotation and scale (a zero scale contains nothing).
    const Vector3 s = lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    const Vector3 local = InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const Rect r = rect();
    // Rect::Contains wants a positive size; a negative size (over-shrunk stretch) holds nothing.
    return r.width >= 0 && r.height >= 0 && r.Contains(local.xy());
}

// ---------------------------------------------------------------- offsets

Vector2 RectTransform::anchoredPosition() const {
    // Being const, this only reports a pending outside move; BeginEdit or PlaceIn stores it.
    const Vector3 local = localPosition();
    if (local == placedLocal_) return anchoredPosition_;
    return local.xy() - AnchorReference(ParentRect());  // moved through the plain Transform API
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    BeginEdit();
    // Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and
    // position 0, going from -50 to -30 gives size 80 and position 10, so the other corner stays
    // at 50.
    const Vector2 change = offset - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Mul(change, Vector2{1, 1} - pivot_);
    PlaceSelfAndChildren();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    BeginEdit();
    // The counterpart for the upper-right corner: the pivot moves by its own share of the growth,
    // which leaves the lower-left corner in place.
    const Vector2 change = offset - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Mul(change, pivot_);
    PlaceSelfAndChildren();
}

// ---------------------------------------------------------------- setters

void RectTransform::BeginEdit() {
    const Vector3 local = localPosition();
    // Has to run before a setter changes anchors or pivot, because the move is measured from the
    // anchor reference they define.
    if (local != placedLocal_) AdoptTransformMove(ParentRect());
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    BeginEdit();
    anchorMin_ = anchor;
    PlaceSelfAndChildren();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    BeginEdit();
    anchorMax_ = anchor;
    PlaceSelfAndChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
    BeginEdit();
    // The anchored position is kept, so the rect shifts around its pivot: with point anchors and
    // size 100, going from 0.5 to 0 moves its span from -50..50 to 0..100.
    pivot_ = pivot;
    PlaceSelfAndChildren();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    BeginEdit();
    anchoredPosition_ = position;
    PlaceSelf();  // children sit relative to this pivot: a move leaves their local positions as
                  // they are
}

void RectTransform::SetSizeDelta(Vector2 size) {
    BeginEdit();
    sizeDelta_ = size;
    PlaceSelfAndChildren();
}

// ---------------------------------------------------------------- layout

void RectTransform::AdoptTransformMove(Rect parentRect) {
    const Vector3 local = localPosition();
    anchoredPosition_ = local.xy() - AnchorReference(parentRect);
    // Marks the move as taken over, so it is not adopted a second time.
    placedLocal_ = local;
}

void RectTransform::PlaceIn(Rect parentRect) {
    const Vector3 local = localPosition();
    if (local != placedLocal_) AdoptTransformMove(parentRect);
    const Vector2 pivotPoint = AnchorReference(parentRect) + anchoredPosition_;
    // Layout decides x and y only; z is carried over. The value is remembered so that the next
    // comparison does not take layout's own write for an outside move.
    placedLocal_ = {pivotPoint.x, pivotPoint.y, local.z};
    SetLocalPosition(placedLocal_);
}

void RectTransform::LayoutTree(Rect parentRect) {
    PlaceIn(parentRect);
    // Handing the rect down spares each child the climb through its parents. A plain Transform
    // child ends the descent, so rects below it are not reached by this pass.
    const Rect own = RectIn(parentRect);
    for (Transform* child : children())
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) childRect->LayoutTree(own);
}

}  // namespace upshot
