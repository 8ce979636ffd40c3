// The notepad window: its page buttons and counter for each place in the
// diary.
#include "ui/NotepadCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(NotepadCounterTest, ButtonsAndCounterFollowThePlaceInTheDiary)
{
    const struct {
        int index, count;
        bool next, prev, counterShown;
        const wchar_t* counter;
    } cases[] = {
        {0, 7, true, false, true, L"1/7"},  {2, 7, true, true, true, L"3/7"},
        {6, 7, false, true, true, L"7/7"},  {0, 1, false, false, true, L"1/1"},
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

TEST(NotepadCounterTest, TitleTextTakesBothNumbersWhereverTheyStand)
{
    EXPECT_EQ(MakeNotepadCounter(2, 7, L"Page {pagenum} of {pagescount} ({pagenum})").counter,
              L"Page 3 of 7 (3)");
}

}  // namespace
