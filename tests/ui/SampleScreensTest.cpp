// The sample game's players, help, credits, notepad and tutorial windows as
// the game loads them from the resources folder of the source tree, and the
// same windows without their map files.
#include "ScreensFixture.h"

#include "scene/support/SceneEngine.h"
#include "scene/support/SceneTestSupport.h"

#include "core/BaseResources.h"
#include "core/TextMap.h"
#include "core/VarDatabase.h"
#include "engine/IND_Surface.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "ui/PageBook.h"
#include "ui/WidgetCredits.h"
#include "ui/WidgetHelp.h"
#include "ui/WidgetNotepad.h"
#include "ui/WidgetPlayers.h"
#include "ui/WidgetTutorial.h"

#include <gtest/gtest.h>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

class SampleScreensTest : public ::testing::Test {
protected:
    SampleScreensTest() : engine_(kSource, 1024, 768) { }

    // Loads a map without a warning; the test fails otherwise.
    std::unique_ptr<LMap> Load(const std::string& path)
    {
        auto map = std::make_unique<LMap>(engine_.services);
        LogWatch log;
        EXPECT_TRUE(map->Load(path)) << path;
        EXPECT_EQ(log.Count("!Warning"), 0) << path << "\n" << log.NewText();
        return map;
    }

    SceneEngine engine_;
};

TEST_F(SampleScreensTest, WindowMapsHoldTheirFramesAndButtons)
{
    const struct {
        const char* map;
        std::vector<std::string> nodes;
    } windows[] = {
        {"resources\\maps\\GUI\\WindowPlayers.xml",
         {"MainFrame", "TextHeader", "ListBox", "ButtonOk", "ButtonCancel", "ButtonNew", "ButtonDelete"}},
        {"resources\\maps\\GUI\\WindowHelp.xml",
         {"MainFrame", "TextHeader", "ButtonNext", "ButtonPrev", "ButtonClose"}},
        {"resources\\maps\\GUI\\WindowCredits.xml", {"MainFrame", "TextHeader", "ButtonOk", "TextMessage"}},
        {"resources\\maps\\GUI\\WindowNotepad.xml",
         {"MainFrame", "TextHeader", "NotepadButtonNext", "NotepadButtonPrev", "NotepadButtonClose", "PageTitle"}},
        {"resources\\maps\\GUI\\WindowTutorial.xml",
         {"MainFrameWindow", "TextHeader", "ButtonNext", "ButtonPrev", "ButtonStartTutorial", "ButtonCloseTutorial",
          "Arrow"}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.map);
        const std::unique_ptr<LMap> map = Load(window.map);
        for (const std::string& name : window.nodes)
            EXPECT_NE(map->FindNode(name), nullptr) << name;
        // Only layer 0 belongs to a window.
        for (int layer = 1; layer < LMap::kLayerCount; ++layer)
            EXPECT_TRUE(map->GetLayer(layer).empty());
    }
}

TEST_F(SampleScreensTest, CreditsHaveADozenLinesWithTheirTexts)
{
    ASSERT_TRUE(TextMap::Instance()->LoadTexts("resources/text/textui.xml", 0));
    const std::unique_ptr<LMap> map = Load("resources\\maps\\GUI\\WindowCredits.xml");
    int lines = 0;
    for (const auto& node : map->GetLayer(0))
        if (node->GetName().find("1CR") != std::string::npos) {
            ++lines;
            EXPECT_NE(node->GetSurface(), nullptr) << node->GetName();
        }
    EXPECT_EQ(lines, 12);
    for (const char* id : {"WindowCreditsMessage", "Credits01", "Credits12", "NotepadPageTitle",
                           "WindowTutorialSkipMessage", "WindowChangePlayerMessage", "HelpGoal", "TutorialWelcome"})
        EXPECT_FALSE(TextMap::Instance()->GetText(id).text.empty()) << id;
    TextMap::Instance()->Clear();
}

