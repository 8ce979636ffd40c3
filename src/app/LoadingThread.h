#pragma once
#include <atomic>
#include <thread>

class BaseLoader;

// The background thread that loads what the game needs while the loading
// screen runs. It is joined at shutdown, so nothing it uses is freed under it.
class LoadingThread {
public:
    ~LoadingThread();

    void Start(BaseLoader* loader);
    // Ends a wait for the loading screen that will never come, then joins.
    void Join();

private:
    std::thread thread_;
    std::atomic<bool> abandoned_{false};
};

// The loading work; returns 1.
int LoadResources(BaseLoader* loader, const std::atomic<bool>& abandoned);
