/*
 * Runs a real quest manager on a small scripted quest, with fake scene maps and recording hooks in
 * place of the game around it. The constructor writes the quest files, fixes the clock, prepares
 * variables and node layouts, and then creates the manager, whose Init needs all of that. A test
 * sends commands through Run and reads the effects from vars, scene and hooks. MakeManager can
 * build a further manager on the same services and user folder.
 */
#pragma once
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/EngineClock.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "QuestFakes.h"
#include "SceneTestSupport.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

// A two-room quest on fake scene maps: the Hall (a locked door, a key, an oil
// can, a lamp; a counter file) and the Cellar (a hidden-object scene with two
// group sets). Saved states go to a fresh per-user folder.
class QuestWorld {
public:
    QuestWorld()
    {
        WriteFiles();
        // The clock is shared by the whole process. From here time stands at 1000 until a test
        // advances it, which makes timers repeatable.
        EngineClock::UseManual(1000);
        // These are the variables the scripts below increase, so each starts from a known 0. The
        // variable glowDone is left out and stays unset until its counter task writes it.
        for (const char* name : {"hallEntered", "hallLeft", "resets", "keyActive", "outer"})
            vars.SetVal(name, 0);
        // The keys repeat the nodeMapFile values of Level1.xml. No such map files are written; the
        // fake map looks up its node names by this text.
        scene.layouts["maps/Hall.xml"] = {"door", "key", "oil", "lamp", "*partFlyTo", "*HintObj"};
        scene.layouts["maps/Cellar.xml"] = {"cup", "coin", "ring", "vase", "*FoundObj", "*HintObj"};
        manager = MakeManager();
    }
    ~QuestWorld()
    {
        // The manager ends while the clock is still manual and the services it points to still
        // exist. The real clock then returns for later tests.
        manager.reset();
        EngineClock::UseReal();
    }

    // The scene map and hooks are set before Init so that whatever it triggers already reaches
    // them. The caller owns the result and has to destroy it before this world. Since the
    // constructor already calls this, a test that sets diaryPages needs a new manager to pass them
    // on.
    std::unique_ptr<QUItemManager> MakeManager()
    {
        QuestServices services;
        services.rooms = &rooms;
        services.timers = &timers;
        services.vars = &vars;
        services.sound = &sound;
        services.userFolder = user.Path();
        services.diaryPages = diaryPages;
        auto made = std::make_unique<QUItemManager>(services);
        made->SetSceneMap(&scene);
        made->SetHooks(hooks.All());
        made->Init("quest/RoomMapList.xml");
        return made;
    }

    std::string SavePath() const { return user.Path() + QUItemManager::kActiveStateFile; }

    static TaskRecord Q(const char* taskID, const std::string& destID = "", const std::string& text = "",
                        int32_t val = 0, int32_t val1 = 0, const std::string& sourceID = "any")
    {
        return QuestTask(taskID, destID, text, val, val1, sourceID);
    }

    bool Run(const TaskRecord& record) { return manager->RunQTask(record, false); }

