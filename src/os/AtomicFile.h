#pragma once
#include <cstddef>
#include <string>

namespace os {

// Writes the whole contents to the temporary file `path` + ".tmp" beside it,
// flushes it to disk, renames it over `path` and flushes the folder, so a crash
// never leaves a half file and a process killed mid-save leaves at most that one
// temporary, which the next save replaces. The temporary is always created
// new: whatever has its name (a leftover, a link, a pipe) is removed, never
// opened, so nothing outside the folder is written through it. False (and the
// old file untouched) when any step up to the rename fails.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents);

// The longest file name, in bytes, that ReplaceFileAtomically can write: the
// usual file systems take at most 255 bytes in one name, and its temporary
// adds ".tmp" to the name.
constexpr size_t kMaxAtomicFileNameBytes = 255 - 4;

}  // namespace os
