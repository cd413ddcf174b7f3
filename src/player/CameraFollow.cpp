/*
 * Lifts the camera rig in separate glides. The ball's entry into the zone records the ball's
 * position and velocity and the rig's height, and Update then moves the rig from that record, not
 * from the live ball, until it arrives. Arrival raises DeathLineRiderMove, which this component
 * also listens to: MoveY answers with ReturnMoveY. The screen fit in Awake yields cameraOffset,
 * which later shifts the rig's height limit, so it has to come before any glide.
 */
#include "player/CameraFollow.h"

#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "core/Tags.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(CameraFollow) {
    t.Field("parentTransform", &CameraFollow::parentTransform);
    t.Field("cameraTransform", &CameraFollow::cameraTransform);
    t.Field("ballPosition", &CameraFollow::ballPosition);
    t.Field("playerTransform", &CameraFollow::playerTransform);
    t.Field("trigger", &CameraFollow::trigger);
    t.Field("Difference", &CameraFollow::Difference);
    t.Field("requiredTime", &CameraFollow::requiredTime);
    t.Field("velocityY", &CameraFollow::velocityY);
    t.Field("levelHighest", &CameraFollow::levelHighest);
    t.Field("ballHighest", &CameraFollow::ballHighest);
    t.Field("isEd", &CameraFollow::isEd);
    t.Field("dialogueEnd", &CameraFollow::dialogueEnd);
    t.Field("cameraOffset", &CameraFollow::cameraOffset);
    t.Field("deathLineTrans", &CameraFollow::deathLineTrans);
    t.Field("lastY", &CameraFollow::lastY);
    t.Field("currentY", &CameraFollow::currentY);
    t.Method("MoveY", &CameraFollow::MoveY);
}

namespace {
constexpr float kArrivalSlack = 0.01f;  // units: a glide this close to its target has arrived
constexpr float kLevelEndAboveRig =
    10;  // units from the rig limit to the ball height that ends a level
constexpr float kOffsetBelowCorner = 1.2f;  // units

Level CurrentLevel() { return LevelFlow::Instance()->currentLevel; }
}  // namespace

void CameraFollow::Awake() { FitCameraToScreen(); }

// Scales the camera's current size and shifts the current positions, so a second call would add to
// the first.
void CameraFollow::FitCameraToScreen() {
    Camera* camera = cameraTransform ? cameraTransform->GetComponent<Camera>() : nullptr;
    if (!camera) camera = Camera::main();
    if (!camera) {
        Log::Error("CameraFollow: there is no camera to fit to the screen");
        return;
    }
    // A 1080 × 2400 screen multiplies the size by 0.5625 × 2.222 = 1.25; a 1080 × 1920 one leaves
    // it unchanged.
    const Vector2 screen = Input::screenSize();
    // Every screen shows the width of a 1080 × 1920 one; taller screens show more height.
    if (screen.x > 0) camera->orthographicSize *= 1080.0f / 1920.0f * (screen.y / screen.x);
    const float z = camera->transform()->position().z;
    Log::Debugf("({}, {}, {})", static_cast<float>(camera->pixelHeight()),
                static_cast<float>(camera->pixelWidth()), z);
    const Vector3 corner = camera->ScreenToWorldPoint(
        {static_cast<float>(camera->pixelHeight()), static_cast<float>(camera->pixelWidth()), z});
    // Taken before the two moves below, which change the positions it is derived from.
    cameraOffset = {transform()->position().x, corner.y - kOffsetBelowCorner, 0};
    Log::Debugf("({}, {}, {})", cameraOffset.x, cameraOffset.y, cameraOffset.z);
    camera->transform()->Translate(cameraOffset * -1.0f);
    transform()->Translate(cameraOffset * -2.0f);
}

void CameraFollow::OnEnable() {
    EventHandler::DeathLineRiderMove.Subscribe(this, &CameraFollow::MoveY);
}
void CameraFollow::OnDisable() {
    EventHandler::DeathLineRiderMove.Unsubscribe(this, &CameraFollow::MoveY);
}

