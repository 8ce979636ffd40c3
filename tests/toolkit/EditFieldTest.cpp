/*
 * Checks how an edit field turns keys and typed text into text and caret position. The first two
 * tests call a lone field directly. The others hand a field to the manager, give it the focus and
 * play scripted input frame by frame, so they also cover the way from the input to the focused
 * field. The last one draws each frame and looks for caret and letters in the pixels.
 */
#include "ToolkitScreen.h"

#include "toolkit/GUIEdit.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;

struct KeyCase {
    const wchar_t* text;
    // Index of the character the caret stands behind: in "abc" 2 is the end and -1 the place
    // before the first letter.
    int caret;
    std::vector<int> keys;
    const wchar_t* expectedText;
    int expectedCaret;
};

TEST(EditFieldTest, KeysEditAtTheCaret)
{
    // BACKSPACE takes the character at the caret index and steps back: from 2 "abc" becomes "ab"
    // with caret 1. DELETE takes the one after it and stays: from 0 "abc" becomes "ac" with caret
    // 0. At either end the keys stop instead of wrapping, so three LEFT from 0 end at -1.
    const KeyCase cases[] = {
        {L"abc", 2, {IND_KEYLEFT, IND_KEYLEFT}, L"abc", 0},
        {L"abc", 2, {IND_KEYRIGHT}, L"abc", 2},
        {L"abc", 0, {IND_KEYLEFT, IND_KEYLEFT, IND_KEYLEFT}, L"abc", -1},
        {L"abc", 1, {IND_HOME}, L"abc", -1},
        {L"abc", -1, {IND_END}, L"abc", 2},
        {L"abc", 2, {IND_BACKSPACE}, L"ab", 1},
        {L"abc", -1, {IND_BACKSPACE}, L"abc", -1},
        {L"abc", 0, {IND_DELETE}, L"ac", 0},
        {L"abc", 2, {IND_DELETE}, L"abc", 2},
        {L"", -1, {IND_DELETE, IND_BACKSPACE, IND_KEYRIGHT}, L"", -1},
        // Keys type nothing themselves: the characters come as the frame's typed text.
        {L"abc", 1, {IND_RETURN, IND_F1, IND_ESCAPE, IND_D, IND_SPACE, IND_MINUS, IND_0}, L"abc", 1},
    };
    for (const KeyCase& c : cases) {
        // This field is not given to a manager, so the test owns it; a new one for each row keeps
        // the rows independent.
        std::unique_ptr<GUIEdit> edit(GUIEdit::Create(true, true, "Arial", c.text, {0, 0, 50, 20}, 18));
        edit->SetCaretPosition(c.caret);
        for (int key : c.keys)
            edit->OnKeyDown(key);
        EXPECT_EQ(edit->GetText(), c.expectedText) << "from " << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(edit->GetCaretPosition(), c.expectedCaret) << "from " << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(EditFieldTest, CaretStaysWithinTheText)
{
    std::unique_ptr<GUIEdit> edit(GUIEdit::Create(true, true, "Arial", L"", {0, 0, 50, 20}, 18));
    EXPECT_EQ(edit->GetCaretPosition(), -1);
    edit->SetText(L"Player 1");
    // The cast comes before the subtraction, so that an empty text would give -1 and not a huge
    // unsigned number.
    edit->SetCaretPosition(int(edit->GetText().size()) - 1);
    EXPECT_EQ(edit->GetCaretPosition(), 7);
    // Shorter text pulls the caret back to its own last character, here from 7 to 1.
    edit->SetText(L"Pl");
    EXPECT_EQ(edit->GetCaretPosition(), 1);
    edit->SetCaretPosition(40);
    EXPECT_EQ(edit->GetCaretPosition(), 1);
    edit->SetCaretPosition(-7);
    EXPECT_EQ(edit->GetCaretPosition(), -1);
}

// One frame of input: a key pressed and let go, or text typed.
struct Step {
    // Not read when `typed` is set; the tables put -1 here then.
    int key;
    const wchar_t* typed = nullptr;
};

struct TypingCase {
    const wchar_t* text;
    int caret;
    std::vector<Step> steps;
    const wchar_t* expectedText;
    int expectedCaret;
};

TEST(EditFieldTest, TypedTextGoesInAtTheCaret)
{
    // The caret moves on by the number of characters taken in. In the row with two alphabets it
    // goes from -1 to 3 after four characters, to 6 after three more, LEFT to 5, one letter to 6,
    // END to 7 and the last letter to 8. Control characters are dropped, even from the middle of a
    // text: "-\n_" goes in as "-_".
    const TypingCase cases[] = {
        {L"abc", 2, {{-1, L"d"}}, L"abcd", 3},
        {L"abc", -1, {{-1, L"d"}}, L"dabc", 0},
        {L"abc", 2, {{IND_KEYLEFT}, {IND_KEYLEFT}, {-1, L"x"}}, L"axbc", 1},
        {L"abc", 1, {{IND_HOME}, {-1, L"1"}, {IND_END}, {-1, L" 0"}}, L"1abc 0", 5},
        {L"", -1,
         {{-1, L"Zo\u00EB "}, {-1, L"\u0418\u0440\u043D"}, {IND_KEYLEFT}, {-1, L"\u0438"}, {IND_END},
          {-1, L"\u0430"}},
         L"Zo\u00EB \u0418\u0440\u0438\u043D\u0430", 8},
        {L"ab", 0, {{-1, L"\t\r\x08\x7F\x1B"}, {-1, L"-\n_"}}, L"a-_b", 2},
    };
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIEdit* edit = GUIEdit::Create(true, true, "Arial", L"", {10, 10, 80, 30}, 18);
    ASSERT_TRUE(manager->AddElement(edit, "Name", 1));
    manager->SetFocus(edit);
    for (const TypingCase& c : cases) {
        // The text goes first, because the caret is held within the text present when it is set.
        edit->SetText(c.text);
        edit->SetCaretPosition(c.caret);
        for (const Step& step : c.steps) {
            // Input is put in the frame about to run, and the Frame call below plays it and moves
            // on to the next number.
            if (step.typed)
                screen.script.At(screen.frame).Type(step.typed);
            else
                screen.script.At(screen.frame).KeyDown(step.key).KeyUp(step.key);
            screen.Frame();
        }
        EXPECT_EQ(edit->GetText(), c.expectedText) << "from " << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(edit->GetCaretPosition(), c.expectedCaret) << "from " << testing::PrintToString(std::wstring(c.text));
    }

    // A disabled field takes no text.
    edit->SetEnabled(false);
    screen.script.At(screen.frame).Type(L"x");
    screen.Frame();
    // This is the text the last row above leaves behind, so a new last row changes it too.
    EXPECT_EQ(edit->GetText(), L"a-_b");
}

// Replaces the preset text with the first key typed, as a name box does.
struct FirstKeyReplaces : SlotsSetBase {
    void OnKey(GUIElement* element, int key, int, int)
    {
        keys.push_back(key);
        if (!firstPending)
            return;
        // Cleared before the field is touched, so the emptying happens once even if the key handed
        // back were reported again.
        firstPending = false;
        auto* edit = static_cast<GUIEdit*>(element);
        edit->SetCaretPosition(-1);
        edit->SetText(L"");
        edit->OnKeyDown(key);
    }
    bool firstPending = true;
    std::vector<int> keys;
};

TEST(EditFieldTest, FocusedFieldTakesScriptedKeysAndAHandlerMayHandAKeyBack)
{
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIEdit* edit = GUIEdit::Create(true, true, "Arial", L"Player 1", {10, 10, 80, 30}, 18);
    GUIEdit* other = GUIEdit::Create(true, true, "Arial", L"", {10, 40, 80, 60}, 18);
    ASSERT_TRUE(manager->AddElement(edit, "Name", 1));
    ASSERT_TRUE(manager->AddElement(other, "Other", 1));
    FirstKeyReplaces replacer;
    edit->Connect("Event_Element_KeyDown", &replacer, &FirstKeyReplaces::OnKey);
    Recorder changes;
    edit->Connect("Event_Element_OnChange", &changes, &Recorder::Change);

    screen.script.At(0).KeyDown(IND_K).Type(L"k").KeyUp(IND_K);  // nobody has the focus yet
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"Player 1");
    // The key reached no field, so the handler's one replacement is still to come.
    EXPECT_TRUE(replacer.keys.empty());

    manager->SetFocus(edit);
    edit->SetCaretPosition(int(edit->GetText().size()) - 1);
    // Three frames are scripted ahead and then run one at a time, so that the text can be checked
    // after each.
    screen.script.At(1).KeyDown(IND_LSHIFT);  // the first key, though it types nothing, empties the field
    screen.script.At(2).KeyDown(IND_K).Type(L"K").KeyUp(IND_K);
    screen.script.At(3).KeyUp(IND_LSHIFT).KeyDown(IND_A).Type(L"a").KeyUp(IND_A);
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"");
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"K");
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"Ka");
    screen.script.At(4).KeyDown(IND_BACKSPACE).KeyUp(IND_BACKSPACE);
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"K");
    EXPECT_EQ(other->GetText(), L"");
    // The K of frame 0 is missing because nobody had the focus, and keys let go are not reported
    // here.
    EXPECT_EQ(replacer.keys, (std::vector<int>{IND_LSHIFT, IND_K, IND_A, IND_BACKSPACE}));
    EXPECT_EQ(changes.Take().size(), 3u);  // K, a, backspace; emptying by hand reports nothing

    // A click on the other field moves the focus there.
    screen.script.At(5).MouseMove(20, 50).ButtonDown(IND_MBUTTON_LEFT).KeyDown(IND_Z).Type(L"z");
    // The press comes before the typed text in the frame, so "z" already goes to the field just
    // clicked.
    screen.Frame();
    EXPECT_EQ(manager->GetFocus(), other);
    EXPECT_EQ(other->GetText(), L"z");

    // Hidden or taken away, the field loses the keys and the focus.
    other->SetVisible(false);
    screen.script.At(6).KeyUp(IND_Z).ButtonUp(IND_MBUTTON_LEFT).KeyDown(IND_Y).Type(L"y");
    screen.Frame();
    EXPECT_EQ(other->GetText(), L"z");
    ASSERT_TRUE(manager->DeleteElement("Other", 1));
    EXPECT_EQ(manager->GetFocus(), nullptr);
}

