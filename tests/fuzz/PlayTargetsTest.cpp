// The play targets open what the input's first byte chooses, on the map the
// input carries: otherwise they would fuzz one game, or none, whatever the
// input says.
#include "FuzzTargets.h"
#include "PlayScript.h"

#include "app/WidgetCatalogue.h"
#include "scene/support/SceneTestSupport.h"
#include "ui/WidgetDialogBox.h"

#include <gtest/gtest.h>

namespace {

// A map that does not parse: the log then says which file the bytes became.
std::string Input(int choice)
{
    std::string bytes(PlayScript::kHeaderSize, '\0');
    bytes[0] = char(choice);
    return bytes + "<map><nodes>";
}

void ExpectMapRead(const char* target, int choice, const std::string& mapFile)
{
    SCOPED_TRACE(std::string(target) + " " + std::to_string(choice) + " " + mapFile);
    const LogWatch log;
    FindFuzzTarget(target)->run(Input(choice));
    const std::string text = log.NewText();
    const size_t loading = text.find("Game: Loading map file: " + mapFile + "\n");
    ASSERT_NE(loading, std::string::npos) << text;
    EXPECT_NE(text.find("Can't open file", loading), std::string::npos) << text;
}

TEST(PlayTargetsTest, TheFirstByteChoosesTheGameOrWindowThatReadsTheInputsMap)
{
    const std::vector<WidgetCatalogue::Entry>& games = WidgetCatalogue::MiniGames();
    for (size_t i = 0; i < games.size(); ++i)
        ExpectMapRead("minigame", int(i), games[i].mapFile);
    // The high bit: the bytes are the frame's map, read at every game's Init.
    ExpectMapRead("minigame", 0x80 + 3, WidgetCatalogue::kFrameMapPath);

    int choice = 0;
    for (const WidgetCatalogue::Entry& window : WidgetCatalogue::Windows())
        if (*window.mapFile)
            ExpectMapRead("window_map", choice++, window.mapFile);
    // Then a notice box and a question box.
    ExpectMapRead("window_map", choice, ostrel::WidgetDialogBox::kDefaultMapPath);
    ExpectMapRead("window_map", choice + 1, ostrel::WidgetDialogBox::kDefaultMapPath);
}

}  // namespace
