#pragma once
#include <string>
#include <tinyxml.h>

// A folder of this test process only; the debug log is written there, so
// tests running in parallel processes never share a log.
const std::string& TestFolder();

// Writes `text` to `TestFolder() + relativePath`, making its folders.
void WriteTestFile(const std::string& relativePath, const std::string& text);

// The root element of XML text; the test fails when it does not parse.
const TiXmlElement* ParseRoot(TiXmlDocument& document, const std::string& text);

// What the debug log gained since this object was made.
class LogWatch {
public:
    LogWatch();
    std::string NewText() const;
    int Count(const std::string& line) const;

private:
    std::string::size_type start_;
};
