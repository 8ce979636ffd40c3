#include "os/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {

bool ReplaceFileAtomically(const std::string& path, const std::string& contents)
{
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0644);
    size_t written = 0;
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == contents.size() && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.data(), path.c_str()) == 0)
        return true;
    std::remove(temp.data());
    return false;
}

}  // namespace os
