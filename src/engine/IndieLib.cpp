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

#if defined(__SANITIZE_ADDRESS__)
// SDL 2 keeps a few small allocations from SDL_Init until the process ends;
// they are the library's, not ours, so the leak checker is told to pass them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2-2.0.so\n";
}
#endif
