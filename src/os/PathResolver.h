#pragma once
#include <string>

namespace os {

// Turns a data name as the game writes it (backslashes, doubled separators,
// "..", any letter case) into a path on this file system. Relative names are
// taken from the program folder. When the exact path does not exist, each
// component is matched without regard to case; components that match nothing
// are kept as written, so the result can also name a file to be created.
std::string ResolvePath(const std::string& name);

// Separators to '/', runs collapsed, "." dropped and ".." applied; no lookup.
std::string NormalizePath(const std::string& name);

// True when `path` names something below `folder` (not the folder itself),
// both taken as written and normalised: a ".." that climbs out, or an
// absolute path beside a relative folder, is outside. Nothing is looked up.
bool IsInFolder(const std::string& path, const std::string& folder);

}  // namespace os
