#include "os/RegularFile.h"

#include <sys/stat.h>

namespace os {

FILE* OpenRegularFile(const std::string& path, const char* mode)
{
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool ReadRegularFile(const std::string& path, std::string& bytes)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return false;
    char buffer[1 << 14];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, read);
    const bool complete = !std::ferror(file);
    std::fclose(file);
    return complete;
}

}  // namespace os
