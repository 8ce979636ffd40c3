#include "engine/ResourceFile.h"

#include "os/PathResolver.h"
#include "os/RegularFile.h"

namespace {

bool ReadLooseFile(const std::string& name, std::string& bytes)
{
    FILE* file = os::OpenRegularFile(os::ResolvePath(name), "rb");
    if (!file)
        return false;
    char buffer[1 << 14];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, read);
    const bool complete = !std::ferror(file);
    std::fclose(file);
    return complete;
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
