/*
 * Supplies the current time and converts between UTC or local calendar fields and a count of 100
 * ns ticks since 1601. The current time comes from a replaceable source when one is set, otherwise
 * from the system clock, and UnixSecondsNow follows the same choice. A mutex guards the source.
 */
#include "os/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace os {
namespace {

// 1601-01-01 to 1970-01-01 in 100 ns units.
constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

std::mutex clockLock;
std::function<int64_t()> clockOverride;

DateTime FromTm(const std::tm& t, int64_t fileTime)
{
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.weekday = t.tm_wday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    // The offset between the epochs is a whole number of seconds, so the fraction can be taken
    // from the tick count directly. A negative remainder is shifted into 0..9999999 to match the
    // rounding down in UnixSeconds.
    int64_t ticks = fileTime % kTicksPerSecond;
    if (ticks < 0)
        ticks += kTicksPerSecond;
    d.millisecond = static_cast<int>(ticks / 10000);
    return d;
}

std::time_t UnixSeconds(int64_t fileTime)
{
    int64_t since = fileTime - kUnixEpochAsFileTime;
    int64_t seconds = since / kTicksPerSecond;
    // Division truncates toward zero, so times before 1970 are rounded down here: one tick before
    // it gives -1, not 0, and FromTm then reports 999 ms.
    if (since < 0 && since % kTicksPerSecond)
        --seconds;
    return static_cast<std::time_t>(seconds);
}

}  // namespace

int64_t FileTimeNow()
{
    {
        std::lock_guard<std::mutex> guard(clockLock);
        // The source runs with the lock held, so it must not call FileTimeNow or SetWallClock
        // itself.
        if (clockOverride)
            return clockOverride();
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochAsFileTime + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

DateTime UtcTime(int64_t fileTime)
{
    std::time_t seconds = UnixSeconds(fileTime);
    std::tm t{};
    gmtime_r(&seconds, &t);
    return FromTm(t, fileTime);
}

DateTime LocalTime(int64_t fileTime)
{
    std::time_t seconds = UnixSeconds(fileTime);
    std::tm t{};
    localtime_r(&seconds, &t);
    return FromTm(t, fileTime);
}

int64_t UnixSecondsNow()
{
    return static_cast<int64_t>(UnixSeconds(FileTimeNow()));
}

void SetWallClock(std::function<int64_t()> fileTimeSource)
{
    std::lock_guard<std::mutex> guard(clockLock);
    clockOverride = std::move(fileTimeSource);
}

int64_t FileTimeFromUtc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC and carries values out of range, so month 13 becomes January
    // of the next year.
    int64_t seconds = static_cast<int64_t>(timegm(&t));
    return kUnixEpochAsFileTime + seconds * kTicksPerSecond + static_cast<int64_t>(millisecond) * 10000;
}

}  // namespace os
