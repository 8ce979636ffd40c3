/*
 * Gives the tests of one process a common temporary folder, sends the debug log there before the
 * first test runs, and lets a test look at what the log gained. The folder is made on first use
 * and removed when the process ends normally.
 */
#include "SceneTestSupport.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Read afresh from disk on each call; a log not yet written gives an empty text.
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
};

const TempFolder& ProcessFolder()
{
    static const TempFolder folder;
    return folder;
}

// Registered during static initialisation, before the tests start; googletest owns and deletes the
// environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

}  // namespace

const std::string& TestFolder()
{
    static const std::string path = ProcessFolder().Path();
    return path;
}

void WriteTestFile(const std::string& relativePath, const std::string& text)
{
    ProcessFolder().Write(relativePath, text);
}

const TiXmlElement* ParseRoot(TiXmlDocument& document, const std::string& text)
{
    // A failed parse is recorded but does not stop the test. The returned element belongs to
    // `document`, which must outlive it.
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
    // The search goes on behind each match, so "aa" counts twice in "aaaa".
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}
