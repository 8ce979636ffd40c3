/*
 * Turns SDL events and injected events into keyboard and mouse state for one frame. Update clears
 * the per-frame flags and lists, drains the injected queue and then polls SDL; both sources pass
 * through Apply, which fills the flags, the typed text and the ordered event list. Held flags
 * outlive the frame and change only with a press, a release or Reset. Init needs a renderer that
 * already has a window, because focus changes, close requests and repaints are passed on to it.
 */
#include "engine/IND_Input.h"

#include "engine/IND_Render.h"
#include "engine/IND_Window.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace {

// Ctrl with a key is a shortcut, not typing; the window layer may still report
// the key's letter for it. Ctrl+Alt is left alone: some keyboards send it for
// AltGr, which types characters such as '@'.
bool IsShortcut(SDLMod mod)
{
    return (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_MODE));
}

// Letters, 1 to 9 and function keys are mapped by their distance from the first of the run, which
// relies on both sides numbering them without gaps: SDLK_c gives 4 + 2 = 6, which is IND_C. Zero
// needs its own case because SDL puts it before 1, while IND_0 follows IND_9. Keys without a code
// give -1, and the caller then reports no key event.
int KeyCode(SDLKey key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return IND_A + (key - SDLK_a);
    if (key >= SDLK_1 && key <= SDLK_9)
        return IND_1 + (key - SDLK_1);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return IND_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_0: return IND_0;
    case SDLK_RETURN: return IND_RETURN;
    case SDLK_ESCAPE: return IND_ESCAPE;
    case SDLK_BACKSPACE: return IND_BACKSPACE;
    case SDLK_TAB: return IND_TAB;
    case SDLK_SPACE: return IND_SPACE;
    case SDLK_MINUS: return IND_MINUS;
    case SDLK_EQUALS: return IND_EQUALS;
    case SDLK_INSERT: return IND_INSERT;
    case SDLK_HOME: return IND_HOME;
    case SDLK_PAGEUP: return IND_PAGEUP;
    case SDLK_DELETE: return IND_DELETE;
    case SDLK_END: return IND_END;
    case SDLK_PAGEDOWN: return IND_PAGEDOWN;
    case SDLK_RIGHT: return IND_KEYRIGHT;
    case SDLK_LEFT: return IND_KEYLEFT;
    case SDLK_DOWN: return IND_KEYDOWN;
    case SDLK_UP: return IND_KEYUP;
    case SDLK_KP_MINUS: return IND_KP_MINUS;
    case SDLK_KP_PLUS: return IND_KP_PLUS;
    case SDLK_KP_ENTER: return IND_KP_ENTER;
    case SDLK_LCTRL: return IND_LCTRL;
    case SDLK_LSHIFT: return IND_LSHIFT;
    case SDLK_LALT: return IND_LALT;
    case SDLK_RCTRL: return IND_RCTRL;
    case SDLK_RSHIFT: return IND_RSHIFT;
    case SDLK_RALT: return IND_RALT;
    default: return -1;
    }
}

// Control characters (Return, Tab, Backspace, Delete, Ctrl+letter) are keys,
// not text; a lone UTF-16 surrogate is no character and could not be saved.
bool Printable(int character)
{
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return character >= 0x20 && character != 0x7F && !surrogate;
}

// SDL counts buttons from 1 with the middle one before the right, so subtracting 1 would swap
// those two. Wheel steps, which SDL also reports as buttons, give -1.
int ButtonCode(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return IND_MBUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return IND_MBUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE: return IND_MBUTTON_MIDDLE;
    default: return -1;
    }
}

}  // namespace

bool IND_Input::Init(IND_Render* render)
{
    if (!render || !render->GetWindow())
        return false;
    window_ = render->GetWindow();
    // Key-down events then carry the character they type.
    SDL_EnableUNICODE(1);
    // Reset leaves the injected queue alone, so it is emptied separately.
    Reset();
    injected_.clear();
    return true;
}

void IND_Input::End()
{
    window_ = nullptr;
    injected_.clear();
}

void IND_Input::Update()
{
    std::fill(std::begin(keyPressed_), std::end(keyPressed_), false);
    std::fill(std::begin(keyReleased_), std::end(keyReleased_), false);
    std::fill(std::begin(buttonPressed_), std::end(buttonPressed_), false);
    std::fill(std::begin(buttonReleased_), std::end(buttonReleased_), false);
    // Must come before any event is applied: OnKeyPressWith starts its replay from the keys held
    // before this frame's events.
    std::copy(std::begin(keyHeld_), std::end(keyHeld_), std::begin(keyHeldBefore_));
    typed_.clear();
    frameEvents_.clear();
    // Runs until the queue is empty, so an event injected while another is being applied still
    // belongs to this frame.
    while (!injected_.empty()) {
        const InputEvent event = injected_.front();
        injected_.pop_front();
        Apply(event);
    }
    // Without a window the injected events above still work, but SDL is not polled.
    if (window_)
        PollWindowEvents();
}

