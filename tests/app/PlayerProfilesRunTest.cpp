// The player profiles in the real program: a profiles file from elsewhere
// keeps every file the game touches in the per-user folder, the first
// player made is on disk at once, whatever happens to the game after, and a
// saved game already in the folder under the new player's name is kept.
// Links and pipes in the folder are never written through nor waited on.
#include "GameRunFixture.h"
#include "app/support/ChildGameSetup.h"
#include "app/support/SampleGamePlay.h"

#include "app/GameMain.h"
#include "os/ProgramFolder.h"
#include "support/WaitingOpen.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace sample_play;

namespace {

// One player, Eve, active, as the game writes her but for the id and the
// last save.
std::string ProfilesOfEve(const std::string& id, const std::string& lastSave)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<!DOCTYPE boost_serialization>
<boost_serialization signature="serialization::archive" version="18">
<cPManager class_id="0" tracking_level="0" version="0">
	<mPlayers class_id="1" tracking_level="0" version="0">
		<count>1</count>
		<item_version>0</item_version>
		<item class_id="2" tracking_level="0" version="0">
			<first>Eve</first>
			<second class_id="3" tracking_level="0" version="1">
				<px class_id="4" tracking_level="1" version="2" object_id="_0">
					<mName>Eve</mName>
					<mId>)" + id + R"(</mId>
					<mLastSave>)" + lastSave + R"(</mLastSave>
					<mFullScreen>0</mFullScreen>
					<mMusicVol>0.75</mMusicVol>
					<mSoundVol>0.75</mSoundVol>
					<mTutorialEnable>1</mTutorialEnable>
					<mHOItemGroupID>1</mHOItemGroupID>
					<mDiaryPages class_id="5" tracking_level="0" version="0">
						<count>0</count>
						<item_version>0</item_version>
					</mDiaryPages>
					<mCurrentDiaryPage></mCurrentDiaryPage>
				</px>
			</second>
		</item>
	</mPlayers>
	<mActivePlayer>
		<px class_id_reference="4" object_id_reference="_0"></px>
	</mActivePlayer>
</cPManager>
</boost_serialization>
)";
}

// A saved game left in the room, which was entered from the Workshop.
std::string SavedGameIn(const std::string& room)
{
    return R"(<?xml version="1.0" ?>
<ActiveState gameMode="0">
	<Rooms activeRoomMapID="Level1" activeRoomID=")" +
           room + R"(">
		<Room roomID=")" +
           room + R"(" roomIsActive="1" GameMode="0" />
		<Room roomID="Workshop" roomIsActive="1" GameMode="0" />
	</Rooms>
	<Counters />
	<QUItems />
	<Inventory ActiveIItemID="" />
</ActiveState>
)";
}

class PlayerProfilesRunTest : public GameRunFixture {
protected:
    void SetUp() override
    {
        GameRunFixture::SetUp();
        // The single-instance lock lives apart from the files watched.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        Install(Form::Packed);
        fs::create_directories(UserFolder());
    }

    // Plays the steps in a child process: its wait status, or none when it
    // still ran after the time allowed.
    std::optional<int> Play(Steps steps)
    {
        const pid_t child = fork();
        if (child == 0) {
            os::SetProgramFolder(folder_.Path());
            UseWideDesktopAndManualClock();
            PlayDriver::Options options;
            options.reportFile = ReportPath();
            PlayDriver play(std::move(steps), options);
            std::exit(RunGame(play.Hooks()));
        }
        return WaitForEnd(child, std::chrono::seconds(280));
    }

    std::string ReportPath() const { return runtime_.Path() + "play-report.txt"; }

    // Every file but the game's own and the per-user folder's, with its text.
    std::map<std::string, std::string> FilesBesideTheUserFolder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && path.rfind(UserFolder(), 0) != 0 &&
                path.rfind(folder_.Path() + "resources/", 0) != 0)
                files[path] = ReadWholeFile(path);
        }
        return files;
    }

    // The per-user folder's files that were kept aside.
    std::vector<std::string> KeptAside() const
    {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(UserFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged") != std::string::npos || name.find(".kept") != std::string::npos)
                kept.push_back(name);
        }
        return kept;
    }

    TempFolder runtime_;
};

