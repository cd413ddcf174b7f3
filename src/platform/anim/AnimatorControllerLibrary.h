#pragma once
// AnimatorControllerLibrary: controllers by name ("Shake" is content/anim/Shake.json), read once
// and shared. A missing or broken file is one error line for the whole run, not one per animator.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace upshot {

class AnimatorControllerLibrary {
public:
    /// The controller called `name`, or nullptr (after one error line) when it cannot be read.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
    /// Forgets every controller read so far (tests that switch content folders).
    static void ClearCache();
};

}  // namespace upshot
