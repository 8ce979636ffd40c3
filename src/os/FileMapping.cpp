/*
 * Maps a regular file read-only into memory and owns that view until it is closed, reopened, moved
 * away or destroyed. Opening first drops the previous view, so a failed open leaves the object
 * closed. An empty file counts as open with a null pointer and size zero.
 */
#include "os/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {

FileMapping::~FileMapping()
{
    Close();
}

FileMapping::FileMapping(FileMapping&& other) noexcept
{
    *this = std::move(other);
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        // The current view must be unmapped before its address is overwritten; the source is then
        // emptied so that its destructor does not unmap the same pages.
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        opened_ = std::exchange(other.opened_, false);
    }
    return *this;
}

bool FileMapping::Open(const std::string& path)
{
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    size_t size = static_cast<size_t>(info.st_size);
    // mmap rejects a length of zero, so an empty file succeeds here without a view.
    if (size == 0) {
        ::close(fd);
        opened_ = true;
        return true;
    }
    // The mapping stays valid after the descriptor is closed.
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED)
        return false;
    data_ = static_cast<const uint8_t*>(view);
    size_ = size;
    opened_ = true;
    return true;
}

void FileMapping::Close()
{
    if (data_)
        munmap(const_cast<uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    opened_ = false;
}

}  // namespace os
