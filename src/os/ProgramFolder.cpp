/*
 * Works out the base folders for program and user data, and creates or checks directories. The
 * program folder is found from the running executable on first use and cached under a mutex,
 * unless a caller has set it beforehand.
 */
#include "os/ProgramFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

std::mutex folderLock;
std::string programFolder;

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return "./";
    std::string path(buffer, static_cast<size_t>(length));
    // Keeps the final slash: "/opt/game/run" gives "/opt/game/".
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string ProgramFolder()
{
    std::lock_guard<std::mutex> guard(folderLock);
    if (programFolder.empty())
        programFolder = ExecutableFolder();
    return programFolder;
}

void SetProgramFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(folderLock);
    // An empty folder clears the cache, so the next ProgramFolder call asks the system again.
    programFolder = folder.empty() ? std::string() : WithSlash(folder);
}

std::string ApplicationDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return WithSlash(xdg);
    const char* home = std::getenv("HOME");
    return WithSlash(std::string(home && home[0] ? home : "/tmp") + "/.local/share");
}

bool DirectoryExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EnsureDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    // EEXIST is also reported when a plain file has this name, hence the directory check.
    return errno == EEXIST && DirectoryExists(path);
}

}  // namespace os