void IND_Input::PollWindowEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = KeyCode(event.key.keysym.sym);
            if (code >= 0)
                Apply({event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, code});
            // One key-down can yield two events, the key and then its character. A key without a
            // code can still type, and a key that types nothing carries character 0, which Apply
            // drops.
            if (event.type == SDL_KEYDOWN && !IsShortcut(event.key.keysym.mod))
                Apply({InputEvent::Type::Typed, int(event.key.keysym.unicode)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position goes first so that the mouse is where the click happened when the
            // button changes, even if no motion event came before it.
            Apply({InputEvent::Type::MouseMove, 0, event.button.x, event.button.y});
            const int code = ButtonCode(event.button.button);
            if (code >= 0)
                Apply({event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp,
                       code});
            break;
        }
        case SDL_MOUSEMOTION:
            Apply({InputEvent::Type::MouseMove, 0, event.motion.x, event.motion.y});
            break;
        case SDL_ACTIVEEVENT:
            // SDL also reports the pointer entering or leaving and the window being minimised
            // through this event; only changes of keyboard focus are passed on.
            if (event.active.state & SDL_APPINPUTFOCUS)
                Apply({InputEvent::Type::Activate, event.active.gain ? int(IND_WA_ACTIVE) : int(IND_WA_INACTIVE)});
            break;
        case SDL_QUIT:
            Apply({InputEvent::Type::Close});
            break;
        case SDL_VIDEOEXPOSE:
            window_->RequestRepaint();
            break;
        default:
            break;
        }
    }
}

// Codes are checked here because injected events can carry any number, and the code is used
// directly as an array index. Presses and releases set separate flags, so a key that goes down and
// up within one frame shows both.
void IND_Input::Apply(const InputEvent& event)
{
    switch (event.type) {
    case InputEvent::Type::KeyDown:
        if (Valid(event.code)) {
            keyPressed_[event.code] = true;
            keyHeld_[event.code] = true;
            frameEvents_.push_back(event);
        }
        break;
    case InputEvent::Type::KeyUp:
        if (Valid(event.code)) {
            keyReleased_[event.code] = true;
            keyHeld_[event.code] = false;
            frameEvents_.push_back(event);
        }
        break;
    case InputEvent::Type::ButtonDown:
        if (ValidButton(event.code)) {
            buttonPressed_[event.code] = true;
            buttonHeld_[event.code] = true;
            frameEvents_.push_back(event);
        }
        break;
    case InputEvent::Type::ButtonUp:
        if (ValidButton(event.code)) {
            buttonReleased_[event.code] = true;
            buttonHeld_[event.code] = false;
            frameEvents_.push_back(event);
        }
        break;
    case InputEvent::Type::MouseMove:
        mouseX_ = event.x;
        mouseY_ = event.y;
        break;
    case InputEvent::Type::Activate:
        if (window_)
            window_->SendMessage(IND_WM_ACTIVATE, uintptr_t(event.code), 0);
        break;
    case InputEvent::Type::Close:
        if (window_)
            window_->SendMessage(IND_WM_CLOSE, 0, 0);
        break;
    case InputEvent::Type::Typed:
        // Filtering here covers injected characters as well as those from SDL, and keeps typed_
        // and frameEvents_ in step.
        if (Printable(event.code)) {
            typed_ += wchar_t(event.code);
            frameEvents_.push_back(event);
        }
        break;
    }
}

bool IND_Input::Quit() const
{
    return window_ && window_->IsQuitPosted();
}

// Starts from the modifiers held before the frame and walks its events in order. Alt down, Enter
// down, Alt up counts as Alt+Enter even though Alt is up by the end; Enter down followed by Alt
// down does not. After TakeKeyPress has taken the key the answer is false, although the event is
// still listed.
bool IND_Input::OnKeyPressWith(int key, std::initializer_list<int> modifiers) const
{
    if (!OnKeyPress(key))
        return false;
    // Replays the frame: which modifiers were down when each press of the key came.
    std::vector<int> down;
    for (int modifier : modifiers)
        if (Valid(modifier) && keyHeldBefore_[modifier])
            down.push_back(modifier);
    for (const InputEvent& event : frameEvents_) {
        const bool keyDown = event.type == InputEvent::Type::KeyDown;
        if (!keyDown && event.type != InputEvent::Type::KeyUp)
            continue;
        // Tested before the list of modifiers is updated, so a key that is itself among the
        // modifiers cannot serve as its own modifier.
        if (keyDown && event.code == key && !down.empty())
            return true;
        if (std::find(modifiers.begin(), modifiers.end(), event.code) == modifiers.end())
            continue;
        // Repeated key-downs can list a modifier more than once; the release removes all its
        // copies.
        if (keyDown)
            down.push_back(event.code);
        else
            down.erase(std::remove(down.begin(), down.end(), event.code), down.end());
    }
    return false;
}

bool IND_Input::TakeKeyPress(int key)
{
    if (!OnKeyPress(key))
        return false;
    // OnKeyPress has already checked the range. The held flag stays, so IsKeyPressed remains true
    // while the key is down.
    keyPressed_[key] = false;
    return true;
}

void IND_Input::ClearMouseButtonPress(int button)
{
    if (ValidButton(button))
        buttonPressed_[button] = false;
}

// The new position is readable at once, without waiting for a motion event.
void IND_Input::SetMousePosition(int x, int y)
{
    mouseX_ = x;
    mouseY_ = y;
    // Negative values are raised to 0 because the unsigned conversion would turn -1 into 65535.
    if (window_ && window_->IsOpen())
        SDL_WarpMouse(Uint16(std::max(x, 0)), Uint16(std::max(y, 0)));
}

// The mouse position and the injected events still waiting are kept.
void IND_Input::Reset()
{
    std::fill(std::begin(keyPressed_), std::end(keyPressed_), false);
    std::fill(std::begin(keyReleased_), std::end(keyReleased_), false);
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    std::fill(std::begin(buttonPressed_), std::end(buttonPressed_), false);
    std::fill(std::begin(buttonReleased_), std::end(buttonReleased_), false);
    std::fill(std::begin(buttonHeld_), std::end(buttonHeld_), false);
    std::fill(std::begin(keyHeldBefore_), std::end(keyHeldBefore_), false);
    typed_.clear();
    frameEvents_.clear();
}

void IND_Input::Inject(const InputEvent& event)
{
    injected_.push_back(event);
}
