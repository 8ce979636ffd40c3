#pragma once
#include <cstdio>
#include <string>

namespace os {

// The C library's open, refused (none returned, nothing left open) unless the
// path names a regular file: on Linux a folder or a device opens for reading,
// and its "length" is then meaningless. The file is opened without waiting,
// so a named pipe in its place is refused instead of stopping the caller
// until something writes to it.
FILE* OpenRegularFile(const std::string& path, const char* mode);

// The whole of a regular file, appended to `bytes`; false when the path names
// no regular file or reading fails.
bool ReadRegularFile(const std::string& path, std::string& bytes);

}  // namespace os
