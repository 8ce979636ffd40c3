// The sample game's players, help, credits, notepad and tutorial windows as
// the game loads them from the resources folder of the source tree, and the
// same windows without their map files.
#include "ScreensFixture.h"

#include "scene/support/SceneEngine.h"
#include "scene/support/SceneTestSupport.h"

#include "core/BaseResources.h"
#include "core/SettingsFile.h"
#include "core/XmlDocument.h"
#include "core/TextMap.h"
#include "core/VarDatabase.h"
#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "ui/PageBook.h"
#include "ui/WidgetCredits.h"
#include "ui/WidgetHelp.h"
#include "ui/WidgetNotepad.h"
#include "ui/WidgetPlayers.h"
#include "ui/WidgetTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The slash at the end lets callers append a relative path directly, so kSource + "resources/" is
// a complete folder path.
const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

// googletest builds a fresh fixture for each test, so no map or image loaded through engine_ is
// carried over. The singletons the tests fill, TextMap and VarDatabase, outlive the fixture, which
// is why those tests clear them at their end.
class SampleScreensTest : public ::testing::Test {
protected:
    SampleScreensTest() : engine_(kSource, 1024, 768) { }

    // Loads a map without a warning; the test fails otherwise.
    std::unique_ptr<LMap> Load(const std::string& path)
    {
        // The checks here are EXPECT, not ASSERT, because a fatal googletest assertion can't be
        // used in a function that returns a value. After a failed load the caller still gets a
        // non-null map and goes on with its own checks.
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
    // A row pairs a window's map with the node names it must hold. A node renamed in a map has to
    // be renamed here too.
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
        // EXPECT keeps the loop going, so one run names all the nodes a map lacks.
        for (const std::string& name : window.nodes)
            EXPECT_NE(map->FindNode(name), nullptr) << name;
        // Only layer 0 belongs to a window.
        for (int layer = 1; layer < LMap::kLayerCount; ++layer)
            EXPECT_TRUE(map->GetLayer(layer).empty());
    }
}

TEST_F(SampleScreensTest, CreditsHaveADozenLinesWithTheirTexts)
{
    // The texts are in place before the map loads, since the test then expects a drawn surface on
    // the credit lines.
    ASSERT_TRUE(TextMap::Instance()->LoadTexts("resources/text/textui.xml", 0));
    const std::unique_ptr<LMap> map = Load("resources\\maps\\GUI\\WindowCredits.xml");
    int lines = 0;
    for (const auto& node : map->GetLayer(0))
        if (node->GetName().find("1CR") != std::string::npos) {
            // A credit line is recognised by "1CR" anywhere in its node name. Counting them
            // matters because the surface check alone would pass on a map with no such node.
            ++lines;
            EXPECT_NE(node->GetSurface(), nullptr) << node->GetName();
        }
    EXPECT_EQ(lines, 12);
    // The ids are samples: the first and last credit line, and texts of the notepad, tutorial,
    // player, and help windows. An empty text counts as missing.
    for (const char* id : {"WindowCreditsMessage", "Credits01", "Credits12", "NotepadPageTitle",
                           "WindowTutorialSkipMessage", "WindowChangePlayerMessage", "HelpGoal", "TutorialWelcome"})
        EXPECT_FALSE(TextMap::Instance()->GetText(id).text.empty()) << id;
    // TextMap is shared by the whole test program, so it is emptied here to keep these texts out
    // of later tests.
    TextMap::Instance()->Clear();
}

