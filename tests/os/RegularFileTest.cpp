#include "os/RegularFile.h"
#include "support/TempFolder.h"
#include "support/WaitingOpen.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Only a regular file is read; anything else in its place is refused at
// once. A named pipe nobody writes to once stopped the game's start before
// its window opened.
TEST(RegularFileTest, OnlyARegularFileIsReadAndNothingElseIsWaitedOn)
{
    TempFolder folder;
    const std::string file = folder.Write("users.xml", "profiles");
    const std::string pipe = folder.Path() + "pipe.xml";
    ASSERT_TRUE(MakeNamedPipe(pipe));
    std::filesystem::create_directories(folder.Path() + "folder.xml");
    std::filesystem::create_symlink(pipe, folder.Path() + "link-to-pipe.xml");
    const struct {
        const char* what;
        std::string path;
        bool read;
    } cases[] = {
        {"a regular file", file, true},
        {"a named pipe", pipe, false},
        {"a link to a named pipe", folder.Path() + "link-to-pipe.xml", false},
        {"a folder", folder.Path() + "folder.xml", false},
        {"nothing", folder.Path() + "missing.xml", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        bool read = false;
        EXPECT_TRUE(ReturnsWithoutWaitingOn(pipe, O_WRONLY, [&] { read = os::ReadRegularFile(c.path, bytes); }));
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(bytes, c.read ? "profiles" : "");
    }
}

}  // namespace
