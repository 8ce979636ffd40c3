#include "engine/IND_FontManager.h"

bool IND_FontManager::Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    return true;
}

void IND_FontManager::End()
{
}
