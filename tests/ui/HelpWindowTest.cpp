// The help window: its book of pages (order by id as text, turning without
// wrapping), the page list file, and the window through the registry.
#include "ScreensFixture.h"

#include "support/TempFolder.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/PageBook.h"
#include "ui/WidgetHelp.h"

#include <gtest/gtest.h>

namespace {

// Walks the book from its first page until GoNext() refuses, and leaves it on the last page. The
// id is read before the first turn, so the book must hold at least one page.
std::vector<std::string> IdsInOrder(PageBook& book)
{
    std::vector<std::string> ids;
    book.GoFirst();
    do
        ids.push_back(*book.CurrentId());
    while (book.GoNext());
    return ids;
}

// Ids are compared as text, not as numbers: "1" is the beginning of "10" and comes first, and "10"
// comes before "2" because '1' sorts before '2'. The order of adding plays no part. The pages need
// no map here, hence the nullptr.
TEST(HelpPageBookTest, PagesRunInTextOrderOfTheirIds)
{
    PageBook book;
    for (const char* id : {"2", "10", "1"})
        book.Add(id, nullptr);
    EXPECT_EQ(IdsInOrder(book), (std::vector<std::string>{"1", "10", "2"}));
}

TEST(HelpPageBookTest, TurningStopsAtEitherEnd)
{
    PageBook book;
    book.Add("a", nullptr);
    book.Add("b", nullptr);
    book.GoFirst();
    EXPECT_TRUE(book.IsFirst());
    EXPECT_FALSE(book.GoPrev());
    EXPECT_TRUE(book.GoNext());
    EXPECT_TRUE(book.IsLast());
    // A refused turn returns false and leaves the current page as it was, which the id below
    // confirms.
    EXPECT_FALSE(book.GoNext());
    EXPECT_EQ(*book.CurrentId(), "b");
}

// An empty book counts as being at its first and its last page at once, as does a book of one
// page. Code that asks IsFirst() and IsLast() thus needs no special case for either, and Current()
// answers nullptr when there is no page.
TEST(HelpPageBookTest, OneOrNoPageHasNowhereToTurn)
{
    PageBook empty;
    empty.GoFirst();
    EXPECT_FALSE(empty.HasCurrent());
    EXPECT_TRUE(empty.IsFirst());
    EXPECT_TRUE(empty.IsLast());
    EXPECT_FALSE(empty.GoNext());
    EXPECT_EQ(empty.Current(), nullptr);

    PageBook single;
    single.Add("1", nullptr);
    single.GoFirst();
    EXPECT_TRUE(single.IsFirst());
    EXPECT_TRUE(single.IsLast());
    EXPECT_FALSE(single.GoNext());
    EXPECT_FALSE(single.GoPrev());
}

TEST(HelpPageBookTest, GoToAnUnknownIdKeepsThePage)
{
    PageBook book;
    book.Add("1", nullptr);
    book.Add("2", nullptr);
    book.GoFirst();
    // An unknown id must not move the book to a neighbouring page or leave it without one.
    EXPECT_FALSE(book.GoTo("9"));
    EXPECT_EQ(*book.CurrentId(), "1");
    EXPECT_TRUE(book.GoTo("2"));
    EXPECT_EQ(*book.CurrentId(), "2");
}

TEST(HelpPageListTest, EntriesInFileOrderWithoutIncompleteOnes)
{
    TempFolder folder;
    // An entry needs both attributes. The second one lacks its map file and the third its id, so
    // both are dropped; the complete entry for "1" further on still counts. The list keeps the
    // order of the file, 2 before 1, as sorting is left to PageBook.
    const std::string path = folder.Write("pages.xml",
                                          "<HelpPages><page id=\"2\" mapfile=\"b.xml\"/><page id=\"1\"/>"
                                          "<page mapfile=\"c.xml\"/><page id=\"1\" mapfile=\"a.xml\"/></HelpPages>");
    std::vector<PageListEntry> entries;
    ASSERT_TRUE(ReadPageList(path, "HelpPages", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "2");
    EXPECT_EQ(entries[1].mapFile, "a.xml");
}

TEST(HelpPageListTest, MissingDamagedOrForeignListsAreRefused)
{
    TempFolder folder;
    const std::string damaged = folder.Write("damaged.xml", "<HelpPages><page id=");
    const std::string foreign = folder.Write("foreign.xml", "<TutorialPages/>");
    // Three ways to fail: no file at all, XML that breaks off, and sound XML whose root element is
    // not the one asked for. The vector is new in each round, so its being empty shows that a
    // refused list adds nothing.
    for (const std::string& path : {folder.Path() + "missing.xml", damaged, foreign}) {
        std::vector<PageListEntry> entries;
        EXPECT_FALSE(ReadPageList(path, "HelpPages", entries)) << path;
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace

namespace {

using ostrel::WidgetHelp;

class HelpWindowTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/HelpTest.xml";
    static constexpr const char* kList = "resources/maps/help/TestPages.xml";

    HelpWindowTest()
    {
        WriteTestFile(kMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ButtonPrev", "button", 60, 170) + Node("ButtonClose", "button", 200, 170) +
                                Node("ButtonNext", "button", 340, 170)));
        // Each page map holds one button named after the page's id. PageName() reads that name
        // back to tell which page is open.
        for (const char* id : {"1", "2", "10"})
            WriteTestFile(std::string("resources/maps/help/Test") + id + ".xml",
                          WindowMap(Node(std::string("Page") + id, "button", 200, 90, 1)));
        // The window is made and registered without pages; a test writes its list first and then
        // calls LoadPages().
        window_ = std::make_shared<WidgetHelp>(services_, kMap);
        Register(window_, "WindowHelp");
    }

    // Replaces the list file as a whole. Page maps exist for the ids 1, 2 and 10, so a list should
    // name no others; an empty vector gives a well-formed list without pages.
    void WriteList(const std::vector<std::string>& ids)
    {
        std::string pages;
        for (const std::string& id : ids)
            pages += "<page id=\"" + id + "\" mapfile=\"resources/maps/help/Test" + id + ".xml\"/>";
        WriteTestFile(kList, "<HelpPages>" + pages + "</HelpPages>");
    }
    // The name of the first node on layer 1 of the current page, or an empty string when the book
    // has no page.
    std::string PageName() const
    {
        const LMap* page = window_->Pages().Current();
        return page ? page->GetLayer(1)[0]->GetName() : "";
    }
    // The toolkit knows an element by the window's name followed by the node's name, such as
    // WindowHelpButtonNext. The cast is not checked, so ask only for nodes that are buttons.
    GUIButtonEx* Button(const std::string& name) const
    {
        return static_cast<GUIButtonEx*>(GUIManager::Instance()->FindElement("WindowHelp" + name, window_->GetLayer()));
    }

    std::shared_ptr<WidgetHelp> window_;
};

TEST_F(HelpWindowTest, PagesTurnInIdOrderWithoutWrappingAndReopenWhereLeft)
{
    // The list is out of order on purpose: the pages must come up as 1, 10, 2.
    WriteList({"2", "10", "1"});
    ASSERT_TRUE(window_->LoadPages(kList));
    widgets_.ShowWidget("WindowHelp");
    Settle();
    EXPECT_EQ(PageName(), "Page1");
    EXPECT_FALSE(Button("ButtonPrev")->IsEnabled());
    // The handler is called directly, so the page turns at once and no frame is needed before the
    // check.
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(PageName(), "Page10");
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(PageName(), "Page2");
    EXPECT_FALSE(Button("ButtonNext")->IsEnabled());
    // The button is disabled by now, but its handler can still be called and must stay on the last
    // page instead of going round to the first.
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(PageName(), "Page2");
    EXPECT_TRUE(Button("ButtonPrev")->IsEnabled());

    window_->OnClose(nullptr, 0, 0, 1);
    Settle();
    EXPECT_FALSE(window_->IsVisible());
    widgets_.ShowWidget("WindowHelp");
    Settle();
    // Opening again keeps the place in the book; the window does not go back to Page1.
    EXPECT_EQ(PageName(), "Page2");
}

TEST_F(HelpWindowTest, OneOrNoPageLeavesBothPageButtonsDisabled)
{
    for (const std::vector<std::string>& ids : {std::vector<std::string>{"1"}, std::vector<std::string>{}}) {
        WriteList(ids);
        auto window = std::make_shared<WidgetHelp>(services_, kMap);
        // The name carries the number of pages, WindowHelpOne1 and WindowHelpOne0, so that the two
        // windows and their elements do not share names.
        Register(window, "WindowHelpOne" + std::to_string(ids.size()));
        // A list with no page in it is still a valid list: loading it succeeds, unlike loading a
        // damaged one.
        ASSERT_TRUE(window->LoadPages(kList));
        widgets_.ShowWidget(window->GetName());
        Settle();
        const int layer = window->GetLayer();
        EXPECT_FALSE(GUIManager::Instance()->FindElement(window->GetName() + "ButtonNext", layer)->IsEnabled());
        EXPECT_FALSE(GUIManager::Instance()->FindElement(window->GetName() + "ButtonPrev", layer)->IsEnabled());
    }
}

TEST_F(HelpWindowTest, AnUnreadableListLeavesTheFrameOnly)
{
    WriteTestFile(kList, "<HelpPages><page");
    EXPECT_FALSE(window_->LoadPages(kList));
    EXPECT_EQ(window_->Pages().Count(), 0u);
    widgets_.ShowWidget("WindowHelp");
    Settle();
    EXPECT_TRUE(window_->IsVisible());
    // Both handlers have to work with an empty book: turning does nothing, and closing must still
    // fade the window out.
    window_->OnNextPage(nullptr, 0, 0, 1);
    window_->OnClose(nullptr, 0, 0, 1);
    Settle();
    EXPECT_FALSE(window_->IsVisible());
}

TEST_F(HelpWindowTest, EscapeClosesOnlyOnceTheFadeInHasEnded)
{
    WriteList({"1"});
    ASSERT_TRUE(window_->LoadPages(kList));
    widgets_.ShowWidget("WindowHelp");
    // Five frames are still within the fade-in, so the first Escape has to be ignored. Settle()
    // then lets the fade end, and the same key works.
    Frames(5);
    Press(IND_ESCAPE);
    Frame();
    EXPECT_TRUE(window_->IsActive());
    Settle();
    Press(IND_ESCAPE);
    Frame();
    // Closing makes the window inactive at once, but it stays visible until its fade-out is over;
    // hence the second Settle() before the last check.
    EXPECT_FALSE(window_->IsActive());
    Settle();
    EXPECT_FALSE(window_->IsVisible());
}

TEST_F(HelpWindowTest, PageButtonsAreSilentAndTurnPagesWhenClicked)
{
    WriteList({"1", "2"});
    ASSERT_TRUE(window_->LoadPages(kList));
    widgets_.ShowWidget("WindowHelp");
    Settle();
    const GUIRect next = Button("ButtonNext")->GetRect();
    // The button's rectangle is relative to the window. The window is 400 x 200 and centred on
    // 512, 384, so its corner is at 312, 284, which is added to the middle of the button.
    Click(312 + (next.left + next.right) / 2, 284 + (next.top + next.bottom) / 2);
    Frame();
    EXPECT_EQ(PageName(), "Page2");
    // Only the mouse's entry sound may play; the press plays none.
    EXPECT_EQ(Button("ButtonNext")->GetEvent("Event_Element_LButtonDown")->num_slots(), 1u);
}

}  // namespace
