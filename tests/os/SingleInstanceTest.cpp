#include "os/SingleInstance.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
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

}  // namespace
