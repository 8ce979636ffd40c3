#pragma once
#include "core/CIndieLib.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/IND_Window.h"

// The image, surface, animation and sprite managers of a headless test or
// benchmark. Start runs them on a started renderer and makes them, the window
// and the renderer the wrapper's current ones; Withdraw takes them all out of
// the wrapper again before the screen ends.
struct EngineManagers {
    void Start(IND_Window& window, IND_Render& render)
    {
        images.Init();
        surfaces.Init(&images, &render);
        animations.Init(&images, &surfaces);
        sprites.Init(&render);
        CIndieLib* engine = CIndieLib::Instance();
        engine->Window = &window;
        engine->Render = &render;
        engine->ImageManager = &images;
        engine->SurfaceManager = &surfaces;
        engine->AnimationManager = &animations;
        engine->Entity2dManager = &sprites;
    }

    static void Withdraw()
    {
        CIndieLib* engine = CIndieLib::Instance();
        engine->Window = nullptr;
        engine->Render = nullptr;
        engine->ImageManager = nullptr;
        engine->SurfaceManager = nullptr;
        engine->AnimationManager = nullptr;
        engine->Entity2dManager = nullptr;
    }

    IND_ImageManager images;
    IND_SurfaceManager surfaces;
    IND_AnimationManager animations;
    IND_Entity2dManager sprites;
};
