/*
 * Switches launching off, then sets the flag that lets the camera follow play the closing clip;
 * scene calls reach it by its reflected method name.
 */
#include "story/ClosingClipTrigger.h"

#include "core/Tags.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "player/CameraFollow.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(ClosingClipTrigger) {
    t.Method("ArmClosingClip", &ClosingClipTrigger::ArmClosingClip);
}

void ClosingClipTrigger::ArmClosingClip() {
    // This comes before the lookup, so launching stops even if no camera follow is found.
    // RelaunchLesson reads the same flag and then counts no launch as possible.
    PlayerControlMgr::Instance()->canControl = false;
    GameObject* rig = GameObject::FindWithTag(tags::kCameraZone);
    CameraFollow* follow = rig ? rig->GetComponent<CameraFollow>() : nullptr;
    if (!follow) {
        Log::Error(
            "ClosingClipTrigger: there is no camera follow tagged CameraController to arm the "
            "closing clip");
        return;
    }
    follow->dialogueEnd = true;
}

}  // namespace upshot
