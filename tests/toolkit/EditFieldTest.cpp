#include "ToolkitScreen.h"

#include "toolkit/GUIEdit.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;

struct KeyCase {
    const wchar_t* text;
    int caret;
    std::vector<int> keys;
    const wchar_t* expectedText;
    int expectedCaret;
};

TEST(EditFieldTest, KeysEditAtTheCaret)
{
    const KeyCase cases[] = {
        {L"abc", 2, {IND_D}, L"abcd", 3},
        {L"abc", -1, {IND_D}, L"dabc", 0},
        {L"abc", 2, {IND_KEYLEFT, IND_KEYLEFT, IND_X}, L"axbc", 1},
        {L"abc", 2, {IND_KEYRIGHT, IND_X}, L"abcx", 3},
        {L"abc", 0, {IND_KEYLEFT, IND_KEYLEFT, IND_KEYLEFT}, L"abc", -1},
        {L"abc", 1, {IND_HOME, IND_1}, L"1abc", 0},
        {L"abc", -1, {IND_END, IND_SPACE, IND_0}, L"abc 0", 4},
        {L"abc", 2, {IND_BACKSPACE}, L"ab", 1},
        {L"abc", -1, {IND_BACKSPACE}, L"abc", -1},
        {L"abc", 0, {IND_DELETE}, L"ac", 0},
        {L"abc", 2, {IND_DELETE}, L"abc", 2},
        {L"", -1, {IND_DELETE, IND_BACKSPACE, IND_KEYRIGHT, IND_MINUS}, L"-", 0},
        {L"abc", 1, {IND_RETURN, IND_F1, IND_ESCAPE}, L"abc", 1},
    };
    for (const KeyCase& c : cases) {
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
    edit->SetCaretPosition(int(edit->GetText().size()) - 1);
    EXPECT_EQ(edit->GetCaretPosition(), 7);
    edit->SetText(L"Pl");
    EXPECT_EQ(edit->GetCaretPosition(), 1);
    edit->SetCaretPosition(40);
    EXPECT_EQ(edit->GetCaretPosition(), 1);
    edit->SetCaretPosition(-7);
    EXPECT_EQ(edit->GetCaretPosition(), -1);
}

// Replaces the preset text with the first key typed, as a name box does.
struct FirstKeyReplaces : SlotsSetBase {
    void OnKey(GUIElement* element, int key, int, int)
    {
        keys.push_back(key);
        if (!firstPending)
            return;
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

    screen.script.At(0).KeyDown(IND_K).KeyUp(IND_K);  // nobody has the focus yet
    screen.Frame();
    EXPECT_EQ(edit->GetText(), L"Player 1");
    EXPECT_TRUE(replacer.keys.empty());

    manager->SetFocus(edit);
    edit->SetCaretPosition(int(edit->GetText().size()) - 1);
    screen.script.At(1).KeyDown(IND_LSHIFT);  // the first key, though it types nothing, empties the field
    screen.script.At(2).KeyDown(IND_K).KeyUp(IND_K);
    screen.script.At(3).KeyUp(IND_LSHIFT).KeyDown(IND_A).KeyUp(IND_A);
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
    EXPECT_EQ(replacer.keys, (std::vector<int>{IND_LSHIFT, IND_K, IND_A, IND_BACKSPACE}));
    EXPECT_EQ(changes.Take().size(), 3u);  // K, a, backspace; emptying by hand reports nothing

    // A click on the other field moves the focus there.
    screen.script.At(5).MouseMove(20, 50).ButtonDown(IND_MBUTTON_LEFT).KeyDown(IND_Z);
    screen.Frame();
    EXPECT_EQ(manager->GetFocus(), other);
    EXPECT_EQ(other->GetText(), L"z");

    // Hidden or taken away, the field loses the keys and the focus.
    other->SetVisible(false);
    screen.script.At(6).KeyUp(IND_Z).ButtonUp(IND_MBUTTON_LEFT).KeyDown(IND_Y);
    screen.Frame();
    EXPECT_EQ(other->GetText(), L"z");
    ASSERT_TRUE(manager->DeleteElement("Other", 1));
    EXPECT_EQ(manager->GetFocus(), nullptr);
}

}  // namespace
