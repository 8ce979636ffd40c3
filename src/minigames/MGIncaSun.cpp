#include "minigames/MGIncaSun.h"

#include "minigames/SettingCheck.h"

namespace {

// The step divides the full turn into 360 / step start angles and that count
// bounds a remainder: 0 would divide by zero, and a step below 1 or above
// 360 leaves no start angle to draw from.
constexpr SettingRule kStepRule{"MGIncaSunRotateAngle", 45, 1, 360};

}  // namespace

MGIncaSun::MGIncaSun(const MiniGameServices& services, std::string mapFile)
    : MGRotationPuzzle(services, std::move(mapFile), "MGIncaSunRotate"), step_(kStepRule.fallback)
{
}

void MGIncaSun::Start()
{
    step_ = ReadCheckedSetting(GameServices().windows.settings, GetName(), kStepRule);
    MGRotationPuzzle::Start();
}
