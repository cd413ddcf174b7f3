/*
 * Deactivates the animator's own game object on state exit, and registers the class by name during
 * static initialisation.
 */
#include "platform/anim/DisableGameObject.h"

#include "platform/anim/Animator.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/scene/GameObject.h"

namespace upshot {

void DisableGameObject::OnStateExit(Animator& animator) { animator.gameObject()->SetActive(false); }

UPSHOT_STATE_BEHAVIOUR(DisableGameObject);

}  // namespace upshot
