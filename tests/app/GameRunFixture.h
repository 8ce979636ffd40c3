#pragma once
// The sample game installed in a program folder of its own and run whole in
// a forked child (every service is process-wide), headless, with its own
// per-user folder; the log read back afterwards.
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The sample game as the build lays it out beside the program.
inline const std::string kBuiltResources = std::string(OSTREL_BINARY_DIR) + "/resources";

enum class Form { Packed, Loose };

// The child's wait status once it has ended, or none when it is still running
// after `limit` (it is then killed).
inline std::optional<int> WaitForEnd(pid_t child, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// The log's lines without their time prefix.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t prefixEnd = line.find("] ");
        lines.push_back(prefixEnd == std::string::npos ? line : line.substr(prefixEnd + 2));
    }
    return lines;
}

class GameRunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (folder_.Path() + "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }

    // Loose: every file the build lays out. Packed: as the game ships, the
    // archive and beside it only what the game reads as loose files (the exit
    // address and the rooms' physics files).
    void Install(Form form)
    {
        namespace fs = std::filesystem;
        const fs::path target = fs::path(folder_.Path()) / "resources";
        if (form == Form::Loose) {
            fs::copy(kBuiltResources, target, fs::copy_options::recursive);
            fs::remove(target / "resources.pak");
            return;
        }
        fs::create_directories(target);
        fs::copy(kBuiltResources + "/resources.pak", target);
        fs::copy(kBuiltResources + "/url.txt", target);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kBuiltResources)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 9 && name.compare(name.size() - 9, 9, "_phys.xml") == 0) {
                const fs::path copy = target / fs::relative(entry.path(), kBuiltResources);
                fs::create_directories(copy.parent_path());
                fs::copy(entry.path(), copy);
            }
        }
    }

    // The per-user folder the game makes below XDG_DATA_HOME.
    std::string UserFolder() const { return folder_.Path() + "data/Harrowmint/Ostrel - Amberdisc/"; }
    std::string LogPath() const { return UserFolder() + "sysdebug.log"; }
    std::vector<std::string> LogLines() const { return Lines(ReadWholeFile(LogPath())); }

    // True when `expected` appears in the log in this order (other lines between).
    ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& expected) const
    {
        const std::vector<std::string> lines = LogLines();
        size_t at = 0;
        for (const std::string& line : lines) {
            if (at < expected.size() && line == expected[at])
                ++at;
        }
        if (at == expected.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing or out of order: \"" << expected[at] << "\"\n"
                                             << ReadWholeFile(LogPath());
    }

    bool LogHas(const std::string& line) const
    {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TempFolder folder_;
};
