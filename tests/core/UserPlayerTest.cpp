/*
 * Checks what one player's profile does: turning its HO item group, keeping diary pages, telling
 * whether a saved game is there and following the window's screen mode. Fakes joined to the player
 * through PlayerProfileHooks record what it passes on to the quest and the search bar. The
 * starting group comes from VarDatabase, which the process shares, so the fixture clears it around
 * each test.
 */
#include "core/UserPlayer.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "DummyEngine.h"
#include "ProfileFakes.h"
#include "engine/IND_Window.h"

#include <gtest/gtest.h>

namespace {

class UserPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { VarDatabase::Instance()->Clear(); }
    void TearDown() override { VarDatabase::Instance()->Clear(); }
};

TEST_F(UserPlayerTest, NextHOItemGroupTurnsTheGroupsAndStartsAfresh)
{
    struct Case {
        const char* group;
        int questMode;
        const char* next;
        bool questFollows;
    };
    const Case cases[] = {
        {"1", 1, "2", true}, {"2", 1, "3", true},   {"3", 1, "1", true},   {"3", 0, "1", false},
        {"1", 2, "2", false}, {"0", 1, "0", false}, {"abc", 1, "abc", false}, {"", 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("group \"") + c.group + "\" in mode " + std::to_string(c.questMode));
        // Set before the player is made, which starts with this group, as the assertion below
        // confirms.
        VarDatabase::Instance()->SetText("HOItemGroupID", c.group);
        FakeQuestHOItemGroup quest;
        quest.mode = c.questMode;
        // A value no case leads to, so a quest left alone can be told from one that followed.
        quest.group = "quest's own";
        auto hooks = std::make_shared<PlayerProfileHooks>();
        hooks->hoItemGroup = &quest;
        UserPlayer player(L"Anna");
        player.SetHooks(hooks);
        player.AddDiaryPage("diary_01");
        player.SetLastSave("/saves/Anna.xml");
        ASSERT_EQ(player.GetHOItemGroupID(), c.group);

        // Groups turn 1, 2, 3 and back to 1; a group outside these stays as it is. The quest
        // follows only in mode 1 and only when the group really turned. The fresh start, with no
        // pages, no last save and no tutorial, comes in every case.
        player.NextHOItemGroup();
        EXPECT_EQ(player.GetHOItemGroupID(), c.next);
        EXPECT_EQ(quest.group, c.questFollows ? c.next : "quest's own");
        EXPECT_FALSE(player.IsTutorialEnabled());
        EXPECT_TRUE(player.GetDiaryPages().empty());
        EXPECT_EQ(player.GetCurrentDiaryPage(), "");
        EXPECT_EQ(player.GetLastSave(), "");
    }
}

TEST_F(UserPlayerTest, DiaryPagesKeepTheirOrderAndTheCurrentPage)
{
    FakeDiaryPageListener searchBar;
    auto hooks = std::make_shared<PlayerProfileHooks>();
    hooks->diaryPages = &searchBar;
    UserPlayer player(L"Anna");
    player.SetHooks(hooks);
    EXPECT_EQ(player.GetDiaryPageIndex(), -1);
    player.SelectDiaryPage("diary_01");
    EXPECT_EQ(player.GetCurrentDiaryPage(), "") << "nothing to select without pages";

    // The second diary_01 is dropped: neither the list nor the listener gets it twice.
    for (const char* page : {"diary_01", "diary_02", "diary_01", "diary_03"})
        player.AddDiaryPage(page);
    EXPECT_EQ(player.GetDiaryPages(), (std::vector<std::string>{"diary_01", "diary_02", "diary_03"}));
    EXPECT_EQ(searchBar.added, (std::vector<std::string>{"diary_01", "diary_02", "diary_03"}));
    // The page added last becomes the current one, here index 2 of three.
    EXPECT_EQ(player.GetDiaryPageIndex(), 2);

    player.SelectDiaryPage("diary_02");
    EXPECT_EQ(player.GetDiaryPageIndex(), 1);
    player.SelectDiaryPage("diary_99");
    EXPECT_EQ(player.GetCurrentDiaryPage(), "diary_03") << "an unknown page selects the last";

    player.ResetProgress();
    player.AddDiaryPage("diary_02");
    player.ResetProgress();
    EXPECT_EQ(player.GetDiaryPageIndex(), -1);
}

TEST_F(UserPlayerTest, AGameStartsFromTheLastSaveOnlyWhenItsFileIsThere)
{
    TempFolder folder;
    const std::string saved = folder.Write("Anna.xml", "<ActiveState/>");
    const struct {
        std::string lastSave;
        bool hasGame;
    } cases[] = {{"", false}, {folder.Path() + "Gone.xml", false}, {folder.Path(), false}, {saved, true}};
    // The folder's own path exists but is not a file, so it does not count as a saved game.
    for (const auto& c : cases) {
        UserPlayer player(L"Anna");
        player.SetLastSave(c.lastSave);
        EXPECT_EQ(player.HasSavedGame(), c.hasGame) << c.lastSave;
    }
}

TEST_F(UserPlayerTest, TheScreenModeFollowsThePlayerAndThePlayerTheWindow)
{
    DummyEngine dummy;
    IND_Window* window = dummy.engine->Window;
    ASSERT_FALSE(window->IsFullScreen());
    UserPlayer player(L"Anna");
    player.SetFullScreen(false);
    EXPECT_TRUE(player.ApplyOptions()) << "nothing to change";
    EXPECT_FALSE(window->IsFullScreen());

    player.SetFullScreen(true);
    // ApplyOptions switches the window to the player's mode, and the width below shows that its
    // size changed with it.
    EXPECT_TRUE(player.ApplyOptions());
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_TRUE(dummy.engine->IsFullScreen()) << "the wrapper records the mode";
    EXPECT_EQ(window->GetWidth(), 1920);

    // A save takes the window's mode, however it came about.
    TempFolder folder;
    UserPlayersManager store;
    ASSERT_TRUE(store.AddPlayer(L"Anna"));
    // The window is still full screen from the steps above. Save reads the mode from it and
    // overwrites the false set here.
    store.GetActivePlayer()->SetFullScreen(false);
    store.Save(folder.Path());
    EXPECT_TRUE(store.GetActivePlayer()->IsFullScreen());
}

}  // namespace
