#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Builds a scrambled archive in memory.
struct PakWriterFile {
    std::string name;   // stored as given: relative path with backslashes
    std::string data;
    uint64_t timeStamp = 0;
};

// The archive bytes: header, directory, end marker, data, every byte XORed
// with key[offset % key length].
std::string BuildPak(const std::vector<PakWriterFile>& files, const std::string& key);
