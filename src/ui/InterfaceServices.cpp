/*
 * Gathers the process's singletons into one bundle of pointers and wraps the common uses of them,
 * so that callers need no null tests of their own. Each helper falls back to silence, zero, the
 * given default or an empty picture when its part is absent.
 */
#include "ui/InterfaceServices.h"

#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "ui/InterfaceSound.h"
#include "engine/IND_Surface.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"
#include "scene/RoomMapList.h"
#include "toolkit/GUIManager.h"

InterfaceServices InterfaceServices::Process()
{
    InterfaceServices services;
    services.engine = CIndieLib::Instance();
    services.resources = BaseResources::Published();
    services.settings = VarDatabase::Instance();
    services.timers = TimerManager::Instance();
    // Built once, on the first call, and kept until the program ends, so the pointer in every
    // copied bundle stays valid. It holds on to the manager that Instance() returned that first
    // time.
    static SoundManagerSound processSound(SoundManager::Instance());
    services.sound = &processSound;
    services.texts = TextMap::Instance();
    services.toolkit = GUIManager::Instance();
    services.fonts = IND_TTF_FontManager::Instance();
    services.widgets = WidgetManager::Instance();
    services.quest = QUItemManager::Instance();
    services.rooms = RoomMapList::Instance();
    return services;
}

double InterfaceServices::FrameSeconds() const
{
    // The frame time is in milliseconds: 20 becomes 0.02. Dividing by a double keeps the fraction.
    return engine && engine->Render ? engine->Render->GetFrameTime() / 1000.0 : 0.0;
}

void InterfaceServices::PlaySound(const std::string& name, bool fromStart) const
{
    if (!sound)
        return;
    if (fromStart)
        sound->PlayFromStart(name, "Sound");
    else
        sound->Play(name, "Sound");
}

int InterfaceServices::Setting(const char* name, int fallback) const
{
    return settings ? settings->GetVal(name, fallback) : fallback;
}

std::shared_ptr<IND_Surface> InterfaceServices::LoadPicture(const std::string& path) const
{
    if (!resources)
        return nullptr;
    std::shared_ptr<IND_Surface> surface = resources->LoadSurfaceAlpha(path);
    // A surface object that exists but is not loaded is turned into null, so callers need just one
    // test.
    return surface && surface->IsLoaded() ? surface : nullptr;
}

std::shared_ptr<IND_Surface> InterfaceServices::NodeInventoryImage(const std::string& nodeName) const
{
    QuestNode* node = scene ? scene->FindNode(nodeName) : nullptr;
    if (!node)
        return nullptr;
    const std::string file = node->GetSurfaceFile();
    // A named file is final: if it fails to load, the result is null and not the node's own
    // surface. That surface serves when no file is named or there is no resource manager.
    if (resources && !file.empty())
        return LoadPicture(file);
    return node->GetSurface();
}
