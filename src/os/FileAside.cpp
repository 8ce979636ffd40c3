#include "os/FileAside.h"

#include <filesystem>

namespace os {

std::string MoveFileAside(const std::string& path, const std::string& reason)
{
    std::error_code error;
    const std::string base = path + "." + reason;
    std::string aside = base;
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
}

}  // namespace os
