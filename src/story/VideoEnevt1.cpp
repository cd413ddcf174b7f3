/*
 * Takes control from the player, then finds the camera follow by its tag and sets the flag that
 * arms the closing clip. Without a follow it logs an error, and control stays off.
 */
#include "story/VideoEnevt1.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerControlMgr.h"
#include "player/ToBallPosition.h"

namespace upshot {

UPSHOT_REFLECT(VideoEnevt1) { t.Method("IsEnd", &VideoEnevt1::IsEnd); }

void VideoEnevt1::IsEnd() {
    PlayerControlMgr::Instance()->canControl = false;
    GameObject* rig = GameObject::FindWithTag("CameraController");
    ToBallPosition* follow = rig ? rig->GetComponent<ToBallPosition>() : nullptr;
    if (!follow) {
        Log::Error("VideoEnevt1: there is no camera follow tagged CameraController to arm the closing clip");
        return;
    }
    follow->dialogueEnd = true;
}

}  // namespace upshot
