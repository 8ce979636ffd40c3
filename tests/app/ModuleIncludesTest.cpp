// Every #include line below src/ against the module order: a module includes
// its own headers and those of the modules below it, never a higher one's.
// A higher module is reached through a small interface the lower one declares.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kStandIns = {"os", "audio", "engine", "toolkit"};

std::set<std::string> With(std::set<std::string> modules, std::initializer_list<const char*> more)
{
    modules.insert(more.begin(), more.end());
    return modules;
}

// What each module folder may include besides itself, lowest first.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"os", {}},
    {"audio", {"os"}},
    {"engine", {"os"}},
    {"toolkit", {"engine", "os"}},
    {"core", kStandIns},
    {"scene", With(kStandIns, {"core"})},
    {"physics", With(kStandIns, {"core", "scene"})},
    {"ui", With(kStandIns, {"core", "scene"})},
    {"minigames", With(kStandIns, {"core", "scene", "ui"})},
    {"app", With(kStandIns, {"core", "scene", "physics", "ui", "minigames"})},
};

// The engine's inner workings are its own: other modules use its public face.
const std::string kEngineDetail = "engine/detail/";

// Why an include line of a file in `module` breaks the order; empty when it
// keeps it or is no include of a file by name.
std::string IncludeFault(const std::string& module, const std::string& line)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    std::smatch match;
    if (!std::regex_search(line, match, include))
        return "";
    const bool quoted = match[1] == "\"";
    const std::string path = match[2];
    const size_t slash = path.find('/');
    const std::string target = slash == std::string::npos ? "" : path.substr(0, slash);
    if (!kMayInclude.count(target)) {
        // Angle brackets name a library; a quoted path must say its module,
        // or the order could not be checked.
        return quoted ? "a quoted include must start with its module's folder" : "";
    }
    if (path.find("..") != std::string::npos)
        return "a path with \"..\" hides the module it reaches";
    if (target != module && !kMayInclude.at(module).count(target))
        return module + " may not include " + target + ", a higher module";
    if (path.compare(0, kEngineDetail.size(), kEngineDetail) == 0 && module != "engine")
        return "only the engine includes its inner workings (engine/detail)";
    return "";
}

TEST(ModuleIncludesTest, TheCheckTellsAllowedFromForbiddenLines)
{
    const struct {
        const char* module;
        const char* line;
        bool allowed;
    } cases[] = {
        {"core", "#include \"engine/IND_Render.h\"", true},
        {"core", "#include \"core/DebugLog.h\"", true},
        {"core", "#include \"ui/OstrelGUI.h\"", false},
        {"core", "  #  include \"scene/INDBoard.h\"", false},
        {"ui", "#include \"physics/PhysicsWorld.h\"", false},
        {"physics", "#include \"scene/INDBoard.h\"", true},
        {"engine", "#include \"toolkit/GUIManager.h\"", false},
        {"engine", "#include \"engine/detail/TextLayout.h\"", true},
        {"toolkit", "#include \"engine/detail/TextLayout.h\"", false},
        {"app", "#include \"minigames/MiniGame.h\"", true},
        {"core", "#include \"../ui/OstrelGUI.h\"", false},
        {"core", "#include \"core/../ui/OstrelGUI.h\"", false},
        {"core", "#include \"Helper.h\"", false},
        {"core", "#include <tinyxml.h>", true},
        {"core", "#include <boost/signals2.hpp>", true},
        {"engine", "#include FT_FREETYPE_H", true},
        {"core", "// #include \"ui/OstrelGUI.h\" was here", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncludeFault(c.module, c.line).empty(), c.allowed) << c.module << ": " << c.line;
}

TEST(ModuleIncludesTest, EveryIncludeLineInSourcesKeepsTheModuleOrder)
{
    const fs::path sources = fs::path(OSTREL_SOURCE_DIR) / "src";
    int filesChecked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), sources);
        // Files directly in src/ (the program's main) stand at the top with app.
        const std::string module = relative.has_parent_path() ? relative.begin()->string() : "app";
        if (!kMayInclude.count(module)) {
            ADD_FAILURE() << "src/" << relative.string() << ": the folder " << module
                          << " has no place in the module order";
            continue;
        }
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            const std::string fault = IncludeFault(module, line);
            if (!fault.empty())
                ADD_FAILURE() << "src/" << relative.string() << ":" << number << ": " << line << "\n  " << fault;
        }
        ++filesChecked;
    }
    EXPECT_GT(filesChecked, 0) << "no sources found below " << sources;
}

}  // namespace
