#pragma once
#include "core/PakKeyStream.h"
#include "os/FileMapping.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

// One set of stdio-like file operations over the scrambled archive
// "resources.pak" and loose files: a file opened for reading is looked up in
// the archive first and falls back to the loose file; every other open, and
// every write, goes to the file system.

struct PakArchive {
    std::string path;
    os::FileMapping mapping;
    PakKeyStream scrambling;  // the reader's key when the archive was added
};

struct PakEntry {
    const PakArchive* archive = nullptr;
    std::string name;          // as stored in the archive, in its own case
    uint64_t timeStamp = 0;    // Windows file time
    uint64_t start = 0;        // absolute offset of the data in the archive file
    uint32_t size = 0;
};

struct PakFile {
    const PakEntry* entry = nullptr;  // none for a loose file
    uint32_t position = 0;
    FILE* file = nullptr;             // the loose file
};

// What a file search reports of each match.
struct PakFindData {
    static constexpr uint32_t kDirectory = 0x10;
    static constexpr uint32_t kNormal = 0x80;

    uint32_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint32_t sizeHigh = 0;
    uint32_t sizeLow = 0;
    std::string fileName;
};

struct PakFind {
    std::string lastKey;   // normalised name of the last archive entry returned
    std::string pattern;   // normalised pattern
    bool fileSystemStarted = false;
    std::vector<std::string> fileSystemMatches;  // full paths
    size_t fileSystemNext = 0;
};

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;
    virtual PakFile* OpenWide(const std::wstring& name, const std::wstring& mode) { return nullptr; }
    virtual PakFile* Open(const std::string& name, const std::string& mode) = 0;
    virtual int Close(PakFile* file) = 0;
    virtual int Seek(PakFile* file, long offset, int origin) = 0;
    virtual long Tell(PakFile* file) = 0;
    virtual size_t Read(void* destination, size_t elementSize, size_t count, PakFile* file) = 0;
    virtual int GetChar(PakFile* file) = 0;
    virtual int UngetChar(int byte, PakFile* file) = 0;
    virtual wchar_t* GetLineWide(wchar_t* buffer, int size, PakFile* file) { return buffer; }
    virtual char* GetLine(char* buffer, int size, PakFile* file) = 0;
    virtual int IsEof(PakFile* file) = 0;
    virtual PakFind* FindFirst(const std::string& pattern, PakFindData* data) = 0;
    virtual bool FindNext(PakFind* find, PakFindData* data) = 0;
    virtual int FindClose(PakFind* find) = 0;
};

class PakInterface : public PakInterfaceBase {
public:
    static constexpr uint32_t kMagic = 0xBAC04AC0;
    static constexpr const char* kInvalidArchive = "Invalid File or Invalid Password!";
    static constexpr const char* kDamagedArchive =
        "Damaged archive: its directory or its data is cut short or reaches past its end.";

    PakInterface();

    PakFile* Open(const std::string& name, const std::string& mode) override;
    int Close(PakFile* file) override;
    int Seek(PakFile* file, long offset, int origin) override;
    long Tell(PakFile* file) override;
    size_t Read(void* destination, size_t elementSize, size_t count, PakFile* file) override;
    int GetChar(PakFile* file) override;
    int UngetChar(int byte, PakFile* file) override;
    char* GetLine(char* buffer, int size, PakFile* file) override;
    int IsEof(PakFile* file) override;
    PakFind* FindFirst(const std::string& pattern, PakFindData* data) override;
    bool FindNext(PakFind* find, PakFindData* data) override;
    int FindClose(PakFind* find) override;

    // Adds an archive's entries; false when the file cannot be mapped (or is
    // empty), or when the key is empty, the file is shorter than its header or
    // the header does not read with the key (then `error` is set). An archive
    // whose directory is cut short or whose data does not end where the file
    // ends is added with the entries it still holds whole, and `error` set to
    // kDamagedArchive.
    bool AddArchive(const std::string& path);

    // The path of the archive that serves `name`, or empty when a loose file
    // would (or nothing).
    std::string ArchiveServing(const std::string& name) const;

    // The archive name rule: separators to single backslashes, ".." applied,
    // upper case, a path below the program folder made relative to it. Empty
    // when the result would not fit in 259 characters.
    static std::string NormalizeName(const std::string& name);

    size_t EntryCount() const { return directory_.size(); }

    std::string key;    // descrambles the archives added after it is set
    std::string error;  // empty, or kInvalidArchive or kDamagedArchive after the last archive added

private:
    static uint8_t EntryByte(const PakEntry& entry, uint64_t position);
    bool NextArchiveMatch(PakFind* find, PakFindData* data);
    bool StartFileSystemSearch(PakFind* find, PakFindData* data);
    bool NextFileSystemMatch(PakFind* find, PakFindData* data);

    std::deque<PakArchive> archives_;
    std::map<std::string, PakEntry> directory_;
};

// The process's one reader, created on first use; the resource manager gives
// it its key and archive. It ends with the process, after the loading and
// mixer threads that read through it have ended.
PakInterface* GetPakInterface();

PakFile* PakFOpen(const std::string& name, const std::string& mode);
int PakFClose(PakFile* file);
bool PakFileExists(const std::string& path);
// The whole file, from the archive or as a loose file; false when neither has
// it, or when its length is not one a data file can have.
bool PakReadWholeFile(const std::string& name, std::string& bytes);

// The archive key the game's own "resources.pak" is scrambled with: the
// environment variable OSTREL_ARCHIVE_KEY when set, else the built-in default.
std::string GameArchiveKey();
