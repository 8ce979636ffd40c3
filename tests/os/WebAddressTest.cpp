/*
 * Tests which addresses may be handed to the desktop's opener, and that an accepted one arrives
 * unchanged. The second test puts a script of its own in place of xdg-open and reads back what it
 * was given.
 */
#include "os/WebAddress.h"
#include "support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesAreOpened)
{
    // The long address has 8 + 1992 = 2000 characters and must still pass. A bare scheme, a blank
    // or a line break is refused.
    const struct {
        std::string address;
        bool accepted;
    } cases[] = {
        {"http://example.org/", true},
        {"HTTPS://example.org/page?a=1&b=2", true},
        {"https://example.org/$(reboot);`id`|x", true},  // harmless: no shell ever sees it
        {"https://" + std::string(1992, 'a'), true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/ --help", false},
        {"http://example.org/\nsecond", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::IsWebAddress(c.address), c.accepted) << c.address;
}

TEST(WebAddressTest, OpenerGetsTheAddressAsItsOneArgument)
{
    TempFolder bin;
    const std::string record = bin.Path() + "arguments";
    // The script writes to a temporary name and renames it, so the waiting loop below cannot read
    // half a record. It calls mv by its full path because PATH holds only this folder.
    const std::string script = bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record + ".tmp'\n/bin/mv '" +
                                                         record + ".tmp' '" + record + "'\n");
    chmod(script.c_str(), 0755);
    const std::string path = std::getenv("PATH");
    setenv("PATH", bin.Path().c_str(), 1);
    const std::string address = "https://example.org/a b;$(id)";
    EXPECT_FALSE(os::OpenWebAddress(address));  // a blank is refused
    const std::string accepted = "https://example.org/a;$(id)&x=`id`";
    ASSERT_TRUE(os::OpenWebAddress(accepted));
    setenv("PATH", path.c_str(), 1);
    // Waits up to 500 times 10 ms, 5 seconds, for the script to finish.
    for (int i = 0; i < 500 && ReadWholeFile(record).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadWholeFile(record), "1|" + accepted);
}

}  // namespace
