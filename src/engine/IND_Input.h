#pragma once
#include "engine/IND_Key.h"
#include "engine/InputEvent.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

class IND_Render;
class IND_Window;

// Keyboard and mouse state, renewed once per frame by Update. Pressed and
// released mean it happened during this frame's events; held means down now
// or went down in this frame, so a key or button let go within the frame it
// went down in still counts as held in that frame (a quick click). The
// keyboard's typed characters (after layout and shift) come separately from
// its keys, so text in any script can be entered. A frame can hold many
// events (fast typing, key repeat, a slow frame): they are also kept in order.
// Focus changes and close requests go to the window's procedure.
class IND_Input {
public:
    bool Init(IND_Render* render);
    void End();

    // Takes the events that arrived since the last frame: injected ones first,
    // then the window layer's.
    void Update();
    // The window's procedure has asked the program to end.
    bool Quit() const;

    bool OnKeyPress(int key) const { return Valid(key) && keyPressed_[key]; }
    // Whether the key went down in this frame and no one has taken that
    // press yet; takes it, so one press reaches one receiver.
    bool TakeKeyPress(int key);
    bool OnKeyRelease(int key) const { return Valid(key) && keyReleased_[key]; }
    bool IsKeyPressed(int key) const { return Valid(key) && (keyHeld_[key] || keyPressed_[key]); }
    // Whether the key went down in this frame (a press no one took) while one
    // of the modifier keys was down at that moment: a shortcut such as
    // Alt+Enter, however quickly its keys come and go.
    bool OnKeyPressWith(int key, std::initializer_list<int> modifiers) const;
    // The printable characters typed during this frame, in order.
    const std::wstring& GetTypedText() const { return typed_; }

    bool OnMouseButtonPress(int button) const { return ValidButton(button) && buttonPressed_[button]; }
    bool OnMouseButtonRelease(int button) const { return ValidButton(button) && buttonReleased_[button]; }
    bool IsMouseButtonPressed(int button) const
    {
        return ValidButton(button) && (buttonHeld_[button] || buttonPressed_[button]);
    }
    // Marks this frame's press of the button as consumed.
    void ClearMouseButtonPress(int button);

    int GetMouseX() const { return mouseX_; }
    int GetMouseY() const { return mouseY_; }
    void SetMousePosition(int x, int y);

    // This frame's key and button presses and releases and typed characters,
    // in the order they came (only known keys and buttons, only printable
    // characters). Presses someone took are still listed: ask OnKeyPress or
    // OnMouseButtonPress whether the frame's presses of a key are still free.
    const std::vector<InputEvent>& GetFrameEvents() const { return frameEvents_; }

    // Forgets every key and button state (held ones too) and this frame's
    // events and typed text.
    void Reset();

    // Queues an event for the next Update (scripted input).
    void Inject(const InputEvent& event);

private:
    static bool Valid(int key) { return key >= 0 && key < IND_KEY_COUNT; }
    static bool ValidButton(int button) { return button >= 0 && button < IND_MBUTTON_COUNT; }
    void Apply(const InputEvent& event);
    void PollWindowEvents();

    IND_Window* window_ = nullptr;
    bool keyPressed_[IND_KEY_COUNT] = {};
    bool keyReleased_[IND_KEY_COUNT] = {};
    bool keyHeld_[IND_KEY_COUNT] = {};
    // Held at the start of the frame, for the moment-by-moment replay of modifiers.
    bool keyHeldBefore_[IND_KEY_COUNT] = {};
    bool buttonPressed_[IND_MBUTTON_COUNT] = {};
    bool buttonReleased_[IND_MBUTTON_COUNT] = {};
    bool buttonHeld_[IND_MBUTTON_COUNT] = {};
    int mouseX_ = 0;
    int mouseY_ = 0;
    std::wstring typed_;
    std::vector<InputEvent> frameEvents_;
    std::deque<InputEvent> injected_;
};
