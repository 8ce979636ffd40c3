/*
 * Brings the engine up, keeps its window in step with the game and takes it down again. Init
 * creates its managers before starting any of them, then starts them so that each receives objects
 * already running, and hooks the window procedure last. The static WindowProc finds the live
 * object through the file's instance pointer. End removes the hook first and deletes the object
 * last, so no member may be used after it. Window sizes at start and at run time go through the
 * same ChooseWindowSize rule.
 */
#include "core/CIndieLib.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "core/WindowHookBoard.h"
#include "core/WindowTitle.h"
#include "engine/IND_3dMeshManager.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Entity3dManager.h"
#include "engine/IND_FontManager.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_LightManager.h"
#include "engine/IND_Math.h"
#include "engine/IND_Render.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IndieLib.h"
#include "os/ProgramFolder.h"
#include "toolkit/GUIManager.h"

#include <unistd.h>

namespace {

// The program's own icon, a picture of the game's data.
const char* const kIconFile = "resources/icon.png";
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

// Made by Instance and cleared by End. WindowProc reads it directly, so a late message does not
// create a new wrapper.
CIndieLib* instance = nullptr;
CIndieLib::DesktopQuery desktopQuery = &IND_Window::GetDesktopSize;

// Die does not return, so the code after a Require may rely on the step having succeeded.
void Require(bool started)
{
    if (!started)
        DebugLog::Instance()->Die("CIndieLib init failed!");
}

template <typename T>
void DeleteInstance(T*& object, const char* name)
{
    DebugLog::Instance()->Printf("Finalizing: IndieLib.DeleteInstances: %s", name);
    delete object;
    object = nullptr;
}

template <typename T>
void EndInstance(T* object)
{
    if (object)
        object->End();
}

}  // namespace

CIndieLib* CIndieLib::Instance()
{
    if (!instance)
        instance = new CIndieLib();
    return instance;
}

bool CIndieLib::Init(bool vsync, bool fullScreen, const std::string& userDataPath)
{
    DebugLog* log = DebugLog::Instance();
    title_ = kWindowTitle;
    vsync_ = vsync;
    // Done before the icon is loaded, because the icon's path is relative to the working
    // directory.
    SetWorkingDirectory();
    log->Printf("CIndieLib init: Start init... ");
    Require(IndieLib::Init(1, userDataPath));

    Input = new IND_Input();
    Window = new IND_Window();
    Render = new IND_Render();
    LightManager = new IND_LightManager();
    ImageManager = new IND_ImageManager();
    SurfaceManager = new IND_SurfaceManager();
    MeshManager = new IND_3dMeshManager();
    AnimationManager = new IND_AnimationManager();
    FontManager = new IND_FontManager();
    Entity2dManager = new IND_Entity2dManager();
    Entity3dManager = new IND_Entity3dManager();
    Math = new IND_Math();

    if (!Window->SetProgramIcon(kIconFile))
        log->Warning(std::string("CIndieLib init: Window icon not loaded: ") + kIconFile);
    // Has to precede ChooseWindowSize: the desktop size is zero until now, and zero would force
    // full screen.
    ReadDesktopSize();

    int width = kLogicalWidth;
    int height = kLogicalHeight;
    bool full = fullScreen;
    ChooseWindowSize(width, height, full);

    log->Printf("CIndieLib init: Window init... ");
    if (!Window->Init(title_, width, height, 32, vsync, full))
        log->Die("CIndieLib init: Window init failed!");
    // The rule may have chosen full screen where a window was asked for.
    fullScreen_ = Window->IsFullScreen();

    log->Printf("CIndieLib init: Render init... ");
    // From here on the order follows the arguments: the renderer needs the open window, the
    // surface manager needs the image manager and renderer, and the animation and font managers
    // need the surface manager. Moving a step up would hand over an object that has not been
    // started.
    Require(Render->Init(Window));
    log->Printf("CIndieLib init: LightManager init... ");
    Require(LightManager->Init(Render));
    log->Printf("CIndieLib init: ImageManager init... ");
    Require(ImageManager->Init());
    log->Printf("CIndieLib init: SurfaceManager init... ");
    Require(SurfaceManager->Init(ImageManager, Render));
    log->Printf("CIndieLib init: AnimationManager init... ");
    Require(AnimationManager->Init(ImageManager, SurfaceManager));
    log->Printf("CIndieLib init: FontManager init... ");
    Require(FontManager->Init(ImageManager, SurfaceManager));
    log->Printf("CIndieLib init: Entity2dManager init... ");
    Require(Entity2dManager->Init(Render));
    log->Printf("CIndieLib init: Entity3dManager init... ");
    Require(Entity3dManager->Init(Render));
    log->Printf("CIndieLib init: MeshManager init... ");
    Require(MeshManager->Init(Render));
    log->Printf("CIndieLib init: Input init... ");
    Require(Input->Init(Render));
    log->Printf("CIndieLib init: Math init... ");
    Require(Math->Init());
    log->Printf("CIndieLib init: TTF FontManager init... ");
    Require(IND_TTF_FontManager::Instance()->Init(Render, ImageManager, SurfaceManager));
    log->Printf("CIndieLib init: GUIManager init... ");
    Require(GUIManager::Instance()->Init(Render, IND_TTF_FontManager::Instance()));

    log->Printf("CIndieLib init: OK ");
    // Hooked only now, so messages that arrive while the managers start do not reach WindowProc.
    // The old procedure is kept for messages this class does not handle and for End to put back.
    previousProc_ = Window->SetWindowProc(&CIndieLib::WindowProc);
    return true;
}

