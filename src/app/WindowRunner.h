#pragma once
// Runs the game in a real window: SDL events become input, the real clock paces the frames at
// the target frame rate, sound goes to the sound card.
#include "app/LaunchOptions.h"

namespace upshot {

/// Returns the process exit status; 3 when no window can be opened (no display).
int RunWindow(const LaunchOptions& options);

}  // namespace upshot
