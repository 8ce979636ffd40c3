#pragma once
#include <atomic>
#include <functional>
#include <thread>

class BaseLoader;

// Work added to the loading thread's own (tests hold loading open with it).
// It runs on the loading thread and returns soon after `abandoned` turns true.
using LoadingStage = std::function<void(const std::atomic<bool>& abandoned)>;

// The background thread that loads what the game needs while the loading
// screen runs. It is joined at shutdown, so nothing it uses is freed under it.
class LoadingThread {
public:
    ~LoadingThread();

    // `extraStage`, if any, runs after the game's own loading work.
    void Start(BaseLoader* loader, LoadingStage extraStage = {});
    // Abandons the loading work (it stops at its next stage) and joins.
    void Join();

private:
    std::thread thread_;
    std::atomic<bool> abandoned_{false};
};

// The loading work; returns 1. Once `abandoned` is set it stops between
// stages without finishing the loading steps, so a quit while loading is not
// kept waiting for the rest of the loading.
int LoadResources(BaseLoader* loader, const std::atomic<bool>& abandoned, const LoadingStage& extraStage = {});
