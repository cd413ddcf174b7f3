#include "platform/render/OpacityMap.h"

#include <algorithm>
#include <cmath>

namespace upshot {
namespace {
constexpr int kReach = OpacityMap::kWindow - 1;

/// Least (or most) of each run of kWindow values along rows of a `columns` × `rows` grid; the
/// result is `columns + grow` wide, where `grow` is -kReach (runs inside the row only) or
/// +kReach (every run that overlaps it, what lies outside counting as 0). A run of eight is
/// picked from runs of four, those from runs of two: three passes a row, not seven.
template <typename Pick>
std::vector<std::uint8_t> RunsAlongRows(const std::vector<std::uint8_t>& values, int columns,
                                        int rows, int grow, Pick pick) {
    const int pad = grow > 0 ? kReach : 0;  // the runs that reach outside see zeros there
    const int width = columns + 2 * pad, outColumns = columns + grow;
    std::vector<std::uint8_t> out(static_cast<size_t>(std::max(outColumns, 0)) *
                                  static_cast<size_t>(rows));
    std::vector<std::uint8_t> run(static_cast<size_t>(width));
    for (int y = 0; y < rows && outColumns > 0; ++y) {
        const std::uint8_t* in = &values[static_cast<size_t>(y) * static_cast<size_t>(columns)];
        std::fill(run.begin(), run.end(), 0);
        std::copy_n(in, columns, run.begin() + pad);
        for (int span = 1; span < OpacityMap::kWindow; span *= 2) {
            for (int x = 0; x + span < width; ++x) run[x] = pick(run[x], run[x + span]);
        }
        std::copy_n(run.begin(), outColumns,
                    &out[static_cast<size_t>(y) * static_cast<size_t>(outColumns)]);
    }
    return out;
}

/// The same down the columns, a whole row at a time.
template <typename Pick>
std::vector<std::uint8_t> RunsDownColumns(const std::vector<std::uint8_t>& values, int columns,
                                          int rows, int grow, Pick pick) {
    const int pad = grow > 0 ? kReach : 0;
    const int height = rows + 2 * pad, outRows = rows + grow;
    const size_t rowSize = static_cast<size_t>(columns);
    std::vector<std::uint8_t> run(rowSize * static_cast<size_t>(height), 0);
    std::copy(values.begin(), values.end(),
              run.begin() + static_cast<std::ptrdiff_t>(rowSize * pad));
    for (int span = 1; span < OpacityMap::kWindow; span *= 2) {
        for (int y = 0; y + span < height; ++y) {
            std::uint8_t* row = &run[static_cast<size_t>(y) * rowSize];
            const std::uint8_t* below = row + static_cast<size_t>(span) * rowSize;
            for (size_t x = 0; x < rowSize; ++x) row[x] = pick(row[x], below[x]);
        }
    }
    run.resize(rowSize * static_cast<size_t>(std::max(outRows, 0)));
    return run;
}

std::uint8_t Least(std::uint8_t a, std::uint8_t b) { return std::min(a, b); }
std::uint8_t Most(std::uint8_t a, std::uint8_t b) { return std::max(a, b); }
}  // namespace

OpacityMap::OpacityMap(const Bitmap& image) : width_(image.Width()), height_(image.Height()) {
    if (width_ <= 0 || height_ <= 0) return;
    std::vector<std::uint8_t> alpha(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.Data()[i * 4 + 3];
    std::vector<std::uint8_t> least;  // squares inside the picture: (width - 7) × (height - 7)
    if (width_ >= kWindow && height_ >= kWindow) {
        least = RunsDownColumns(RunsAlongRows(alpha, width_, height_, -kReach, Least),
                                width_ - kReach, height_, -kReach, Least);
    }
    const std::vector<std::uint8_t> most =
        RunsDownColumns(RunsAlongRows(alpha, width_, height_, kReach, Most), width_ + kReach,
                        height_, kReach, Most);
    const int columns = width_ + kReach, rows = height_ + kReach;
    squares_.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    showing_.assign(static_cast<size_t>(rows), Columns{columns, -1});
    // A row at a time: a square reaching outside the picture is clear there (least 0).
    for (int y = 0; y < rows; ++y) {
        const size_t start = static_cast<size_t>(y) * static_cast<size_t>(columns);
        Square* row = &squares_[start];
        const std::uint8_t* mostRow = &most[start];
        for (int x = 0; x < columns; ++x) row[x] = {0, mostRow[x]};
        const int top = y - kReach;
        if (!least.empty() && top >= 0 && top + kWindow <= height_) {
            const std::uint8_t* leastRow =
                &least[static_cast<size_t>(top) * static_cast<size_t>(width_ - kReach)];
            for (int left = 0; left + kWindow <= width_; ++left)
                row[left + kReach].least = leastRow[left];
        }
        int first = 0, last = columns - 1;
        while (first < columns && mostRow[first] == 0) ++first;
        while (last > first && mostRow[last] == 0) --last;
        if (first < columns) showing_[static_cast<size_t>(y)] = {first - kReach, last - kReach};
    }
}

float OpacityMap::LeastAlpha(int left, int top) const {
    if (left < 0 || top < 0 || left + kWindow > width_ || top + kWindow > height_) return 0;
    return static_cast<float>(Row(top)[left + kReach].least) / 255.0f;
}

bool OpacityMap::IsClear(int left, int top) const {
    if (left < -kReach || top < -kReach || left >= width_ || top >= height_) return true;
    return Row(top)[left + kReach].most == 0;
}

OpacityMap OpacityMap::Faded(float alpha) const {
    OpacityMap faded = *this;
    const float scale = Clamp01(alpha);
    for (Square& square : faded.squares_)  // never more than the truth
        square.least =
            static_cast<std::uint8_t>(std::floor(static_cast<float>(square.least) * scale));
    // A faint pixel may fade to nothing in the picture, but "shows something" stays true of it.
    return faded;
}

}  // namespace upshot
