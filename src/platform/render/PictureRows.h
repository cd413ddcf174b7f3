#pragma once
// Shades the rows of a large picture on several threads on the desktop (desktop/), one after
// another in a page, which has no threads (web/). Each row must depend on nothing but its place.
#include <functional>

namespace upshot {

class PictureRows {
public:
    /// Calls `shadeRow(row)` once for each row 0..rows-1 of a picture of `pixels` pixels and
    /// returns when all are done. On threads the rows are dealt out in turn, so the busy middle
    /// of a glow is shared by all of them.
    static void ShadeEach(int rows, long pixels, const std::function<void(int row)>& shadeRow);
};

}  // namespace upshot
