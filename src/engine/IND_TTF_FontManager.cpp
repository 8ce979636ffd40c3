#include "engine/IND_TTF_FontManager.h"

IND_TTF_FontManager* IND_TTF_FontManager::Instance()
{
    static IND_TTF_FontManager manager;
    return &manager;
}

bool IND_TTF_FontManager::Init(IND_Render* render, IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    return true;
}

void IND_TTF_FontManager::End()
{
}
