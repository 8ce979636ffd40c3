#include "app/WidgetCatalogue.h"
#include "core/XmlDocument.h"
#include "scene/Counter.h"
#include "scene/CounterTaskInterpreter.h"
#include "scene/QuestTaskInterpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The README's page for game makers names what the engine knows: a command,
// a counter's placeholder or a game's name it leaves out, or one it names
// wrongly, costs a maker an evening.

namespace {

std::string ReadmeSection(const std::string& heading)
{
    std::ifstream in(std::string(OSTREL_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos)
        return std::string();
    // The section runs to the next heading of its level or above.
    const size_t level = heading.find(' ');
    size_t end = start;
    while ((end = readme.find("\n#", end + 1)) != std::string::npos) {
        const size_t hashes = readme.find_first_not_of('#', end + 1) - (end + 1);
        if (hashes <= level && readme.compare(end + 1 + hashes, 1, " ") == 0)
            break;
    }
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The text with every run of blanks and line breaks made one blank, so words
// wrapped onto the next line are found as written on one.
std::string OneLine(const std::string& text)
{
    std::string joined;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank)
            joined += c;
        else if (joined.empty() || joined.back() != ' ')
            joined += ' ';
    }
    return joined;
}

template <class Name, size_t count>
std::set<std::string> Names(const Name (&names)[count])
{
    return std::set<std::string>(std::begin(names), std::end(names));
}

std::set<std::string> KnownCommands()
{
    return std::set<std::string>(QuestTaskInterpreter::kCommandNames,
                                 QuestTaskInterpreter::kCommandNames + QuestTaskInterpreter::kCommandCount);
}

// The names in backticks in the first column of the rows of the section's
// table whose header row starts with `header`.
std::vector<std::string> FirstColumnNames(const std::string& section, const std::string& header)
{
    std::vector<std::string> names;
    std::istringstream lines(section);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("| " + header + " |", 0) == 0)
            inTable = true;
        else if (line.rfind("|", 0) != 0)
            inTable = false;
        if (!inTable || line.rfind("| `", 0) != 0)
            continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const size_t close = cell.find('`', open + 1);
            names.push_back(cell.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return names;
}

// Every known name is listed once, and nothing else is.
void ExpectListsEachOnce(const std::vector<std::string>& listed, const std::set<std::string>& known,
                         const std::string& what)
{
    for (const std::string& name : known)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
    for (const std::string& name : listed)
        EXPECT_EQ(known.count(name), 1u) << name << " is not a " << what;
}

TEST(ReadmeTest, CommandReferenceNamesEveryCommandAndNoOther)
{
    const std::string section = ReadmeSection("### Quest commands");
    ASSERT_FALSE(section.empty()) << "README.md has no \"### Quest commands\"";
    ExpectListsEachOnce(FirstColumnNames(section, "command"), KnownCommands(), "command");
}

TEST(ReadmeTest, CountersNameEveryCounterCommandAndPlaceholderAndNoOther)
{
    const std::string section = ReadmeSection("### Counters");
    ASSERT_FALSE(section.empty()) << "README.md has no \"### Counters\"";
    ExpectListsEachOnce(FirstColumnNames(section, "command"), Names(CounterTaskInterpreter::kCommandNames),
                        "counter command");
    ExpectListsEachOnce(FirstColumnNames(section, "placeholder"), Names(Counter::kPlaceholderNames), "placeholder");
}

// A game is named with the stem of its map file, "`MGPuzzleFifteen`
// (`4-Papyrus-tag`)", where a maker changes its pictures.
TEST(ReadmeTest, MakingARoomNamesEveryMiniGameWithItsMap)
{
    const std::string section = OneLine(ReadmeSection("## Making a room"));
    ASSERT_FALSE(section.empty()) << "README.md has no \"## Making a room\"";
    const std::string folder = "resources\\maps\\games\\";
    const std::string suffix = "-mini.xml";
    for (const WidgetCatalogue::Entry& game : WidgetCatalogue::MiniGames()) {
        const std::string map = game.mapFile;
        ASSERT_EQ(map.rfind(folder, 0), 0u) << map;
        ASSERT_EQ(map.substr(map.size() - suffix.size()), suffix) << map;
        const std::string stem = map.substr(folder.size(), map.size() - folder.size() - suffix.size());
        EXPECT_NE(section.find("`" + std::string(game.name) + "` (`" + stem + "`)"), std::string::npos) << game.name;
    }
    std::string frame = WidgetCatalogue::kFrameMapPath;
    std::replace(frame.begin(), frame.end(), '\\', '/');
    EXPECT_NE(section.find("`" + frame + "`"), std::string::npos) << frame;
}

// The section's XML examples: blocks of lines after a blank line whose first
// line starts with "<" (a wrapped sentence may start with "<" too).
std::vector<std::string> XmlExamples(const std::string& section)
{
    std::vector<std::string> examples;
    std::istringstream lines(section);
    std::string line;
    bool afterBlank = false;
    bool inExample = false;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        const bool blank = start == std::string::npos;
        if (afterBlank && !blank && line[start] == '<') {
            examples.emplace_back();
            inExample = true;
        }
        if (blank)
            inExample = false;
        if (inExample)
            examples.back() += line + "\n";
        afterBlank = blank;
    }
    return examples;
}

// The `Tasks` lists of the element and of every element within it.
void CollectLists(const TiXmlElement* element, std::vector<const TiXmlElement*>& lists)
{
    for (; element; element = element->NextSiblingElement()) {
        if (std::string(element->Value()) == "Tasks")
            lists.push_back(element);
        CollectLists(element->FirstChildElement(), lists);
    }
}

// A maker copies the examples: they parse, and the commands and attributes
// of their lists, wherever they stand (a room's, an item's, a counter's),
// are ones the interpreters read.
TEST(ReadmeTest, MakingARoomExamplesParseAndUseKnownCommands)
{
    const std::vector<std::string> examples = XmlExamples(ReadmeSection("## Making a room"));
    ASSERT_FALSE(examples.empty()) << "no XML example in \"## Making a room\"";
    struct Record {
        std::set<std::string> commands;
        std::set<std::string> attributes;
    };
    const std::map<std::string, Record> records = {
        {"qTask", {KnownCommands(), {"taskID", "sourceID", "destID", "text", "val", "val1"}}},
        {"cTask", {Names(CounterTaskInterpreter::kCommandNames), {"taskID", "counterID", "val", "val1"}}},
    };
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        TiXmlDocument document;
        ASSERT_TRUE(ParseXmlDocument(document, example));
        std::vector<const TiXmlElement*> lists;
        CollectLists(document.FirstChildElement(), lists);
        for (const TiXmlElement* list : lists) {
            int tasks = 0;
            for (const TiXmlElement* task = list->FirstChildElement(); task; task = task->NextSiblingElement()) {
                ++tasks;
                const auto record = records.find(task->Value());
                ASSERT_NE(record, records.end()) << task->Value() << " is neither a qTask nor a cTask";
                const std::string command = XmlTextAttribute(task, "taskID");
                EXPECT_EQ(record->second.commands.count(command), 1u) << command;
                for (const TiXmlAttribute* attribute = task->FirstAttribute(); attribute; attribute = attribute->Next())
                    EXPECT_EQ(record->second.attributes.count(attribute->Name()), 1u) << attribute->Name();
            }
            EXPECT_GT(tasks, 0) << "an empty list";
        }
    }
}

}  // namespace
