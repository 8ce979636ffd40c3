#include "engine/IndieLib.h"

#include <SDL.h>

bool IndieLib::Init(int mode, const std::string& userDataPath)
{
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void IndieLib::End()
{
    SDL_Quit();
}

// GCC says it builds with AddressSanitizer through a macro, Clang through
// __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(OSTREL_ADDRESS_SANITIZER)
// SDL 2 keeps a few small allocations from SDL_Init until the process ends;
// they are the library's, not ours, so the leak checker is told to pass them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2-2.0.so\n";
}
#endif

#if defined(__SANITIZE_THREAD__)
// The compatibility layer and SDL 2 under it take their own two locks in
// either order (making the window, warping the mouse); both are taken on the
// main thread only, so the order the thread checker sees cannot deadlock.
extern "C" const char* __tsan_default_suppressions()
{
    return "deadlock:libSDL2-2.0.so\n";
}
#endif
