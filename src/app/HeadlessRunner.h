#pragma once
// Runs the game without a window or sound card on a fixed clock: automation, screenshots, and
// plain timed runs.
#include "app/GameHost.h"

namespace upshot {

/// Returns the process exit status.
int RunHeadless(const LaunchOptions& options);

}  // namespace upshot
