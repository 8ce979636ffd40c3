#include "app/EngineLock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

void WaitUntilQueued(EngineLock& lock, unsigned threads)
{
    while (lock.Queued() < threads)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The frame loop takes the lock again right after each frame: a thread that
// was already waiting must get it first.
TEST(EngineLockTest, AWaitingThreadGoesBeforeTheHolderTakingItAgain)
{
    EngineLock lock;
    std::string order;
    lock.lock();
    std::thread loading([&] {
        lock.lock();
        order += "loading ";
        lock.unlock();
    });
    WaitUntilQueued(lock, 2);
    lock.unlock();
    lock.lock();
    order += "frame";
    lock.unlock();
    loading.join();
    EXPECT_EQ(order, "loading frame");
}

// The catalogue shares the lock between widgets: once it has held it for a
// frame's time, a waiting frame goes first.
TEST(EngineLockTest, ASharedHoldLetsTheWaitingFrameInOnceItHasHeldLongEnough)
{
    EngineLock lock;
    std::string order;
    {
        EngineLockShare share(lock);
        std::thread frame([&] {
            lock.lock();
            order += "frame ";
            lock.unlock();
        });
        WaitUntilQueued(lock, 2);
        // Held for longer than the share time.
        std::this_thread::sleep_for(2 * EngineLock::kFrame);
        share.Share();
        order += "widget";
        frame.join();
    }
    EXPECT_EQ(order, "frame widget");
}

}  // namespace
