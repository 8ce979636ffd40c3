#pragma once
#include <cstdint>
#include <functional>

namespace os {

// A calendar reading of the wall clock.
struct DateTime {
    int year = 1601;
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int weekday = 1;      // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Wall-clock time in 100-nanosecond units since 1 January 1601 UTC, the
// unit the log's line deltas are computed in.
int64_t FileTimeNow();

DateTime UtcTime(int64_t fileTime);
DateTime LocalTime(int64_t fileTime);

// Whole seconds since 1970, for seeding the random generator.
int64_t UnixSecondsNow();

// Replaces the wall clock (for tests); an empty function restores it.
void SetWallClock(std::function<int64_t()> fileTimeSource);

// File time of a UTC calendar reading; used to build test clocks.
int64_t FileTimeFromUtc(int year, int month, int day, int hour, int minute, int second, int millisecond);

}  // namespace os