// A line has faded out entirely (the fade distance above the band's top)
// before any of it reaches the message label above the band.
TEST_F(SampleScreensTest, CreditLinesFadeOutBelowTheMessage)
{
    // LoadSettings comes before the reads below, which take the credits' values from the shared
    // VarDatabase and fall back to 100 and 30 where a key is not set.
    BaseResources settings(kSource + "resources/");
    ASSERT_TRUE(settings.LoadSettings());
    const VarDatabase& vars = *VarDatabase::Instance();
    // The height at which a line's centre has faded out. With the fallback values this is 100 - 30
    // = 70.
    const int goneAt = vars.GetVal("CreditsTopEdge", 100) - vars.GetVal("CreditsFadeSpeed", 30);
    const std::unique_ptr<LMap> map = Load("resources\\maps\\GUI\\WindowCredits.xml");
    const LMapNode* message = map->FindNode("TextMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->GetSurface(), nullptr);
    // The sprite's position is taken as the centre of its surface, so half the height leads to the
    // lower edge: a centre at 40 and a height of 30 give 55.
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
    // The room is loaded once, ahead of the books, because the tutorial pages are compared with it
    // node by node.
    const std::unique_ptr<LMap> workshop = Load("resources\\maps\\rooms\\Workshop.xml");
    const struct {
        const char* list;
        const char* root;
        size_t pages;
        // The layer that must not be empty on a page: 1 for the help, 0 for the tutorial. The
        // value also decides below whether the page is compared with the Workshop.
        int contentLayer;
    } books[] = {
        {"resources/maps/help/HelpPages.xml", "HelpPages", 3, 1},
        {"resources/maps/tutorial/TutorialPages.xml", "TutorialPages", 4, 0},
    };
    // Counts the nodes compared with the room over all the tutorial's pages. Without the check of
    // the total at the end, pages with no pickable node would pass unnoticed. A name that stands
    // on two pages counts twice.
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
                    // Nodes with "TutorialTarget" in their name are left out above, so they need
                    // no namesake in the room. For the others the name must match exactly what
                    // FindNode looks up.
                    EXPECT_NE(workshop->FindNode(node->GetName()), nullptr) << node->GetName();
                    ++roomTargets;
                }
        }
    }
    EXPECT_EQ(roomTargets, 3);
}

