#pragma once
#include "engine/support/HeadlessScreen.h"

#include "core/SharedResources.h"
#include "scene/SceneServices.h"
#include "support/EngineManagers.h"

#include <string>

// The engine a scene map needs, on a headless screen: the wrapper's managers,
// a resource manager over `programFolder + "resources/"` (the program folder
// becomes `programFolder` while the object lives) and the TrueType fonts
// "TestFont" and the sample game's "WindowTextFont", "WindowHeaderFont" and
// "HOItemFont" from the DejaVu faces. The engine clock is manual meanwhile.
class SceneEngine {
public:
    SceneEngine(const std::string& programFolder, int width = 64, int height = 48);
    ~SceneEngine();

    // Draws layers 0 to 13 as the game board does for a room.
    RgbaImage DrawRoom();

    HeadlessScreen screen;
    EngineManagers managers;
    SharedResources resources;
    SceneServices services;

private:
    std::string previousProgramFolder_;
};

// Writes a PNG below the test folder: `width` x `height` of one colour, with
// alpha `alpha`.
void WriteTestPicture(const std::string& relativePath, int width, int height, uint8_t alpha = 255);
