/*
 * Checks that an address is plain http or https and hands it to the desktop's opener as a child
 * process.
 */
#include "os/WebAddress.h"

#include <spawn.h>
#include <strings.h>

extern char** environ;

namespace os {

bool IsWebAddress(const std::string& address)
{
    const bool http = strncasecmp(address.c_str(), "http://", 7) == 0;
    const bool https = strncasecmp(address.c_str(), "https://", 8) == 0;
    if (!http && !https)
        return false;
    if (address.size() <= (https ? 8u : 7u))
        return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool OpenWebAddress(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Zero means only that the child started, not that a page opened.
    return posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace os
