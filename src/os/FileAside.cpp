#include "os/FileAside.h"

#include <filesystem>

namespace os {

std::string MoveFileAside(const std::string& path)
{
    std::error_code error;
    std::string aside = path + ".damaged";
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = path + ".damaged-" + std::to_string(n);
    std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
}

}  // namespace os
