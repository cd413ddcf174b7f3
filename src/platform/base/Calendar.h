#pragma once
// The day a session plays on, as a UTC date "YYYY-MM-DD". A game reads it from the system clock
// when it starts and keeps it for the whole session (a run past midnight stays on its day); a
// replay gives it the day of the recording, so a replayed session meets the same day.
#include <cstdint>
#include <string>
#include <string_view>

namespace upshot {

class Calendar {
public:
    static const std::string& Today();
    static void SetToday(const std::string& day);
    /// The system clock's date now, in UTC.
    static std::string UtcDateNow();
    /// The date `days` days after (or before) `day`; `day` itself when it is not a date.
    static std::string AddDays(const std::string& day, int days);
    /// "YYYY-MM-DD" with a real month and day.
    static bool IsDate(std::string_view text);
    /// The date as the number YYYYMMDD (0 when it is not a date).
    static uint32_t Number(std::string_view day);
};

}  // namespace upshot
