#pragma once
#include "app/EngineLock.h"
#include "scene/SceneServices.h"

#include <atomic>
#include <functional>
#include <thread>

class BaseLoader;
class WidgetCatalogue;

// Work added to the loading thread's own (tests hold loading open with it).
// It runs on the loading thread and returns soon after `abandoned` turns true.
using LoadingStage = std::function<void(const std::atomic<bool>& abandoned)>;

// The game board's set-up in its three parts, in this order; any may be absent.
struct BoardSetUp {
    // Engine work: the listener, cameras and the quest's hooks.
    std::function<void()> joinParts;
    // Reads the room list and the rooms' items: no engine work.
    std::function<void()> loadQuest;
    // Engine work: the fonts, particles and what is joined to the board's map.
    std::function<void()> startGameMode;
};

// What the loading work advances, loads through and registers into.
//
// The loading thread makes engine objects (the diary pages' sprites, the
// windows' and games' surfaces and toolkit elements) while the main thread
// draws the loading screen through the same engine. They never overlap: the
// main thread holds `engineLock` around each loading-screen frame, this
// thread around each piece of its engine work (a diary page, a part of the
// board's set-up, a window), handing it to a waiting frame between pieces.
// Work without the engine runs with the lock free. The loader lock is never
// taken while `engineLock` is held on this thread, so the two locks are
// always taken in one order (engine, then loader).
struct LoadingParts {
    BaseLoader& loader;
    EngineLock& engineLock;
    SceneServices services;
    BoardSetUp initBoard;
    WidgetCatalogue& catalogue;
    // Runs after the game's own loading work, before the last step.
    LoadingStage extraStage;
};

// The background thread that loads what the game needs while the loading
// screen runs. It is joined at shutdown, so nothing it uses is freed under it.
class LoadingThread {
public:
    ~LoadingThread();

    void Start(LoadingParts parts);
    // Abandons the loading work (it stops at its next stage) and joins.
    void Join();

private:
    std::thread thread_;
    std::atomic<bool> abandoned_{false};
};

// The loading work; returns 1. Waits for the loading screen's logos (step
// 1), loads sounds, texts and the diary pages (a diary that cannot be read
// ends the program), sets up the game board, sets step 3, registers the mini-games and windows and
// sets step 4 as its last act. Once `abandoned` is set it stops between
// stages without finishing the loading steps, so a quit while loading is not
// kept waiting for the rest of the loading.
int LoadResources(const LoadingParts& parts, const std::atomic<bool>& abandoned);
