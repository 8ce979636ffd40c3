/*
 * Brings up the engine a scene test draws with, reads its frames back and writes one-colour
 * pictures for it. Much of what the constructor sets is shared by the process: program folder,
 * clock, fonts, particles and the wrapper's managers. The destructor undoes it while the screen
 * and managers still stand, as members end after its body. Two such objects alive together would
 * disturb each other.
 */
#include "SceneEngine.h"

#include "SceneTestSupport.h"
#include "core/CIndieLib.h"
#include "core/TextMap.h"
#include "engine/EngineClock.h"
#include "engine/IND_Particle.h"
#include "engine/IND_TTF_FontManager.h"
#include "os/ProgramFolder.h"

#include <filesystem>

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

// The old program folder is read here, before the body replaces it. `programFolder` is joined as
// plain text, so it must end in '/'.
SceneEngine::SceneEngine(const std::string& programFolder, int width, int height)
    : screen(width, height),
      resources(programFolder + "resources/"),
      services{*CIndieLib::Instance(), resources, *TextMap::Instance(), *IND_TTF_FontManager::Instance()},
      previousProgramFolder_(os::ProgramFolder())
{
    os::SetProgramFolder(programFolder);
    // Animations and particles stand still unless a test moves the clock.
    EngineClock::UseManual();
    // The fonts below are given pointers to these managers, so the managers start first.
    managers.Start(screen.window, screen.render);
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    fonts->Init(&screen.render, &managers.images, &managers.surfaces);
    fonts->AddFont("TestFont", std::string(kDejaVu) + "DejaVuSans.ttf", 14, false, false);
    fonts->AddFont("WindowTextFont", std::string(kDejaVu) + "DejaVuSans.ttf", 18, false, false);
    fonts->AddFont("WindowHeaderFont", std::string(kDejaVu) + "DejaVuSans-Bold.ttf", 26, false, false);
    fonts->AddFont("HOItemFont", std::string(kDejaVu) + "DejaVuSans.ttf", 16, false, false);
    IND_Particle::InitClass(&screen.window, &screen.render, false);
}

SceneEngine::~SceneEngine()
{
    // Particles and fonts were started on the renderer and managers, so they end before those are
    // withdrawn.
    IND_Particle::EndClass();
    IND_TTF_FontManager::Instance()->End();
    EngineManagers::Withdraw();
    os::SetProgramFolder(previousProgramFolder_);
    EngineClock::UseReal();
}

RgbaImage SceneEngine::DrawRoom()
{
    screen.render.BeginScene();
    screen.render.ClearViewPort(0, 0, 0);
    for (int layer = 0; layer <= 13; ++layer)
        managers.sprites.RenderEntities2d(layer);
    return ReadFrame(screen.render);
}

void WriteTestPicture(const std::string& relativePath, int width, int height, uint8_t alpha)
{
    RgbaImage picture{width, height, {}};
    // Four bytes a pixel: a 2 x 2 picture gets 16.
    for (int i = 0; i < width * height; ++i)
        picture.pixels.insert(picture.pixels.end(), {200, 120, 40, alpha});
    const std::string path = TestFolder() + relativePath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WritePng(path, picture);
}
