/*
 * Damages sample quest files in five ways and loads them, expecting warnings but no exception. The
 * samples are copied into a test folder that serves as program folder, because the loader uses
 * relative paths. Each round overwrites one file with a damaged copy and runs the whole load, so
 * the readers meet one bad file among good ones. The random generator has a constant seed, so a
 * failing round can be repeated.
 */
#include "core/XmlDocument.h"
#include "os/ProgramFolder.h"
#include "scene/ItemFileReader.h"
#include "scene/NaturalCubicSpline.h"
#include "scene/RoomMapList.h"
#include "scene/TaskListReader.h"
#include "support/SceneTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sstream>

namespace {

const char* const kFiles[] = {"RoomMapList.xml", "Level1.xml", "Workshop_items.xml", "Attic_items.xml",
                              "Workshop_counters.xml"};

// Reads in binary mode, so the bytes are damaged just as they are on disk. A file that cannot be
// opened gives an empty string, which the test reports before Damage can get it.
std::string ReadSample(const std::string& name)
{
    std::ifstream in(std::string(OSTREL_SOURCE_DIR) + "/resources/quitem/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One damaged copy of a well-formed file.
std::string Damage(const std::string& text, std::mt19937& random)
{
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap to the largest size_t;
    // the text to damage therefore must not be empty.
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    switch (pick(5)) {
    case 0:  // cut off anywhere
        return text.substr(0, pick(text.size()));
    case 1: {  // another root element
        static const std::regex root("<(RoomMapList|RoomList|ItemList|Counters)([ >])");
        // Only the first match changes, and $2 puts back the space or bracket after the name. The
        // closing tag keeps its old name, so the two no longer match.
        return std::regex_replace(text, root, "<Wrong$2", std::regex_constants::format_first_only);
    }
    case 2: {  // every number out of range
        // Two of the six are the int32 limits themselves, which still fit. One value is drawn per
        // copy and replaces each quoted whole number in it.
        static const char* const huge[] = {"99999999999999999999", "-2147483649", "2147483647", "-2147483648",
                                          "4294967295", " +7e30"};
        static const std::regex number("\"-?[0-9]+\"");
        return std::regex_replace(text, number, std::string("\"") + huge[pick(6)] + "\"");
    }
    case 3: {  // nested far below any real file, or just past the parser's limit
        static const size_t depths[] = {200, 257, 100000};
        const size_t depth = depths[pick(3)];
        std::string nest;
        for (size_t i = 0; i < depth; ++i)
            nest += "<Tasks ID='n'>";
        for (size_t i = 0; i < depth; ++i)
            nest += "</Tasks>";
        // The nest goes in front of the first Tasks element, where a reader looks for tasks. In a
        // file without one it goes to the middle byte, which may lie inside a tag.
        const size_t at = text.find("<Tasks");
        std::string damaged = text;
        damaged.insert(at == std::string::npos ? text.size() / 2 : at, nest);
        return damaged;
    }
    default: {  // stray markup bytes
        std::string damaged = text;
        static const char stray[] = {'<', '>', '"', '\'', '&', '/', '\0', '\xff'};
        for (int i = 0; i < 8; ++i)
            damaged[pick(damaged.size())] = stray[pick(sizeof(stray))];
        return damaged;
    }
    }
}

// Everything the quest loads from these files, the way the game will.
void LoadAll()
{
    RoomMapList list;
    list.Load("resources/quitem/RoomMapList.xml");
    QuestItemTables tables;
    for (const auto& [id, room] : list.GetRooms()) {
        if (!room.itemFile.empty())
            ReadItemFile(tables, room.itemFile, id);
        TiXmlDocument document;
        const TiXmlElement* counters = nullptr;
        // A failed load or another root element leaves counters null, and the loop below then runs
        // zero times.
        if (!room.itemCountersFile.empty() && LoadXmlDocument(document, room.itemCountersFile))
            counters = document.FirstChildElement("Counters");
        for (const TiXmlElement* counter = counters ? counters->FirstChildElement() : nullptr; counter;
             counter = counter->NextSiblingElement()) {
            ReadCounterTaskGroups(counter->FirstChildElement("Tasks"));
            NaturalCubicSpline spline;
            spline.Load(counter->FirstChildElement("NCSpline"));
            // The distances cover a point before the start, the start, the middle and the end. The
            // results are dropped: the calls only have to return, also for a spline that Load
            // could not fill.
            for (float distance : {-1.0f, 0.0f, spline.GetLength() / 2.0f, spline.GetLength()}) {
                spline.GetPointAt(distance);
                spline.GetDirectionAt(distance);
            }
            spline.GetDistanceAtPoint(400, 300);
            spline.FindCurvePoint(400, 300);
        }
    }
    for (const auto& [id, item] : tables.items)
        item.GetClickTasks("");
}

TEST(DamagedXmlTest, SeededDamageLoadsWithoutFault)
{
    const std::string root = TestFolder() + "damaged/";
    std::vector<std::string> originals;
    for (const char* name : kFiles) {
        originals.push_back(ReadSample(name));
        ASSERT_FALSE(originals.back().empty()) << name;
        WriteTestFile(std::string("damaged/resources/quitem/") + name, originals.back());
    }
    os::SetProgramFolder(root);
    LogWatch log;
    std::mt19937 random(20261217);
    for (size_t file = 0; file < originals.size(); ++file) {
        for (int round = 0; round < 40; ++round) {
            const std::string damaged = Damage(originals[file], random);
            WriteTestFile(std::string("damaged/resources/quitem/") + kFiles[file], damaged);
            SCOPED_TRACE(std::string(kFiles[file]) + " round " + std::to_string(round));
            EXPECT_NO_THROW(LoadAll());
        }
        // The good copy goes back before the next file is damaged, so damage does not pile up
        // across files.
        WriteTestFile(std::string("damaged/resources/quitem/") + kFiles[file], originals[file]);
    }
    os::SetProgramFolder(TestFolder());
    // The damage reached the readers and they said so.
    EXPECT_GT(log.Count("!Warning: "), 20);
    // This warning comes from the spline data, so it shows that damaged numbers got as far as the
    // counters.
    EXPECT_GT(log.Count("!Warning: NCSpline: granularity"), 0);
}

}  // namespace
