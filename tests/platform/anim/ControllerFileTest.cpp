// Broken controller files: one error line naming the file and the place, and no controller.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

// Each case is a controller name that must fail to load. Only a part of the error line is
// compared, so its wording around that part may change. Indices in the places count from 0, so
// keys[1] is the second key.
TEST(ControllerFileTest, ABrokenFileIsOneErrorNamingItAndNoController) {
    struct Case {
        const char* controller;
        const char* errorPart;  // a piece of the error line
    };
    const Case cases[] = {
        {"NotJson", "anim/NotJson.json is not valid JSON"},
        {"UnknownState", "anim/UnknownState.json: transitions[0]: to names no state: Gone"},
        {"BadKey",
         "anim/BadKey.json: states[0].tracks[0].keys[1]: value must be a list of 2 to 3 numbers"},
        {"UnknownBehaviour",
         "anim/UnknownBehaviour.json: states[0].behaviours[0]: names no registered state "
         "behaviour"},
        {"../Door", "is not a valid name"},
        {"BadParameterType",
         "anim/BadParameterType.json: parameters[0]: type must be \"bool\" or \"trigger\", got "
         "\"5\""},
        {"BadPropertyType",
         "anim/BadPropertyType.json: states[0].tracks[0]: property must be one of"},
        {"HugeLength",
         "anim/HugeLength.json: states[0]: length must be a number of seconds above 0"},
    };
    ContentPaths::SetContentRoot(UPSHOT_TEST_ANIM_CONTENT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // Clears the cache and the log for each case, so the single error counted below belongs to
        // this controller alone. The world is new each time too, which leaves no earlier animator
        // running.
        AnimatorControllerLibrary::ClearCache();
        Log::Clear();
        World world;
        auto* animator = GameObject::Create("A")->AddComponent<Animator>();
        animator->controller = c.controller;
        // Runs several frames because the failure must be logged once, not again on each frame.
        for (int i = 0; i < 3; ++i) world.Frame(0.1f);
        EXPECT_FALSE(animator->hasController());
        // An assert, since the next check reads the last log line and needs one to exist.
        ASSERT_EQ(Log::ErrorCount(), 1);
        EXPECT_NE(Log::Lines().back().text.find(c.errorPart), std::string::npos)
            << Log::Lines().back().text;
    }
}

}  // namespace
}  // namespace upshot
