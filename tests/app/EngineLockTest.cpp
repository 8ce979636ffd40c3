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
