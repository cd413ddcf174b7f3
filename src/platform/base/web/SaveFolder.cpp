#include "platform/base/SaveFolder.h"

#include <emscripten.h>

namespace upshot::SaveFolder {

// The page mounts IndexedDB at this folder and reads it back before the game starts.
std::string DefaultPath() { return "/save"; }
std::string ConfigPath() { return DefaultPath(); }

// The page's flush writes the folder back to IndexedDB; it tells the player once if it cannot.
void Persist() {
    EM_ASM({
        if (Module.upshotSaves) Module.upshotSaves.persist();
    });
}

}  // namespace upshot::SaveFolder
