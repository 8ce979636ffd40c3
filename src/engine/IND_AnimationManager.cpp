#include "engine/IND_AnimationManager.h"

bool IND_AnimationManager::Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    return true;
}

void IND_AnimationManager::End()
{
}
