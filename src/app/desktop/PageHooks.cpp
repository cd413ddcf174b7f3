#include "app/PageHooks.h"

namespace upshot {

void OpenToPage(GameHost&, FrameCosts&) {}

}  // namespace upshot
