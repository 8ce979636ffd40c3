// The notepad window: its page buttons and counter for each place in the
// diary, turning pages, and closing.
#include "ScreensFixture.h"

#include "scene/LMap.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/NotepadCounter.h"
#include "ui/WidgetHelp.h"
#include "ui/WidgetNotepad.h"

#include <gtest/gtest.h>

namespace {

// Pure arithmetic test with no window: MakeNotepadCounter takes a zero-based index and a count and
// returns which buttons to show and the text between them.
TEST(NotepadCounterTest, ButtonsAndCounterFollowThePlaceInTheDiary)
{
    // The shown number is the index plus one, so index 2 of 7 reads 3/7. The next button goes at
    // the last index (6 of 7) and the previous one at index 0; a single page is both at once and
    // has neither.
    const struct {
        int index, count;
        bool next, prev, counterShown;
        const wchar_t* counter;
    } cases[] = {
        {0, 7, true, false, true, L"1/7"},
        {2, 7, true, true, true, L"3/7"},
        {6, 7, false, true, true, L"7/7"},
        {0, 1, false, false, true, L"1/1"},
        // A current page missing from the list counts as the last one.
        {7, 7, false, true, true, L"7/7"},
        // An empty diary shows nothing to turn and no counter.
        {-1, 0, false, false, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        const NotepadCounter shown = MakeNotepadCounter(c.index, c.count, L"");
        EXPECT_EQ(shown.nextShown, c.next);
        EXPECT_EQ(shown.prevShown, c.prev);
        EXPECT_EQ(shown.counterShown, c.counterShown);
        EXPECT_EQ(shown.counter, c.counter);
    }
}

// With a title text given, the numbers fill its placeholders: index 2 of 7 puts 3 and 7 in.
// {pagenum} stands twice here, so replacing just the first one would fail.
TEST(NotepadCounterTest, TitleTextTakesBothNumbersWhereverTheyStand)
{
    EXPECT_EQ(MakeNotepadCounter(2, 7, L"Page {pagenum} of {pagescount} ({pagenum})").counter, L"Page 3 of 7 (3)");
}

}  // namespace

namespace {

using ostrel::WidgetNotepad;

// Counts the calls and does nothing else, which lets a test tell the ways of closing that stop the
// effect from those that leave it running.
class RecordingDiaryButton : public ostrel::DiaryButtonEffect {
public:
    void StopDiaryButtonEffect() override { ++stops; }
    int stops = 0;
};

// Holds a notepad window over seven small page maps. Each map has one button on layer 1 named
// after its page, so the page on screen can be recognised by that node's name.
class NotepadWindowTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/NotepadTest.xml";

    NotepadWindowTest()
    {
        // The counter starts as 0/0, a text no test expects, so a title the window never filled in
        // would be noticed.
        WriteTestFile(
            kMap,
            WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                      Node("NotepadButtonPrev", "button", 60, 170) + Node("NotepadButtonClose", "button", 200, 170) +
                      Node("NotepadButtonNext", "button", 340, 170) + TextNode("PageTitle", "0/0", 200, 130)));
        for (int i = 1; i <= 7; ++i) {
            const std::string id = "p" + std::to_string(i);
            WriteTestFile("resources/maps/diary/" + id + ".xml", WindowMap(Node(id, "button", 200, 80, 1)));
            auto page = std::make_shared<LMap>(engine_.services);
            EXPECT_TRUE(page->Load("resources/maps/diary/" + id + ".xml"));
            diary_[id] = page;
        }
        window_ =
            std::make_shared<WidgetNotepad>(services_, kMap, ostrel::NotepadSources{*players_, diary_, &diaryButton_});
        Register(window_, "WindowNotepad");
        // A player must exist before GetActivePlayer is dereferenced. The raw pointer kept here
        // owns nothing; the player has to stay alive through the manager.
        EXPECT_TRUE(players_->AddPlayer(L"Ada"));
        player_ = players_->GetActivePlayer().get();
    }

    // Adds p1 up to the given count. Page maps exist for p1 to p7, so a count above 7 would name
    // pages without a map.
    void GivePages(int count)
    {
        for (int i = 1; i <= count; ++i)
            player_->AddDiaryPage("p" + std::to_string(i));
    }
    void Open()
    {
        widgets_.ShowWidget("WindowNotepad");
        Settle();
    }
    // Window elements are found by the window's name directly followed by the node's, as in
    // WindowNotepadNotepadButtonNext, on the window's own layer.
    GUIElement* Element(const std::string& name) const
    {
        return GUIManager::Instance()->FindElement("WindowNotepad" + name, window_->GetLayer());
    }
    // No page map gives an empty string. Otherwise the first node on layer 1 is read, which needs
    // that layer to hold a node; the maps written in the constructor do.
    std::string ShownPage() const
    {
        const LMap* page = window_->GetPageMap();
        return page ? page->GetLayer(1)[0]->GetName() : "";
    }
    const LMapNode& Title() const { return *window_->GetMap().FindNode("PageTitle"); }

