#pragma once
// Test stand-ins: a component with a colour and methods that animation events call, and a state
// behaviour that writes down when its state is left.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/scene/Component.h"

namespace upshot {

class AnimProbe : public Component {
    UPSHOT_COMPONENT(AnimProbe, Component)
public:
    Color color{1, 1, 1, 1};
    int pings = 0;
    int deaths = 0;
    void Ping() { ++pings; }
    void Death() { ++deaths; }
};

class ExitRecorder : public StateBehaviour {
public:
    static std::vector<std::string>& Exits();  ///< "<object>:<state the animator went to>"
    void OnStateExit(Animator& animator) override;
};

}  // namespace upshot
