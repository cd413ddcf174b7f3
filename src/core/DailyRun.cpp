/*
 * Keeps the daily run's switch in memory and its best score in a small JSON file stamped with its
 * day. Nothing clears the file when the day changes: a record of another day reads as 0, so the
 * next score above 0 replaces it. Saving compares and writes under one lock on the data folder.
 */
#include "core/DailyRun.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/Calendar.h"
#include "platform/base/DataFolderLock.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
bool on = false;

std::string BestFile() {
    return Storage::Combine(Storage::PersistentDataPath(), DailyRun::kBestFileName);
}

/// Today's kept best from the file: 0 for none, another day's, or a file that cannot be read.
int KeptBest() {
    const std::string file = BestFile();
    // No file is the normal state before a first best, so it returns ahead of the warning.
    if (!Storage::Exists(file)) return 0;
    std::string error;
    const std::optional<std::string> text =
        Storage::ReadAllText(file, Storage::kSmallFileBytes, error);
    const std::optional<nlohmann::json> j = text ? ParseJson(*text, 4, error) : std::nullopt;
    // Each test guards the ones after it. Negative and fractional scores fail the unsigned test,
    // and the limit is the largest 32-bit int, so the cast below cannot overflow.
    if (!j || !j->is_object() || !j->contains("day") || !j->contains("score") ||
        !(*j)["score"].is_number_unsigned() || (*j)["score"].get<uint64_t>() > 2147483647u) {
        Log::Warning("The daily best in " + file + " cannot be read" +
                     (error.empty() ? "" : ": " + error) + "; a new one replaces it");
        return 0;
    }
    return (*j)["day"] == DailyRun::Day() ? static_cast<int>((*j)["score"].get<uint64_t>()) : 0;
}
}  // namespace

bool DailyRun::IsOn() { return on; }
void DailyRun::SetOn(bool value) { on = value; }
const std::string& DailyRun::Day() { return Calendar::Today(); }
uint64_t DailyRun::Seed() { return Calendar::Number(Day()); }
int DailyRun::BestToday() { return KeptBest(); }

bool DailyRun::KeepBest(int score) {
    DataFolderLock lock(Storage::PersistentDataPath());
    std::string error = lock.error();
    // Reading under the lock keeps another holder from writing between comparison and write. An
    // equal score returns here too, leaving the file untouched.
    if (lock.held() && KeptBest() >= score)
        return true;  // another game on the folder did better today
    const nlohmann::json record = {{"day", Day()}, {"score", std::max(score, 0)}};
    if (lock.held() && Storage::WriteAllText(BestFile(), record.dump(), error)) {
        Log::Info("Today's best daily run: " + std::to_string(score) + " points");
        return true;
    }
    Log::Error("Cannot keep today's best daily run (" + std::to_string(score) + " points) in " +
               BestFile() + ": " + error);
    return false;
}

}  // namespace upshot
