#pragma once
#include "BoardFrame.h"
#include "SceneEngine.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "os/Random.h"
#include "scene/INDBoard.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

class GUIManager;

// The sample game on a real game board, quest manager and listener, drawn on
// a headless 1024 x 768 screen under the manual clock with injected input.
// The test makes its interface (which may need the quest manager), then
// `Start` begins the game in the Workshop. The test ends the board before
// it releases its interface.
class SampleBoard {
public:
    explicit SampleBoard(const std::string& sourceFolder) : engine(sourceFolder, 1024, 768)
    {
        input.Init(&engine.screen.render);
        CIndieLib::Instance()->Input = &input;
        // The window's dust draws the same in every run.
        os::SeedRandom(7);
        QuestServices questServices;
        questServices.rooms = &rooms;
        questServices.timers = &timers;
        questServices.vars = &vars;
        questServices.sound = &sound;
        questServices.resources = &engine.resources;
        questServices.userFolder = user.Path();
        quest = std::make_unique<QUItemManager>(questServices);
    }

    ~SampleBoard()
    {
        board.reset();
        CIndieLib::Instance()->Input = nullptr;
    }

    // `toolkit`: the element manager whose texts the board draws, when the
    // interface has any (the tooltip's).
    void Start(BaseGUI& gui, GUIManager* toolkit = nullptr)
    {
        BoardServices services;
        services.engine = CIndieLib::Instance();
        services.timers = &timers;
        services.sound = &sound;
        services.vars = &vars;
        services.texts = &engine.services.texts;
        services.fonts = &engine.services.fonts;
        services.rooms = &rooms;
        services.quest = quest.get();
        services.widgets = &widgets;
        services.toolkit = toolkit;
        services.resources = &engine.resources;
        board = std::make_unique<INDBoard>(services);
        board->SetGUI(&gui);
        board->Init();
        board->StartGame();
        timers.UnpauseAll();
        Run(1500);
    }

    void Frame(uint64_t milliseconds = 50)
    {
        EngineClock::Advance(milliseconds);
        RunBoardFrame(input, *board, engine.screen.render);
    }

    void Run(uint64_t milliseconds)
    {
        for (uint64_t passed = 0; passed < milliseconds; passed += 50)
            Frame();
    }

    SceneEngine engine;
    IND_Input input;
    TempFolder user;
    TimerManager timers;
    VarDatabase vars;
    SoundManager sound;
    RoomMapList rooms;
    WidgetManager widgets{&timers};
    std::unique_ptr<QUItemManager> quest;
    std::unique_ptr<INDBoard> board;
};
