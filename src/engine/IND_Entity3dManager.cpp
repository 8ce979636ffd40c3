/*
 * Keeps no state: starting reports success whatever renderer it gets, and ending releases nothing.
 */
#include "engine/IND_Entity3dManager.h"

bool IND_Entity3dManager::Init(IND_Render* render)
{
    return true;
}

void IND_Entity3dManager::End()
{
}
