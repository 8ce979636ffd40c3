#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The archive's scrambling: the byte at absolute file offset o is stored as
// plain XOR key[o mod key length], so scrambling and descrambling are the same
// operation. The key is laid out repeatedly once, so a run of bytes is XORed a
// machine word at a time against it instead of a byte and a division at a time.
class PakKeyStream {
public:
    // `key` must not be empty.
    explicit PakKeyStream(const std::string& key);

    uint8_t Apply(uint8_t byte, uint64_t offset) const { return byte ^ key_[offset % key_.size()]; }

    // Writes `count` bytes of `in`, which lie at `offset` in the archive, XORed
    // into `out` (the two must not overlap).
    void Apply(const uint8_t* in, uint8_t* out, size_t count, uint64_t offset) const;

private:
    std::string key_;
    size_t period_;                // a whole number of keys, so every block starts at the same key index
    std::vector<uint8_t> stream_;  // the key repeated over period_ + key length bytes
};
