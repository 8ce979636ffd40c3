#pragma once
#include "app/support/ChildProcess.h"

#include <memory>
#include <string>

// A virtual X server (Xvfb) at 24 bits for one test, 1280x1024 unless a
// screen size is given, on a display number it picks itself among the free
// ones. It ends with the object, or with the test process.
class XvfbServer {
public:
    // Starts the server, its messages going to `logFile`; Display() tells
    // whether it came up.
    explicit XvfbServer(const std::string& logFile, const std::string& screenSize = "1280x1024");
    ~XvfbServer();

    // The display name (":N"), or empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};
