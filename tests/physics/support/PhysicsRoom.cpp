/*
 * Brings up a small engine with one room map, writes room files for it and reads back what was
 * logged. The constructor sets the log and program folders before it starts IndieLib, window,
 * render and managers, in that order. The destructor takes these down while the members still
 * exist. NewLog cuts the log at the length noted once construction was done.
 */
#include "PhysicsRoom.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/TextMap.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Particle.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IndieLib.h"
#include "os/ProgramFolder.h"
#include "physics/PhysArchive.h"
#include "physics/PhysManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// The log of this test process lives in a folder of its own, so test
// programs running side by side never share one.
void ChooseLogFolder()
{
    // Static locals are set up on the first call only, so later rooms in the process keep the same
    // log folder.
    static TempFolder logFolder;
    static const bool chosen = (DebugLog::SetFolder(logFolder.Path()), true);
    (void)chosen;
}

std::string LogText() { return ReadWholeFile(DebugLog::Instance()->Path()); }

}  // namespace

PhysicsRoom::PhysicsRoom(const std::string& root)
    : programFolder(root.empty() ? folder.Path() : root),
      resources(programFolder + "resources/"),
      services{*CIndieLib::Instance(), resources, *TextMap::Instance(), *IND_TTF_FontManager::Instance()},
      map(services, &physics),
      previousProgramFolder_(os::ProgramFolder())
{
    ChooseLogFolder();
    os::SetProgramFolder(programFolder);
    // The && chain stops at the first failure; EXPECT records it and goes on, as ASSERT cannot be
    // used in a constructor.
    EXPECT_TRUE(IndieLib::Init(1, "") && window.Init("physics test", 64, 48, 32, false, false) &&
                render.Init(&window));
    managers.Start(window, render);
    IND_Particle::InitClass(&window, &render, false);
    DebugLog::Instance()->Printf("%s", "PhysicsRoom");
    logStart_ = LogText().size();
}

PhysicsRoom::~PhysicsRoom()
{
    physics_box2d::PhysManager::Replace(nullptr);
    // Cleared by hand: the map's own destructor runs after this body, when render, window and
    // IndieLib have already ended.
    map.Clear();
    IND_Particle::EndClass();
    EngineManagers::Withdraw();
    os::SetProgramFolder(previousProgramFolder_);
    render.End();
    window.End();
    IndieLib::End();
}

std::string PhysicsRoom::WriteRoom(const std::string& name, const std::vector<Node>& nodes,
                                   const std::string& physics)
{
    std::ostringstream map;
    map << "<map>\n<nodes>\n";
    for (const Node& node : nodes) {
        const std::string picture = "images/" + node.name + ".png";
        RgbaImage image{node.width, node.height, std::vector<uint8_t>(size_t(node.width * node.height) * 4, 255)};
        std::filesystem::create_directories(folder.Path() + "resources/images");
        EXPECT_TRUE(WritePng(folder.Path() + "resources/" + picture, image));
        map << "<node item_id=\"" << node.name << "\" x=\"" << node.x << "\" y=\"" << node.y
            << "\" z=\"0\" layer=\"4\" angle=\"" << node.angle << "\" file_surface=\"" << picture << "\"/>\n";
    }
    map << "</nodes>\n</map>\n";
    const std::string path = "resources/maps/" + name + ".xml";
    folder.Write(path, map.str());
    if (!physics.empty())
        folder.Write("resources/maps/" + name + "_phys.xml", physics);
    return path;
}

std::string PhysicsRoom::NewLog() const { return LogText().substr(logStart_); }

std::string SavedArchive(const physics_box2d::PhysManager& manager)
{
    std::ostringstream out;
    {
        // The archive writes its closing tags when destroyed, so its block must end before the
        // text is taken.
        boost::archive::xml_oarchive archive(out);
        const physics_box2d::PhysManager* root = &manager;
        archive << boost::serialization::make_nvp("phys_manager", root);
    }
    return out.str();
}