// Columns of the frame's row that hold a pixel of exactly that colour.
std::vector<int> ColumnsOf(const RgbaImage& frame, int y, uint8_t r, uint8_t g, uint8_t b)
{
    // Filled from left to right, so front() and back() are the outer edges of the colour in that
    // row.
    std::vector<int> columns;
    for (int x = 0; x < frame.width; ++x) {
        // Rows follow one another with four bytes a pixel: at width 200, row 20 and column 40
        // start at byte (20 * 200 + 40) * 4 = 16160.
        const uint8_t* pixel = &frame.pixels[(size_t(y) * frame.width + x) * 4];
        if (pixel[0] == r && pixel[1] == g && pixel[2] == b)
            columns.push_back(x);
    }
    return columns;
}

TEST(EditFieldTest, ALongNameScrollsSoThatTheCaretStaysInTheField)
{
    LabelFonts fonts;
    ASSERT_TRUE(fonts.ok);
    ToolkitScreen screen(200, 40, fonts.fonts);
    const GUIRect field{40, 10, 160, 30};
    GUIEdit* edit = GUIEdit::Create(true, true, "Label", L"", field, 18);
    // Blue letters and a red caret let the pixel checks below tell the two apart.
    edit->SetFontColor(0x0000FF);
    edit->SetCursorColor(0xFF0000);
    ASSERT_TRUE(GUIManager::Instance()->AddElement(edit, "Name", 1));
    GUIManager::Instance()->SetFocus(edit);

    const std::wstring name = L"Maximilian Alexander von Hohenzollern-Ro";
    ASSERT_EQ(name.size(), 40u);
    // The steps keep bare pointers to the typed text, so `name` must outlive them. END and
    // BACKSPACE turn "Ro" into "R", and "oth" makes it "Roth": 42 characters, caret 41. After 25
    // LEFT the caret is at 16, behind the "n" of "Alexander"; DELETE takes the "d" and typing puts
    // it back, so the full name stands at the end.
    std::vector<Step> steps = {{-1, name.c_str()}, {IND_HOME}};
    for (int i = 0; i < 12; ++i)
        steps.push_back({IND_KEYRIGHT});
    steps.insert(steps.end(), {{IND_END}, {IND_BACKSPACE}, {-1, L"oth"}});
    for (int i = 0; i < 25; ++i)
        steps.push_back({IND_KEYLEFT});
    steps.insert(steps.end(), {{IND_DELETE}, {-1, L"d"}, {IND_END}, {IND_HOME}});

    const int middleRow = (field.top + field.bottom) / 2;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].typed)
            screen.script.At(screen.frame).Type(steps[i].typed);
        else
            screen.script.At(screen.frame).KeyDown(steps[i].key).KeyUp(steps[i].key);
        screen.Frame();
        const RgbaImage frame = screen.Draw();
        const std::vector<int> caret = ColumnsOf(frame, middleRow, 255, 0, 0);
        // Stops the test here, since front() and back() need at least one column.
        ASSERT_FALSE(caret.empty()) << "step " << i;
        EXPECT_GE(caret.front(), field.left) << "step " << i;
        EXPECT_LT(caret.back(), field.right) << "step " << i;
        // The text moves with the caret: the name's letters stand beside it.
        const int position = edit->GetCaretPosition();
        bool textBefore = false, textAfter = false;
        for (int row = field.top; row < field.bottom; ++row)
            for (int x = field.left; x < field.right; ++x) {
                const uint8_t* pixel = &frame.pixels[(size_t(row) * frame.width + x) * 4];
                // Strong blue without red counts as a letter; the caret and the faint edges of
                // smoothed letters do not.
                if (pixel[2] > 128 && pixel[0] == 0) {
                    // Letters count only within 12 pixels of the caret. The window has to reach
                    // across a space, as the caret also stops beside the one after "Maximilian".
                    textBefore = textBefore || (x < caret.front() && x >= caret.front() - 12);
                    textAfter = textAfter || (x > caret.back() && x <= caret.back() + 12);
                }
            }
        // Checked both ways: at -1 no letter may stand before the caret, and at the last character
        // none after it.
        EXPECT_EQ(textBefore, position >= 0) << "step " << i;
        EXPECT_EQ(textAfter, position < int(edit->GetText().size()) - 1) << "step " << i;
    }
    EXPECT_EQ(edit->GetText(), L"Maximilian Alexander von Hohenzollern-Roth");
}

}  // namespace