void CIndieLib::End()
{
    DebugLog* log = DebugLog::Instance();
    // The hook goes first, so that no message reaches WindowProc while the objects it uses are
    // being ended.
    if (previousProc_ && Window)
        Window->SetWindowProc(previousProc_);
    previousProc_ = nullptr;

    log->Printf("Finalizing: IndieLib.GUIManager");
    GUIManager::Instance()->End();
    log->Printf("Finalizing: IndieLib.TTF_FontManager");
    IND_TTF_FontManager::Instance()->End();

    log->Printf("Finalizing: IndieLib.EndInstances");
    // The objects are all ended before the first is deleted, because Init gave managers pointers
    // to one another and an End may still use them. Renderer and window come last, as other
    // managers were started on them.
    EndInstance(Math);
    EndInstance(MeshManager);
    EndInstance(Input);
    EndInstance(Entity2dManager);
    EndInstance(Entity3dManager);
    EndInstance(FontManager);
    EndInstance(AnimationManager);
    EndInstance(SurfaceManager);
    EndInstance(ImageManager);
    EndInstance(LightManager);
    EndInstance(Render);
    EndInstance(Window);

    log->Printf("Finalizing: IndieLib.DeleteInstances");
    DeleteInstance(Math, "Math");
    DeleteInstance(MeshManager, "MeshManager");
    DeleteInstance(Input, "Input");
    DeleteInstance(Entity2dManager, "Entity2dManager");
    DeleteInstance(Entity3dManager, "Entity3dManager");
    DeleteInstance(FontManager, "FontManager");
    DeleteInstance(AnimationManager, "AnimationManager");
    DeleteInstance(SurfaceManager, "SurfaceManager");
    DeleteInstance(ImageManager, "ImageManager");
    DeleteInstance(LightManager, "LightManager");
    DeleteInstance(Render, "Render");
    DeleteInstance(Window, "Window");

    log->Printf("Finalizing: IndieLib::End ");
    IndieLib::End();

    log->Printf("Finalizing: IndieLib.Delete CIndieLib Instance");
    // Cleared before the delete, so that Instance and WindowProc do not find a freed object. A
    // later Instance call makes a new, unstarted wrapper.
    if (instance == this)
        instance = nullptr;
    delete this;
}

void CIndieLib::ReadDesktopSize()
{
    int width = 0;
    int height = 0;
    if (desktopQuery && desktopQuery(width, height)) {
        desktopWidth_ = width;
        desktopHeight_ = height;
    } else {
        // Asking the window for 0 x 0 would fail the start; the logical size always opens.
        desktopWidth_ = kLogicalWidth;
        desktopHeight_ = kLogicalHeight;
    }
}

