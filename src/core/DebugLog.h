#pragma once
#include <cstdint>
#include <mutex>
#include <string>

// The program's diagnostic file "sysdebug.log": a banner, then one line per
// message stamped with the UTC time of day and the milliseconds since the
// previous line. Also the one fatal exit of the program.
class DebugLog {
public:
    // The process-wide log, created (file truncated, banner written) on first
    // use; never destroyed, so any thread may write to it until the process
    // ends.
    static DebugLog* Instance();

    // Folder the process-wide log is created in (ending with a separator);
    // only the value set before the first line counts. Empty: working directory.
    static void SetFolder(const std::string& folder);

    // A log writing to `path`; tests make their own. The file is outside
    // input like the rest of the per-user folder: a link in its place is
    // never followed, and anything but a regular file there (a link, a pipe,
    // a folder) is kept aside, with a line, for a fresh log.
    explicit DebugLog(const std::string& path);
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const std::string& text);

    // Writes "!Die: <text>", closes the file and ends the process at once with
    // a failure code, without running destructors another thread may still need.
    [[noreturn]] void Die(const std::string& text);

    const std::string& Path() const { return path_; }

private:
    void WritePrefix();
    void WriteLine(const char* message);
    // Unbuffered: every line is in the file as soon as it is written.
    void Write(const std::string& text);

    std::string path_;
    // None (-1) when the file could not be made: lines are then dropped.
    int fd_ = -1;
    int64_t previousLineTime_ = 0;
    std::mutex lock_;
};
