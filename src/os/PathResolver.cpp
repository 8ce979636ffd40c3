#include "os/PathResolver.h"

#include "os/ProgramFolder.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace os {
namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

// The entry of `folder` whose name equals `component` without regard to case,
// or the component itself when none does.
std::string MatchInFolder(const std::string& folder, const std::string& component)
{
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return component;
    std::string found = component;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::string NormalizePath(const std::string& name)
{
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::vector<std::string> kept;
    for (const std::string& part : SplitComponents(name)) {
        if (part == ".")
            continue;
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        if (part == ".." && absolute)
            continue;
        kept.push_back(part);
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i)
            result += '/';
        result += kept[i];
    }
    return result;
}

std::string ResolvePath(const std::string& name)
{
    std::string normal = NormalizePath(name);
    if (normal.empty() || normal[0] != '/')
        normal = NormalizePath(ProgramFolder() + normal);
    if (Exists(normal))
        return normal;

    std::string resolved;
    for (const std::string& part : SplitComponents(normal)) {
        std::string candidate = resolved + "/" + part;
        if (!Exists(candidate))
            candidate = resolved + "/" + MatchInFolder(resolved, part);
        resolved = candidate;
    }
    return resolved.empty() ? "/" : resolved;
}

}  // namespace os
