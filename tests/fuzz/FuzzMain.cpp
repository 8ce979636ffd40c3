// One libFuzzer program per target, chosen when it is built.
#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTarget* const target = [] {
        const FuzzTarget* found = FindFuzzTarget(OSTREL_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", OSTREL_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
