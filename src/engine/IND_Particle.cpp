#include "engine/IND_Particle.h"

bool IND_Particle::InitClass(IND_Window* window, IND_Render* render, bool fullScreen)
{
    return window && render;
}

void IND_Particle::EndClass()
{
}
