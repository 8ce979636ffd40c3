#pragma once

class IND_Render;
class IND_Window;

// Particle emitters. For now only the start and end of the particle system as
// a whole, which the game board drives; emitters arrive with the particle
// support.
class IND_Particle {
public:
    static bool InitClass(IND_Window* window, IND_Render* render, bool fullScreen);
    static void EndClass();
};
