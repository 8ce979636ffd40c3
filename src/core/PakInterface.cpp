/*
 * Serves files by name out of scrambled archives and falls back to loose files on disk. AddArchive
 * maps an archive and fills one directory keyed by normalised name, which opening and searching
 * then consult. A handle is either an archive entry with a position or a C stream, and each
 * operation on it branches on which it is. Archive bytes stay scrambled in the mapping and are
 * descrambled as they are read. The free functions share one reader, so its key has to be set
 * before an archive is added.
 */
#include "core/PakInterface.h"

#include "os/PathResolver.h"
#include "os/ProgramFolder.h"
#include "os/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr size_t kNameLimit = 259;
// The key of a new reader until its owner sets another, as BaseResources does with the result of
// GameArchiveKey.
constexpr const char* kDefaultKey = "HarrowMintArchiveKy";
constexpr const char* kGameKey = "amberwinds";
// The game's largest data files are a few megabytes; a length beyond this
// comes from something that is not a data file and is not allocated.
constexpr unsigned long kWholeFileLimit = 1UL << 30;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Only these modes look in the archives; w, a, r+ and the like go straight to the loose file.
bool IsReadMode(const std::string& mode)
{
    return mode == "r" || mode == "rb" || mode == "rt";
}

// Windows file time of a Unix time in seconds.
uint64_t FileTimeFromUnix(time_t seconds)
{
    // Seconds become 100-nanosecond steps and the span from 1601 to 1970 is added, so Unix time 0
    // gives 116444736000000000.
    return static_cast<uint64_t>(seconds) * 10000000ULL + 116444736000000000ULL;
}

uint32_t LittleEndian32(const uint8_t* bytes)
{
    // Each byte is widened before the shift, so that a top byte of 0x80 or more does not overflow
    // a signed int. Bytes 01 02 00 00 give 513.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

PakInterface::PakInterface() : key(kDefaultKey) {}

std::string PakInterface::NormalizeName(const std::string& name)
{
    std::string rest = name;
    const std::string folder = os::ProgramFolder();
    if (rest.size() > folder.size()) {
        bool below = true;
        for (size_t i = 0; i < folder.size() && below; ++i) {
            char a = rest[i], b = folder[i];
            below = (IsSeparator(a) && IsSeparator(b)) || std::toupper((unsigned char)a) == std::toupper((unsigned char)b);
        }
        if (below)
            rest = rest.substr(folder.size());
    }

    std::string out;
    bool inSeparators = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (IsSeparator(c)) {
            if (!inSeparators)
                out += '\\';
            inSeparators = true;
        } else if (c == '.' && i > 0 && IsSeparator(rest[i - 1]) && i + 1 < rest.size() && rest[i + 1] == '.') {
            // "..": back to just after the previous separator; the separator
            // that follows is swallowed as part of the run.
            if (!out.empty() && out.back() == '\\')
                out.pop_back();
            // A step up from the first folder finds no backslash and empties the name: a/../c
            // gives C.
            size_t cut = out.rfind('\\');
            out.erase(cut == std::string::npos ? 0 : cut + 1);
            inSeparators = true;
            ++i;
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            inSeparators = false;
        }
        if (out.size() > kNameLimit)
            return std::string();
    }
    return out;
}

