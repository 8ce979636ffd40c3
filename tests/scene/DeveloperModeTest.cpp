// The developer mode: inert without "DebugMode", the overlay and its watch
// lines, the zoom keys, saving and loading the game state through the
// chooser.
#include "support/BoardWorld.h"

#include "scene/DeveloperMode.h"
#include "scene/Listener.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One watch is on a variable and one on a counter that does not exist, so the overlay has to show
// a line for a failed look-up too.
const char* const kTwoWatches = R"(<SettingList><InitVars>
<var varID="TraceVar" varText="PlayerName"/>
<var varID="TraceCounter" varText="missing"/>
</InitVars></SettingList>)";

// Lines are newlines plus one, so "a" gives 1 and "a", newline, "b" gives 2; an empty text gives
// 0.
int LineCount(const std::string& text)
{
    return text.empty() ? 0 : int(std::count(text.begin(), text.end(), '\n')) + 1;
}

// The ending counts wherever it stands in the name, so state.xml.bak is kept as it is. The
// comparison heeds case: state.XML becomes state.XML.xml.
TEST(DeveloperModeTest, XmlEndingIsAppendedUnlessTheNameHoldsIt)
{
    const struct {
        const char* chosen;
        const char* used;
    } cases[] = {
        {"/tmp/state", "/tmp/state.xml"},
        {"/tmp/state.xml", "/tmp/state.xml"},
        {"/tmp/state.xml.bak", "/tmp/state.xml.bak"},
        {"/tmp/state.XML", "/tmp/state.XML.xml"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DeveloperMode::WithXmlEnding(test.chosen), test.used);
}

// Nothing sets DebugMode here, so the same keys that work in DeveloperBoard must open no overlay,
// call no chooser and leave the zoom at 1.
TEST(DeveloperModeBoardTest, KeysAreInertWithDebugModeZero)
{
    BoardWorld world;
    world.Start();
    world.PressKeys({IND_LCTRL}, IND_F12);
    Listener& listener = *world.board->GetListener();
    EXPECT_FALSE(listener.IsOverlayOn());
    EXPECT_EQ(listener.GetOverlayText(), "");
    world.PressKeys({IND_LCTRL}, IND_S);
    world.PressKeys({}, IND_KEYUP);
    EXPECT_TRUE(world.chooserCalls.empty());
    EXPECT_FLOAT_EQ(listener.GetZoom(Listener::kScene), 1.0f);
}

// Starts the board with DebugMode 1 and the two watches, then switches the overlay on, so each
// test begins with it showing. The right Ctrl key is used here and the left one in the tests,
// which covers both.
class DeveloperBoard : public ::testing::Test {
protected:
    DeveloperBoard() : world_(kTwoWatches)
    {
        world_.vars.SetVal("DebugMode", 1);
        world_.Start();
        world_.PressKeys({IND_RCTRL}, IND_F12);
    }

    Listener& listener() { return *world_.board->GetListener(); }

    BoardWorld world_;
};

TEST_F(DeveloperBoard, OverlayShowsStatisticsAndOneLinePerWatch)
{
    ASSERT_TRUE(listener().IsOverlayOn());
    world_.Frame();
    const std::string& text = listener().GetOverlayText();
    // A result of 0 from rfind with start 0 means that the text begins with these words. The 7
    // lines below are five of statistics and one for each of the two watches.
    EXPECT_EQ(text.rfind("In game mode\nFps: ", 0), 0u) << text;
    EXPECT_EQ(LineCount(text), 7) << text;
    EXPECT_NE(text.find("\nQUitems: 0"), std::string::npos);
    EXPECT_NE(text.find("\nVar PlayerName: val:0 ; text:"), std::string::npos);
    EXPECT_NE(text.find("\nCountermissing not found!"), std::string::npos);
    EXPECT_TRUE(world_.gui->GetInfoText().IsShow());

    world_.PressKeys({IND_LCTRL}, IND_F12);
    EXPECT_EQ(listener().GetOverlayText(), "");
}

TEST_F(DeveloperBoard, ZoomDownStopsAboveZero)
{
    // Only the key press is sent and no release, so the key counts as held during the whole run
    // and the zoom has time to reach its lower limit.
    world_.input.Inject({InputEvent::Type::KeyDown, IND_KEYDOWN});
    world_.Run(5000);
    const float zoom = listener().GetZoom(Listener::kScene);
    EXPECT_FLOAT_EQ(zoom, DeveloperMode::kMinZoom);
    EXPECT_FLOAT_EQ(listener().GetZoom(Listener::kLayer0), DeveloperMode::kMinZoom);
    // A point at x 512 keeps its world position at any zoom, so the expected value needs no
    // scaling; a zoom of 0 would give no usable number here.
    world_.Point(512, 384);  // the world position divides by the zoom
    EXPECT_FLOAT_EQ(listener().GetWorldX(), 512.0f);
}

// An empty answer stands for a cancelled chooser. The chooser is still asked once per key, with
// its own title for saving and for loading, and the room stays the same.
TEST_F(DeveloperBoard, CancelledChooserSavesNothing)
{
    world_.chooserAnswer = "";
    world_.PressKeys({IND_LCTRL}, IND_S);
    ASSERT_EQ(world_.chooserCalls.size(), 1u);
    EXPECT_EQ(world_.chooserCalls[0], "Choose a location to save the file");
    world_.PressKeys({IND_LCTRL}, IND_O);
    EXPECT_EQ(world_.chooserCalls.back(), "Choose a location to load the file");
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
}

TEST_F(DeveloperBoard, SavesWithXmlEndingAndLoadsBack)
{
    // The name is given without an ending, so the saved file must be dev.xml. Loading is then
    // given the full name, and must bring back the room without a warning.
    world_.chooserAnswer = world_.user.Path() + "dev";
    world_.PressKeys({IND_LCTRL}, IND_S);
    EXPECT_TRUE(std::filesystem::is_regular_file(world_.user.Path() + "dev.xml"));

    world_.chooserAnswer = world_.user.Path() + "dev.xml";
    LogWatch log;
    world_.PressKeys({IND_LCTRL}, IND_O);
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
}

// Fault: the loaded state's room came back under a window left open over the
// room before (the tutorial's first page).
TEST_F(DeveloperBoard, ALoadedStateClosesTheWindowsOverTheRoomAndACancelledLoadDoesNot)
{
    world_.chooserAnswer = world_.user.Path() + "dev.xml";
    world_.PressKeys({IND_LCTRL}, IND_S);
    // The test keeps its own shared pointer, so the window can still be examined after the load
    // has closed it.
    auto window = std::make_shared<RecordingWidget>(CIndieLib::Instance());
    window->Init(0, 0, 300, 200, world_.widgets.GetNextWidgetId(), "WindowTutorial");
    world_.widgets.AddWidget(window);
    world_.widgets.ShowWidget("WindowTutorial");

    world_.chooserAnswer = "";
    world_.PressKeys({IND_LCTRL}, IND_O);
    EXPECT_TRUE(window->IsVisible());

    world_.chooserAnswer = world_.user.Path() + "dev.xml";
    // Taken after the cancelled load and right before the real one, so the one extra show can only
    // come from the real load.
    const int barShows = world_.searchBar->shows;
    world_.PressKeys({IND_LCTRL}, IND_O);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(world_.searchBar->shows, barShows + 1) << "the loaded room brings the search bar back";
    EXPECT_TRUE(world_.searchBar->IsVisible());
}

// Without the dialog program the chooser answers at once with devstate.xml in the given folder and
// logs that name, so the developer can find the file. Where zenity is installed the test is
// skipped, since the call would go to the dialog instead.
TEST(DeveloperChooserTest, WithoutZenityTheStateGoesToTheUserFolder)
{
    if (IsZenityInstalled())
        GTEST_SKIP() << "zenity is installed here";
    LogWatch log;
    const std::string chosen = MakeDeveloperFileChooser("/home/u/")("Choose a location to save the file", false);
    EXPECT_EQ(chosen, "/home/u/devstate.xml");
    EXPECT_EQ(log.Count("devstate.xml"), 1);
}

}  // namespace
