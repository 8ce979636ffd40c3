#pragma once
#include "engine/IND_Window.h"

#include <cstdint>
#include <string>

class IND_3dMeshManager;
class IND_AnimationManager;
class IND_Entity2dManager;
class IND_Entity3dManager;
class IND_FontManager;
class IND_ImageManager;
class IND_Input;
class IND_LightManager;
class IND_Math;
class IND_Render;
class IND_SurfaceManager;
class WindowHookBoard;

// The one way into the engine: starts the engine and its managers in a fixed
// order, opens the window in the size the window-size rule allows, hooks the
// window procedure (focus and close go to the game board), switches the screen
// mode at run time and ends everything in a fixed order.
class CIndieLib {
public:
    // Created empty on first use and started by the entry function; End, its
    // last shutdown step, deletes it. Reach it here each time: keep no pointer
    // to it across End.
    static CIndieLib* Instance();

    // Every failure ends the process through the log's fatal path.
    bool Init(bool vsync, bool fullScreen, const std::string& userDataPath);
    // Ends and deletes every engine object and the wrapper itself.
    void End();

    void ChooseWindowSize(int& width, int& height, bool& fullScreen);
    bool ResetScreen(int width, int height, bool fullScreen);
    static void SetWorkingDirectory();
    static intptr_t WindowProc(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam);

    // Reads the desktop size through the desktop query (step of Init); an
    // unreadable desktop counts as 1024 x 768.
    void ReadDesktopSize();
    using DesktopQuery = bool (*)(int& width, int& height);
    // Replaces the window layer's desktop query (tests).
    static void SetDesktopQuery(DesktopQuery query);
    int GetDesktopWidth() const { return desktopWidth_; }
    int GetDesktopHeight() const { return desktopHeight_; }

    // The game board that the window hook reports to; none before it exists.
    void SetHookBoard(WindowHookBoard* board) { board_ = board; }

    // The screen mode the window opened in, or recorded after a run-time switch.
    bool IsFullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    IND_3dMeshManager* MeshManager = nullptr;
    IND_Input* Input = nullptr;
    IND_Window* Window = nullptr;
    IND_Render* Render = nullptr;
    IND_LightManager* LightManager = nullptr;
    IND_ImageManager* ImageManager = nullptr;
    IND_SurfaceManager* SurfaceManager = nullptr;
    IND_AnimationManager* AnimationManager = nullptr;
    IND_FontManager* FontManager = nullptr;
    IND_Entity2dManager* Entity2dManager = nullptr;
    IND_Entity3dManager* Entity3dManager = nullptr;
    IND_Math* Math = nullptr;

private:
    CIndieLib() = default;

    std::string title_;
    bool fullScreen_ = false;
    bool vsync_ = false;
    int desktopWidth_ = 0;
    int desktopHeight_ = 0;
    IND_WindowProc previousProc_ = nullptr;
    WindowHookBoard* board_ = nullptr;
};
