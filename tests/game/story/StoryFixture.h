#pragma once
// The real game from its first scene, with the handles the story's tests reach for: the window
// manager, the clip manager and the pause menu, and frames of an exact length (1/8 s adds up
// without rounding, so "more than 2 s" and "more than the clip's length" fall on known frames).
#include "GameFixture.h"

#include "core/AudioMgr.h"
#include "core/TimeMgr.h"
#include "player/PlayerControlMgr.h"
#include "story/VideoMgr.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

class StoryFixture : public GameFixture {
protected:
    static constexpr float kEighth = 0.125f;  ///< s, an exact binary fraction

    UIMgr* ui() { return UIMgr::Instance(); }
    VideoMgr* video() { return VideoMgr::Instance(); }
    PauseAndContinueWnd* menu() { return ui()->OpenView<PauseAndContinueWnd>(); }
    bool Loaded(const std::string& window) { return ui()->windowObjects.count(window) != 0; }
    bool Shown(const std::string& path) {
        GameObject* go = world->FindByPath(path);
        return go && go->activeInHierarchy();
    }
    /// Steps whole eighths of a second of real time.
    void StepEighths(int count) { Step(count, kEighth); }
    /// Frames of 1/8 s after which more than `seconds` have passed.
    static int EighthsPast(float seconds) { return static_cast<int>(seconds / kEighth) + 1; }
    int MusicPlays(const std::string& clip) const {
        int n = 0;
        for (const auto& play : audio->Plays()) n += (!play.oneShot && play.clip == clip) ? 1 : 0;
        return n;
    }
};

}  // namespace upshot
