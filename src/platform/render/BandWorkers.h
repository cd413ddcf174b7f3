#pragma once
// Work split into horizontal bands of the screen and run at once: on the desktop by a few
// threads kept waiting for it (desktop/), in the page one band after another, as a page has no
// threads (web/; there the GPU draws anyway). The bands share nothing, so the work of one band
// may run beside any other's.
namespace upshot {

class BandWorkers {
public:
    /// How many bands work is split into: a few for each thread, so a thread the system holds
    /// up delays only the band it is on while the others take the rest.
    static int BandCount();
    /// Calls `work(band)` for every band from 0 to BandCount() - 1, perhaps several at once on
    /// other threads, and returns once all are done.
    template <typename Work>
    static void ForEach(Work& work) {
        Run(&Call<Work>, &work);
    }

private:
    template <typename Work>
    static void Call(void* work, int band) {
        (*static_cast<Work*>(work))(band);
    }
    static void Run(void (*call)(void* work, int band), void* work);
};

}  // namespace upshot
