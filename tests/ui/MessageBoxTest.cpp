/*
 * Checks the message boxes and the input box built on them: how an argument is put into a message,
 * which keys and buttons accept or close a box, and how a typed name replaces the preset one. A
 * box is made and registered hidden; ShowMessage() then gives it its text and callback, and it
 * takes input once its fade-in has ended. An accepted box runs its callback first and fades out
 * after it. The boxes are built from a small map whose path is set for the length of a test.
 */
#include "WindowFixture.h"

#include "toolkit/GUIEdit.h"
#include "toolkit/GUIText.h"
#include "ui/MessageText.h"
#include "ui/WidgetInputDialogBox.h"

namespace {

using ostrel::WidgetDialogBox;
using ostrel::WidgetInputDialogBox;

// The box map: a 400 x 200 frame centred on the screen (window at 312, 284).
constexpr const char* kBoxMap = "resources/maps/GUI/TestBox.xml";
// Screen points of the buttons.
constexpr int kOkX = 412, kButtonY = 454;
// Yes shares its place with OK, as a box shows one or the other. The screen points are the
// window's corner plus the place in the map: 312 + 100 = 412 across and 284 + 170 = 454 down.
constexpr int kYesX = 412;
constexpr int kNoX = 612;

class MessageBoxTest : public WindowFixture {
protected:
    static void SetUpTestSuite()
    {
        WindowFixture::SetUpTestSuite();
        // One map serves all kinds of box: it holds every button and the name field, and the box
        // hides what its kind does not use.
        WriteTestFile(kBoxMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ButtonOk", "button", 100, 170) + Node("ButtonYes", "button", 100, 170) +
                                Node("ButtonNo", "button", 300, 170) + Node("TextMessage", "message", 200, 80) +
                                Node("LoginField", "field", 200, 120)));
    }

    // The path is static and shared by all boxes, so the destructor has to put the default back.
    MessageBoxTest() { WidgetDialogBox::SetMapPath(kBoxMap); }
    ~MessageBoxTest() override { WidgetDialogBox::SetMapPath(WidgetDialogBox::kDefaultMapPath); }

    // Making and registering are two steps: the box enters itself with the widget manager only
    // after make_shared has finished.
    template <class Box, class... Args>
    std::shared_ptr<Box> MakeBox(Args&&... args)
    {
        auto box = std::make_shared<Box>(services_, std::forward<Args>(args)...);
        box->Register();
        return box;
    }

    // Frames until the box has faded in.
    void FadeIn(const WidgetDialogBox& box)
    {
        for (int i = 0; i < 100 && !box.IsFadeFinished(); ++i)
            Frame();
        ASSERT_TRUE(box.IsFadeFinished());
    }
    // Gives up quietly after 100 frames. The question that ignores Enter relies on this, as it
    // stays visible and must not fail here.
    void FadeOut(const WidgetDialogBox& box)
    {
        for (int i = 0; i < 100 && box.IsVisible(); ++i)
            Frame();
    }
};

