#pragma once
// The sample game run as the real program (RunGame) in a child process of its
// own, forked so that every process-wide object starts fresh, headless on
// SDL's dummy drivers.
#include "ThreadClock.h"
#include "app/GameMain.h"
#include "app/StartMarks.h"
#include "core/WidgetManager.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"
#include "ui/WidgetBaseOstrel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace bench {

// Microseconds of the monotonic clock, as the game writes its frame times.
inline int64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// A "VmRSS"-like line of /proc/<pid>/status in kilobytes.
inline long StatusKilobytes(int pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

// True once the running game's main menu has faded in.
using ::MainMenuReady;

// A program folder with the sample game of the build packed anew, by default
// with zero logo times (the setting "AdsShowTime" 0 and a logo fade no frame
// can outlast); beside the archive only what the game reads as loose files.
// The per-user folders are below DataHome().
class SampleGameFolder {
public:
    enum class Logos { Cut, AsShipped };

    explicit SampleGameFolder(Logos logos = Logos::Cut)
    {
        namespace fs = std::filesystem;
        const fs::path staging = fs::path(folder_.Path()) / "staging";
        const fs::path staged = staging / "resources";
        fs::create_directories(staging);
        fs::copy(fs::path(OSTREL_BINARY_DIR) / "resources", staged, fs::copy_options::recursive);
        fs::remove(staged / "resources.pak");
        if (logos == Logos::Cut) {
            std::string settings = ReadWholeFile((staged / "Setting.xml").string());
            settings.replace(settings.find("<InitVars>"), 10,
                             "<InitVars>\n\t\t<var varID=\"AdsShowTime\" varVal=\"0\"/>"
                             "<var varID=\"AdsFadeSpeed\" varVal=\"1000000000\"/>");
            std::ofstream(staged / "Setting.xml", std::ios::binary) << settings;
        }
        const fs::path target = fs::path(folder_.Path()) / "resources";
        fs::create_directories(target);
        const std::string pack = std::string(OSTREL_PAKPACK) + " '" + (target / "resources.pak").string() + "' '" +
                                 staging.string() + "' resources --exclude resources/url.txt --exclude '*_phys*'";
        if (std::system(pack.c_str()) != 0)
            std::abort();
        fs::copy(staged / "url.txt", target);
        for (const auto& item : fs::recursive_directory_iterator(staged))
            if (item.is_regular_file() && item.path().filename().string().find("_phys") != std::string::npos) {
                const fs::path copy = target / fs::relative(item.path(), staged);
                fs::create_directories(copy.parent_path());
                fs::copy(item.path(), copy);
            }
        fs::remove_all(staging);
    }

    // With a trailing '/'.
    std::string Path() const { return folder_.Path(); }
    // The XDG data home of the child's per-user folder.
    std::string DataHome() const { return Path() + "data"; }
    std::string LogPath() const { return DataHome() + "/Harrowmint/Ostrel - Amberdisc/sysdebug.log"; }

    // A file the child leaves for the parent.
    std::string Note(const std::string& name) const { return Path() + "note-" + name; }

    // The time of the first log line with each text, in milliseconds of the day.
    std::map<std::string, int64_t> LogTimes() const
    {
        std::map<std::string, int64_t> times;
        std::ifstream log(LogPath());
        for (std::string line; std::getline(log, line);) {
            int hours, minutes, seconds, millis;
            const size_t textStart = line.find("] ");
            if (textStart == std::string::npos ||
                std::sscanf(line.c_str(), "[%d:%d:%d:%d", &hours, &minutes, &seconds, &millis) != 4)
                continue;
            times.emplace(line.substr(textStart + 2), ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis);
        }
        return times;
    }

private:
    TempFolder folder_;
};

struct ChildEnd {
    bool exitedCleanly = false;
    int status = 0;  // as waitpid gives it
    long peakKilobytes = 0;

    std::string Describe() const
    {
        return WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                 : "signal " + std::to_string(WTERMSIG(status));
    }
};

// Runs `game` in a child on the program folder; `game` starts RunGame with
// its hooks and returns the exit code.
inline ChildEnd RunGameInChild(const SampleGameFolder& program, const std::function<int()>& game)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", program.DataHome().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", program.Path().c_str(), 1);
        os::SetProgramFolder(program.Path());
        std::_Exit(game());
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    ChildEnd end;
    end.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    end.status = status;
    end.peakKilobytes = usage.ru_maxrss;
    return end;
}

}  // namespace bench
