/*
 * Writes the diagnostic file straight through a file descriptor, under one lock so that lines of
 * different threads do not mix. Messages, warnings and the fatal one included, are formatted by
 * Printf into a fixed buffer and handed to WriteLine, which takes the lock and writes stamp and
 * text. The folder has to be set before the first Instance call, which opens the file for good.
 */
#include "core/DebugLog.h"

#include "os/FileAside.h"
#include "os/RegularFile.h"
#include "os/WallClock.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The log for writing, emptied; none unless `path` names a regular file or
// nothing (then made). A link is not followed and a pipe not waited on.
int OpenLogFile(const std::string& path, int flags)
{
    const int fd = os::OpenRegularFileDescriptor(path, O_WRONLY | O_CREAT | O_NOFOLLOW | flags);
    // Emptied through the open descriptor and not by an open flag, so that nothing is truncated
    // before the file has been found to be a regular one.
    if (fd >= 0 && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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

DebugLog::DebugLog(const std::string& path) : path_(path)
{
    fd_ = OpenLogFile(path, 0);
    std::string keptAs;
    struct stat info;
    // lstat looks at a link itself, not at its target. A regular file that merely cannot be opened
    // stays where it is, and the log then drops its lines.
    if (fd_ < 0 && lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        keptAs = os::MoveFileAside(path);
        if (!keptAs.empty())
            fd_ = OpenLogFile(path, O_EXCL);
    }
    const int64_t now = os::FileTimeNow();
    const std::string frame = "\xAE-------------------\xAE";
    const os::DateTime local = os::LocalTime(now);
    Write("\n" + frame + "\n|    HARROWMINT    |\n" + frame + "\n\n");
    Write(std::string("[log started]: (") + kWeekdays[local.weekday] + ", " + std::to_string(local.day) + " " +
          kMonths[local.month - 1] + " " + std::to_string(local.year) + ")\n\n");
    // Set before the first stamped line, whose delta would otherwise count from zero.
    previousLineTime_ = now;
    if (!keptAs.empty())
        Warning("Log: " + path + " was not a file (a link, a pipe, a folder); it is kept as " + keptAs);
}

DebugLog::~DebugLog()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void DebugLog::Printf(const char* format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off; a warning's prefix counts towards them.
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
        // Taken only after Printf has released it, as the mutex is not recursive. With fd_ at -1 a
        // later line from another thread is dropped instead of going to a closed descriptor.
        std::lock_guard<std::mutex> guard(lock_);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // _Exit need not flush the C streams, so it is done here.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void DebugLog::WriteLine(const char* message)
{
    std::lock_guard<std::mutex> guard(lock_);
    WritePrefix();
    Write(std::string(message) + "\n");
}

void DebugLog::Write(const std::string& text)
{
    size_t written = 0;
    // A write may take only part of the text or be interrupted, so the loop goes on from what was
    // written; another error drops the rest.
    while (fd_ >= 0 && written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}

void DebugLog::WritePrefix()
{
    const int64_t now = os::FileTimeNow();
    // File time counts 100-nanosecond steps, so 10000 make a millisecond. Each time is divided
    // before the subtraction: 19999 and 20001 give 1 and 2, a delta of 0001, although only two
    // steps passed.
    const int64_t delta = now / 10000 - previousLineTime_ / 10000;
    previousLineTime_ = now;
    const os::DateTime utc = os::UtcTime(now);
    char millis[8];
    std::snprintf(millis, sizeof(millis), "%03d", utc.millisecond);
    Write("[" + TwoDigits(utc.hour) + ":" + TwoDigits(utc.minute) + ":" + TwoDigits(utc.second) + ":" + millis +
          " ^ " + Delta(delta) + "] ");
}
