#pragma once
#include <string>

namespace os {

// Renames a file to a name beside it that no file has yet ("name.damaged",
// then "name.damaged-2", ... for the default reason), so that it is kept for
// the player or a developer while a fresh one takes its place. The name does
// not end like the file's, so nothing that looks for such files reads it.
// The new path, or empty when the file could not be renamed.
std::string MoveFileAside(const std::string& path, const std::string& reason = "damaged");

// As MoveFileAside, but the file stays where it is and a copy is kept
// beside it. The copy's path, or empty when no copy could be made.
std::string CopyFileAside(const std::string& path, const std::string& reason = "damaged");

}  // namespace os
