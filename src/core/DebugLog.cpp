#include "core/DebugLog.h"

#include "os/WallClock.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::mutex folderLock;
std::string logFolder;

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thrusday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", value);
    return text;
}

// Left-padded with '0' to four characters, the sign counted, so -5 is "00-5".
std::string Delta(int64_t value)
{
    std::string text = std::to_string(value);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

}  // namespace

DebugLog* DebugLog::Instance()
{
    static DebugLog* log = [] {
        std::lock_guard<std::mutex> guard(folderLock);
        return new DebugLog(logFolder + "sysdebug.log");
    }();
    return log;
}

void DebugLog::SetFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(folderLock);
    logFolder = folder;
}

DebugLog::DebugLog(const std::string& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc)
{
    const int64_t now = os::FileTimeNow();
    const std::string frame = "\xAE-------------------\xAE";
    const os::DateTime local = os::LocalTime(now);
    out_ << "\n" << std::flush;
    out_ << frame << "\n" << std::flush;
    out_ << "|    HARROWMINT    |\n" << std::flush;
    out_ << frame << "\n" << std::flush;
    out_ << "\n" << std::flush;
    out_ << "[log started]: (" << kWeekdays[local.weekday] << ", " << local.day << " " << kMonths[local.month - 1]
         << " " << local.year << ")\n\n"
         << std::flush;
    previousLineTime_ = now;
}

void DebugLog::Printf(const char* format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    WriteLine(message);
}

void DebugLog::Warning(const std::string& text)
{
    Printf("!Warning: %s", text.c_str());
}

void DebugLog::Die(const std::string& text)
{
    Printf("!Die: %s", text.c_str());
    {
        std::lock_guard<std::mutex> guard(lock_);
        out_.close();
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void DebugLog::WriteLine(const char* message)
{
    std::lock_guard<std::mutex> guard(lock_);
    WritePrefix();
    out_ << message << "\n" << std::flush;
}

void DebugLog::WritePrefix()
{
    const int64_t now = os::FileTimeNow();
    const int64_t delta = now / 10000 - previousLineTime_ / 10000;
    previousLineTime_ = now;
    const os::DateTime utc = os::UtcTime(now);
    char millis[8];
    std::snprintf(millis, sizeof(millis), "%03d", utc.millisecond);
    out_ << "[" << TwoDigits(utc.hour) << ":" << TwoDigits(utc.minute) << ":" << TwoDigits(utc.second) << ":"
         << millis << " ^ " << Delta(delta) << "] ";
}
