/*
 * Checks the exact text the debug log writes, and how it copes with long messages, two threads, a
 * fatal end and a path it cannot use as a file. Each test builds its own DebugLog on a path in a
 * temporary folder instead of using the shared instance, then reads the file back. Where times
 * matter, a ManualWallClock has to be in place before the log is made, since the log start and the
 * first elapsed time come from it.
 */
#include "core/DebugLog.h"
#include "os/WallClock.h"
#include "support/TempFolder.h"
#include "support/WaitingOpen.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A wall clock that tests move by hand.
class ManualWallClock {
public:
    explicit ManualWallClock(int64_t start) : now_(start)
    {
        // The installed function holds a pointer to this object, so the destructor must take it
        // out again before the object goes.
        os::SetWallClock([this] { return now_; });
    }
    ~ManualWallClock() { os::SetWallClock(nullptr); }
    void Set(int64_t fileTime) { now_ = fileTime; }
    // File times count in units of 100 nanoseconds, so 16 ms adds 160000.
    void AddMs(int64_t ms) { now_ += ms * 10000; }

private:
    int64_t now_;
};

// A final newline yields no extra empty line, so the size equals the number of lines written;
// blank lines in between do count.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected stamps are built from UTC, so the zone is fixed to keep the result the same
        // on a machine in another one. tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    TempFolder folder_;
    // Built from folder_, so it must stay declared after it.
    std::string path_ = folder_.Path() + "sysdebug.log";
};

TEST_F(DebugLogTest, BannerAndFirstLineUnderInjectedClock)
{
    // 17 December 2026 is a Thursday, which the banner spells "Thrusday".
    ManualWallClock clock(os::FileTimeFromUtc(2026, 12, 17, 21, 7, 3, 29));
    {
        DebugLog log(path_);
        // Moves the clock from 029 to 045 ms, which gives both the stamp and the elapsed 0016 of
        // the line.
        clock.AddMs(16);
        log.Printf("Loading: %s", "Indie init...");
    }
    const std::string expected = std::string("\n") + "\xAE-------------------\xAE\n" + "|    HARROWMINT    |\n" +
                                 "\xAE-------------------\xAE\n" + "\n" +
                                 "[log started]: (Thrusday, 17 December 2026)\n\n" +
                                 "[21:07:03:045 ^ 0016] Loading: Indie init...\n";
    EXPECT_EQ(ReadWholeFile(path_), expected);
}

TEST_F(DebugLogTest, LinePrefixes)
{
    struct Case {
        int64_t stepMs;  // applied before the line
        const char* prefix;
    };
    const int64_t start = os::FileTimeFromUtc(2026, 3, 2, 9, 5, 3, 7);
    ManualWallClock clock(start);
    DebugLog log(path_);
    // The steps add up: 007 less 5 ms is 002, and 123456 ms (2 min 3.456 s) later it is
    // 09:07:06:458. The number after ^ is the time since the previous line, padded with zeros to
    // four characters, so -5 becomes 00-5.
    const Case cases[] = {
        {0, "[09:05:03:007 ^ 0000] "},        // same millisecond
        {-5, "[09:05:03:002 ^ 00-5] "},       // clock set back
        {123456, "[09:07:06:458 ^ 123456] "},  // more than four digits in full
    };
    for (const Case& c : cases) {
        clock.AddMs(c.stepMs);
        log.Printf("line");
    }
    const auto lines = Lines(ReadWholeFile(path_));
    // The banner takes seven lines, blank ones included, so the first message is at index 7.
    ASSERT_EQ(lines.size(), 7u + 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines[7 + i], std::string(cases[i].prefix) + "line") << i;
}

TEST_F(DebugLogTest, WarningAndDataAsArgumentOnly)
{
    DebugLog log(path_);
    // If the text were used as a format, %s and %n would look for arguments that were never
    // passed.
    log.Warning("path %s%n with format characters");
    const auto lines = Lines(ReadWholeFile(path_));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("] !Warning: path %s%n with format characters"), std::string::npos);
}

