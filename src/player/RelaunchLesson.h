#pragma once
// Teaches the launch in mid-air. Until the player has once launched the ball while it flies, each
// time a ball falls toward the death line with energy left and nothing to land on, time slows and
// a prompt says that a second press launches again; a launch in the air (or the fall's end) puts
// both away. Once the player has done it, the game remembers that in the settings file and never
// teaches it again.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Rigidbody2D;
class Text;

class RelaunchLesson : public Component {
    UPSHOT_COMPONENT(RelaunchLesson, Component)
public:
    Ref<Text> prompt;          ///< "空中也能发射！…", shown while the lesson runs
    Ref<Transform> deathLine;  ///< the line the ball falls toward
    float warnAbove = 7;      ///< units above the death line where a falling ball starts the lesson
    float fallingFaster = 1;  ///< units/s downward: slower than that the ball is not falling
    float slowScale = 0.15f;  ///< the time scale while the prompt shows
    bool showing = false;     ///< the prompt is up and time is slowed

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool FallingTowardTheLine() const;
    void Show();
    void Hide();
    void OnBallLaunched();

    Ref<Rigidbody2D> ball_;
    float speedBefore_ = 0;  ///< the ball's speed at the end of the last frame, units/s
};

}  // namespace upshot
