/*
 * Keeps no state: starting always succeeds and ending releases nothing.
 */
#include "engine/IND_LightManager.h"

bool IND_LightManager::Init(IND_Render* render)
{
    return true;
}

void IND_LightManager::End()
{
}