bool PakInterface::AddArchive(const std::string& path)
{
    os::FileMapping mapping;
    // An empty file has no view to map: passed over silently, as a missing one.
    if (!mapping.Open(os::ResolvePath(path)) || mapping.Size() == 0)
        return false;
    // No key to descramble with, or no room for the header, reads as a wrong key.
    if (key.empty() || mapping.Size() < 8) {
        error = kInvalidArchive;
        return false;
    }
    // The key stream is made from the key of this moment; a later change of key does not reach
    // archives already added. Entries keep a pointer to this element, so archives_ has to leave
    // its elements in place as it grows.
    archives_.push_back(PakArchive{path, std::move(mapping), PakKeyStream(key)});
    const PakArchive& added = archives_.back();
    const uint64_t fileSize = added.mapping.Size();

    // The directory is read through the ordinary descrambling reads of an
    // entry that spans the whole file, named by the archive's path.
    PakEntry whole;
    whole.archive = &added;
    whole.name = path;
    whole.start = 0;
    whole.size = static_cast<uint32_t>(std::min<uint64_t>(fileSize, UINT32_MAX));
    PakFile reader;
    reader.entry = &whole;

    uint8_t header[8];
    if (Read(header, 1, 8, &reader) != 8 || LittleEndian32(header) != kMagic || LittleEndian32(header + 4) != 0) {
        // Nothing in directory_ points to the archive yet, so it can be taken out again.
        archives_.pop_back();
        error = kInvalidArchive;
        return false;
    }

    std::vector<std::pair<std::string, PakEntry>> records;
    uint64_t running = 0;
    bool directoryWhole = false;
    for (;;) {
        uint8_t flag;
        if (Read(&flag, 1, 1, &reader) != 1)
            break;
        if (flag & 0x80) {
            directoryWhole = true;
            break;
        }
        uint8_t length;
        char name[256];
        uint8_t numbers[12];
        if (Read(&length, 1, 1, &reader) != 1 || Read(name, 1, length, &reader) != length ||
            Read(numbers, 1, 12, &reader) != 12)
            break;  // a truncated record ends the directory
        PakEntry entry;
        entry.archive = &added;
        entry.name.assign(name, length);
        entry.size = LittleEndian32(numbers);
        entry.timeStamp = uint64_t(LittleEndian32(numbers + 4)) | uint64_t(LittleEndian32(numbers + 8)) << 32;
        // Records hold no offsets: data lies in record order behind the directory, so starts are
        // summed here and shifted once the directory's end is known. Records of 100 and 50 bytes
        // after a directory ending at 60 start at 60 and 160, and the file has to be 210 bytes
        // long.
        entry.start = running;
        running += entry.size;
        std::string normal = entry.name;
        // Only put in capitals, not normalised, so a record has to be stored with single
        // backslashes for a lookup to match it.
        std::transform(normal.begin(), normal.end(), normal.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        records.emplace_back(normal, entry);
    }

    // The archive's own entry goes in first, so a record of the same name
    // replaces it, as a later record replaces an earlier one.
    const std::string self = NormalizeName(path);
    if (!self.empty())
        directory_[self] = whole;
    // A directory that was cut short leaves the reader at the end of what it can read, so in an
    // archive below 4 GiB no record with data then passes the check in the loop.
    const uint64_t dataStart = reader.position;
    for (auto& [normal, entry] : records) {
        entry.start += dataStart;
        // A record whose data would end past the file is refused, so no read
        // can leave the mapping.
        if (entry.start + entry.size > fileSize)
            continue;
        directory_[normal] = entry;
    }
    // Said before anything is read from it, so that the log names the archive
    // ahead of the first file it fails to give.
    if (!directoryWhole || dataStart + running != fileSize)
        error = kDamagedArchive;
    return true;
}

std::string PakInterface::ArchiveServing(const std::string& name) const
{
    const auto found = directory_.find(NormalizeName(name));
    return found == directory_.end() ? std::string() : found->second.archive->path;
}

uint8_t PakInterface::EntryByte(const PakEntry& entry, uint64_t position)
{
    // Scrambling goes by the offset in the archive, not in the entry, so a byte can be read
    // without those before it.
    const uint64_t offset = entry.start + position;
    return entry.archive->scrambling.Apply(entry.archive->mapping.Data()[offset], offset);
}

PakFile* PakInterface::Open(const std::string& name, const std::string& mode)
{
    if (IsReadMode(mode)) {
        // An archived file hides a loose one of the same name. The handle points at the
        // directory's own entry and is freed by Close.
        auto found = directory_.find(NormalizeName(name));
        if (found != directory_.end()) {
            PakFile* file = new PakFile;
            file->entry = &found->second;
            return file;
        }
    }
    FILE* loose = os::OpenRegularFile(os::ResolvePath(name), mode.c_str());
    if (!loose)
        return nullptr;
    PakFile* file = new PakFile;
    file->file = loose;
    return file;
}

int PakInterface::Close(PakFile* file)
{
    if (!file)
        return 0;
    if (file->file)
        std::fclose(file->file);
    delete file;
    return 0;
}

int PakInterface::Seek(PakFile* file, long offset, int origin)
{
    if (file->file)
        return std::fseek(file->file, offset, origin);
    int64_t target = file->position;
    const int64_t size = file->entry->size;
    if (origin == SEEK_SET)
        target = offset;
    else if (origin == SEEK_CUR)
        target += offset;
    else if (origin == SEEK_END)
        target = size - offset;
    // Held between 0 and the size, which Read relies on when it subtracts the position from the
    // size. From position 10 a step of -30 ends at 0 and still reports success.
    file->position = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
    return 0;
}

long PakInterface::Tell(PakFile* file)
{
    if (file->file)
        return std::ftell(file->file);
    return static_cast<long>(file->position);
}

size_t PakInterface::Read(void* destination, size_t elementSize, size_t count, PakFile* file)
{
    if (file->file)
        return std::fread(destination, elementSize, count, file->file);
    if (elementSize == 0 || count == 0)
        return 0;
    const uint64_t left = file->entry->size - file->position;
    // A product too large for 64 bits becomes the largest value, which the next line cuts to what
    // is left.
    const uint64_t wanted = (count > UINT64_MAX / elementSize) ? UINT64_MAX : uint64_t(elementSize) * count;
    const uint64_t n = std::min(wanted, left);
    const uint64_t offset = file->entry->start + file->position;
    file->entry->archive->scrambling.Apply(file->entry->archive->mapping.Data() + offset,
                                           static_cast<uint8_t*>(destination), static_cast<size_t>(n), offset);
    file->position += static_cast<uint32_t>(n);
    // Only whole elements are counted, while the position moves past all bytes copied: 10 bytes
    // left and elements of 4 give 2, with the position at the end.
    return static_cast<size_t>(n / elementSize);
}

int PakInterface::GetChar(PakFile* file)
{
    if (file->file)
        return std::fgetc(file->file);
    while (file->position < file->entry->size) {
        uint8_t byte = EntryByte(*file->entry, file->position++);
        // Carriage returns are dropped, so a text with Windows line ends reads as one with plain
        // line feeds.
        if (byte != '\r')
            return byte;
    }
    return -1;
}

int PakInterface::UngetChar(int byte, PakFile* file)
{
    if (file->file)
        return std::ungetc(byte, file->file);
    // Steps back over the byte GetChar just gave. The mapping is not written to, so a different
    // byte passed in is not what the next read returns.
    if (file->position > 0)
        --file->position;
    return byte;
}

char* PakInterface::GetLine(char* buffer, int size, PakFile* file)
{
    if (file->file)
        return std::fgets(buffer, size, file->file);
    if (size <= 0)
        return nullptr;
    int copied = 0;
    // One place is kept for the closing zero. Dropped carriage returns take no room in the buffer.
    while (copied < size - 1 && file->position < file->entry->size) {
        uint8_t byte = EntryByte(*file->entry, file->position++);
        if (byte == '\r')
            continue;
        buffer[copied++] = static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    // Carriage returns alone (a text ending in "\n\r") make no line.
    if (copied == 0 && file->position >= file->entry->size)
        return nullptr;
    buffer[copied] = '\0';
    return buffer;
}

int PakInterface::IsEof(PakFile* file)
{
    if (file->file)
        return std::feof(file->file);
    // True as soon as the last byte has been read, where feof of a loose file waits for a read to
    // fail.
    return file->position >= file->entry->size ? 1 : 0;
}

PakFind* PakInterface::FindFirst(const std::string& pattern, PakFindData* data)
{
    PakFind* find = new PakFind;
    find->pattern = NormalizeName(pattern);
    // Archive matches come first, then those on disk; a file that matches in both places is given
    // twice.
    if (NextArchiveMatch(find, data) || StartFileSystemSearch(find, data))
        return find;
    delete find;
    return nullptr;
}

bool PakInterface::FindNext(PakFind* find, PakFindData* data)
{
    if (find->fileSystemStarted)
        return NextFileSystemMatch(find, data);
    return NextArchiveMatch(find, data) || StartFileSystemSearch(find, data);
}

int PakInterface::FindClose(PakFind* find)
{
    delete find;
    return 1;
}

bool PakInterface::NextArchiveMatch(PakFind* find, PakFindData* data)
{
    const size_t star = find->pattern.find('*');
    if (star == std::string::npos)
        return false;
    const std::string head = find->pattern.substr(0, star);
    std::string tail = find->pattern.substr(star + 1);
    if (tail == ".*")
        tail.clear();
    // Resumes behind the last key given, so no iterator has to stay valid between calls.
    auto it = find->lastKey.empty() ? directory_.begin() : directory_.upper_bound(find->lastKey);
    for (; it != directory_.end(); ++it) {
        const std::string& name = it->first;
        // The length test keeps head and tail from overlapping: AB*BA does not match ABA.
        if (name.size() < head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        find->lastKey = name;
        const PakEntry& entry = it->second;
        *data = PakFindData();
        const std::string matched = name.substr(head.size());
        data->attributes = matched.find('\\') != std::string::npos ? PakFindData::kDirectory : 0;
        data->creationTime = data->lastAccessTime = data->lastWriteTime = entry.timeStamp;
        data->sizeLow = entry.size;
        // Records use backslashes; the archive's own entry is named by its path.
        const size_t slash = entry.name.find_last_of("\\/");
        data->fileName = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
        return true;
    }
    return false;
}

bool PakInterface::StartFileSystemSearch(PakFind* find, PakFindData* data)
{
    // Set even when nothing is found, so that FindNext does not go back to the archives.
    find->fileSystemStarted = true;
    const size_t slash = find->pattern.rfind('\\');
    const std::string folderName = slash == std::string::npos ? std::string() : find->pattern.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? find->pattern : find->pattern.substr(slash + 1);
    const std::string folder = os::ResolvePath(folderName);
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            // NormalizeName has put the pattern in capitals, so case has to be ignored.
            if (fnmatch(leaf.c_str(), entry->d_name, FNM_CASEFOLD) == 0)
                find->fileSystemMatches.push_back(folder + "/" + entry->d_name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting makes the sequence repeatable.
    std::sort(find->fileSystemMatches.begin(), find->fileSystemMatches.end());
    return NextFileSystemMatch(find, data);
}

bool PakInterface::NextFileSystemMatch(PakFind* find, PakFindData* data)
{
    while (find->fileSystemNext < find->fileSystemMatches.size()) {
        const std::string& path = find->fileSystemMatches[find->fileSystemNext++];
        struct stat info;
        // A file removed since the folder was listed, or a link to nowhere, is passed over.
        if (stat(path.c_str(), &info) != 0)
            continue;
        *data = PakFindData();
        data->attributes = S_ISDIR(info.st_mode) ? PakFindData::kDirectory : PakFindData::kNormal;
        data->creationTime = FileTimeFromUnix(info.st_ctime);
        data->lastAccessTime = FileTimeFromUnix(info.st_atime);
        data->lastWriteTime = FileTimeFromUnix(info.st_mtime);
        data->sizeLow = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size));
        data->sizeHigh = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) >> 32);
        data->fileName = path.substr(path.rfind('/') + 1);
        return true;
    }
    return false;
}

