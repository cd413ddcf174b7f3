/*
 * Maps levels to chapter numbers by their distance from Level_1, and raises the chapter kept in
 * the settings when a later one is entered.
 */
#include "core/StoryProgress.h"

#include <algorithm>

#include "platform/base/Settings.h"

namespace upshot {

int StoryProgress::ChapterOf(Level level) {
    const int chapter = static_cast<int>(level) - static_cast<int>(Level::Level_1) + 1;
    return chapter >= 1 && chapter <= kChapters ? chapter : 0;
}

Level StoryProgress::LevelOf(int chapter) {
    chapter = std::clamp(chapter, 1, kChapters);
    return static_cast<Level>(static_cast<int>(Level::Level_1) + chapter - 1);
}

int StoryProgress::Furthest() { return Settings::Current().storyChapter; }

void StoryProgress::Entered(Level level) {
    const int chapter = ChapterOf(level);
    // Replayed chapters, and levels outside the story (chapter 0), stop here without a save.
    if (chapter <= Furthest()) return;
    Settings::Current().storyChapter = chapter;
    Settings::Save();
}

}  // namespace upshot
