#pragma once
#include <string>

namespace os {

// Writes the whole contents to the temporary file `path` + ".tmp" beside it,
// flushes it to disk, renames it over `path` and flushes the folder, so a crash
// never leaves a half file and a process killed mid-save leaves at most that one
// temporary, which the next save reuses. False (and the old file untouched) when
// any step up to the rename fails.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents);

}  // namespace os
