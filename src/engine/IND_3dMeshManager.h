#pragma once
class IND_Render;

// 3-D meshes are never used by the game; the manager exists so start and end keep their order.
class IND_3dMeshManager {
public:
    bool Init(IND_Render* render);
    void End();
};
