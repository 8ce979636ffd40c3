#pragma once
#include "PlayScript.h"

#include "app/EngineLock.h"
#include "app/WidgetCatalogue.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Input.h"
#include "scene/DiaryPages.h"
#include "scene/RoomMapList.h"
#include "scene/support/QuestFakes.h"
#include "support/GameStandIns.h"
#include "ui/InterfaceSound.h"

#include <memory>
#include <string>
#include <vector>

class IND_Surface;
class OstrelGUI;
class OstrelInventory;
class QUItemManager;
class SceneEngine;
namespace ostrel {
class WidgetBaseOstrel;
}  // namespace ostrel

// The game's world for the play targets, made once per process on the
// shared engine (1024 x 768, manual clock): the sample game's pictures,
// particles, fonts, settings and window and game maps (the maps copied, so a
// target can write over one and put the sample's back), a quest room "Lab"
// with every game's "Complete" and "Error" list, the in-game interface, the
// search bar and a stand-in main menu in the registry.
//
// PlayMiniGame makes the catalogue's game that the script chooses on the
// script's map (its own map, or the frame's), with the script's settings over
// the sample's, opens it, plays the first half of the steps, closes it,
// reopens it for the second half and closes it again; then the game and
// whatever it opened leave the registry. PlayWindow does the same with one
// of the catalogue's windows or a message box built from the script's map.
class FuzzPlayWorld {
public:
    FuzzPlayWorld(SceneEngine& engine, const std::string& programFolder);
    ~FuzzPlayWorld();
    FuzzPlayWorld(const FuzzPlayWorld&) = delete;
    FuzzPlayWorld& operator=(const FuzzPlayWorld&) = delete;

    void PlayMiniGame(const std::string& bytes);
    void PlayWindow(const std::string& bytes);

private:
    void CopySampleFiles();
    // Loads the sample's game and interface pictures into the surface cache
    // and keeps them there: otherwise every game or window closed lets its
    // pictures go, and every input spent most of its time decoding them again.
    void PinSamplePictures();
    void ReadSampleSettings();
    void WriteQuest();
    InterfaceServices Interface();
    WindowServices ForWindows();
    WidgetCatalogue::Parts CatalogueParts();

    // The sample's settings, then the script's over them; the wall clock at
    // the script's second.
    void Prepare(const PlayScript& script);
    // Makes, initialises and registers a catalogue entry above `id`'s place.
    std::shared_ptr<WidgetBase> Register(const WidgetCatalogue::Entry& entry, int id);
    // Opens, plays half the steps, closes; twice.
    void Play(const std::string& name, const PlayScript& script);
    void Open(const std::string& name);
    void Close(const std::string& name);
    void Step(const PlayScript::Step& step);
    void Frame(int ms);
    // Takes out of the registry every widget above the main menu and the
    // widget, and lets the mouse go.
    void Clear(const std::shared_ptr<WidgetBase>& widget);
    // The bytes as the sample file of that path (as the catalogue writes it),
    // until Restore puts the sample's back.
    void WriteMap(const std::string& mapFile, const std::string& bytes);
    void Restore(const std::string& mapFile);

    SceneEngine& engine_;
    const std::string folder_;
    std::vector<std::shared_ptr<IND_Surface>> pinnedPictures_;
    IND_Input input_;
    TimerManager timers_;
    WidgetManager widgets_{&timers_};
    RegistryWidgets registryHooks_{widgets_};
    VarDatabase sampleSettings_;
    VarDatabase settings_;
    VarDatabase vars_;
    // The sample's integer settings of the games and their frame.
    std::vector<std::string> settingKeys_;
    SoundManager soundManager_;
    SoundManagerSound sound_{&soundManager_};
    RoomMapList rooms_;
    FakeSceneMap scene_;
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<OstrelGUI> gui_;
    std::shared_ptr<OstrelInventory> searchBar_;
    std::shared_ptr<WidgetBase> mainMenu_ = std::make_shared<WidgetBase>();
    EngineLock engineLock_{std::chrono::milliseconds(0)};
    UserPlayersManager players_;
    DiaryPageMaps diaryPages_;
    NoGame noGame_;
    // Where the played game and window enter the registry: the game below
    // the search bar, the window above the main menu, as in the catalogue.
    int gameId_ = WidgetManager::kFirstWidgetId;
    int windowId_ = 0;
};
