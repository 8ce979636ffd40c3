#pragma once
// Named pipes in the per-user folder: opening one for reading waits until
// something opens it for writing, and the other way round. A call that still
// runs after five seconds is taken to wait so; opening the pipe's other end
// then lets it go, so that the test fails instead of hanging.
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

inline bool MakeNamedPipe(const std::string& path)
{
    return mkfifo(path.c_str(), 0644) == 0;
}

// True when `call` returned within five seconds. Otherwise the pipe's other
// end (`otherEnd`: O_RDONLY or O_WRONLY) is held open until it returns (so
// that a write to the pipe does not end the test), and the result is false.
inline bool ReturnsWithoutWaitingOn(const std::string& pipe, int otherEnd, const std::function<void()>& call)
{
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread caller([&] {
        call();
        done.set_value();
    });
    const bool inTime = returned.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    int fd = -1;
    while (returned.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (fd < 0)
            fd = open(pipe.c_str(), otherEnd | O_NONBLOCK);
    }
    caller.join();
    if (fd >= 0)
        close(fd);
    return inTime;
}
