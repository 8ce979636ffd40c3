#pragma once
#include <cstdio>
#include <string>

namespace os {

// The system's open of `path` with `flags` (O_RDONLY, O_WRONLY | O_CREAT, ...;
// O_NONBLOCK and O_CLOEXEC are added), refused (-1, nothing left open) unless
// it names a regular file. Opened without waiting, so a named pipe in its
// place is refused instead of stopping the caller until its other end opens;
// the descriptor returned blocks as usual.
int OpenRegularFileDescriptor(const std::string& path, int flags);

// The C library's open, refused (none returned, nothing left open) unless the
// path names a regular file: on Linux a folder or a device opens for reading,
// and its "length" is then meaningless. Opened as OpenRegularFileDescriptor
// opens, so a named pipe is refused without waiting.
FILE* OpenRegularFile(const std::string& path, const char* mode);

// The whole of a regular file, appended to `bytes`; false when the path names
// no regular file or reading fails.
bool ReadRegularFile(const std::string& path, std::string& bytes);

}  // namespace os
