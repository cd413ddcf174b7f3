#pragma once
// The game's music: one loop per level, from a calm start to the driving finale, and a bouncy
// loop for endless mode. Each song has its own key, tempo and band.
#include <vector>

#include "Song.h"

namespace upshot {

class SongBook {
public:
    static Song Level1();            ///< F major, 80 bpm: bells and a soft pad under the night sky
    static Song Level2();            ///< G major, 96 bpm: a flute over plucked strings, light drums
    static Song Level3();            ///< A minor, 112 bpm: pulsing bass, square lead, full kit
    static Song Level4();            ///< D minor, 140 bpm: the finale, wide saws and a heroic lead
    static Song LevelInfinite();     ///< E major, 126 bpm: chiptune arpeggios, four on the floor
    static std::vector<Song> All();  ///< every song above, in level order
};

}  // namespace upshot
