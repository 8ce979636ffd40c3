/*
 * Checks the XOR key stream of the archive code against a byte-by-byte reference worked out in the
 * test. The key repeats along the absolute offset, so byte i of a run pairs with key[(offset + i)
 * % keyLength]. Each run is checked through the buffer overload of Apply, then its last byte
 * through the single-byte one.
 */
#include "core/PakKeyStream.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The word-at-a-time XOR must give exactly the bytes of the plain definition,
// whatever the offset, length and key length, across block boundaries too.
TEST(PakKeyStreamTest, MatchesTheByteWiseDefinition)
{
    std::mt19937 random(77);
    std::vector<uint8_t> stored(20000);
    for (uint8_t& byte : stored)
        byte = static_cast<uint8_t>(random());
    for (size_t keyLength : {1u, 2u, 3u, 7u, 8u, 10u, 13u, 19u, 64u, 4097u, 9000u}) {
        std::string key(keyLength, '\0');
        for (char& c : key)
            c = static_cast<char>(random());
        const PakKeyStream stream(key);
        // The last run starts at 2^32 + 2. An offset cut to 32 bits would become 2 and pick other
        // key bytes for lengths such as 3 or 7.
        const struct {
            uint64_t offset;
            size_t count;
        } runs[] = {{0, 0}, {0, 1}, {3, 5}, {1, 7}, {5, 9}, {9, 15}, {13, 17}, {0, 4096}, {1, 4097},
                    {4093, 8195}, {7, 12345}, {0, 20000}, {0xFFFFFFFFull + 3, 1001}};
        for (const auto& run : runs) {
            const uint8_t* in = stored.data() + run.offset % 7;  // unaligned sources as well
            const size_t count = std::min(run.count, stored.size() - run.offset % 7);
            // The extra 0xAB byte is a guard that a word-sized write past the tail would change.
            std::vector<uint8_t> expected(count), actual(count + 1, 0xAB);
            for (size_t i = 0; i < count; ++i)
                expected[i] = in[i] ^ static_cast<uint8_t>(key[(run.offset + i) % keyLength]);
            stream.Apply(in, actual.data(), count, run.offset);
            EXPECT_EQ(actual.back(), 0xAB) << "wrote past the end";
            actual.pop_back();
            EXPECT_EQ(actual, expected) << "key length " << keyLength << ", offset " << run.offset << ", count "
                                        << run.count;
            // An empty run has no last byte, and expected.back() would be undefined.
            if (count > 0)
                EXPECT_EQ(stream.Apply(in[count - 1], run.offset + count - 1), expected.back());
        }
    }
}

}  // namespace
