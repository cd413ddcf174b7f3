/*
 * Makes the probe's colour and methods reachable by name for animation, and registers the
 * behaviour that logs state exits.
 */
#include "AnimProbe.h"

#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(AnimProbe) {
    t.Field("color", &AnimProbe::color);
    t.Method("Ping", &AnimProbe::Ping);
    t.Method("Death", &AnimProbe::Death);
}

std::vector<std::string>& ExitRecorder::Exits() {
    // Shared by all recorders and kept between tests until cleared.
    static std::vector<std::string> exits;
    return exits;
}

void ExitRecorder::OnStateExit(Animator& animator) {
    Exits().push_back(animator.gameObject()->name + ":" + animator.currentStateName());
}

UPSHOT_STATE_BEHAVIOUR(ExitRecorder);

}  // namespace upshot
