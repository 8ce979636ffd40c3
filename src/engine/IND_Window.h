#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Cursor;
class IND_Window;

// Messages the window hands to its window procedure.
enum : unsigned {
    IND_WM_ACTIVATE = 1,  // wparam: one of the activation states below
    IND_WM_CLOSE = 2      // the close button, or the system asked the program to end
};
enum : uintptr_t { IND_WA_INACTIVE = 0, IND_WA_ACTIVE = 1, IND_WA_CLICKACTIVE = 2 };

using IND_WindowProc = intptr_t (*)(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam);

// The one program window over the SDL 1.2 video layer. Focus changes and close
// requests arrive as messages for a replaceable window procedure; the default
// procedure turns a close request into the input's quit request.
class IND_Window {
public:
    IND_Window();

    bool Init(const std::string& title, int width, int height, int bpp, bool vsync, bool fullScreen);
    void End();

    // Switches the video mode of the open window (the renderer's reset).
    bool SetMode(int width, int height, int bpp, bool vsync, bool fullScreen);

    // The size of the current video mode before the window is opened; false
    // when the window layer does not report one.
    static bool GetDesktopSize(int& width, int& height);

    // Gives the window the picture in `iconFile` as its icon; must precede
    // Init. False when the picture cannot be read.
    bool SetProgramIcon(const std::string& iconFile);

    // Shows or hides the system mouse cursor over the window.
    void Cursor(bool show);
    bool IsCursorShown() const { return cursorShown_; }

    IND_WindowProc SetWindowProc(IND_WindowProc proc);
    intptr_t SendMessage(unsigned message, uintptr_t wparam, intptr_t lparam);
    static intptr_t DefaultWindowProc(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam);

    // The window's content was lost (uncovered, mapped anew): the next
    // present shows the whole frame again.
    void RequestRepaint() { repaint_ = true; }
    bool TakeRepaint()
    {
        const bool asked = repaint_;
        repaint_ = false;
        return asked;
    }

    void PostQuit() { quitPosted_ = true; }
    bool IsQuitPosted() const { return quitPosted_; }

    const std::string& GetTitle() const { return title_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBpp() const { return bpp_; }
    bool IsVSync() const { return vsync_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool IsOpen() const { return screen_ != nullptr; }
    // Whether the frames reach a display (not SDL's headless dummy driver).
    bool IsDisplayed() const { return displayed_; }
    SDL_Surface* GetScreen() const { return screen_; }

private:
    void ApplyCursor();
    void FreeBlankCursor();
    bool ApplyIcon();
    bool MakeWindowAnew();

    std::string title_;
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    bool vsync_ = false;
    bool fullScreen_ = false;
    bool cursorShown_ = true;
    bool quitPosted_ = false;
    bool repaint_ = false;
    bool displayed_ = false;
    SDL_Surface* screen_ = nullptr;
    SDL_Cursor* blankCursor_ = nullptr;
    SDL_Cursor* systemCursor_ = nullptr;
    // The program's icon as straight RGBA, kept for a window made anew.
    std::vector<uint8_t> iconPixels_;
    int iconWidth_ = 0, iconHeight_ = 0;
    IND_WindowProc proc_;
};
