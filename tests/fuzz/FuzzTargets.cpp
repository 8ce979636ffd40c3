/*
 * Runs each loader on arbitrary bytes through a plain function and offers those functions by name
 * in one table. Most targets first write their bytes to a file under a single temporary folder and
 * point the loader at it, while the XML text, picture and physics targets take the bytes straight
 * from memory. The engine, the quest world and the play world are built at the first input that
 * needs them and then serve every later one, so state can carry over between inputs. Each of them
 * asks for the folder first, because that call also picks the video and audio drivers and sets the
 * log and program folders.
 */
#include "FuzzTargets.h"

#include "FuzzPlayWorld.h"

#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/UserPlayersManager.h"
#include "engine/EngineXml.h"
#include "engine/detail/ImageFile.h"
#include "engine/detail/XmlNestingDepth.h"
#include "os/ProgramFolder.h"
#include "physics/PhysFile.h"
#include "physics/PhysManager.h"
#include "scene/CounterFileReader.h"
#include "scene/CounterTable.h"
#include "scene/ItemFileReader.h"
#include "scene/LMap.h"
#include "scene/QuestItemTables.h"
#include "scene/RoomMapList.h"
#include "scene/support/QuestWorld.h"
#include "scene/support/SceneEngine.h"
#include "support/TempFolder.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// One folder for the whole run: the program folder, the log, and the files
// the targets write their bytes to.
const TempFolder& Folder()
{
    static const TempFolder folder;
    // The lambda runs once, after the folder exists. The final 0 of setenv leaves a driver already
    // chosen in the environment as it is; otherwise the run needs neither a screen nor a sound
    // device.
    static const bool ready = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        DebugLog::SetFolder(folder.Path());
        os::SetProgramFolder(folder.Path());
        return true;
    }();
    (void)ready;
    return folder;
}

