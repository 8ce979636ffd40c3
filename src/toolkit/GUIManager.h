#pragma once

class IND_Render;
class IND_TTF_FontManager;

// The interface toolkit's element manager, a process-wide object the engine
// wrapper starts and ends; elements and layers arrive with the toolkit.
class GUIManager {
public:
    static GUIManager* Instance();

    bool Init(IND_Render* render, IND_TTF_FontManager* fonts);
    void End();
};
