#pragma once
// Content that arrives after the game has started: a page shows its first frame before it has
// downloaded the story's clips and music, and fetches them in the background. The page reports
// how far it is; what needs that content waits for it. On the desktop everything is there.
namespace upshot {

class LateContent {
public:
    enum class State { Here, Arriving, Failed };

    static State state();
    /// The share that has arrived, 0..1 (1 once it is here).
    static float progress();
    /// By the page: where the download stands.
    static void Report(State state, float progress);
};

}  // namespace upshot