// A line has faded out entirely (the fade distance above the band's top)
// before any of it reaches the message label above the band.
TEST_F(SampleScreensTest, CreditLinesFadeOutBelowTheMessage)
{
    BaseResources settings(kSource + "resources/");
    ASSERT_TRUE(settings.LoadSettings());
    const VarDatabase& vars = *VarDatabase::Instance();
    const int goneAt = vars.GetVal("CreditsTopEdge", 100) - vars.GetVal("CreditsFadeSpeed", 30);
    const std::unique_ptr<LMap> map = Load("resources\\maps\\GUI\\WindowCredits.xml");
    const LMapNode* message = map->FindNode("TextMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->GetSurface(), nullptr);
    const float messageBottom = message->Sprite().GetPosY() + message->GetSurface()->GetHeight() / 2.0f;
    for (const auto& node : map->GetLayer(0))
        if (node->GetName().find("1CR") != std::string::npos) {
            ASSERT_NE(node->GetSurface(), nullptr) << node->GetName();
            EXPECT_GE(goneAt - node->GetSurface()->GetHeight() / 2.0f, messageBottom) << node->GetName();
        }
    VarDatabase::Instance()->Clear();
}

TEST_F(SampleScreensTest, HelpHasThreePagesAndTheTutorialFourOverTheWorkshop)
{
    const std::unique_ptr<LMap> workshop = Load("resources\\maps\\rooms\\Workshop.xml");
    const struct {
        const char* list;
        const char* root;
        size_t pages;
        int contentLayer;
    } books[] = {
        {"resources/maps/help/HelpPages.xml", "HelpPages", 3, 1},
        {"resources/maps/tutorial/TutorialPages.xml", "TutorialPages", 4, 0},
    };
    int roomTargets = 0;
    for (const auto& book : books) {
        SCOPED_TRACE(book.list);
        std::vector<PageListEntry> entries;
        ASSERT_TRUE(ReadPageList(book.list, book.root, entries));
        EXPECT_EQ(entries.size(), book.pages);
        for (const PageListEntry& entry : entries) {
            const std::unique_ptr<LMap> page = Load(entry.mapFile);
            EXPECT_FALSE(page->GetLayer(book.contentLayer).empty()) << entry.id;
            if (book.contentLayer != 0)
                continue;
            // Every pickable tutorial node stands over an object of the Workshop.
            for (const auto& node : page->GetLayer(0))
                if (node->IsPickable() && node->GetName().find("TutorialTarget") == std::string::npos) {
                    EXPECT_NE(workshop->FindNode(node->GetName()), nullptr) << node->GetName();
                    ++roomTargets;
                }
        }
    }
    EXPECT_EQ(roomTargets, 3);
}

class MissingScreenMapsTest : public ScreensFixture { };

TEST_F(MissingScreenMapsTest, EveryWindowStillOpensAndClosesWithAWarning)
{
    const std::string missing = "resources/maps/GUI/Missing.xml";
    const DiaryPageMaps diary;
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    LogWatch log;
    const std::vector<std::pair<std::string, std::shared_ptr<ostrel::WidgetDialog>>> windows = {
        {"WindowPlayers",
         std::make_shared<ostrel::WidgetPlayers>(services_, missing, ostrel::PlayersSources{*players_})},
        {"WindowHelp", std::make_shared<ostrel::WidgetHelp>(services_, missing)},
        {"WindowCredits", std::make_shared<ostrel::WidgetCredits>(services_, missing)},
        {"WindowNotepad",
         std::make_shared<ostrel::WidgetNotepad>(services_, missing, ostrel::NotepadSources{*players_, diary})},
        {"WindowTutorial",
         std::make_shared<ostrel::WidgetTutorial>(services_, missing, ostrel::TutorialSources{*players_})},
    };
    for (const auto& [name, window] : windows)
        Register(window, name);
    EXPECT_GE(log.Count("!Warning"), 5) << log.NewText();
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        widgets_.ShowWidget(name);
        Settle();
        EXPECT_TRUE(window->IsVisible());
        EXPECT_TRUE(window->IsFadeFinished());
        window->OnClose(nullptr, 0, 0, 1);
        Settle();
        EXPECT_FALSE(window->IsVisible());
    }
}

}  // namespace
