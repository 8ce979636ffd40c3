#include "ui/OstrelLoader.h"

void OstrelLoader::Update(double seconds)
{
    std::lock_guard<std::timed_mutex> guard(lock_);
    if (currentStep_ == 0)
        SetStepLocked(1);
    else if (currentStep_ == stepCount_ - 1)
        SetStepLocked(stepCount_);
}
