#pragma once
// Which button of a keyboard menu the keys point at, and where the keys move it: the nearest
// button in the pressed direction (mostly that way, a little aside allowed), or the next in
// reading order for Tab. Plain geometry on the buttons' screen rects, so it is tested alone.
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

enum class FocusMove { Up, Down, Left, Right, Next };

/// The index in `targets` (screen rects) the focus moves to from `from` (an index, or -1 for
/// none: then the first in reading order); `from` when nothing lies that way.
int MoveFocus(const std::vector<Rect>& targets, int from, FocusMove move);

}  // namespace upshot