TEST_F(DebugLogTest, OverlongMessageIsCutNotOverflowed)
{
    DebugLog log(path_);
    log.Printf("%s", std::string(5000, 'x').c_str());
    const auto lines = Lines(ReadWholeFile(path_));
    const std::string& last = lines.back();
    // Counts only the message: the length of the line less the prefix up to and including "] ".
    EXPECT_EQ(last.size() - last.find("] ") - 2, 1023u);
}

TEST_F(DebugLogTest, LinesFromTwoThreadsNeverInterleave)
{
    DebugLog log(path_);
    auto writer = [&log](char tag) {
        // Each line repeats its writer's letter eight times, so a piece of the other thread's line
        // breaks the pattern below. The line count then shows that none of the 800 was lost.
        for (int i = 0; i < 400; ++i)
            log.Printf("%c%c%c%c%c%c%c%c %d", tag, tag, tag, tag, tag, tag, tag, tag, i);
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    const std::regex line(R"(\[\d\d:\d\d:\d\d:\d\d\d \^ \d{4,}\] (aaaaaaaa|bbbbbbbb) \d+)");
    const auto lines = Lines(ReadWholeFile(path_));
    ASSERT_EQ(lines.size(), 7u + 800u);
    for (size_t i = 7; i < lines.size(); ++i)
        ASSERT_TRUE(std::regex_match(lines[i], line)) << lines[i];
}

TEST_F(DebugLogTest, DieWritesItsLineAndEndsWithFailureCode)
{
    // Die ends the process, so it runs in a child and the parent reads the exit status and the
    // file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DebugLog log(path_);
        log.Printf("before");
        log.Die("Loading screen failed");
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const auto lines = Lines(ReadWholeFile(path_));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("] !Die: Loading screen failed"), std::string::npos);
}

// The log lies in the per-user folder, which players copy and unpack: a
// link in its place once had a file outside the folder overwritten, and a
// named pipe stopped the start before the window opened. Whatever is there
// is kept aside, said in the log, and the log is written anew.
TEST_F(DebugLogTest, AnythingButAFileInTheLogsPlaceIsKeptAsideAndNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    TempFolder elsewhere;
    const std::string outside = elsewhere.Path() + "notes.txt";
    const struct {
        const char* what;
        std::function<void()> make;
        // What the kept-aside path must still be, which shows that the thing was moved as it stood
        // and not copied or followed.
        fs::file_type kind;
    } cases[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, path_); }, fs::file_type::symlink},
        {"a link to nothing yet", [&] { fs::create_symlink(outside + ".new", path_); }, fs::file_type::symlink},
        {"a named pipe", [&] { MakeNamedPipe(path_); }, fs::file_type::fifo},
        {"a folder", [&] { fs::create_directories(path_ + "/inside"); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link itself and not its target, so the file outside survives the
        // clean-up between rows.
        fs::remove_all(path_);
        fs::remove_all(path_ + ".damaged");
        std::ofstream(outside) << "my notes";
        c.make();
        // Opening a named pipe waits by default until the other end is opened, so the log is made
        // inside a helper that reports whether it came back.
        EXPECT_TRUE(ReturnsWithoutWaitingOn(path_, O_RDONLY, [&] {
            DebugLog log(path_);
            log.Printf("written");
        }));
        EXPECT_EQ(ReadWholeFile(outside), "my notes");
        // The link pointed to a name that did not exist; writing through it would have created
        // that file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside + ".new")));
        EXPECT_EQ(fs::symlink_status(path_ + ".damaged").type(), c.kind);
        // Never read through the pipe itself, which would wait.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
        const std::string log = ReadWholeFile(path_);
        EXPECT_NE(log.find("] !Warning: Log: " + path_ + " was not a file (a link, a pipe, a folder); it is kept as " +
                           path_ + ".damaged\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("] written\n"), std::string::npos) << log;
    }
}

TEST_F(DebugLogTest, UnwritableFileDropsLinesSilently)
{
    // The parent folders do not exist, so the file cannot be created. The test passes if neither
    // the constructor nor Printf throws or crashes.
    DebugLog log(folder_.Path() + "missing/folder/sysdebug.log");
    log.Printf("nobody reads this");
    SUCCEED();
}

}  // namespace
