#pragma once
#include <string>

// Start and end of the engine library as a whole: brings the window layer up
// before any engine object is started and down after the last one ended.
class IndieLib {
public:
    // `mode` and `userDataPath` are accepted for the caller's sake; this
    // engine keeps no log or files of its own, so neither changes anything.
    static bool Init(int mode, const std::string& userDataPath);
    static void End();
};
