/*
 * Runs a countdown that a ShowBoss event starts and that ends by itself or on PlayerDeath, with
 * the indicator's active state as its result.
 */
#include "endless/DoublePointSwitch.h"

#include "core/EventHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(DoublePointSwitch) {
    t.Field("indicator", &DoublePointSwitch::indicator);
    t.Field("duration", &DoublePointSwitch::duration);
    t.Method("SwitchOff", &DoublePointSwitch::SwitchOff);
}

void DoublePointSwitch::OnEnable() {
    EventHandler::ShowBoss.Subscribe(this, &DoublePointSwitch::SwitchOn);
    EventHandler::PlayerDeath.Subscribe(this, &DoublePointSwitch::SwitchOff);
}

void DoublePointSwitch::OnDisable() {
    EventHandler::ShowBoss.Unsubscribe(this, &DoublePointSwitch::SwitchOn);
    EventHandler::PlayerDeath.Unsubscribe(this, &DoublePointSwitch::SwitchOff);
}

void DoublePointSwitch::SwitchOn() {
    // Restarts the time rather than adding to it: a boss announced with 5 s left sets it back to
    // the full duration.
    timeLeft = duration;
    if (indicator) indicator->SetActive(true);
}

void DoublePointSwitch::SwitchOff() {
    timeLeft = 0;
    if (indicator) indicator->SetActive(false);
}

void DoublePointSwitch::Update() {
    // Zero also stands for "off", so SwitchOff runs once at the end and idle frames do nothing.
    if (timeLeft <= 0) return;
    timeLeft -= Time::deltaTime();
    if (timeLeft <= 0) SwitchOff();
}

}  // namespace upshot
