#include "core/PakKeyStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Long enough that the per-block bookkeeping vanishes against the XOR work,
// short enough to stay in the first-level cache beside the data.
constexpr size_t kMinimumBlock = 4096;

void XorBlock(const uint8_t* in, const uint8_t* key, uint8_t* out, size_t count)
{
    size_t i = 0;
    // memcpy keeps the unaligned word loads and stores well-defined; compilers
    // turn each into a single move.
    for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t)) {
        uint64_t data, mask;
        std::memcpy(&data, in + i, sizeof data);
        std::memcpy(&mask, key + i, sizeof mask);
        data ^= mask;
        std::memcpy(out + i, &data, sizeof data);
    }
    for (; i < count; ++i)
        out[i] = in[i] ^ key[i];
}

}  // namespace

PakKeyStream::PakKeyStream(const std::string& key)
    : key_(key), period_((kMinimumBlock + key.size() - 1) / key.size() * key.size())
{
    stream_.resize(period_ + key_.size());
    for (size_t i = 0; i < stream_.size(); ++i)
        stream_[i] = static_cast<uint8_t>(key_[i % key_.size()]);
}

void PakKeyStream::Apply(const uint8_t* in, uint8_t* out, size_t count, uint64_t offset) const
{
    const uint8_t* key = stream_.data() + offset % key_.size();
    while (count > 0) {
        const size_t block = std::min(count, period_);
        XorBlock(in, key, out, block);
        in += block;
        out += block;
        count -= block;
    }
}
