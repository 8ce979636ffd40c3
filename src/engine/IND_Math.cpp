/*
 * Holds nothing, so starting always succeeds and ending does nothing.
 */
#include "engine/IND_Math.h"

bool IND_Math::Init()
{
    return true;
}

void IND_Math::End()
{
}
