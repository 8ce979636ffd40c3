#pragma once
#include <string>

namespace os {

// Claims a lock named `name` for the rest of the process's life. False when
// another process holds it already. The lock is released by the system when
// the process ends, however it ends.
bool ClaimSingleInstance(const std::string& name);

}  // namespace os
