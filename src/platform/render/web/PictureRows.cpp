#include "platform/render/PictureRows.h"

namespace upshot {

// A page has no threads: the rows are shaded in turn.
void PictureRows::ShadeEach(int rows, long, const std::function<void(int row)>& shadeRow) {
    for (int row = 0; row < rows; ++row) shadeRow(row);
}

}  // namespace upshot
