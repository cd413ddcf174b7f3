// Box2D's step times each of its phases for b2World::GetProfile, reading the system clock a dozen
// times a step (a tenth of the game's own frame in a profile), and nothing in the game reads that
// profile. Debian's Box2D has no switch for it, but it calls its timer through the dynamic linker,
// so these definitions, which the program itself exports, are the ones its step calls: a timer
// that reads no clock. Box2D's profile then reads zero throughout.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
