#include "os/RaiseWindow.h"
#include "os/SingleInstance.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

TEST(SingleInstanceTest, SecondClaimIsRefusedWhileTheFirstLives)
{
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    const std::string name = "Ostrel - Test " + std::to_string(getpid());
    ASSERT_TRUE(os::ClaimSingleInstance(name));
    EXPECT_FALSE(os::ClaimSingleInstance(name));
    EXPECT_TRUE(os::ClaimSingleInstance(name + " other"));
    unsetenv("XDG_RUNTIME_DIR");
}

// A second start without an X server (a console, the headless tests) finds
// no window to raise and goes on to end quietly.
TEST(SingleInstanceTest, RaisingFindsNoWindowWithoutADisplay)
{
    const char* before = std::getenv("DISPLAY");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    // None set, and one whose server does not exist.
    for (const char* display : {static_cast<const char*>(nullptr), ":4093"}) {
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        EXPECT_EQ(os::RaiseWindowTitled("Ostrel - Amberdisc"), os::Raising::NoWindow)
            << (display ? display : "no DISPLAY");
    }
    if (saved)
        setenv("DISPLAY", saved->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
