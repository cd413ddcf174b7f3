/*
 * Without a page the hooks do nothing, and false lets FollowFullscreen run.
 */
#include "app/PageHooks.h"

namespace upshot {

void OpenToPage(GameHost&, FrameCosts&) {}
void ClosePage() {}
bool PageSwitchesFullscreen() { return false; }
void VibrateDevice(float) {}

}  // namespace upshot
