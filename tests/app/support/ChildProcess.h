#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Names and values of the environment, "NAME=value" each.
using Environment = std::vector<std::string>;

// This process's environment with `name` set to `value`, or removed when no
// value is given.
Environment WithVariable(Environment environment, const std::string& name, const std::optional<std::string>& value);
Environment CurrentEnvironment();

// The full path of `program` found in PATH, or empty.
std::string FindInPath(const std::string& program);

// Another program run by a test. It dies with the test process, even when
// the test is killed on a timeout, so no server or game is left behind; and
// the object kills it if it still runs when the object goes.
class ChildProcess {
public:
    struct Start {
        std::vector<std::string> arguments;  // the program (looked up in PATH) first
        Environment environment;
        int output = -1;  // takes standard output and error; /dev/null when -1
        int keptDescriptor = -1;  // one more descriptor the program inherits, e.g. a pipe it reports on
    };

    explicit ChildProcess(const Start& start);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The wait status once the program has ended, or none while it still
    // runs after `limit`.
    std::optional<int> WaitForEnd(std::chrono::milliseconds limit);
    // Asks the program to end (SIGTERM), kills it if it does not within a
    // few seconds, and waits for it.
    void Stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs `arguments` to its end within `limit`; true when it exited with 0.
// Its standard output is returned through `output` when given.
bool RunToEnd(const std::vector<std::string>& arguments, const Environment& environment,
              std::chrono::milliseconds limit, std::string* output = nullptr);