// The three profiles of players who copied their files from elsewhere: an id
// that climbs out of the folder, a last save that names a text file of the
// user's, an old player whose id is the profiles file's. Eve plays on in her
// own file; nothing outside the folder is written, renamed or read, and the
// profiles file stays the profiles file.
TEST_F(PlayerProfilesRunTest, AProfilesFileFromElsewhereKeepsTheGameInTheUserFolder)
{
    const std::string notes = folder_.Write("notes.txt", "my notes");
    const struct {
        const char* what;
        std::string id;
        std::string lastSave;
    } cases[] = {
        {"an id that climbs out", "../../../escaped", UserFolder() + "../../../escaped.xml"},
        {"a last save naming a text file", "Eve", notes},
        {"the profiles file's id", "users", UserFolder() + "users.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(UserFolder());
        folder_.Write("data/Harrowmint/Ostrel - Amberdisc/users.xml", ProfilesOfEve(c.id, c.lastSave));
        const std::map<std::string, std::string> before = FilesBesideTheUserFolder();

        const std::optional<int> status = Play(Join({
            StartToMainMenu(),
            {
                Expect("Eve plays",
                       [](PlayDriver& play) {
                           play.Expect(ActivePlayer() && ActivePlayer()->GetName() == L"Eve", "another player");
                       }),
                CloseTheWindow(),
            },
        }));
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(ReadWholeFile(ReportPath()), "done\n");
        EXPECT_EQ(FilesBesideTheUserFolder(), before);
        EXPECT_EQ(KeptAside(), std::vector<std::string>());
        const std::string profiles = ReadWholeFile(UserFolder() + "users.xml");
        EXPECT_NE(profiles.find("<mId>Eve</mId>"), std::string::npos) << profiles;
        EXPECT_NE(profiles.find("<mLastSave>" + UserFolder() + "Eve.xml</mLastSave>"), std::string::npos) << profiles;
        EXPECT_NE(ReadWholeFile(UserFolder() + "Eve.xml").find("<ActiveState"), std::string::npos);
    }
}

// At the first start the player names themself and plays in the first room;
// the game is killed before any room change. The next start knows the
// player, and the game played so far.
TEST_F(PlayerProfilesRunTest, AFirstPlayerMadeIsOnDiskBeforeAnyRoomChange)
{
    const auto nameBox = [] { return std::shared_ptr<WidgetBase>(NameBox()); };
    const std::optional<int> status = Play(Join({
        StartToMainMenu(),
        {
            WaitUntil("the name box is open", [](PlayDriver&) { return WindowShown(NameBox()); }),
            TypeText(L"Mira"),
            ClickButton("the name box", nameBox, "ButtonYes"),
            WaitUntil("the name box has gone", [](PlayDriver&) { return WindowGone(NameBox()); }),
            Step{"the game is killed", [](PlayDriver&) { raise(SIGKILL); }, nullptr},
        },
    }));
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
    EXPECT_EQ(ReadWholeFile(ReportPath()), "") << "no step failed";
    const std::string profiles = ReadWholeFile(UserFolder() + "users.xml");
    EXPECT_NE(profiles.find("<first>Mira</first>"), std::string::npos) << profiles;
    EXPECT_NE(ReadWholeFile(UserFolder() + "Mira.xml").find("activeRoomID=\"Workshop\""), std::string::npos);
}

// Anna saved a game in the Study; then the profiles were lost. At the next
// start the name box asks, and Anna types her name again: her new game
// starts in the Workshop and the Study game is kept aside, said in the log.
// Put back in place of the new one while the game is closed, as the README
// tells, it is played on at the next start.
TEST_F(PlayerProfilesRunTest, ANewPlayerKeepsASavedGameOfItsNameAside)
{
    const std::string study = SavedGameIn("Study");
    const std::string annas = folder_.Write("data/Harrowmint/Ostrel - Amberdisc/Anna.xml", study);
    std::optional<int> status = Play(Join({
        StartToMainMenu(),
        {
            WaitUntil("the name box is open", [](PlayDriver&) { return WindowShown(NameBox()); }),
            TypeText(L"Anna"),
            Step{"press Enter", [](PlayDriver& play) { play.PressKey(IND_RETURN); }, nullptr},
            WaitUntil("the name box has gone", [](PlayDriver&) { return WindowGone(NameBox()); }),
            Wait(2000),
            CloseTheWindow(),
        },
    }));
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(ReadWholeFile(ReportPath()), "done\n");
    EXPECT_EQ(ReadWholeFile(annas + ".kept"), study);
    EXPECT_NE(ReadWholeFile(annas).find("activeRoomID=\"Workshop\""), std::string::npos);
    EXPECT_TRUE(LogHas("!Warning: Players: the saved game " + annas + " was there before \"Anna\" was made; it is kept as " +
                       annas + ".kept"));

    fs::rename(annas + ".kept", annas);
    status = Play(Join({
        ResumeFromMainMenu(L"Anna"),
        {
            Expect("Anna plays on in the Study",
                   [](PlayDriver& play) { play.Expect(ActiveRoom() == "Study", "the room is " + ActiveRoom()); }),
            CloseTheWindow(),
        },
    }));
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(ReadWholeFile(ReportPath()), "done\n");
    EXPECT_EQ(KeptAside(), std::vector<std::string>());
}

// Players copy and unpack the per-user folder. The temporaries of the three
// saves (the profiles, Eve's game, and the working state that loading her
// game writes first) and the log as links to files of the player's, or the
// profiles and the log as named pipes that nothing writes to or reads: the
// game reaches its room, the files outside the folder stay as they were, and
// the log and the profiles in such a place are kept aside.
TEST_F(PlayerProfilesRunTest, LinksAndPipesInTheUserFolderAreNeitherWrittenThroughNorWaitedOn)
{
    const struct {
        const char* what;
        std::vector<std::string> links;
        std::vector<std::string> pipes;
        std::vector<std::string> kept;
    } cases[] = {
        {"links", {"users.xml.tmp", "Eve.xml.tmp", "SaveActiveStateGame.xml.tmp", "sysdebug.log"}, {},
         {"sysdebug.log.damaged"}},
        {"pipes", {}, {"users.xml", "sysdebug.log"}, {"sysdebug.log.damaged", "users.xml.damaged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(UserFolder());
        fs::create_directories(UserFolder());
        folder_.Write("data/Harrowmint/Ostrel - Amberdisc/users.xml", ProfilesOfEve("Eve", UserFolder() + "Eve.xml"));
        folder_.Write("data/Harrowmint/Ostrel - Amberdisc/Eve.xml", SavedGameIn("Workshop"));
        for (const std::string& link : c.links)
            fs::create_symlink(folder_.Write("notes for " + link, "my notes"), UserFolder() + link);
        for (const std::string& pipe : c.pipes) {
            fs::remove(UserFolder() + pipe);
            ASSERT_TRUE(MakeNamedPipe(UserFolder() + pipe));
        }
        const std::map<std::string, std::string> before = FilesBesideTheUserFolder();

        const std::optional<int> status = Play(Join({
            StartToMainMenu(),
            {
                WaitUntil("the Workshop is shown", [](PlayDriver&) { return RoomShown("Workshop"); }),
                CloseTheWindow(),
            },
        }));
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(ReadWholeFile(ReportPath()), "done\n");
        EXPECT_EQ(FilesBesideTheUserFolder(), before);
        std::vector<std::string> kept = KeptAside();
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
        EXPECT_NE(ReadWholeFile(UserFolder() + "users.xml").find("cPManager"), std::string::npos);
    }
}

}  // namespace