void CameraFollow::Start() {
    SetLevelHeights();
    if (GameObject* player = GameObject::FindWithTag(tags::kBall))
        playerTransform = player->transform();
    EventHandler::CameraReady.Raise();  // the last story level opens its dialogue
    isEd = true;
    dialogueEnd = false;
}

// Level_1 gives a rig limit of 75 and an end height of 85. A level without a case keeps the
// levelHighest it had, and ballHighest still follows from it.
void CameraFollow::SetLevelHeights() {
    switch (CurrentLevel()) {
        case Level::Level_1: levelHighest = 75; break;
        case Level::Level_2: levelHighest = 96; break;
        case Level::Level_3: levelHighest = 94.5f; break;
        case Level::Level_4: levelHighest = 38.4f; break;
        default: break;
    }
    ballHighest = levelHighest + kLevelEndAboveRig;
}

float CameraFollow::RigY() const { return parentTransform ? parentTransform->position().y : 0; }

void CameraFollow::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(tags::kBall)) return;
    Transform* ball = other->transform();
    Rigidbody2D* body = other->attachedRigidbody();
    // The rig's height before the glide; MoveY later subtracts it to get the rise.
    lastY = RigY();
    velocityY = body ? body->velocity().y : 0;
    ballPosition = ball->position();
    Difference = ballPosition.y - lastY;
    trigger = true;
    EventHandler::CameraMove.Raise();  // the last story level turns a dialogue page
}

void CameraFollow::Update() {
    if (HandleLevelEnd()) return;
    if (trigger) Glide();
}

// True means the frame is used up and Update skips the glide. isEd lets LevelTopReached out once;
// on later frames glides go on, unless Level_4 has its dialogue finished, when ClosingClipDue is
// raised on each such frame.
bool CameraFollow::HandleLevelEnd() {
    if (!playerTransform || playerTransform->position().y < ballHighest) return false;
    if (isEd) {
        isEd = false;
        EventHandler::LevelTopReached.Raise();  // the tutorial levels show their page
        return true;
    }
    if (CurrentLevel() == Level::Level_4 && dialogueEnd) {
        EventHandler::ClosingClipDue.Raise();
        return true;
    }
    return false;
}

void CameraFollow::Glide() {
    if (!parentTransform) return;
    const float rigY = RigY();
    // The limit moves by twice cameraOffset.y, as the zone did in FitCameraToScreen: an offset of
    // -1 puts Level_1's limit at 73. Stopping here raises no event and leaves currentY alone.
    if (CurrentLevel() != Level::Level_Infinite && rigY >= levelHighest + 2 * cameraOffset.y) {
        trigger = false;
        return;
    }
    // The target is ballPosition.y + velocityY, the ball's height one second on at constant speed.
    // A ball falling fast enough puts the target below the rig, so the glide ends at once and the
    // rig never goes down.
    if (velocityY + (ballPosition.y - rigY) <= kArrivalSlack) {
        trigger = false;
        currentY = rigY;
        EventHandler::DeathLineRiderMove.Raise();
        return;
    }
    if (playerTransform) {
        const Vector3 ball = playerTransform->position();
        // The exact comparison works because ControlSystem writes exactly these coordinates; a
        // change to its playerDefaultPosition must be repeated here.
        if (ball.x == 0 && ball.y == -5) {  // where a death puts the ball
            trigger = false;
            return;
        }
    }
    Vector3 rig = parentTransform->position();
    // With the rig at 0, the ball at 3 and a velocity of 4, the speed is 3 / 1 + 4 = 7 units/s,
    // which reaches the target height 7 in one second.
    rig.y += (Difference / requiredTime + velocityY) * Time::deltaTime();
    parentTransform->SetPosition(rig);
}

// currentY belongs to the last arrival and lastY to the last contact, so the difference is a
// glide's rise only between an arrival and the next contact.
void CameraFollow::MoveY() {
    const float deathLineY = deathLineTrans ? deathLineTrans->position().y : 0;
    EventHandler::ReturnMoveY.Raise(currentY - lastY, deathLineY);
}

}  // namespace upshot
