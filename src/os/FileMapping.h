#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

// A read-only view of a whole file, kept until the object is destroyed.
class FileMapping {
public:
    FileMapping() = default;
    ~FileMapping();
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // False (and nothing mapped) when the file cannot be opened or mapped.
    bool Open(const std::string& path);
    void Close();

    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool IsOpen() const { return data_ != nullptr || opened_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool opened_ = false;  // an empty file is open but has no view
};

}  // namespace os
