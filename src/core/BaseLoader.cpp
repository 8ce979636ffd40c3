/*
 * Stores the step before OnStep runs; OnStep must not call SetStep, which would lock the same
 * mutex again.
 */
#include "core/BaseLoader.h"

void BaseLoader::SetStep(int step)
{
    std::lock_guard<std::timed_mutex> guard(lock_);
    SetStepLocked(step);
}

void BaseLoader::SetStepLocked(int step)
{
    currentStep_.store(step);
    OnStep(step);
}
