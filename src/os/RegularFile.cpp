#include "os/RegularFile.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// The open flags of a C library mode ("r", "wb", "a+", ...).
int OpenFlags(const char* mode)
{
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'w':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return update ? O_RDWR : O_RDONLY;
    }
}

}  // namespace

int OpenRegularFileDescriptor(const std::string& path, int flags)
{
    // Opening a named pipe waits for its other end; without waiting, the
    // check below refuses it at once.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

FILE* OpenRegularFile(const std::string& path, const char* mode)
{
    const int fd = OpenRegularFileDescriptor(path, OpenFlags(mode));
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, mode);
    if (!file)
        ::close(fd);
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
