#pragma once
// The daily run: endless mode on the day's seed (the session's UTC date), the same course of
// chances for everyone that day. The start window turns it on, going home turns it off; each
// time its level loads, the game's random generator starts again from the day's seed. Its best
// score of the day is kept beside the save, {"day":"2027-01-04","score":120} in "DailyBest.json".
#include <cstdint>
#include <string>

namespace upshot {

class DailyRun {
public:
    static constexpr const char* kBestFileName = "DailyBest.json";
    /// The recording of the day's best daily run, beside the save (the host writes it).
    static constexpr const char* kBestRunFileName = "DailyRun.jsonl";

    static bool IsOn();
    static void SetOn(bool on);
    static const std::string& Day();
    /// The day's seed: the date as the number YYYYMMDD.
    static uint64_t Seed();
    /// The best daily score kept for today: 0 when none is kept, or only another day's.
    static int BestToday();
    /// Keeps `score` as today's best unless a better one is kept; false (after one error line)
    /// when the file cannot be written.
    static bool KeepBest(int score);
};

}  // namespace upshot
