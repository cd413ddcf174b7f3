#pragma once
// One clip that make_cutscenes renders: its file name, its format and its picture at any time.
#include <string>

#include "Canvas.h"
#include "ClipFormat.h"

namespace upshot {

class Cutscene {
public:
    virtual ~Cutscene() = default;
    /// File name under Res/Video/, without extension ("Opening").
    virtual std::string Name() const = 0;
    /// Size, timing and bit rate of the clip.
    virtual ClipFormat Format() const = 0;
    /// Paints the whole picture shown `seconds` after the clip starts.
    virtual void Draw(double seconds, Canvas& canvas) = 0;
};

}  // namespace upshot
