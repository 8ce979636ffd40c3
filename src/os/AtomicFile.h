#pragma once
#include <string>

namespace os {

// Writes the whole contents to a temporary file in the same folder, flushes
// it to disk and renames it over `path`, so a crash never leaves a half file.
// False (and the old file untouched) when any step fails.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents);

}  // namespace os
