#pragma once
#include "core/BaseLoader.h"

// The loading screen. For now it shows no logos and no rings: it releases
// the loading thread at once and finishes as soon as that thread is done.
class OstrelLoader : public BaseLoader {
public:
    static constexpr int kStepCount = 5;

    explicit OstrelLoader(CIndieLib* engine) : BaseLoader(engine, kStepCount) {}

    int Init() override { return 0; }
    void Update(double seconds) override;
    void Render() override {}
    void Release() override { text_.clear(); }
    void OnStep(int step) override {}
    void UpdateText() override {}
};