PakInterface* GetPakInterface()
{
    static PakInterface reader;
    return &reader;
}

PakFile* PakFOpen(const std::string& name, const std::string& mode)
{
    return GetPakInterface()->Open(name, mode);
}

int PakFClose(PakFile* file)
{
    return GetPakInterface()->Close(file);
}

bool PakFileExists(const std::string& path)
{
    PakFile* file = PakFOpen(path, "rb");
    if (!file)
        return false;
    PakFClose(file);
    return true;
}

bool PakReadWholeFile(const std::string& name, std::string& bytes)
{
    // Cleared first, so a false result leaves the buffer empty; an empty file gives true with no
    // bytes.
    bytes.clear();
    PakFile* file = PakFOpen(name, "rb");
    if (!file)
        return false;
    PakInterface* reader = GetPakInterface();
    reader->Seek(file, 0, SEEK_END);
    const long length = reader->Tell(file);
    reader->Seek(file, 0, SEEK_SET);
    if (length < 0 || static_cast<unsigned long>(length) > kWholeFileLimit) {
        PakFClose(file);
        return false;
    }
    bytes.assign(static_cast<size_t>(length), '\0');
    const size_t read = bytes.empty() ? 0 : reader->Read(&bytes[0], 1, bytes.size(), file);
    PakFClose(file);
    // Cut to what was really read, in case a loose file gave less than its measured length.
    bytes.resize(read);
    return true;
}

std::string GameArchiveKey()
{
    const char* configured = std::getenv("OSTREL_ARCHIVE_KEY");
    // A variable that is set but empty counts as not set.
    return configured && configured[0] ? configured : kGameKey;
}
