/*
 * Drives IND_Input with scripted, injected and SDL events and checks what it then answers. Each
 * test opens a headless screen, passes its render object to Init, queues events, and calls Update
 * to turn them into the state of one frame. Press and release edges and typed text last for that
 * frame, while held keys and buttons carry over until an up event or a Reset. The last test
 * follows focus and close messages to a window procedure, which records them in variables at file
 * level.
 */
#include "support/HeadlessScreen.h"

#include "engine/IND_Input.h"
#include "engine/InputScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The answers expected after one Update. One row serves both Escape and the right button, because
// the script moves the two together.
struct Expect {
    bool pressed, released, held;
};

TEST(InputTest, KeyAndButtonEdgesOverScriptedFrames)
{
    HeadlessScreen screen(32, 32);
    ASSERT_TRUE(screen.ok);
    IND_Input input;
    ASSERT_TRUE(input.Init(&screen.render));

    InputScript script;
    script.At(0).KeyDown(IND_ESCAPE).ButtonDown(IND_MBUTTON_RIGHT);
    script.At(2).KeyUp(IND_ESCAPE).ButtonUp(IND_MBUTTON_RIGHT);
    // Both edges fall into frame 4, so the press, the release and the held state must all be
    // reported there, although the key is up again by the end of the frame.
    script.At(4).KeyDown(IND_ESCAPE).KeyUp(IND_ESCAPE).ButtonDown(IND_MBUTTON_RIGHT).ButtonUp(IND_MBUTTON_RIGHT);
    const Expect frames[] = {
        {true, false, true},   // went down
        {false, false, true},  // still down
        {false, true, false},  // came up
        {false, false, false}, // nothing
        {true, true, true},    // down and up within one frame: held in it, a click
        {false, false, false},
    };
    // Feed comes before Update, which takes in what was fed. Frames 1, 3 and 5 have no events:
    // frame 1 shows that the press edge is gone while the key is still held.
    for (int frame = 0; frame < 6; ++frame) {
        script.Feed(input, frame);
        input.Update();
        const Expect& e = frames[frame];
        EXPECT_EQ(input.OnKeyPress(IND_ESCAPE), e.pressed) << "frame " << frame;
        EXPECT_EQ(input.OnKeyRelease(IND_ESCAPE), e.released) << "frame " << frame;
        EXPECT_EQ(input.IsKeyPressed(IND_ESCAPE), e.held) << "frame " << frame;
        EXPECT_EQ(input.OnMouseButtonPress(IND_MBUTTON_RIGHT), e.pressed) << "frame " << frame;
        EXPECT_EQ(input.OnMouseButtonRelease(IND_MBUTTON_RIGHT), e.released) << "frame " << frame;
        EXPECT_EQ(input.IsMouseButtonPressed(IND_MBUTTON_RIGHT), e.held) << "frame " << frame;
        EXPECT_FALSE(input.OnMouseButtonPress(IND_MBUTTON_LEFT));
    }
    // Codes outside the range, below zero or equal to the key count, are answered with false.
    EXPECT_FALSE(input.OnKeyPress(-1));
    EXPECT_FALSE(input.IsKeyPressed(IND_KEY_COUNT));
}

TEST(InputTest, MousePositionConsumedClickAndReset)
{
    HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok);
    IND_Input input;
    ASSERT_TRUE(input.Init(&screen.render));

    input.Inject({InputEvent::Type::MouseMove, 0, 12, 34});
    input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
    input.Inject({InputEvent::Type::KeyDown, IND_LALT});
    input.Update();
    EXPECT_EQ(input.GetMouseX(), 12);
    EXPECT_EQ(input.GetMouseY(), 34);
    EXPECT_TRUE(input.OnMouseButtonPress(IND_MBUTTON_LEFT));
    // This takes back the press edge alone. The button still counts as held, as the two checks
    // after it show.
    input.ClearMouseButtonPress(IND_MBUTTON_LEFT);
    EXPECT_FALSE(input.OnMouseButtonPress(IND_MBUTTON_LEFT));
    EXPECT_TRUE(input.IsMouseButtonPressed(IND_MBUTTON_LEFT));

    // The new position can be read at once, without an Update in between.
    input.SetMousePosition(40, 20);
    EXPECT_EQ(input.GetMouseX(), 40);
    EXPECT_EQ(input.GetMouseY(), 20);

    // Held keys and buttons are dropped without an up event, and again without an Update.
    input.Reset();
    EXPECT_FALSE(input.IsMouseButtonPressed(IND_MBUTTON_LEFT));
    EXPECT_FALSE(input.IsKeyPressed(IND_LALT));
}

