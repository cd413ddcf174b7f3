/*
 * With no page around a desktop run, both hooks do nothing.
 */
#include "app/PageHooks.h"

namespace upshot {

void OpenToPage(GameHost&, FrameCosts&) {}
void ClosePage() {}

}  // namespace upshot
