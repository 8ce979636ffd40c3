#include "os/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/WaitingOpen.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::set<std::string> FileNames(const TempFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(AtomicFileTest, SavesKilledMidwayLeaveOneTemporaryAtMostAndTheOldFileWhole)
{
    TempFolder folder;
    const std::string old(1 << 16, 'a');
    const std::string path = folder.Write("state.xml", old);
    // Writing and flushing the file is most of each save, so most kills land between create and rename.
    const std::string saves[] = {std::string(1 << 16, 'b'), std::string(1 << 16, 'c')};

    // Ten kills at least, more until one has cut a save short: on a busy
    // machine a few kills may land between saves.
    int cutShort = 0;
    for (int round = 0; round < 10 || (cutShort == 0 && round < 200); ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The kill's delay counts from the first save, not from a fork
            // that a loaded machine may take a while to schedule.
            const char go = 1;
            if (write(started[1], &go, 1) != 1)
                _exit(1);
            for (int i = 0;; ++i)
                os::ReplaceFileAtomically(path, saves[i % 2]);
        }
        close(started[1]);
        char go = 0;
        ASSERT_EQ(read(started[0], &go, 1), 1);
        close(started[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + round % 5));
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);

        const std::set<std::string> names = FileNames(folder);
        EXPECT_LE(names.size(), 2u);
        cutShort += names.count("state.xml.tmp") > 0;
        const std::string now = ReadWholeFile(path);
        EXPECT_TRUE(now == old || now == saves[0] || now == saves[1]) << "round " << round;
    }
    EXPECT_GT(cutShort, 0) << "no save was cut short; the test proves nothing";

    ASSERT_TRUE(os::ReplaceFileAtomically(path, "saved"));
    EXPECT_EQ(ReadWholeFile(path), "saved");
    EXPECT_THAT(FileNames(folder), ::testing::ElementsAre("state.xml"));
}

// Players copy and unpack the per-user folder: whatever has the temporary's
// name is replaced by a file of the save's own, and nothing a link points to
// is written. Only a folder, which is not removed, fails the save.
TEST(AtomicFileTest, WhateverHasTheTemporarysNameIsNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string& temporary, const std::string& outside)> make;
        bool saved;
    };
    const Case cases[] = {
        {"a leftover of a killed save", [](const std::string& t, const std::string&) { std::ofstream(t) << "half"; },
         true},
        {"a link to a file outside", [](const std::string& t, const std::string& o) { fs::create_symlink(o, t); }, true},
        {"a link to nothing yet", [](const std::string& t, const std::string& o) { fs::create_symlink(o + ".new", t); },
         true},
        {"a named pipe", [](const std::string& t, const std::string&) { MakeNamedPipe(t); }, true},
        {"a folder", [](const std::string& t, const std::string&) { fs::create_directories(t + "/inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TempFolder elsewhere;
        const std::string outside = elsewhere.Write("notes.txt", "my notes");
        const std::string path = folder.Write("users.xml", "old");
        c.make(path + ".tmp", outside);
        // A reader on the pipe, so that opening it to write would not wait.
        const int reader = open((path + ".tmp").c_str(), O_RDONLY | O_NONBLOCK);

        EXPECT_EQ(os::ReplaceFileAtomically(path, "new"), c.saved);
        if (reader >= 0)
            close(reader);
        EXPECT_EQ(ReadWholeFile(path), c.saved ? "new" : "old");
        EXPECT_EQ(ReadWholeFile(outside), "my notes");
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside + ".new")));
        if (c.saved) {
            EXPECT_THAT(FileNames(folder), ::testing::ElementsAre("users.xml"));
        }
    }
}

}  // namespace
