/*
 * Gives the rotation puzzle its angle step: the setting's fallback at construction, the checked
 * setting at each start.
 */
#include "minigames/MGIncaSun.h"

#include "minigames/MiniGameSettings.h"

namespace {

const char* const kRotateAngle = "MGIncaSunRotateAngle";

const SettingTable& Settings()
{
    return GameSettings("MGIncaSun");
}

}  // namespace

MGIncaSun::MGIncaSun(const MiniGameServices& services, std::string mapFile)
    : MGRotationPuzzle(services, std::move(mapFile), "MGIncaSunRotate"), step_(Settings().Rule(kRotateAngle).fallback)
{
}

void MGIncaSun::Start()
{
    // Read first, so the step is current when the base class starts.
    step_ = ReadCheckedSetting(GameServices().windows.settings, GetName(), Settings(), kRotateAngle);
    MGRotationPuzzle::Start();
}
