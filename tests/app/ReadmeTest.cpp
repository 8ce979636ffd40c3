#include "app/WidgetCatalogue.h"
#include "scene/QuestTaskInterpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The README's page for game makers names what the engine knows: a command
// or a game's name it leaves out, or one it names wrongly, costs a maker an
// evening.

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
    const size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The names in backticks in the first column of the section's table rows.
std::vector<std::string> FirstColumnNames(const std::string& section)
{
    std::vector<std::string> names;
    std::istringstream lines(section);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("| `", 0) != 0)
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

TEST(ReadmeTest, CommandReferenceNamesEveryCommandAndNoOther)
{
    const std::string section = ReadmeSection("### Quest commands");
    ASSERT_FALSE(section.empty()) << "README.md has no \"### Quest commands\"";
    const std::vector<std::string> listed = FirstColumnNames(section);
    const std::set<std::string> known(QuestTaskInterpreter::kCommandNames,
                                      QuestTaskInterpreter::kCommandNames + QuestTaskInterpreter::kCommandCount);
    for (const std::string& name : known)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
    for (const std::string& name : listed)
        EXPECT_EQ(known.count(name), 1u) << name << " is not a command";
}

TEST(ReadmeTest, MakingARoomNamesEveryMiniGame)
{
    const std::string section = ReadmeSection("## Making a room");
    ASSERT_FALSE(section.empty()) << "README.md has no \"## Making a room\"";
    for (const WidgetCatalogue::Entry& game : WidgetCatalogue::MiniGames())
        EXPECT_NE(section.find("`" + std::string(game.name) + "`"), std::string::npos) << game.name;
}

}  // namespace
