#include "app/EngineLock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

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
    // Time enough for the loading thread to queue up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    lock.unlock();
    lock.lock();
    order += "frame";
    lock.unlock();
    loading.join();
    EXPECT_EQ(order, "loading frame");
}

}  // namespace

namespace {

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
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        share.Share();
        order += "widget";
        frame.join();
    }
    EXPECT_EQ(order, "frame widget");
}

}  // namespace