// The help pages' text is laid on a ruled sheet: every line of it sits on a
// rule (the row under its letters), and the text box has no rule that no
// line sits on. The sheet is drawn for the font of the settings file at the
// box of the pages' maps.
TEST_F(SampleScreensTest, HelpTextSitsOnThePageRules)
{
    std::vector<FontSetting> fonts;
    ASSERT_TRUE(ReadFontSettings(kSource + "resources/", fonts));
    const auto font = std::find_if(fonts.begin(), fonts.end(), [](const FontSetting& f) { return f.id == "WindowTextFont"; });
    ASSERT_NE(font, fonts.end());
    // Keeps what follows the last slash, so "fonts/Some.ttf" gives "Some.ttf". Without a slash,
    // find_last_of returns npos, npos + 1 wraps to 0, and the whole path is kept.
    const std::string file = font->path.substr(font->path.find_last_of('/') + 1);
    IND_TTF_FontManager* manager = IND_TTF_FontManager::Instance();
    // The font gets an id of its own but takes size, bold and italic from the settings, so a
    // changed setting changes the line height measured here and shows up as text off its rules.
    ASSERT_TRUE(manager->AddFont("HelpSheetFont", "/usr/share/fonts/truetype/dejavu/" + file, font->size, font->bold,
                                 font->italic));
    const int lineHeight = manager->GetLineHeight("HelpSheetFont");

    std::vector<PageListEntry> pages;
    ASSERT_TRUE(ReadPageList("resources/maps/help/HelpPages.xml", "HelpPages", pages));
    for (const PageListEntry& page : pages) {
        SCOPED_TRACE(page.mapFile);
        std::string path = kSource + page.mapFile;
        // The page list may write its paths with backslashes, and this path goes straight to the
        // XML loader, so "maps\help" becomes "maps/help" first.
        std::replace(path.begin(), path.end(), '\\', '/');
        TiXmlDocument document;
        ASSERT_TRUE(LoadXmlDocument(document, path));
        // A missing root or "nodes" element turns into a null pointer that is passed along, so the
        // single ASSERT below covers the whole chain.
        const TiXmlElement* nodes = document.RootElement() ? document.RootElement()->FirstChildElement("nodes") : nullptr;
        const TiXmlElement* text = nodes ? nodes->FirstChildElement("textnode") : nullptr;
        ASSERT_TRUE(text);
        EXPECT_EQ(XmlTextAttribute(text, "font"), "WindowTextFont");
        EXPECT_EQ(XmlTextAttribute(text, "valign"), "top");
        const int top = XmlIntAttribute(text, "topT");
        const int height = XmlIntAttribute(text, "heightT");
        IND_Image sheet;
        // The sheet is loaded as an image, not as a surface, because the test reads single pixels
        // from it.
        ASSERT_TRUE(engine_.services.engine.ImageManager->Add(&sheet, XmlTextAttribute(text, "file_surface")));
        const int middle = XmlIntAttribute(text, "leftT") + 2;  // within the text, left of any picture
        // A row counts as ruled if the red value at this one column is above 80. A pixel that
        // can't be read counts as no rule.
        const auto ruled = [&sheet, middle](int row) {
            uint8_t r = 0, g = 0, b = 0, a = 0;
            return sheet.GetPixel(middle, row, r, g, b, a) && r > 80;
        };

        // A column of capitals fills the box as the page's text would.
        std::wstring capitals = L"H";
        // One capital per line that starts within the box, the last possibly cut off. With a line
        // height of 20, a box 90 high gets five, since 4 * 20 = 80 still lies inside; a box 100
        // high gets five as well.
        for (int line = 1; line * lineHeight < height; ++line)
            capitals += L"\nH";
        // The text is drawn with the sheet and the page's own box passed in. The scan below relies
        // on the picture having the sheet's coordinates, so that a row means the same in both.
        IND_TextPicture drawn = manager->XDrawTextEx(
            "HelpSheetFont", capitals, 0, 0, 256 + 1 + 8, 0, 0, 255, 255, false, false, 0.0f, 255, false, false, &sheet,
            0, true, float(XmlIntAttribute(text, "leftT")), float(top), float(XmlIntAttribute(text, "widthT")),
            float(height));
        ASSERT_TRUE(drawn.image);
        // The row under each capital's foot.
        std::vector<int> feet;
        // Scans downwards and notes the first row without letter pixels after a row with them. A
        // capital on rows 10 to 23 gives the foot 24. A capital cut off by the end of the box
        // gives none, because the loop ends inside the letter.
        bool inLetter = false;
        for (int row = top; row < top + height; ++row) {
            bool letter = false;
            for (int column = middle - 2; column < middle + 20 && !letter; ++column) {
                uint8_t r = 0, g = 0, b = 0, a = 0;
                // The limit of 200 lies well above the 80 that marks a rule, so a dim rule is not
                // mistaken for a letter.
                letter = drawn.image->GetPixel(column, row, r, g, b, a) && r > 200;
            }
            if (inLetter && !letter)
                feet.push_back(row);
            inLetter = letter;
        }
        // With no feet found, the loop over them would pass without checking anything.
        ASSERT_GE(feet.size(), 2u);
        for (int foot : feet)
            EXPECT_TRUE(ruled(foot)) << "no rule under the line ending at row " << foot - 1;
        // The opposite direction: the loop above finds lines without a rule, this one finds rules
        // without a line.
        for (int row = top; row < top + height; ++row)
            if (ruled(row)) {
                EXPECT_NE(std::find(feet.begin(), feet.end(), row), feet.end()) << "a rule without a line at row " << row;
            }
        manager->DeleteSurface(drawn.surface);
        // The sheet is a local variable, so it is taken out of the manager before the next page's
        // sheet replaces it.
        engine_.services.engine.ImageManager->Delete(&sheet);
    }
}

// Uses ScreensFixture, with its players, services and widget registry, for windows whose map path
// leads nowhere.
class MissingScreenMapsTest : public ScreensFixture { };

TEST_F(MissingScreenMapsTest, EveryWindowStillOpensAndClosesWithAWarning)
{
    const std::string missing = "resources/maps/GUI/Missing.xml";
    const DiaryPageMaps diary;
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    // Started before the windows are built, so that warnings given by their constructors are
    // counted.
    LogWatch log;
    // The list shares ownership of the windows, so they can still be asked for their state after
    // closing.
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
    // One warning per window is the least expected. The count is a total and doesn't tell which
    // window gave which warning.
    EXPECT_GE(log.Count("!Warning"), 5) << log.NewText();
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        widgets_.ShowWidget(name);
        Settle();
        EXPECT_TRUE(window->IsVisible());
        EXPECT_TRUE(window->IsFadeFinished());
        // The close handler is called directly, so the test needs no button from the map.
        // Visibility is checked only after Settle, which gives the fade time to end.
        window->OnClose(nullptr, 0, 0, 1);
        Settle();
        EXPECT_FALSE(window->IsVisible());
    }
}

}  // namespace
