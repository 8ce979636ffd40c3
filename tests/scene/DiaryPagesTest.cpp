/*
 * Writes small map files and a page list, loads the list into a map of page id to page map, and
 * checks which entries survive. Layer 1 sprites are expected to be absent from the sprite manager,
 * unlike those on layer 4.
 */
#include "support/MapFixture.h"

#include "scene/DiaryPages.h"

namespace {

class DiaryPagesTest : public MapFixture {};

TEST_F(DiaryPagesTest, ListRules)
{
    WriteMap("page_a.xml", R"(<node item_id="a_page" file_surface="resources/t/b.png" x="1" y="2" z="0" layer="1"/>
                              <node item_id="a_room" file_surface="resources/t/b.png" x="1" y="2" z="0" layer="4"/>)");
    WriteMap("page_b.xml", R"(<node item_id="b_page" file_surface="resources/t/b.png" x="1" y="2" z="0" layer="1"/>)");
    // Six entries give two pages, One and Three: Two names a missing map file, one entry has no
    // id, and Four has no map file.
    WriteTestFile("resources/maps/diary/Pages.xml", R"(<DiaryPages>
        <page id="One" mapfile="resources/maps/page_a.xml"/>
        <page id="Two" mapfile="resources/maps/no_such_page.xml"/>
        <page id="One" mapfile="resources/maps/page_b.xml"/>
        <page id="Three" mapfile="resources/maps/page_a.xml"/>
        <page mapfile="resources/maps/page_a.xml"/>
        <page id="Four"/>
    </DiaryPages>)");
    DiaryPageMaps pages;
    ASSERT_TRUE(LoadDiaryPages(pages, "resources/maps/diary/Pages.xml", engine_.services));
    // Checked before the lookups below, because operator[] would itself add an empty entry for an
    // absent id.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages["One"]->FindNode("b_page"), nullptr);  // the later page of an id wins
    ASSERT_NE(pages["Three"], nullptr);

    // Page content on layer 1 is drawn by the notepad, not with the room.
    EXPECT_EQ(engine_.managers.sprites.Delete(&pages["Three"]->FindNode("a_page")->Sprite()), false);
    EXPECT_EQ(engine_.managers.sprites.Delete(&pages["Three"]->FindNode("a_room")->Sprite()), true);

    DiaryPageMaps none;
    EXPECT_FALSE(LoadDiaryPages(none, "resources/maps/diary/Missing.xml", engine_.services));
    WriteTestFile("resources/maps/diary/Other.xml", "<Pages><page id=\"x\" mapfile=\"resources/maps/page_a.xml\"/></Pages>");
    // A wrong root or an empty list still returns true; only the missing file returns false.
    EXPECT_TRUE(LoadDiaryPages(none, "resources/maps/diary/Other.xml", engine_.services));
    WriteTestFile("resources/maps/diary/Empty.xml", "<DiaryPages/>");
    EXPECT_TRUE(LoadDiaryPages(none, "resources/maps/diary/Empty.xml", engine_.services));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(GetDiaryPageMaps().empty());
}

}  // namespace
