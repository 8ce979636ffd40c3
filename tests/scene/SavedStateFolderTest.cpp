// The player's last save comes from the profiles file, which players copy
// from elsewhere: the board reads a saved game, or moves one aside, only in
// the per-user folder.
#include "support/BoardWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Every file below the folder with its text.
std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = ReadWholeFile(entry.path().string());
    return files;
}

TEST(SavedStateFolderTest, AStateFileOutsideTheUserFolderIsNeitherReadNorMovedAside)
{
    TempFolder elsewhere;
    const std::string yardGame = elsewhere.Path() + "yard.xml";
    {
        BoardWorld world;
        world.Start();
        world.Run(1200);
        world.Click(600, 500);  // the door loads the Yard
        world.Run(2500);
        ASSERT_EQ(world.ActiveRoom(), "Yard");
        ASSERT_TRUE(world.quest->SaveActiveState(yardGame));
    }
    const std::string notes = elsewhere.Write("notes.txt", "my notes");

    struct Case {
        const char* what;
        std::string lastSave;
        bool roomChange;  // set while playing, before a room change that fails
    };
    const Case cases[] = {
        {"a saved game elsewhere at the start", yardGame, false},
        {"a text file of the user's at the start", notes, false},
        {"a text file of the user's when a room change fails", notes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> before = FilesIn(elsewhere.Path());
        BoardWorld world;
        LogWatch log;
        if (c.roomChange) {
            world.Start();
            world.Run(1200);
            world.profiles.lastSave = c.lastSave;
            world.board->LoadLevel("unreadable.xml", "Yard", "currentPlayer");
            world.Run(2500);
        } else {
            world.profiles.lastSave = c.lastSave;
            world.board->Init();
            world.board->StartGame();
            EXPECT_EQ(log.Count("!Warning: IndBoard: the saved state " + c.lastSave +
                                " lies outside the per-user folder and is not read, starting in the first room"),
                      1)
                << log.NewText();
            EXPECT_EQ(world.profiles.saves, 1) << "the fresh game is the player's";
        }
        EXPECT_EQ(world.ActiveRoom(), "Hall");
        EXPECT_EQ(FilesIn(elsewhere.Path()), before);
    }
}

}  // namespace
