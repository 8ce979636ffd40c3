#include "toolkit/GUIManager.h"

GUIManager* GUIManager::Instance()
{
    static GUIManager manager;
    return &manager;
}

bool GUIManager::Init(IND_Render* render, IND_TTF_FontManager* fonts)
{
    return true;
}

void GUIManager::End()
{
}
