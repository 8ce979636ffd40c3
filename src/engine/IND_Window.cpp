#include "engine/IND_Window.h"

#include "engine/detail/ImageFile.h"

#include <SDL.h>

#include <cmath>
#include <vector>
#include <cstdlib>

IND_Window::IND_Window() : proc_(&IND_Window::DefaultWindowProc)
{
}

bool IND_Window::Init(const std::string& title, int width, int height, int bpp, bool vsync, bool fullScreen)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    SDL_WM_SetCaption(title.c_str(), title.c_str());
    title_ = title;
    quitPosted_ = false;
    return SetMode(width, height, bpp, vsync, fullScreen);
}

void IND_Window::End()
{
    // The screen surface belongs to SDL and goes with the video subsystem.
    screen_ = nullptr;
    FreeBlankCursor();
}

void IND_Window::FreeBlankCursor()
{
    if (blankCursor_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetCursor(systemCursor_);
        SDL_FreeCursor(blankCursor_);
    }
    blankCursor_ = nullptr;
    systemCursor_ = nullptr;
}

bool IND_Window::MakeWindowAnew()
{
    // Without a window manager, the window layer cannot turn its open window
    // into a full-screen one or back: the X window keeps its size and place
    // while the frame takes the new size, and the pointer no longer lands
    // where the picture shows. A window made in its mode, as at the start,
    // always is what it should be. What the window layer kept of the old one
    // is given to the new: caption, icon, typed characters.
    const int typing = SDL_EnableUNICODE(-1);
    FreeBlankCursor();
    screen_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_WM_SetCaption(title_.c_str(), title_.c_str());
    ApplyIcon();
    SDL_EnableUNICODE(typing);
    return true;
}

bool IND_Window::SetMode(int width, int height, int bpp, bool vsync, bool fullScreen)
{
    if (width <= 0 || height <= 0)
        return false;
    // The compatibility layer presents through an SDL 2 renderer, by default
    // OpenGL: under a software GL that is a streaming texture, a driver of
    // eight threads and tens of megabytes for a picture we composed already.
    // SDL's software renderer on the window's own framebuffer (not one more
    // texture: the framebuffer acceleration) puts it on the window with the X
    // server's shared-memory image instead. They are read when the mode is
    // set; what the user chose through the environment is kept. Pacing to the
    // display is ours (FramePacer): a software present has no vertical sync.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_SYNC_TO_VBLANK", "0", 1);
    if (screen_ && displayed_ && fullScreen != fullScreen_ && !MakeWindowAnew())
        return false;
    const Uint32 flags = SDL_SWSURFACE | (fullScreen ? SDL_FULLSCREEN : 0);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, bpp, flags);
    if (!screen)
        return false;
    screen_ = screen;
    width_ = screen->w;
    height_ = screen->h;
    bpp_ = bpp;
    vsync_ = vsync;
    fullScreen_ = fullScreen;
    char driver[32] = "";
    displayed_ = SDL_VideoDriverName(driver, sizeof driver) && std::string(driver) != "dummy";
    ApplyCursor();
    return true;
}

bool IND_Window::GetDesktopSize(int& width, int& height)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info || info->current_w <= 0 || info->current_h <= 0)
        return false;
    width = info->current_w;
    height = info->current_h;
    return true;
}

bool IND_Window::SetProgramIcon(const std::string& iconFile)
{
    if (!LoadImageFile(iconFile, iconPixels_, iconWidth_, iconHeight_))
        return false;
    return ApplyIcon();
}

bool IND_Window::ApplyIcon()
{
    if (iconPixels_.empty())
        return false;
    // Masks that pick straight R, G, B, A bytes out of each 32-bit pixel.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 masks[] = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
#else
    const Uint32 masks[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
#endif
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(iconPixels_.data(), iconWidth_, iconHeight_, 32, iconWidth_ * 4,
                                                 masks[0], masks[1], masks[2], masks[3]);
    if (!icon)
        return false;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
    return true;
}

void IND_Window::Cursor(bool show)
{
    cursorShown_ = show;
    ApplyCursor();
}

void IND_Window::ApplyCursor()
{
    // Hiding the cursor in a full-screen window makes the compatibility layer
    // switch the mouse to relative motion (what games of its time wanted for
    // mouse look): the pointer then stays where it was and the game sees no
    // more hover or clicks. A cursor of no visible pixels hides it just as
    // well and leaves the mouse absolute in both window modes.
    if (!blankCursor_) {
        Uint8 nothing[16 * 16 / 8] = {};
        blankCursor_ = SDL_CreateCursor(nothing, nothing, 16, 16, 0, 0);
        systemCursor_ = SDL_GetCursor();
    }
    SDL_SetCursor(cursorShown_ || !blankCursor_ ? systemCursor_ : blankCursor_);
    SDL_ShowCursor(cursorShown_ || blankCursor_ ? SDL_ENABLE : SDL_DISABLE);
}

IND_WindowProc IND_Window::SetWindowProc(IND_WindowProc proc)
{
    IND_WindowProc previous = proc_;
    proc_ = proc ? proc : &IND_Window::DefaultWindowProc;
    return previous;
}

intptr_t IND_Window::SendMessage(unsigned message, uintptr_t wparam, intptr_t lparam)
{
    return proc_(this, message, wparam, lparam);
}

intptr_t IND_Window::DefaultWindowProc(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == IND_WM_CLOSE && window)
        window->PostQuit();
    return 0;
}
