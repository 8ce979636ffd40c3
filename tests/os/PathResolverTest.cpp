/*
 * Tests the helpers that turn names written in the game's data into real paths, along with the
 * atomic save, the seeded random numbers and the data folder. The path tests build a small tree in
 * a temporary folder and make it the program folder, against which relative names are resolved.
 * That folder and the environment variables belong to the whole process, so each test that changes
 * them puts the earlier value back at its end.
 */
#include "os/AtomicFile.h"
#include "os/PathResolver.h"
#include "os/ProgramFolder.h"
#include "os/Random.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(PathResolverTest, Normalisation)
{
    // A ".." removes the part before it; at the root there is nothing left to remove, so
    // "/abs/../../x" becomes "/x", while a relative "../up" keeps its dots.
    const struct {
        const char* name;
        const char* normal;
    } cases[] = {
        {"resources\\maps\\\\GUI\\menu.xml", "resources/maps/GUI/menu.xml"},
        {"resources//maps//roomPart.xml", "resources/maps/roomPart.xml"},
        {"a/b/../c/./d", "a/c/d"},
        {"../up", "../up"},
        {"/abs/../../x", "/x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::NormalizePath(c.name), c.normal) << c.name;
}

TEST(PathResolverTest, IsInFolderOnlyBelowTheFolderAsWritten)
{
    // The dots are worked out before comparing: three steps up from /home/u/game end at the root,
    // so that path is outside. The folder itself is not inside, and gamex shares only its first
    // letters with game.
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/home/u/game/Anna.xml", "/home/u/game/", true},
        {"/home/u/game/sub/Anna.xml", "/home/u/game", true},
        {"/home/u/game/../../../escaped.xml", "/home/u/game/", false},
        {"/home/u/game/x/../../game/Anna.xml", "/home/u/game/", true},
        {"/home/u/game", "/home/u/game/", false},
        {"/home/u/gamex/Anna.xml", "/home/u/game/", false},
        {"/home/u/notes.txt", "/home/u/game/", false},
        {"C:\\Users\\u\\game\\Anna.xml", "/home/u/game/", false},
        {"Anna.xml", "/home/u/game/", false},
        // Without a folder of its own the game keeps its files in the working folder.
        {"SaveActiveStateGame.xml", "", true},
        {"../escaped.xml", "", false},
        {"/etc/passwd", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::IsInFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(PathResolverTest, FindsFilesWithoutRegardToCase)
{
    TempFolder folder;
    const std::string previous = os::ProgramFolder();
    os::SetProgramFolder(folder.Path());
    const std::string real = folder.Write("Resources/Maps/GUI/MainMenu.xml", "x");
    const std::string root = std::filesystem::canonical(folder.Path()).string();

    EXPECT_EQ(std::filesystem::canonical(os::ResolvePath("resources\\maps\\gui\\mainmenu.XML")),
              std::filesystem::canonical(real));
    EXPECT_EQ(std::filesystem::canonical(os::ResolvePath("RESOURCES//MAPS/x/../GUI/MainMenu.xml")),
              std::filesystem::canonical(real));
    // A name that matches nothing keeps its unmatched part as written, so it
    // can name a file to be made in an existing folder.
    EXPECT_EQ(os::ResolvePath("resources/maps/new.xml"), folder.Path() + "Resources/Maps/new.xml");
    EXPECT_EQ(os::ResolvePath(root + "/RESOURCES"), root + "/Resources");
    os::SetProgramFolder(previous);
}

// Folder listings are remembered between lookups; a file made later must
// still be found, also when the remembered listing was old enough to trust.
TEST(PathResolverTest, FindsFilesMadeAfterAMiss)
{
    TempFolder folder;
    const std::string previous = os::ProgramFolder();
    os::SetProgramFolder(folder.Path());
    folder.Write("Pics/a.png", "x");
    const std::filesystem::path pics = folder.Path() + "Pics";
    // The folder is dated an hour back so that its listing passes for an old one; adding or
    // removing an entry later gives it a new time.
    std::filesystem::last_write_time(pics, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // A miss still corrects the part that matched: pics becomes Pics, and the file name stays as
    // asked.
    EXPECT_EQ(os::ResolvePath("pics/B_over.PNG"), folder.Path() + "Pics/B_over.PNG");
    EXPECT_EQ(os::ResolvePath("pics/A.PNG"), folder.Path() + "Pics/a.png");
    folder.Write("Pics/b_over.png", "x");
    EXPECT_EQ(os::ResolvePath("pics/B_over.PNG"), folder.Path() + "Pics/b_over.png");
    // A removed file must be forgotten too, so the name falls back to the spelling of the request.
    std::filesystem::remove(pics / "a.png");
    EXPECT_EQ(os::ResolvePath("pics/A.PNG"), folder.Path() + "Pics/A.PNG");
    os::SetProgramFolder(previous);
}

TEST(AtomicFileTest, ReplacesWholeOrNotAtAll)
{
    TempFolder folder;
    const std::string path = folder.Write("state.xml", "old");
    ASSERT_TRUE(os::ReplaceFileAtomically(path, "new contents"));
    EXPECT_EQ(ReadWholeFile(path), "new contents");
    EXPECT_FALSE(os::ReplaceFileAtomically(folder.Path() + "missing/state.xml", "x"));
    // One entry means that neither a temporary file nor the missing folder was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange)
{
    os::SeedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(os::Rand());
    // The generator is shared state: seeding again restarts its sequence, so the next 1000 values
    // must match.
    os::SeedRandom(42);
    for (int value : first) {
        EXPECT_EQ(os::Rand(), value);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, os::kRandMax);
    }
}

TEST(ProgramFolderTest, DataFolderFollowsXdg)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate what getenv returned; later the pointer is
    // only compared with null.
    const std::string keep = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(os::ApplicationDataFolder(), "/data/home/");
    // The XDG rules have a relative path ignored, so the folder under HOME is used.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(os::ApplicationDataFolder(), "/home/player/.local/share/");
    setenv("HOME", home.c_str(), 1);
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
