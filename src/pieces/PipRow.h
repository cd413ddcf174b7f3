#pragma once
// The pips of hits left on an obstacle, shared by the story's obstacles and the pooled ones.
#include "platform/scene/Transform.h"

namespace upshot {

/// Shows the first `count` children of `pips` and hides the rest, and centres those shown on the
/// obstacle: the pips are laid out for the full count, so the row moves by the mean place of the
/// shown ones (two pips of three sit either side of the middle, not left of it).
void ShowFirstPips(Transform& pips, int count);

}  // namespace upshot
