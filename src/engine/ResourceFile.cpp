/*
 * Sends reads by name through one replaceable reader that starts out as the loose-file one.
 */
#include "engine/ResourceFile.h"

#include "os/PathResolver.h"
#include "os/RegularFile.h"

namespace {

bool ReadLooseFile(const std::string& name, std::string& bytes)
{
    return os::ReadRegularFile(os::ResolvePath(name), bytes);
}

ResourceFileReader& Reader()
{
    // Built on the first call, so it is ready even for a caller running during static
    // initialisation.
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
