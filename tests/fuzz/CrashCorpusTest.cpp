// Every input that once crashed, hung or aborted a loader, replayed through
// its target in the ordinary (sanitizer) build, so a fixed fault cannot come
// back. The inputs live in crashes/<target>/, one file each.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(CrashCorpusTest, EveryPastCrashIsReadWithoutFault)
{
    const std::filesystem::path root = std::filesystem::path(OSTREL_SOURCE_DIR) / "tests/fuzz/crashes";
    int replayed = 0;
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        const FuzzTarget* target = FindFuzzTarget(folder.path().filename().string());
        ASSERT_NE(target, nullptr) << "no target for " << folder.path();
        for (const auto& input : std::filesystem::directory_iterator(folder.path())) {
            SCOPED_TRACE(input.path().string());
            std::ifstream in(input.path(), std::ios::binary);
            target->run(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
