/*
 * Keeps one day string for the whole process and does date arithmetic on "YYYY-MM-DD" text through
 * the C library's UTC calendar. Text that fails IsDate is handed back unchanged by AddDays and
 * becomes 0 in Number.
 */
#include "platform/base/Calendar.h"

#include <ctime>

namespace upshot {
namespace {
// The clock is read once, on first use; SetToday then overwrites that same string.
std::string& Day() {
    static std::string day = Calendar::UtcDateNow();
    return day;
}

std::string Format(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}
}  // namespace

const std::string& Calendar::Today() { return Day(); }
void Calendar::SetToday(const std::string& day) { Day() = day; }
std::string Calendar::UtcDateNow() { return Format(std::time(nullptr)); }

bool Calendar::IsDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    const int month = (t[5] - '0') * 10 + (t[6] - '0'), day = (t[8] - '0') * 10 + (t[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

uint32_t Calendar::Number(std::string_view day) {
    if (!IsDate(day)) return 0;
    uint32_t n = 0;
    // Skipping the dashes turns "2024-03-09" into 20240309, so numbers compare in date order.
    for (char c : day)
        if (c != '-') n = n * 10 + static_cast<uint32_t>(c - '0');
    return n;
}

std::string Calendar::AddDays(const std::string& day, int days) {
    if (!IsDate(day)) return day;
    std::tm utc{};
    utc.tm_year = std::stoi(day.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(day.substr(5, 2)) - 1;
    // The day may fall outside its month here, since timegm carries it over: "2024-02-28" plus 2
    // is February 30, which becomes "2024-03-01".
    utc.tm_mday = std::stoi(day.substr(8, 2)) + days;
    utc.tm_hour = 12;
    return Format(timegm(&utc));
}

}  // namespace upshot
