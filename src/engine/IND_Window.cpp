#include "engine/IND_Window.h"

#include <SDL.h>

#include <cmath>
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
}

bool IND_Window::SetMode(int width, int height, int bpp, bool vsync, bool fullScreen)
{
    if (width <= 0 || height <= 0)
        return false;
    // The compatibility layer reads its presentation pacing when the mode is set.
    setenv("SDL12COMPAT_SYNC_TO_VBLANK", vsync ? "1" : "0", 1);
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
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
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

void IND_Window::SetProgramIcon()
{
    // An amber disc with a darker rim, drawn here so the program needs no icon file.
    const int size = 32;
    SDL_Surface* icon = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                             0xFF000000);
    if (!icon)
        return;
    for (int y = 0; y < size; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            if (distance > 15.0)
                row[x] = 0;
            else if (distance > 12.5)
                row[x] = 0xFF8A4B00;
            else
                row[x] = 0xFFF2A900;
        }
    }
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

void IND_Window::Cursor(bool show)
{
    cursorShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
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
