#include "platform/render/BandWorkers.h"

namespace upshot {

// A page has no threads: the whole screen is one band.
int BandWorkers::BandCount() { return 1; }

void BandWorkers::Run(void (*call)(void* work, int band), void* work) { call(work, 0); }

}  // namespace upshot
