#pragma once
// Sets up one run of the game: the data folder and the settings kept there, the random seed, the
// world with its engine services, and the first scene. The window and headless runners drive it
// frame by frame. A run can keep its inputs as it goes (--record, and the best endless run beside
// the save) and watches for deaths to print the state hash lines that recordings and replays
// compare.
#include <memory>

#include "app/BestRunKeeper.h"
#include "app/DeathWatch.h"
#include "app/LaunchOptions.h"
#include "app/RunRecorder.h"
#include "platform/scene/World.h"

namespace upshot {

class GameHost {
public:
    explicit GameHost(const LaunchOptions& options);
    ~GameHost();

    /// The data folder a run with `options` keeps its save and settings in.
    static std::string DataFolderFor(const LaunchOptions& options);

    /// The game's screen for a window or picture of `pixels`: a portrait play area 1080 pixels
    /// wide, 9:16 at the widest (wider outputs get side bars), the output scaled to match. Sets
    /// Screen's output and returns it (logical pixels).
    static Vector2 FitScreen(Vector2 pixels);

    /// Loads the first scene; false (after an error line) when it cannot be loaded.
    bool Start();
    void Frame(float realSeconds);
    /// Ends the run: the final state hash line when hashes are printed, and the --record file.
    /// False (after an error line) when that file cannot be written.
    bool Finish();

    /// Automation pressed `button` between two frames: a recording keeps it as an input.
    void NoteClick(const GameObject& button);
    /// Automation changed the game outside its input (`what`: the request, e.g. "set"). A
    /// recording can no longer replay the session, so it stops: the session's runs are neither
    /// kept as best runs nor sent to a board from here on. Said once in the log.
    void StopRecording(const std::string& what);

    World& world() { return *world_; }
    const LaunchOptions& options() const { return options_; }
    /// The deaths so far with their state hashes (recording and replaying runs only).
    const DeathWatch* deathWatch() const { return watch_.get(); }
    /// The state hash Finish found at the end.
    uint64_t finalHash() const { return finalHash_; }
    long frame() const;

private:
    bool Records() const;
    void StartRecording();

    LaunchOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<DeathWatch> watch_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<BestRunKeeper> bestRun_;
    bool finished_ = false;
    uint64_t finalHash_ = 0;
};

}  // namespace upshot
