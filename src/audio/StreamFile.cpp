/*
 * Forwards reads, seeks and closing to the caller's callbacks and moves position_ only by what
 * they report as done. Open comes first, since it fetches the length and sets the position to 0.
 */
#include "audio/StreamFile.h"

#include <algorithm>
#include <limits>

namespace audio {

StreamFile::StreamFile(const BASS_FILEPROCS& procs, void* user) : procs_(procs), user_(user) {}

StreamFile::~StreamFile()
{
    if (owned_ && procs_.close)
        procs_.close(user_);
}

bool StreamFile::Open()
{
    length_ = procs_.length ? procs_.length(user_) : 0;
    return Seek(0);
}

size_t StreamFile::Read(void* buffer, size_t length)
{
    if (length == 0)
        return 0;
    // The callback's count is 32 bits wide, so a longer request is cut and comes back short.
    const uint32_t wanted = static_cast<uint32_t>(std::min<size_t>(length, std::numeric_limits<uint32_t>::max()));
    // A callback that claims more than was asked for is not trusted beyond it.
    const size_t got = std::min<size_t>(procs_.read(buffer, wanted, user_), wanted);
    position_ += got;
    return got;
}

bool StreamFile::Seek(uint64_t offset)
{
    if (!procs_.seek(offset, user_))
        return false;
    position_ = offset;
    return true;
}

}  // namespace audio
