#pragma once
#include <atomic>
#include <mutex>
#include <string>

class CIndieLib;

// The loading protocol between the main thread's loading screen and the
// loading thread: a step counter both advance under one lock. The frame loop
// reads the step without the lock, so it is atomic.
class BaseLoader {
public:
    BaseLoader(CIndieLib* engine, int stepCount) : engine_(engine), stepCount_(stepCount) {}
    virtual ~BaseLoader() = default;

    virtual void NextStep() { SetStep(currentStep_ + 1); }
    virtual int Init() = 0;
    virtual void Update(double seconds) = 0;
    virtual void Render() = 0;
    virtual void Release() = 0;
    // Called right after the step changed, under the lock.
    virtual void OnStep(int step) = 0;
    virtual void UpdateText() = 0;

    int GetStepCount() const { return stepCount_; }
    int GetCurrentStep() const { return currentStep_.load(); }

    // Takes the lock, sets the step and tells OnStep.
    void SetStep(int step);

    std::timed_mutex& Lock() { return lock_; }

protected:
    // For a caller that already holds the lock.
    void SetStepLocked(int step);

    CIndieLib* engine_;
    const int stepCount_;
    std::atomic<int> currentStep_{0};
    std::string text_;
    std::timed_mutex lock_;
};
