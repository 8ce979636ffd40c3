// The help window's book of pages: order by id as text, turning without
// wrapping, and the page list file.
#include "support/TempFolder.h"
#include "ui/PageBook.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> IdsInOrder(PageBook& book)
{
    std::vector<std::string> ids;
    book.GoFirst();
    do
        ids.push_back(*book.CurrentId());
    while (book.GoNext());
    return ids;
}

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
    EXPECT_FALSE(book.GoNext());
    EXPECT_EQ(*book.CurrentId(), "b");
}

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
    EXPECT_FALSE(book.GoTo("9"));
    EXPECT_EQ(*book.CurrentId(), "1");
    EXPECT_TRUE(book.GoTo("2"));
    EXPECT_EQ(*book.CurrentId(), "2");
}

TEST(HelpPageListTest, EntriesInFileOrderWithoutIncompleteOnes)
{
    TempFolder folder;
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
    for (const std::string& path : {folder.Path() + "missing.xml", damaged, foreign}) {
        std::vector<PageListEntry> entries;
        EXPECT_FALSE(ReadPageList(path, "HelpPages", entries)) << path;
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace
