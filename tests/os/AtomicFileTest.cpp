#include "os/AtomicFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <filesystem>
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

}  // namespace
