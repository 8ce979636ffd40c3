#pragma once
#include <functional>
#include <memory>
#include <string>

class BaseGUI;
class BaseResources;
class CIndieLib;
class GUIManager;
class InterfaceSound;
class IND_Surface;
class IND_TTF_FontManager;
class QUItemManager;
class RoomMapList;
class QuestSceneMap;
class TextMap;
class TimerManager;
class VarDatabase;
class WidgetManager;

// What the in-game interface, the search bar and their buttons work with.
// Start-up fills it from the process's objects; tests give their own. Any
// part may be absent, and then its uses are skipped.
struct InterfaceServices {
    CIndieLib* engine = nullptr;
    BaseResources* resources = nullptr;
    VarDatabase* settings = nullptr;
    TimerManager* timers = nullptr;
    InterfaceSound* sound = nullptr;
    TextMap* texts = nullptr;
    GUIManager* toolkit = nullptr;
    IND_TTF_FontManager* fonts = nullptr;
    WidgetManager* widgets = nullptr;
    QUItemManager* quest = nullptr;
    RoomMapList* rooms = nullptr;
    // The in-game interface, for tooltips.
    BaseGUI* gui = nullptr;
    // The current room's scene map; the game board replaces its nodes at every
    // room load, so nothing found in it is kept across frames.
    QuestSceneMap* scene = nullptr;
    // The input listener's developer overlay (switched by Ctrl+F12).
    std::function<bool()> developerOverlay;

    // The process's objects, playing through the sound manager; the scene
    // map, the interface and the overlay flag stay absent.
    static InterfaceServices Process();

    // The engine's last frame time in seconds (0 without an engine).
    double FrameSeconds() const;
    // Plays a sound on the channel "Sound".
    void PlaySound(const std::string& name, bool fromStart) const;
    int Setting(const char* name, int fallback) const;
    // A picture below the resources folder (alpha, shared); none when it does
    // not load (the resource manager warns) or there is no resource manager.
    std::shared_ptr<IND_Surface> LoadPicture(const std::string& path) const;
    // The inventory picture of the scene node of that name; none without one.
    std::shared_ptr<IND_Surface> NodeInventoryImage(const std::string& nodeName) const;
};
