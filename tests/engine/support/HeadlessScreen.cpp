/*
 * Starts the engine with a window and renderer for a test, and passes pictures through PNG files
 * in a scratch folder, both to make surfaces and to keep frames that miss their golden picture.
 */
#include "HeadlessScreen.h"

#include "engine/IndieLib.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

HeadlessScreen::HeadlessScreen(int width, int height)
{
    // The chain stops at the first step that fails and leaves ok false, so a test must check ok
    // before it draws.
    ok = IndieLib::Init(1, "") && window.Init("test", width, height, 32, false, false) && render.Init(&window);
}

HeadlessScreen::~HeadlessScreen()
{
    // The reverse of the order of Init, since the renderer was set up on the window.
    render.End();
    window.End();
    IndieLib::End();
}

std::string ScratchFolder()
{
    // The process id keeps test programs running at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ostrel-engine-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

std::unique_ptr<IND_Surface> MakeSurface(const RgbaImage& picture, const std::string& name)
{
    const std::string path = ScratchFolder() + name + ".png";
    auto surface = std::make_unique<IND_Surface>();
    IND_SurfaceManager manager;
    if (!WritePng(path, picture) || !manager.Add(surface.get(), path, IND_ALPHA, IND_32))
        return nullptr;
    return surface;
}

::testing::AssertionResult MatchesGoldenFrame(const RgbaImage& frame, const std::string& name, int tolerance)
{
    const std::string goldenPath = std::string(OSTREL_TEST_DATA) + "/" + name;
    RgbaImage golden;
    if (!ReadPng(goldenPath, golden))
        return ::testing::AssertionFailure() << "no golden frame " << goldenPath;
    const int difference = MaxChannelDifference(frame, golden);
    if (difference <= tolerance)
        return ::testing::AssertionSuccess();
    // Only the part after the last slash is kept: "gui/menu.png" becomes "menu.png". Without a
    // slash, npos + 1 wraps to 0 and the whole name stays.
    const std::string kept = ScratchFolder() + name.substr(name.rfind('/') + 1);
    WritePng(kept, frame);
    return ::testing::AssertionFailure() << "differs by " << difference << " from " << goldenPath << "; frame kept in "
                                         << kept;
}
