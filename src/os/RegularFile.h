#pragma once
#include <cstdio>
#include <string>

namespace os {

// The C library's open, refused (none returned, nothing left open) unless the
// path names a regular file: on Linux a folder or a device opens for reading,
// and its "length" is then meaningless.
FILE* OpenRegularFile(const std::string& path, const char* mode);

}  // namespace os
