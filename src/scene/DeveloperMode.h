#pragma once
#include "scene/DebugWatch.h"
#include "scene/DiaryPages.h"
#include "scene/MapFileChooser.h"

#include <array>
#include <string>

class IND_Input;
class IND_Render;
class QUItemManager;
class QuestPlayer;
class WidgetManager;

// What the developer mode reads and acts on.
struct DeveloperServices {
    IND_Input* input = nullptr;
    IND_Render* render = nullptr;
    QUItemManager* quest = nullptr;
    QuestPlayer* player = nullptr;          // absent: no diary unlocking
    const DiaryPageMaps* diary = nullptr;   // absent: no pages to unlock
    const DebugWatchList* watches = nullptr;
    // Every window and game, closed before a loaded state brings its room
    // (the search bar comes back with it); absent: none is closed.
    WidgetManager* widgets = nullptr;
    // Asks for the file to save to or load from; empty: cancelled.
    MapFileChooser chooser;
};

// The developer mode of the input listener: allowed by the setting
// "DebugMode", Ctrl+F12 switches an overlay of frame statistics and watches;
// while it is on, Up and Down zoom the view, Ctrl+U unlocks every diary
// page, Ctrl+S and Ctrl+O save and load the game state through a file
// chooser; a loaded state closes what is open over the room, as a player
// switch does, so no window of the room left behind stays over it. Main
// thread only.
class DeveloperMode {
public:
    // The view's five zooms: layers 0, 1, 2, the scene and the interface.
    using Zooms = std::array<float, 5>;
    // Zooming down stops here: the listener divides by the scene zoom.
    static constexpr float kMinZoom = 0.05f;
    // Zoom units per second while Up or Down is held.
    static constexpr float kZoomSpeed = 0.4f;

    DeveloperMode(const DeveloperServices& services, bool allowed);

    // This frame's developer keys; nothing at all unless allowed.
    void HandleKeys(float frameSeconds, Zooms& zooms);
    // Empty while the overlay is off.
    std::string OverlayText(const std::string& label) const;

    bool IsOverlayOn() const { return overlayOn_; }

    // ".xml" is appended unless the name holds it anywhere.
    static std::string WithXmlEnding(const std::string& path);

private:
    void UnlockDiaryPages();
    void SaveState();
    void LoadState();

    DeveloperServices services_;
    bool allowed_;
    bool overlayOn_ = false;
};

// The developer's file chooser: the desktop's dialog when zenity is
// installed; without it the file "devstate.xml" in the per-user folder,
// which is logged.
MapFileChooser MakeDeveloperFileChooser(const std::string& userFolder);