TEST(InputTest, WindowLayerEventsAreTranslated)
{
    HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok);
    IND_Input input;
    ASSERT_TRUE(input.Init(&screen.render));
    input.Update();  // drains what the window layer queued on opening

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    // No motion event is pushed, so the position (7, 9) read below must come from the button event
    // itself.
    button.button.x = 7;
    button.button.y = 9;
    SDL_PushEvent(&button);
    input.Update();
    // 41 is the engine's own code for Escape, while SDLK_ESCAPE is 27, so this fails if the SDL
    // value is passed through untranslated.
    EXPECT_TRUE(input.OnKeyPress(41));
    EXPECT_TRUE(input.OnMouseButtonPress(IND_MBUTTON_RIGHT));
    EXPECT_EQ(input.GetMouseX(), 7);
    EXPECT_EQ(input.GetMouseY(), 9);
}

TEST(InputTest, TypedTextLastsOneFrameAndKeepsOnlyPrintableCharacters)
{
    HeadlessScreen screen(32, 32);
    ASSERT_TRUE(screen.ok);
    IND_Input input;
    ASSERT_TRUE(input.Init(&screen.render));
    // An argument of -1 asks for the setting without changing it. Translation must be on, or SDL
    // leaves the unicode field of key events at 0.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    input.Update();  // drains what the window layer queued on opening

    InputScript script;
    script.At(0).Type(L"Zo").Type(L"\u00EB \u0418\t\r\x7F\x01").Type(std::wstring(1, wchar_t(0xD83C)));
    script.At(2).Type(L"\u00DF");
    const wchar_t* const frames[] = {L"Zo\u00EB \u0418", L"", L"\u00DF", L""};
    for (int frame = 0; frame < 4; ++frame) {
        script.Feed(input, frame);
        input.Update();
        EXPECT_EQ(input.GetTypedText(), frames[frame]) << "frame " << frame;
    }

    // From the window layer a key-down gives its key and the character it types,
    // Return only its key, and a key the engine has no code for still its
    // character. A shortcut with Ctrl types nothing (the window layer may still
    // report its letter), while AltGr (Ctrl+Alt on some keyboards) types.
    const struct {
        SDLKey sym;
        Uint16 unicode;
        SDLMod mod;
    } keys[] = {{SDLK_a, L'A', KMOD_NONE},
                {SDLK_RETURN, L'\r', KMOD_NONE},
                {SDLK_a, L'a', KMOD_LCTRL},
                {SDLK_v, 0x16, KMOD_RCTRL},
                {SDLK_WORLD_68, 0x00E4, SDLMod(KMOD_LCTRL | KMOD_LALT)}};
    // The five key-downs are taken in by one Update, so their text arrives joined: "A" from the
    // first and 0x00E4 from the last.
    for (const auto& k : keys) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = k.sym;
        down.key.keysym.unicode = k.unicode;
        down.key.keysym.mod = k.mod;
        SDL_PushEvent(&down);
    }
    input.Update();
    EXPECT_TRUE(input.OnKeyPress(IND_A));
    EXPECT_TRUE(input.OnKeyPress(IND_RETURN));
    EXPECT_EQ(input.GetTypedText(), L"A\u00E4");
    input.Update();
    EXPECT_EQ(input.GetTypedText(), L"");
}

// A window procedure is a plain function pointer and cannot capture locals, so what it receives is
// kept here. Just the latest message survives.
intptr_t lastMessage = 0;
uintptr_t lastState = 99;

// Does not pass the message on to the procedure it replaced, so a close that arrives here sets no
// quit request.
intptr_t RecordingProc(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    lastMessage = message;
    lastState = wparam;
    return 0;
}

TEST(InputTest, FocusAndCloseGoToTheWindowProcedureNotToQuit)
{
    HeadlessScreen screen(32, 32);
    ASSERT_TRUE(screen.ok);
    IND_Input input;
    ASSERT_TRUE(input.Init(&screen.render));

    IND_WindowProc previous = screen.window.SetWindowProc(&RecordingProc);
    InputScript script;
    script.At(0).Activate(IND_WA_INACTIVE);
    script.At(1).Close();
    script.Feed(input, 0);
    input.Update();
    EXPECT_EQ(lastMessage, IND_WM_ACTIVATE);
    EXPECT_EQ(lastState, IND_WA_INACTIVE);
    script.Feed(input, 1);
    input.Update();
    EXPECT_EQ(lastMessage, IND_WM_CLOSE);
    EXPECT_FALSE(input.Quit());

    // Without a hook the window's own procedure turns a close into the quit request.
    screen.window.SetWindowProc(previous);
    // Feeding does not use the script up: frame 1 is fed a second time and sends its close again.
    script.Feed(input, 1);
    input.Update();
    EXPECT_TRUE(input.Quit());
}

}  // namespace
