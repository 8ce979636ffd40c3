/*
 * Checks that a damaged file is set aside next to its old place under a name not yet taken. Moving
 * empties the old place and copying leaves it filled, and both answer with an empty string when
 * there is no file.
 */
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

TEST(FileAsideTest, ACopyAsideLeavesTheFileInPlace)
{
    TempFolder folder;
    const std::string path = folder.Write("users.xml", "as read");
    // The plain .damaged name is taken beforehand, so the copy must go to .damaged-2 and the older
    // one keep its text.
    folder.Write("users.xml.damaged", "older");
    EXPECT_EQ(os::CopyFileAside(path), path + ".damaged-2");
    EXPECT_EQ(ReadWholeFile(path), "as read");
    EXPECT_EQ(ReadWholeFile(path + ".damaged"), "older");
    EXPECT_EQ(ReadWholeFile(path + ".damaged-2"), "as read");
    EXPECT_EQ(os::CopyFileAside(folder.Path() + "missing.xml"), "");
}

}  // namespace
