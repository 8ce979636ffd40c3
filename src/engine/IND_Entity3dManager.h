#pragma once
class IND_Render;

// 3-D entities are never used by the game; the manager exists so start and end keep their order.
class IND_Entity3dManager {
public:
    bool Init(IND_Render* render);
    void End();
};