// Writes the bytes as the file below the folder, replacing whatever a
// previous input left there (a damaged file moved aside included).
std::string WriteInput(const std::string& relativePath, const std::string& bytes)
{
    // Joined without a separator, so the folder's path has to end in one.
    const std::string path = Folder().Path() + relativePath;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

void XmlText(const std::string& bytes)
{
    TiXmlDocument document;
    ParseXmlText(document, bytes);
    // The guard's count must never be below the depth the parser reaches.
    const std::string padded = bytes + std::string(4, '\0');
    // Only text that the guard counts at 256 levels or fewer reaches the bare parser, which
    // recurses for each nested element and could exhaust the stack on deeper text.
    if (engine_detail::XmlNestingDepth(padded, 300) <= 256) {
        TiXmlDocument unguarded;
        unguarded.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
        int deepest = 0;
        // Visits every node in document order without recursion: first child, else next sibling,
        // else the next sibling of the nearest ancestor that has one.
        for (const TiXmlNode* node = unguarded.FirstChild(); node;) {
            int depth = 0;
            // Only elements count, the node itself included: in <a><b>text</b></a> the text has
            // depth 2, the same as b.
            for (const TiXmlNode* up = node; up && up != &unguarded; up = up->Parent())
                depth += up->ToElement() ? 1 : 0;
            deepest = std::max(deepest, depth);
            if (node->FirstChild()) {
                node = node->FirstChild();
                continue;
            }
            while (node && node != &unguarded && !node->NextSibling())
                node = node->Parent();
            node = node && node != &unguarded ? node->NextSibling() : nullptr;
        }
        // Aborting turns an undercount into a crash, which the fuzzer keeps as a finding.
        if (deepest > engine_detail::XmlNestingDepth(padded, INT_MAX))
            std::abort();
    }
}

void Archive(const std::string& bytes)
{
    const std::string path = WriteInput("input.pak", bytes);
    PakInterface reader;
    reader.key = GameArchiveKey();
    if (!reader.AddArchive(path))
        return;
    PakFindData data;
    // The names are gathered first and the search is closed before any entry is opened.
    std::vector<std::string> names;
    if (PakFind* find = reader.FindFirst("*", &data)) {
        // FindFirst has already filled data with the first entry, so it is recorded before
        // FindNext moves on.
        do {
            names.push_back(data.fileName);
        } while (reader.FindNext(find, &data));
        reader.FindClose(find);
    }
    for (const std::string& name : names) {
        if (PakFile* file = reader.Open(name, "rb")) {
            char sink[4096];
            // Reads the entry to its end in pieces of up to 4096 bytes and drops them; zero or a
            // negative result ends the loop.
            while (reader.Read(sink, 1, sizeof sink, file) > 0) {
            }
            reader.Close(file);
        }
    }
}

void Picture(const std::string& bytes)
{
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    DecodeImageFile(bytes, rgba, width, height);
}

void Profiles(const std::string& bytes)
{
    std::error_code error;
    // The whole folder goes, not just users.xml, so nothing an earlier input left beside it can
    // change what this Load finds.
    std::filesystem::remove_all(Folder().Path() + "user", error);
    WriteInput("user/users.xml", bytes);
    UserPlayersManager store;
    store.Load(Folder().Path() + "user/");
}

void Physics(const std::string& bytes)
{
    // The manager is a singleton that outlives the input, so its scene is cleared before the next
    // text is read.
    physics_box2d::PhysManager::Instance()->SetScene(nullptr);
    try {
        // The caller owns the result, and deleting null is harmless. Anything thrown that is not a
        // std::exception still escapes and ends the run.
        delete physics_box2d::ReadPhysicsText(bytes);
    } catch (const std::exception&) {
        // Refused: what the game logs before it goes on without physics.
    }
}

// The logical screen's size, which the play targets' games and windows fill.
SceneEngine& Engine()
{
    static SceneEngine engine(Folder().Path(), 1024, 768);
    return engine;
}

void SceneMap(const std::string& bytes)
{
    WriteInput("resources/maps/input.xml", bytes);
    LMap map(Engine().services);
    map.LoadRoom("resources/maps/input.xml");
}

void QuestItems(const std::string& bytes)
{
    WriteInput("input_items.xml", bytes);
    QuestItemTables tables;
    ReadItemFile(tables, Folder().Path() + "input_items.xml", "Room");
}

void QuestRooms(const std::string& bytes)
{
    WriteInput("input_rooms.xml", bytes);
    RoomMapList rooms;
    rooms.Load(Folder().Path() + "input_rooms.xml");
}

void Counters(const std::string& bytes)
{
    WriteInput("input_counters.xml", bytes);
    TimerManager timers;
    CounterTable table(timers);
    ReadCounterFile(table, Folder().Path() + "input_counters.xml", "Room");
}

void SavedGame(const std::string& bytes)
{
    // Made once and never deleted, so no destructor runs at exit; the static pointer keeps it
    // reachable for leak checks. Folder() comes first so that the drivers, log and program folder
    // are set before the world is built.
    static QuestWorld* world = [] {
        Folder();
        return new QuestWorld;
    }();
    world->user.Write("player.xml", bytes);
    world->manager->LoadActiveState("player.xml", true, "", "Player");
}

// Ended at exit before the engine and the toolkit's registries it was made
// after, so its windows leave the toolkit while both still stand.
FuzzPlayWorld& PlayWorld()
{
    static FuzzPlayWorld world(Engine(), Folder().Path());
    return world;
}

void MiniGame(const std::string& bytes)
{
    PlayWorld().PlayMiniGame(bytes);
}

void WindowMap(const std::string& bytes)
{
    PlayWorld().PlayWindow(bytes);
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"xml_text", XmlText},     {"archive", Archive},         {"picture", Picture},
        {"profiles", Profiles},    {"physics", Physics},         {"scene_map", SceneMap},
        {"quest_items", QuestItems}, {"quest_rooms", QuestRooms}, {"counters", Counters},
        {"saved_game", SavedGame}, {"minigame", MiniGame},       {"window_map", WindowMap},
    };
    return targets;
}

// A linear search that compares characters, not pointers. The result points into the static table,
// so it stays valid after the call.
const FuzzTarget* FindFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : FuzzTargets()) {
        if (name == target.name)
            return &target;
    }
    return nullptr;
}
