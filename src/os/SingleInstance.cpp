#include "os/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {
namespace {

std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && runtime[0] == '/' ? std::string(runtime) : std::string("/tmp");
}

}  // namespace

bool ClaimSingleInstance(const std::string& name)
{
    std::string fileName;
    for (char c : name)
        fileName += (c == '/') ? '_' : c;
    const std::string path = LockFolder() + "/" + fileName + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;  // no lock can be had at all: do not keep the player out
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;  // the descriptor stays open: the lock lives with the process
}

}  // namespace os
