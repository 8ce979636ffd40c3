#pragma once
#include <condition_variable>
#include <mutex>

// The lock that keeps the loading thread's engine work apart from the main
// thread's drawing of the loading screen. Taken in turn, first come first
// served: the main thread takes it again at once after every frame, and a
// plain mutex would let it do so over and over while the loading thread
// waits.
class EngineLock {
public:
    void lock()
    {
        std::unique_lock<std::mutex> guard(mutex_);
        const unsigned ticket = nextTicket_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }

    void unlock()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned nextTicket_ = 0;
    unsigned serving_ = 0;
};
