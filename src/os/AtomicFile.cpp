#include "os/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace os {

namespace {

bool WriteAll(int fd, const std::string& contents)
{
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// A rename is an entry in the folder; until the folder is flushed a power cut
// may bring the old file back.
void FlushFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& contents)
{
    // Two saves of one file would share its temporary, so saves take turns.
    static std::mutex saving;
    const std::lock_guard<std::mutex> guard(saving);

    // The folder is outside input: a link or a pipe may have the
    // temporary's name. Removing an entry never touches what a link points
    // to, and a file created exclusively is never one found there (a folder,
    // which stays, fails the save).
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, contents) && fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        FlushFolderOf(path);
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

}  // namespace os