TEST_F(MessageBoxTest, PlaceholderIsFilledAndNothingElseIsAFormat)
{
    struct Case {
        std::wstring text, argument, shown;
    };
    // Just the first %s or %ls is replaced, and the argument goes in as it is, whatever percent
    // signs it holds. A doubled percent sign becomes a single one, and a lone one stays: "50%% of
    // %s and %s" with x gives "50% of x and %s".
    const Case cases[] = {
        {L"%s", L"Anna", L"Anna"},
        {L"Delete %s?", L"%n%s%d", L"Delete %n%s%d?"},
        {L"Hello, %ls!", L"Anna", L"Hello, Anna!"},
        {L"100% sure, %s", L"Anna", L"100% sure, Anna"},
        {L"50%% of %s and %s", L"x", L"50% of x and %s"},
        {L"no placeholder", L"Anna", L"no placeholder"},
        {L"ends in %", L"Anna", L"ends in %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ostrel::FillPlaceholder(c.text, c.argument), c.shown) << std::string(c.text.begin(), c.text.end());
    // A result that is too long is cut to exactly the limit, here from 2001 characters.
    EXPECT_EQ(ostrel::FillPlaceholder(L"%s!", std::wstring(2000, L'a')).size(), ostrel::kMessageMaxLength);
}

TEST_F(MessageBoxTest, BoxIsMadeHiddenModalAndNamedByItsId)
{
    // Read before the box is made, because the box takes the next free id and uses it as both its
    // name and its layer.
    const int id = widgets_.GetNextWidgetId();
    auto box = MakeBox<WidgetDialogBox>("WindowPauseHeader", WidgetDialogBox::kNotice);
    EXPECT_EQ(box->GetName(), std::to_string(id));
    EXPECT_EQ(box->GetLayer(), id);
    EXPECT_EQ(widgets_.GetNextWidgetId(), id + 1);
    EXPECT_EQ(widgets_.GetWidget(box->GetName()), box);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(box->IsActive());
    EXPECT_TRUE(box->IsModal());
    EXPECT_EQ(box->GetHeaderText(), L"WindowPauseHeader") << "a missing text shows its id";
    EXPECT_EQ(box->GetMessageText(), L"none");
    GUIManager& toolkit = *GUIManager::Instance();
    EXPECT_TRUE(toolkit.FindElement(box->GetName() + "ButtonOk", id)->IsVisible());
    EXPECT_FALSE(toolkit.FindElement(box->GetName() + "ButtonYes", id)->IsVisible());
    EXPECT_FALSE(toolkit.FindElement(box->GetName() + "ButtonNo", id)->IsVisible());
}

TEST_F(MessageBoxTest, ArgumentIsShownAsTyped)
{
    AddText("WindowDeletePlayerMessage", "Delete the player %s?");
    auto box = MakeBox<WidgetDialogBox>("WindowDeletePlayerHeader", WidgetDialogBox::kQuestion);
    box->ShowMessage("WindowDeletePlayerMessage", L"%n%s%d", [] {});
    EXPECT_EQ(box->GetMessageText(), L"Delete the player %n%s%d?");
}

TEST_F(MessageBoxTest, YesRunsTheCallbackThenFadesOut)
{
    auto box = MakeBox<WidgetDialogBox>("WindowExitHeader", WidgetDialogBox::kQuestion);
    int accepted = 0;
    box->ShowMessage("WindowExitMessage", L"", [&] { ++accepted; });
    FadeIn(*box);
    Click(kYesX, kButtonY);
    Frame();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(box->IsActive());
    EXPECT_TRUE(box->IsVisible()) << "fades out after the callback";
    FadeOut(*box);
    EXPECT_FALSE(box->IsVisible());
    // Counted again after the fade-out: frames that pass while the box disappears must not run the
    // callback a second time.
    EXPECT_EQ(accepted, 1);
}

TEST_F(MessageBoxTest, EscapeNoAndEnterNeverRunAQuestionsCallback)
{
    const struct {
        const char* what;
        int key;
        // A key of 0 is never pressed; that case clicks No instead.
        bool clickNo;
    } cases[] = {{"Escape", IND_ESCAPE, false}, {"No", 0, true}, {"Enter", IND_RETURN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = MakeBox<WidgetDialogBox>("WindowExitHeader", WidgetDialogBox::kQuestion);
        int accepted = 0;
        box->ShowMessage("WindowExitMessage", L"", [&] { ++accepted; });
        FadeIn(*box);
        if (c.clickNo)
            Click(kNoX, kButtonY);
        else
            Press(c.key);
        Frame();
        FadeOut(*box);
        EXPECT_EQ(accepted, 0);
        EXPECT_EQ(box->IsVisible(), c.key == IND_RETURN) << "Enter accepts only the input box";
        // After Enter the modal question is still open. It is hidden and removed so that it cannot
        // take the input meant for the next case.
        box->SetVisible(false);
        widgets_.RemoveWidget(box);
    }
}

TEST_F(MessageBoxTest, EscapeDuringTheFadeIsIgnored)
{
    auto box = MakeBox<WidgetDialogBox>("WindowExitHeader", WidgetDialogBox::kQuestion);
    box->ShowMessage("WindowExitMessage", L"", [] {});
    Frame();
    Press(IND_ESCAPE);
    Frame();
    EXPECT_TRUE(box->IsActive());
}

TEST_F(MessageBoxTest, NoticeWithoutCallbackClosesOnOk)
{
    auto box = MakeBox<WidgetDialogBox>("WindowOptionsErrorHeader", WidgetDialogBox::kNotice);
    // A notice may come without a callback, and OK then simply closes it.
    box->ShowMessage("WindowOptionsErrorMessage", L" ", nullptr);
    FadeIn(*box);
    Click(kOkX, kButtonY);
    Frame();
    EXPECT_FALSE(box->IsActive());
}

TEST_F(MessageBoxTest, RenamedBoxStillDeletesItsElements)
{
    // The in-game interface renames its exit box after making it.
    const int id = widgets_.GetNextWidgetId();
    // The elements were named after the id the box had when it was made, and they keep that name
    // when the box is renamed. Deleting them by the box's current name would leave them behind in
    // the toolkit.
    const std::string firstName = std::to_string(id);
    auto box = MakeBox<WidgetDialogBox>("WindowExitHeader", WidgetDialogBox::kQuestion);
    box->SetName("WindowExit");
    GUIManager& toolkit = *GUIManager::Instance();
    // Shows that the elements were there under the first name; otherwise the null pointers below
    // would prove nothing.
    ASSERT_NE(toolkit.FindElement(firstName + "ButtonYes", id), nullptr);
    widgets_.RemoveWidget(box);
    // The manager has let go of the box and this was the test's own pointer, so the box is
    // destroyed here.
    box.reset();
    for (const char* element : {"ButtonOk", "ButtonYes", "ButtonNo", "DraggHeader", "Message"})
        EXPECT_EQ(toolkit.FindElement(firstName + element, id), nullptr) << element;
}

class InputBoxTest : public MessageBoxTest {
protected:
    // The callback captures a plain pointer: the box keeps the callback, and a shared_ptr in it
    // would keep the box alive for ever. The string behind accepted must outlive the box.
    // GetName() gives the typed name here, not the widget's id as it does for the plain box.
    std::shared_ptr<WidgetInputDialogBox> OpenNameBox(std::wstring* accepted)
    {
        auto box = MakeBox<WidgetInputDialogBox>("WindowAddPlayerNameHeader");
        WidgetInputDialogBox* plain = box.get();
        box->ShowMessage(" ", L" ", [plain, accepted] { *accepted = plain->GetName(); });
        FadeIn(*box);
        return box;
    }
};

TEST_F(InputBoxTest, FirstKeyReplacesThePresetNameUnlessItMovesTheCaret)
{
    struct Case {
        const char* what;
        int firstKey;
        std::wstring typed;
        std::wstring name;
    };
    // The caret starts at the end of "Player 1". Left, End and Home keep the name and only move
    // the caret, so Left and then x gives "Player x1". Backspace does not take off a single
    // character but clears the whole preset, just as a letter does.
    const Case cases[] = {
        {"letter", 0, L"Jo", L"Jo"},
        {"Left first", IND_KEYLEFT, L"x", L"Player x1"},
        {"End first", IND_END, L"x", L"Player 1x"},
        {"Home first", IND_HOME, L"x", L"xPlayer 1"},
        {"Backspace first", IND_BACKSPACE, L"Jo", L"Jo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring accepted;
        auto box = OpenNameBox(&accepted);
        EXPECT_EQ(box->GetName(), L"Player 1");
        if (c.firstKey)
            Press(c.firstKey);
        else
            input_.Inject({InputEvent::Type::KeyDown, IND_J});
        // The key is handled in a frame of its own, so the first key has taken effect before any
        // character arrives.
        Frame();
        Type(c.typed);
        Frame();
        EXPECT_EQ(box->GetName(), c.name);
        Press(IND_RETURN);
        Frame();
        EXPECT_EQ(accepted, c.name);
        box->SetVisible(false);
        widgets_.RemoveWidget(box);
    }
}

// On many layouts, and from an input method, a character comes without a key
// code of its own: it replaces the preset name all the same, and the key of
// the next letter no longer counts as the first.
TEST_F(InputBoxTest, TheFirstCharacterTypedReplacesThePresetWhateverTypesIt)
{
    const struct {
        const char* what;
        int key;  // 0: none, as for é on a French keyboard
        std::wstring first;
    } cases[] = {
        {"a letter with its key", IND_A, L"a"},
        {"e acute", 0, L"\u00E9"},
        {"a Cyrillic letter", 0, L"\u0416"},
        {"a no-break space", 0, L"\u00A0"},
        {"a zero-width space", 0, L"\u200B"},
    };
    // The key goes down before its character and comes up after it, all within one frame. With a
    // key of 0 the character arrives alone.
    const auto typeKey = [this](int key, const std::wstring& text) {
        if (key)
            input_.Inject({InputEvent::Type::KeyDown, key});
        Type(text);
        if (key)
            input_.Inject({InputEvent::Type::KeyUp, key});
        Frame();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring accepted;
        auto box = OpenNameBox(&accepted);
        typeKey(c.key, c.first);
        EXPECT_EQ(box->GetName(), c.first);
        typeKey(IND_L, L"l");
        // The second letter does come with a key, and that key must not clear the field again: the
        // result is "al" and not "l".
        EXPECT_EQ(box->GetName(), c.first + L"l");
        box->SetVisible(false);
        widgets_.RemoveWidget(box);
    }
}

TEST_F(InputBoxTest, NamesInAnyScriptAndWithPercentSignsAreKeptAsTyped)
{
    std::wstring accepted;
    auto box = OpenNameBox(&accepted);
    // The key that types the "%" replaces the preset name.
    input_.Inject({InputEvent::Type::KeyDown, IND_5});
    // The whole text arrives in one frame, so only its first character may replace the preset; the
    // percent signs and the Greek and Cyrillic letters have to stay as typed.
    Type(L"%n%s%d Ωмя");
    Frame();
    Press(IND_RETURN);
    Frame();
    EXPECT_EQ(accepted, L"%n%s%d Ωмя");
}

TEST_F(InputBoxTest, EmptyNameShowsTheNoticeAndTheBoxStaysOpen)
{
    std::wstring accepted = L"untouched";
    auto box = OpenNameBox(&accepted);
    // The field is emptied directly, without a key, so that Enter meets an empty name.
    box->GetNameField()->SetText(L"");
    Press(IND_RETURN);
    Frame();
    // An empty name is not accepted: the callback does not run, and a notice opens instead.
    EXPECT_EQ(accepted, L"untouched");
    ASSERT_NE(box->GetEmptyNameBox(), nullptr);
    const auto notice = box->GetEmptyNameBox();
    EXPECT_TRUE(notice->IsActive());
    EXPECT_GT(notice->GetLayer(), box->GetLayer()) << "above the input box";
    FadeIn(*notice);
    Click(kOkX, kButtonY);
    Frame();
    FadeOut(*notice);
    EXPECT_FALSE(notice->IsVisible());
    // Closing the notice returns to the input box, which has stayed open underneath for another
    // try.
    EXPECT_TRUE(box->IsActive());
    EXPECT_TRUE(box->IsVisible());
}

TEST_F(InputBoxTest, NoLockedDisablesNoButEscapeStillCloses)
{
    std::wstring accepted = L"untouched";
    auto box = OpenNameBox(&accepted);
    box->SetNoLocked(true);
    // The lock covers the button alone: the click on No does nothing, while Escape still closes
    // the box, again without running the callback.
    Click(kNoX, kButtonY);
    Frame();
    EXPECT_TRUE(box->IsActive());
    Press(IND_ESCAPE);
    Frame();
    EXPECT_FALSE(box->IsActive());
    EXPECT_EQ(accepted, L"untouched");
}

}  // namespace
