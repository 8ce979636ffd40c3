/*
 * Does nothing: starting reports success without using the renderer, and ending is empty.
 */
#include "engine/IND_3dMeshManager.h"

bool IND_3dMeshManager::Init(IND_Render* render)
{
    return true;
}

void IND_3dMeshManager::End()
{
}
