#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// The lock that keeps the loading thread's engine work apart from the main
// thread's drawing of the loading screen. Taken in turn, first come first
// served: the main thread takes it again at once after every frame, and a
// plain mutex would let it do so over and over while the loading thread
// waits.
class EngineLock {
public:
    // About one frame at 60 frames per second.
    static constexpr std::chrono::milliseconds kFrame{16};

    // `share`: how long a run of pieces holds the lock before a waiting frame
    // goes first (EngineLockShare); tests give 0, a share after every piece.
    explicit EngineLock(std::chrono::milliseconds share = kFrame) : share_(share) {}

    std::chrono::milliseconds ShareAfter() const { return share_; }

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

    // The threads that hold the lock or wait for it: tests wait for a
    // thread to queue up instead of guessing how long that takes.
    unsigned Queued()
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        return nextTicket_ - serving_;
    }

private:
    const std::chrono::milliseconds share_;
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned nextTicket_ = 0;
    unsigned serving_ = 0;
};

// Holds the engine lock across a run of small pieces of engine work (the
// diary's pages, the catalogue's widgets), handing it to the waiting frame
// between two pieces once it has been held for the lock's share (a frame). Giving it up after every piece
// would cost a whole loading-screen frame per widget; keeping it for the
// whole run would stop the screen while the windows load.
class EngineLockShare {
public:
    explicit EngineLockShare(EngineLock& lock) : lock_(lock) { Take(); }
    ~EngineLockShare() { lock_.unlock(); }
    EngineLockShare(const EngineLockShare&) = delete;
    EngineLockShare& operator=(const EngineLockShare&) = delete;

    // Between two pieces of work.
    void Share()
    {
        if (std::chrono::steady_clock::now() - since_ < lock_.ShareAfter())
            return;
        lock_.unlock();
        Take();
    }

private:
    void Take()
    {
        lock_.lock();
        since_ = std::chrono::steady_clock::now();
    }

    EngineLock& lock_;
    std::chrono::steady_clock::time_point since_;
};
