/*
 * Turns a pointer drag or a steered aim into one vector, offset, and draws the arrow from it. Both
 * kinds of aim pass through Pointer(), so Update measures, turns and stretches without knowing
 * which it has. Activation clears the steering and records where the drag began; deactivation puts
 * the arrow back to its rest height for the next aim.
 */
#include "player/ControlRangeWnd.h"

#include <cmath>
#include <numbers>

#include "core/AudioMgr.h"
#include "platform/base/PortableMath.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(ControlRangeWnd) {
    t.Field("RangeRectTransform", &ControlRangeWnd::RangeRectTransform);
    t.Field("PromptAreaRectTransform", &ControlRangeWnd::PromptAreaRectTransform);
    t.Field("offset", &ControlRangeWnd::offset);
    t.Field("enablePosition", &ControlRangeWnd::enablePosition);
    t.Field("clickTime", &ControlRangeWnd::clickTime);
}

namespace {
constexpr float kArrowHeight = 200;  // px, the arrow at rest
constexpr float kArrowSlack = 300;   // px of drag the arrow's length does not show
}  // namespace

void ControlRangeWnd::OnShow(const WndParams&) {
    if (RangeRectTransform) RangeRectTransform->SetPosition(Input::mousePosition());
}

void ControlRangeWnd::OnEnable() {
    steered_ = false;
    enablePosition = Input::mousePosition();
    AudioMgr::Instance()->SetSound("时间变慢", true);
    // The count is not reset on closing, so the overlay call below is made on the second
    // activation alone.
    ++clickTime;
    if (clickTime == 2) UIMgr::Instance()->ShowBeginnerOverlay(false);
    UIMgr::Instance()->HideBeginnerOverlayWhileAiming(true);
}

void ControlRangeWnd::OnDisable() {
    if (PromptAreaRectTransform) {
        Vector2 size = PromptAreaRectTransform->sizeDelta();
        size.y = kArrowHeight;
        PromptAreaRectTransform->SetSizeDelta(size);
    }
    AudioMgr::Instance()->SetSound("", false);
    UIMgr::Instance()->HideBeginnerOverlayWhileAiming(false);
}

void ControlRangeWnd::Update() {
    if (!RangeRectTransform) return;
    // Centre minus pointer points against the drag: pulling the pointer down aims up.
    offset = RangeRectTransform->position() - Pointer();
    PointArrow();
    StretchArrow();
}

// Call it after the window is active, since OnEnable clears steered_. A centre of (540, 900) with
// aim (0, 300) places the pointer at (540, 600), from which Update gets the offset (0, 300) back
// in the same call.
void ControlRangeWnd::Steer(Vector3 centre, Vector3 aim) {
    if (!steered_) enablePosition = centre;  // the arrow stretches as a drag from the centre would
    steered_ = true;
    steeredPointer_ = centre - aim;
    if (RangeRectTransform) RangeRectTransform->SetPosition(centre);
    Update();
}

Vector3 ControlRangeWnd::Pointer() const {
    return steered_ ? steeredPointer_ : Input::mousePosition();
}

void ControlRangeWnd::PointArrow() {
    if (!PromptAreaRectTransform) return;
    const float degrees =
        PortableMath::Atan2(offset.y, offset.x) * 180.0f / std::numbers::pi_v<float>;
    // The arrow is drawn pointing up, so 90 degrees come off: an offset of (0, 100) has an angle
    // of 90 and needs no rotation.
    PromptAreaRectTransform->SetRotation(degrees - 90);
}

void ControlRangeWnd::StretchArrow() {
    if (!PromptAreaRectTransform) return;
    const Vector3 pointer = Pointer();
    const float dx = pointer.x - enablePosition.x, dy = pointer.y - enablePosition.y,
                dz = pointer.z - enablePosition.z;
    const float stretch = std::sqrt(dx * dx + dy * dy + dz * dz) - kArrowSlack;
    // A drag of up to 500 px leaves the height as it is; one of 650 px makes it 650 - 300 = 350.
    if (stretch <= kArrowHeight) return;
    Vector2 size = PromptAreaRectTransform->sizeDelta();
    size.y = stretch;
    PromptAreaRectTransform->SetSizeDelta(size);
}

Vector3 ControlRangeWnd::AimCentre() const {
    return RangeRectTransform ? RangeRectTransform->position() : Pointer();
}

}  // namespace upshot
