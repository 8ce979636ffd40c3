#include "os/FileAside.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(FileAsideTest, EachDamagedFileKeepsANameOfItsOwn)
{
    TempFolder folder;
    const std::string path = folder.Path() + "Mira.xml";
    for (const char* text : {"first", "second", "third"}) {
        folder.Write("Mira.xml", text);
        EXPECT_FALSE(os::MoveFileAside(path).empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(ReadWholeFile(path + ".damaged"), "first");
    EXPECT_EQ(ReadWholeFile(path + ".damaged-2"), "second");
    EXPECT_EQ(ReadWholeFile(path + ".damaged-3"), "third");
    // Nothing to move: nothing happens.
    EXPECT_EQ(os::MoveFileAside(path), "");
}

}  // namespace
