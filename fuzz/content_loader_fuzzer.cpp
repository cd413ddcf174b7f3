// Any bytes as a content file (a scene, a template, an animation controller or a vector sprite):
// each must end in what it built or in error lines, never in a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimatorControllerReader.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/render/VectorShape.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Json> json = ParseJson(text, kContentJsonDepth, error);
    // Each reader gets the inputs that look like its kind of file, as the game would hand them
    // over.
    if (json && json->is_object()) {
        if (json->contains("objects"))
            SceneLoader::BuildScene(*json, "fuzz.json");
        else if (json->contains("states"))
            AnimatorControllerReader::Read(*json, "fuzz", "fuzz.json");
        else if (json->contains("shape"))
            VectorShape::FromJson(*json, error);
        else
            SceneLoader::BuildTree(*json, "fuzz.json");
    }
    Log::Clear();
    return 0;
}
