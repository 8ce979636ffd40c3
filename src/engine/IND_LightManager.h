#pragma once
class IND_Render;

// Lights are never used by the game; the manager exists so start and end keep their order.
class IND_LightManager {
public:
    bool Init(IND_Render* render);
    void End();
};
