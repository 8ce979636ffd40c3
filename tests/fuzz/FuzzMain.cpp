// One libFuzzer program per target, chosen when it is built.
#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget& Target()
{
    static const FuzzTarget* const target = [] {
        const FuzzTarget* found = FindFuzzTarget(OSTREL_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", OSTREL_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return *target;
}

}  // namespace

// One empty input before the first: the target makes its world then (the
// engine's window, the play targets' windows and fonts), so the leak check
// after each input never counts what SDL keeps of the window for good, and
// the first input's time is its own.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Target().run(std::string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Target().run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