    DiaryPageMaps diary_;
    RecordingDiaryButton diaryButton_;
    std::shared_ptr<WidgetNotepad> window_;
    UserPlayer* player_ = nullptr;
};

TEST_F(NotepadWindowTest, OpensOnThePlayersPageWithButtonsAndCounterForItsPlace)
{
    const struct {
        int pages;
        const char* current;
        bool next, prev;
        const wchar_t* counter;
    } cases[] = {
        {7, "p1", true, false, L"1/7"},
        {7, "p3", true, true, L"3/7"},
        {7, "p7", false, true, L"7/7"},
        {1, "p1", false, false, L"1/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // Drops the pages of the case before. Without it the last case would still have seven
        // pages and could not read 1/1.
        player_->ResetProgress();
        GivePages(c.pages);
        player_->SelectDiaryPage(c.current);
        Open();
        EXPECT_EQ(ShownPage(), c.current);
        EXPECT_EQ(Element("NotepadButtonNext")->IsVisible(), c.next);
        EXPECT_EQ(Element("NotepadButtonPrev")->IsVisible(), c.prev);
        EXPECT_EQ(Title().GetText(), c.counter);
        // Closes the window and lets it settle, so that the next case opens it again and has to
        // place the buttons afresh.
        window_->OnCloseNotepad(nullptr, 0, 0, 1);
        Settle();
    }
}

TEST_F(NotepadWindowTest, TurningMovesThePlayersPageAndStopsAtTheEnds)
{
    GivePages(3);
    player_->SelectDiaryPage("p2");
    Open();
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(player_->GetCurrentDiaryPage(), "p3");
    EXPECT_EQ(ShownPage(), "p3");
    EXPECT_EQ(Title().GetText(), L"3/3");
    // p3 is the last page of three, so this turn must leave the player where he is.
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(player_->GetCurrentDiaryPage(), "p3");
    // Three turns back from p3 go to p2, to p1, and then stay at p1.
    window_->OnPrevPage(nullptr, 0, 0, 1);
    window_->OnPrevPage(nullptr, 0, 0, 1);
    window_->OnPrevPage(nullptr, 0, 0, 1);
    EXPECT_EQ(player_->GetCurrentDiaryPage(), "p1");
    EXPECT_EQ(ShownPage(), "p1");
}

TEST_F(NotepadWindowTest, AnEmptyDiaryShowsNoPageButtonsAndNoCounter)
{
    Open();
    EXPECT_FALSE(Element("NotepadButtonNext")->IsVisible());
    EXPECT_FALSE(Element("NotepadButtonPrev")->IsVisible());
    EXPECT_FALSE(Title().IsShown());
    EXPECT_EQ(window_->GetPageMap(), nullptr);
    // The handler can be called though its button is hidden; with no pages it must not invent a
    // current one.
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_TRUE(player_->GetCurrentDiaryPage().empty());
}

TEST_F(NotepadWindowTest, AClickOutsideClosesTheNotepadButNoOtherWindow)
{
    auto help = std::make_shared<ostrel::WidgetHelp>(services_, kMap);
    Register(help, "WindowHelp");
    widgets_.ShowWidget("WindowHelp");
    Settle();
    // The point lies far from the frame centred at 512, 384. The help window uses the same map, so
    // the same click tests both windows and only their rule for it differs.
    Click(20, 20);
    Frame();
    EXPECT_TRUE(help->IsActive());
    // Help has to be gone before the notepad opens, so that the second click meets the notepad
    // alone.
    help->OnClose(nullptr, 0, 0, 1);
    Settle();

    Open();
    Click(20, 20);
    Frame();
    EXPECT_FALSE(window_->IsActive());
    Settle();
    EXPECT_FALSE(window_->IsVisible());
    // Only the close button and Escape stop the diary button's effect.
    EXPECT_EQ(diaryButton_.stops, 0);
}

TEST_F(NotepadWindowTest, EscapeClosesItEvenWhileItFadesIn)
{
    // Not Open(), which would wait for the window to settle: three frames leave it still fading in
    // when the key arrives.
    widgets_.ShowWidget("WindowNotepad");
    Frames(3);
    Press(IND_ESCAPE);
    Frame();
    EXPECT_FALSE(window_->IsActive());
    Settle();
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(diaryButton_.stops, 1);
}

}  // namespace
