/*
 * Starts programs for tests and makes sure they end. The constructor forks and execs; WaitForEnd
 * polls and is the only place that reaps the child, storing its wait status in status_. Stop and
 * the destructor look at that status first, so a process id that was already reaped is not
 * signalled again. RunToEnd builds on this, collecting the output through a pipe under one
 * deadline.
 */
#include "app/support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and stay unchanged. The closing null is how exec finds the end of the list.
std::vector<char*> PointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Environment CurrentEnvironment()
{
    Environment environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

Environment WithVariable(Environment environment, const std::string& name, const std::optional<std::string>& value)
{
    const std::string prefix = name + "=";
    // The prefix includes the equals sign: removing "PATH" drops "PATH=/bin" but keeps "PATHS=x".
    // Repeated entries of the name all go, so at most one is left after the push below.
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }),
                      environment.end());
    if (value)
        environment.push_back(prefix + *value);
    return environment;
}

std::string FindInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH means the current folder: ":/usr/bin" tries "./program" first.
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

ChildProcess::ChildProcess(const Start& start)
{
    // Copied and turned into pointer arrays before the fork, because allocating memory in the
    // child could deadlock on a lock another thread held.
    std::vector<std::string> arguments = start.arguments;
    std::vector<std::string> environment = start.environment;
    const std::vector<char*> argv = PointersTo(arguments);
    const std::vector<char*> envp = PointersTo(environment);
    const int output = start.output >= 0 ? start.output : open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ == 0) {
        // Only calls that are safe between fork and exec from here on.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would come; a
        // changed parent id reveals that.
        if (getppid() != parent)
            _exit(127);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        // Clears close-on-exec in the child's own descriptor table only; the parent's flag stays
        // as it was.
        if (start.keptDescriptor >= 0)
            fcntl(start.keptDescriptor, F_SETFD, 0);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (start.output < 0 && output >= 0)
        close(output);
}

ChildProcess::~ChildProcess()
{
    if (Started() && !status_) {
        kill(pid_, SIGKILL);
        WaitForEnd(std::chrono::seconds(10));
    }
}

std::optional<int> ChildProcess::WaitForEnd(std::chrono::milliseconds limit)
{
    if (!Started() || status_)
        return status_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The status is checked before the time, so even a zero limit looks once.
    do {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_ || (ended < 0 && errno != EINTR)) {
            status_ = status;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return status_;
}

void ChildProcess::Stop()
{
    if (!Started() || status_)
        return;
    kill(pid_, SIGTERM);
    if (!WaitForEnd(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        WaitForEnd(std::chrono::seconds(10));
    }
}

bool RunToEnd(const std::vector<std::string>& arguments, const Environment& environment,
              std::chrono::milliseconds limit, std::string* output)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    ChildProcess child({arguments, environment, pipeEnds[1]});
    // While the parent held this write end, read would never report the end of the output.
    close(pipeEnds[1]);

    // Read as it comes, so a program with much to say is never blocked on a full pipe.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t count = read(pipeEnds[0], buffer, sizeof(buffer));
        if (count <= 0)
            break;
        text.append(buffer, size_t(count));
    }
    close(pipeEnds[0]);
    if (output)
        *output = text;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The wait gets only what is left: output ending after 300 ms of a 1000 ms limit leaves about
    // 700. With no status the result is false, and the child's destructor kills the program.
    const std::optional<int> status = child.WaitForEnd(std::max(left, std::chrono::milliseconds(0)));
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}
