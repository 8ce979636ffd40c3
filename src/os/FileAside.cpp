/*
 * Keeps an existing file under an unused name beside it, either by renaming it or by copying it.
 * Both operations pick the name first, then act on it, and turn any filesystem error into an empty
 * result instead of an exception.
 */
#include "os/FileAside.h"

#include <filesystem>

namespace os {

namespace {

// The first of "path.reason", "path.reason-2", ... that names nothing yet.
std::string UnusedNameBeside(const std::string& path, const std::string& reason)
{
    std::error_code error;
    const std::string base = path + "." + reason;
    std::string aside = base;
    // An exists() call that fails returns false, so an error ends the search with the current
    // name.
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

std::string MoveFileAside(const std::string& path, const std::string& reason)
{
    std::error_code error;
    const std::string aside = UnusedNameBeside(path, reason);
    std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
}

std::string CopyFileAside(const std::string& path, const std::string& reason)
{
    std::error_code error;
    const std::string aside = UnusedNameBeside(path, reason);
    // Without copy options an existing target is an error, so nothing is overwritten.
    std::filesystem::copy_file(path, aside, error);
    return error ? std::string() : aside;
}

}  // namespace os
