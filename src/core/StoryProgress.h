#pragma once
// How far the player has come in the story: the furthest of its four chapters whose level was
// entered, kept in the settings file so that "故事模式" can go on from there after a restart.
// Levels before it are done and may be played again; starting over keeps it.
#include "core/Level.h"

namespace upshot {

class StoryProgress {
public:
    static constexpr int kChapters = 4;

    /// The chapter (1..4) a level is, 0 for a level outside the story.
    static int ChapterOf(Level level);
    /// The level of a chapter 1..4.
    static Level LevelOf(int chapter);
    /// The furthest chapter entered so far; 0 before the story's first level.
    static int Furthest();
    /// A level was entered: a story chapter further than any before is kept and saved.
    static void Entered(Level level);
};

}  // namespace upshot
