#include "engine/ResourceFile.h"

#include "os/PathResolver.h"

#include <fstream>
#include <iterator>

namespace {

bool ReadLooseFile(const std::string& name, std::string& bytes)
{
    std::ifstream file(os::ResolvePath(name), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

ResourceFileReader& Reader()
{
    static ResourceFileReader reader = ReadLooseFile;
    return reader;
}

}  // namespace

void SetResourceFileReader(ResourceFileReader reader)
{
    Reader() = reader ? std::move(reader) : ResourceFileReader(ReadLooseFile);
}

bool ReadResourceFile(const std::string& name, std::string& bytes)
{
    bytes.clear();
    return Reader()(name, bytes);
}
