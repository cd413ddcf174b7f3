// Box2D turns its bodies through sinf and cosf (and asks atan2f and expf now and then). The C
// library's differ between the desktop (glibc) and a page (musl), so a run recorded on one would
// not replay on the other. The program defines them itself, as the game's own portable ones:
// the page links these in place of its C library's, and the desktop's shared Box2D, which calls
// them through the dynamic linker, finds these first in the program (as it does its step timer,
// desktop/Box2DTimer.cpp). Everything else in the process that calls them gets the same
// functions, exact to half a float's last place like the C library's best.
//
// No C math header is included here: one C library declares these noexcept and the other does
// not, so its declarations would clash with these definitions.
#include "platform/base/PortableMath.h"

using namespace upshot;

extern "C" {

float sinf(float x) noexcept { return PortableMath::Sin(x); }
float cosf(float x) noexcept { return PortableMath::Cos(x); }
void sincosf(float x, float* sine, float* cosine) noexcept {
    PortableMath::SinCos(x, *sine, *cosine);
}
float atan2f(float y, float x) noexcept { return PortableMath::Atan2(y, x); }
float expf(float x) noexcept { return PortableMath::Exp(x); }
}
