#pragma once
#include <cstdint>
#include <fstream>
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

    // A log writing to `path`; tests make their own.
    explicit DebugLog(const std::string& path);

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const std::string& text);

    // Writes "!Die: <text>", closes the file and ends the process at once with
    // a failure code, without running destructors another thread may still need.
    [[noreturn]] void Die(const std::string& text);

    const std::string& Path() const { return path_; }

private:
    void WritePrefix();
    void WriteLine(const char* message);

    std::string path_;
    std::ofstream out_;
    int64_t previousLineTime_ = 0;
    std::mutex lock_;
};