// Null puts the window layer's own query back. To affect the opening window it has to be set
// before Init.
void CIndieLib::SetDesktopQuery(DesktopQuery query)
{
    desktopQuery = query ? query : &IND_Window::GetDesktopSize;
}

// Takes the wish in fullScreen and gives the decision back through the same arguments. Full screen
// by wish takes the desktop's size; a window gets 1024 x 768, whatever size was passed in.
void CIndieLib::ChooseWindowSize(int& width, int& height, bool& fullScreen)
{
    const int minWidth = VarDatabase::Instance()->GetVal("WindowMinWidth", 1024);
    const int minHeight = VarDatabase::Instance()->GetVal("WindowMinHeight", 768);
    if (fullScreen) {
        width = desktopWidth_;
        height = desktopHeight_;
        return;
    }
    // Both sides have to be strictly larger. With the default minimums a 1920 x 1080 desktop gets
    // a window, while 1024 x 768 or 1920 x 768 goes full screen.
    if (desktopWidth_ > minWidth && desktopHeight_ > minHeight) {
        fullScreen = false;
        width = kLogicalWidth;
        height = kLogicalHeight;
    } else {
        // The size stays as the caller passed it, which in Init is the logical size.
        fullScreen = true;
    }
}

bool CIndieLib::ResetScreen(int width, int height, bool fullScreen)
{
    DebugLog* log = DebugLog::Instance();
    log->Printf("Options: Reset screen");
    bool full = fullScreen;
    ChooseWindowSize(width, height, full);
    log->Printf("Options: change to = %i x %i, fullscreen=%i", width, height, fullScreen ? 1 : 0);
    // A window that the rule turned into full screen counts as a refusal, and the renderer is then
    // left untouched. On success fullScreen_ is not changed here; the caller has to record the
    // mode with SetFullScreen.
    if (full != fullScreen || !Render || !Window ||
        !Render->Reset(Window->GetTitle(), width, height, Window->GetBpp(), vsync_, full)) {
        log->Warning("Options: Reset screen error!");
        return false;
    }
    if (board_)
        board_->SetScreenSize(width, height);
    return true;
}

void CIndieLib::SetWorkingDirectory()
{
    // A folder that cannot be entered leaves the working directory as it is.
    const std::string folder = os::ProgramFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        return;
}

intptr_t CIndieLib::WindowProc(IND_Window* window, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    CIndieLib* lib = instance;
    if (!lib)
        return IND_Window::DefaultWindowProc(window, message, wparam, lparam);
    WindowHookBoard* board = lib->board_;

    if (message == IND_WM_ACTIVATE) {
        if (wparam == IND_WA_INACTIVE) {
            if (lib->Window)
                lib->Window->Cursor(true);
            if (board)
                board->Pause(false);
        } else if (wparam == IND_WA_ACTIVE || wparam == IND_WA_CLICKACTIVE) {
            if (lib->Window)
                lib->Window->Cursor(false);
            if (lib->Input)
                lib->Input->Reset();
            // Pause state 1 ends with the return of focus: it goes to 0, and particles and
            // interface resume. State 2 stays as it is and only the menu channel resumes. A game
            // already asked to close is left alone.
            if (board && board->IsGameStarted() && !board->IsCloseRequested()) {
                if (board->GetPauseState() == 1) {
                    board->SetPauseState(0);
                    board->ResumeParticles();
                    board->ResumeInterface();
                } else if (board->GetPauseState() == 2) {
                    board->ResumeMenuChannel();
                }
            }
        }
        return 0;
    }
    // Close is only a request: nothing here closes the window, and the board is told if its game
    // has started. Otherwise the message has no effect.
    if (message == IND_WM_CLOSE) {
        if (board && board->IsGameStarted())
            board->SetCloseRequest(true);
        return 0;
    }
    return lib->previousProc_ ? lib->previousProc_(window, message, wparam, lparam)
                              : IND_Window::DefaultWindowProc(window, message, wparam, lparam);
}
