/*
 * Launches Xvfb as a child process and learns its display number through a pipe. The child gets
 * the write end as its -displayfd, and the constructor blocks in ReadLine until a full line
 * arrives or the limit runs out. Only an answer made wholly of digits sets display_, so an empty
 * name covers each way the start can fail.
 */
#include "app/support/XvfbServer.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Xvfb writes the display number it chose, then a newline, once it accepts
// clients; loaded machines can take a while.
constexpr auto kStartLimit = std::chrono::seconds(30);

// The limit covers the whole line, not each byte. A timeout, a poll error or end of file gives an
// empty string, and a partly read line is dropped.
std::string ReadLine(int descriptor, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{descriptor, POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            return {};
        char next = 0;
        if (read(descriptor, &next, 1) != 1)
            return {};
        if (next == '\n')
            return line;
        line += next;
    }
}

}  // namespace

XvfbServer::XvfbServer(const std::string& logFile, const std::string& screenSize)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    server_ = std::make_unique<ChildProcess>(ChildProcess::Start{
        {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screenSize + "x24", "-nolisten", "tcp"},
        CurrentEnvironment(), log, pipeEnds[1]});
    // While this copy stays open, a child that dies early cannot cause end of file on the read
    // end, and ReadLine would wait out its limit.
    close(pipeEnds[1]);
    if (log >= 0)
        close(log);
    const std::string number = ReadLine(pipeEnds[0], kStartLimit);
    close(pipeEnds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        display_ = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (server_)
        server_->Stop();
}
