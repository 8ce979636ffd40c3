#pragma once

// The engine's maths helpers are never used by the game; the object exists so start and end keep their order.
class IND_Math {
public:
    bool Init();
    void End();
};