    TempFolder user;
    RoomMapList rooms;
    TimerManager timers;
    VarDatabase vars;
    SoundManager sound;
    FakeSceneMap scene;
    RecordingHooks hooks;
    // The diary's pages, for a manager made after it is set.
    const std::map<std::string, std::shared_ptr<LMap>>* diaryPages = nullptr;
    std::unique_ptr<QUItemManager> manager;

private:
    static void WriteFiles()
    {
        WriteTestFile("quest/RoomMapList.xml", "<RoomMapList><RoomMap id='Level1' file='quest/Level1.xml'/></RoomMapList>");
        // Scripts report through variables: enterRoom and quitRoom of the Hall act on hallEntered
        // and hallLeft. The Cellar switches on hidden-object mode in its own enterRoom and names
        // the Hall as its roomBackID.
        WriteTestFile("quest/Level1.xml", R"(<RoomList><Level1>
<Room id="Hall" nodeMapFile="maps/Hall.xml" itemFile="quest/Hall_items.xml" itemCountersFile="quest/Hall_counters.xml"
      hintID="hall_hint" hintActive="1">
  <Tasks ID="enterRoom"><qTask taskID="VarIncVal" destID="hallEntered"/></Tasks>
  <Tasks ID="quitRoom"><qTask taskID="VarIncVal" destID="hallLeft"/></Tasks>
  <Tasks ID="ResetActiveInventoryItem"><qTask taskID="VarIncVal" destID="resets"/><qTask taskID="ShowSay" text="put_back"/></Tasks>
  <Tasks ID="keySetActive"><qTask taskID="VarIncVal" destID="keyActive"/></Tasks>
  <Tasks ID="misspelt"><qTask taskID="NoSuchCommand"/></Tasks>
</Room>
<Room id="Cellar" nodeMapFile="maps/Cellar.xml" itemFile="quest/Cellar_items.xml" roomBackID="Hall">
  <Tasks ID="enterRoom"><qTask taskID="setHOmode" val="1"/></Tasks>
  <Tasks ID="allFind"><qTask taskID="ShowSay" text="all_found"/></Tasks>
</Room>
</Level1></RoomList>)");
        // The door starts in locked. Its first task has no sourceID, while the next two name the
        // key: one sets the door's click state to open, whose task loads the Cellar, the other
        // removes the key. The state forever names itself again, empty has no tasks, and the lamp
        // has no click part at all.
        WriteTestFile("quest/Hall_items.xml", R"(<ItemList>
<door>
  <MouseOver IsOver="use"><OverState ID="use" text="door_tip" sound="door_creak" voice="door_voice"/>
    <OverState ID="open" text="door_open_tip"/></MouseOver>
  <MouseClick IsClick="locked">
    <Tasks ID="locked">
      <qTask taskID="ShowSay" text="door_locked"/>
      <qTask taskID="setMouseClickState" sourceID="key" destID="door" text="open"/>
      <qTask taskID="RemoveInventoryItem" sourceID="key" destID="key"/>
    </Tasks>
    <Tasks ID="open"><qTask taskID="loadRoom" text="Cellar"/></Tasks>
    <Tasks ID="onlyWithKey"><qTask taskID="ShowSay" sourceID="key" text="door_key"/></Tasks>
    <Tasks ID="forever"><qTask taskID="ExMouseClickState" destID="door" text="forever"/></Tasks>
    <Tasks ID="empty"/>
  </MouseClick>
</door>
<key>
  <MouseOver IsOver="take"><OverState ID="take" text="key_tip"/></MouseOver>
  <MouseClick IsClick="take">
    <Tasks ID="take"><qTask taskID="TakeInInventoryAndDel" destID="key"/><qTask taskID="ShowSay" text="key_taken"/></Tasks>
    <Tasks ID="clickInventory"><qTask taskID="ShowSay" sourceID="oil" text="key_oiled"/></Tasks>
    <Tasks ID="Hint"><qTask taskID="ShowSay" text="key_hint"/></Tasks>
  </MouseClick>
</key>
<oil>
  <MouseOver IsOver="take"><OverState ID="take" text="oil_tip"/></MouseOver>
  <MouseClick IsClick="take"><Tasks ID="take"><qTask taskID="TakeInInventory" destID="oil"/></Tasks></MouseClick>
</oil>
<lamp>
  <MouseOver IsOver="watch"><OverState ID="watch" text="lamp_tip"/></MouseOver>
</lamp>
</ItemList>)");
        // The glow counter starts at 5 and adds 1 per task, so five additions bring it to its
        // maximum of 10, the case taskDoneMax is written for. The zzz counter gives neither Val
        // nor minVal and leaves both to the reader's defaults.
        WriteTestFile("quest/Hall_counters.xml", R"(<Counters>
<glow CounterID="glow" Val="5" minVal="0" maxVal="10" IsSave="1">
  <Tasks ID="task"><cTask counterID="glow" taskID="add" val="1"/><qTask taskID="SetTransparency" destID="lamp" text="counterVal"/></Tasks>
  <Tasks ID="blink" min="4" max="100" count="3"><qTask taskID="VarIncVal" destID="outer"/></Tasks>
  <Tasks ID="taskDoneMax"><qTask taskID="VarSetVal" destID="glowDone" val="1"/></Tasks>
</glow>
<zzz CounterID="zzz" maxVal="1000">
  <Tasks ID="task"><cTask counterID="zzz" taskID="add" val="1"/></Tasks>
</zzz>
</Counters>)");
        // The first set mixes two forms: cup is a group without listed items, while coins lists
        // coin, ring and vase, with the inventory flag on coin alone. The vase has an empty item
        // entry and appears again as the one group of the second set.
        WriteTestFile("quest/Cellar_items.xml", R"(<ItemList>
<cup><MouseOver IsOver="take"><OverState ID="take"/></MouseOver>
  <MouseClick IsClick="HOItem"><Tasks ID="HOItem"><qTask taskID="HOItemFound" destID="cup"/></Tasks></MouseClick></cup>
<coin><MouseOver IsOver="take"><OverState ID="take"/></MouseOver>
  <MouseClick IsClick="HOItem"><Tasks ID="HOItem"><qTask taskID="HOItemFound" destID="coin"/></Tasks></MouseClick></coin>
<ring><MouseClick IsClick="HOItem"><Tasks ID="HOItem"><qTask taskID="HOItemFound" destID="ring"/></Tasks></MouseClick></ring>
<vase/>
<HOGroups>
  <HOItemGroups ItemGroupsID="1">
    <HOItemGroup groupNameID="cup" inventory="0"/>
    <HOItemGroup groupNameID="coins" inventory="0">
      <HOItem itemID="coin" inventory="1"/><HOItem itemID="ring" inventory="0"/><HOItem itemID="vase" inventory="0"/>
    </HOItemGroup>
  </HOItemGroups>
  <HOItemGroups ItemGroupsID="2"><HOItemGroup groupNameID="vase"/></HOItemGroups>
</HOGroups>
</ItemList>)");
    }
};
