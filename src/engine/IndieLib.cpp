#include "engine/IndieLib.h"

#include <SDL.h>

bool IndieLib::Init(int mode, const std::string& userDataPath)
{
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void IndieLib::End()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
