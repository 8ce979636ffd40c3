/*
 * Asks the desktop for a file name by running zenity as a child process and reading the path it
 * prints. A single installed callback takes precedence; without one the call finds the program on
 * the search path, spawns it with its output on a pipe, reads until the pipe closes and then
 * collects the exit status. The caller is blocked until the dialog is gone, and every failure
 * comes back as an empty string.
 */
#include "scene/MapFileChooser.h"

#include "core/DebugLog.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Handing out a reference to the one static lets the setter and the caller share it, created on
// first use.
MapFileChooser& InstalledChooser()
{
    static MapFileChooser chooser;
    return chooser;
}

// The zenity program on the search path; empty when it is not installed.
std::string FindZenity()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" the starts are 0 and 9, then 14, past the size of 13, which ends the
    // loop. Empty entries are skipped.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/zenity";
            struct stat info {};
            // A folder also passes X_OK when it can be entered, so the regular file test is
            // needed.
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

void SetMapFileChooser(MapFileChooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

std::string ChooseFileWithInstalledChooser(const std::string& title, bool open)
{
    const MapFileChooser& chooser = InstalledChooser();
    return chooser ? chooser(title, open) : ChooseFileWithZenity(title, open);
}

bool IsZenityInstalled()
{
    return !FindZenity().empty();
}

std::string ChooseFileWithZenity(const std::string& title, bool open)
{
    const std::string program = FindZenity();
    if (program.empty()) {
        DebugLog::Instance()->Warning("ChooseMapFile: no file dialog (zenity) is installed");
        return std::string();
    }
    std::vector<std::string> arguments = {program, "--file-selection", "--title=" + title,
                                          "--file-filter=XML | *.xml"};
    if (!open) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    std::vector<char*> argv;
    // argv points into these strings, so the vector must stay unchanged until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before the read loop, or the read would never see the end
    // of the output.
    close(pipeEnds[1]);

    std::string answer;
    if (spawned == 0) {
        char buffer[512];
        ssize_t count = 0;
        while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
            answer.append(buffer, size_t(count));
    }
    close(pipeEnds[0]);
    if (spawned != 0) {
        DebugLog::Instance()->Warning("ChooseMapFile: the file dialog could not be started");
        return std::string();
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait; trying again keeps the child from being left uncollected.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited < 0)
        return std::string();
    // zenity answers 1 for a cancelled dialog.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string();
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer;
}
