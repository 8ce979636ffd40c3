#include "SceneTestSupport.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "os/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string ReadLog()
{
    std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        DebugLog::SetFolder(TestFolder());
        os::SetProgramFolder(TestFolder());
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(TestFolder(), ignored);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

}  // namespace

const std::string& TestFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/ostrel-scene-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

void WriteTestFile(const std::string& relativePath, const std::string& text)
{
    const std::string path = TestFolder() + relativePath;
    for (size_t slash = path.find('/', TestFolder().size()); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const TiXmlElement* ParseRoot(TiXmlDocument& document, const std::string& text)
{
    EXPECT_TRUE(ParseXmlDocument(document, text)) << text;
    return document.RootElement();
}

LogWatch::LogWatch() : start_(ReadLog().size()) {}

std::string LogWatch::NewText() const
{
    const std::string text = ReadLog();
    return start_ < text.size() ? text.substr(start_) : std::string();
}

int LogWatch::Count(const std::string& line) const
{
    const std::string text = NewText();
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}
