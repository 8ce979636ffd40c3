/*
 * Lays out header, directory and file contents in one string, then scrambles it all in place.
 */
#include "PakWriter.h"

namespace {

void Put32(std::string& out, uint32_t value)
{
    // Lowest byte first: 0xBAC04AC0 is stored as C0 4A C0 BA.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string BuildPak(const std::vector<PakWriterFile>& files, const std::string& key)
{
    std::string plain;
    Put32(plain, 0xBAC04AC0);
    Put32(plain, 0);
    for (const PakWriterFile& file : files) {
        plain += static_cast<char>(0);
        plain += static_cast<char>(file.name.size() & 0xFF);
        plain += file.name.substr(0, 255);
        Put32(plain, static_cast<uint32_t>(file.data.size()));
        Put32(plain, static_cast<uint32_t>(file.timeStamp & 0xFFFFFFFF));
        Put32(plain, static_cast<uint32_t>(file.timeStamp >> 32));
    }
    plain += static_cast<char>(0x80);
    // No offsets are stored, so contents must follow the directory's order.
    for (const PakWriterFile& file : files)
        plain += file.data;
    // `key` must not be empty, as its length is the divisor.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(plain[i] ^ key[i % key.size()]);
    return plain;
}
