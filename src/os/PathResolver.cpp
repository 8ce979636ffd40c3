#include "os/PathResolver.h"

#include "os/ProgramFolder.h"

#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace os {
namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

// Folder listings by folder path, so that names looked for again and again
// (the "_over" and "_mini" pictures beside every image, most of which do not
// exist) do not read a large folder each time. A listing is used only while
// the folder's modification time is what it was when read, and only when
// that time lay clearly before the reading, so that a change made in the
// same clock tick as the reading is not missed.
class FolderListings {
public:
    static FolderListings& Shared()
    {
        // Never destroyed: paths may be resolved while static objects go away.
        static FolderListings* listings = new FolderListings;
        return *listings;
    }

    // The entry of `folder` whose name equals `component` without regard to
    // case (the first one the folder lists), or the component itself when
    // none does.
    std::string Match(const std::string& folder, const std::string& component)
    {
        const std::string path = folder.empty() ? "/" : folder;
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
            return component;
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = listings_.find(path);
        if (found == listings_.end() || !found->second.trusted || found->second.inode != info.st_ino ||
            !SameTime(found->second.modified, info.st_mtim)) {
            if (listings_.size() >= kMaxFolders)
                listings_.clear();
            Listing listing;
            listing.inode = info.st_ino;
            if (!Read(path, info.st_mtim, listing))
                return component;
            found = listings_.insert_or_assign(path, std::move(listing)).first;
        }
        auto entry = found->second.names.find(Lower(component));
        return entry == found->second.names.end() ? component : entry->second;
    }

private:
    // Far more folders than the game's data has; a full cache starts over.
    static constexpr size_t kMaxFolders = 512;
    // Folder times lag the fine clock by up to a kernel tick (a few ms);
    // file systems that keep whole seconds only (FAT) need whole seconds.
    static constexpr int64_t kFineMarginNs = 100'000'000;
    static constexpr int64_t kCoarseMarginNs = 3'000'000'000;

    struct Listing {
        ino_t inode = 0;  // a folder made anew in the same place is read anew
        timespec modified{};
        bool trusted = false;
        std::unordered_map<std::string, std::string> names;  // lower case -> as listed
    };

    static bool SameTime(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    static int64_t Nanoseconds(const timespec& time)
    {
        return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }

    // ASCII only, as strcasecmp compares in the C and UTF-8 locales.
    static std::string Lower(const std::string& text)
    {
        std::string lower = text;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        return lower;
    }

    static bool Read(const std::string& path, const timespec& modified, Listing& listing)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        DIR* dir = opendir(path.c_str());
        if (!dir)
            return false;
        while (dirent* entry = readdir(dir))
            listing.names.emplace(Lower(entry->d_name), entry->d_name);
        closedir(dir);
        listing.modified = modified;
        const int64_t margin = modified.tv_nsec == 0 ? kCoarseMarginNs : kFineMarginNs;
        listing.trusted = Nanoseconds(modified) + margin < Nanoseconds(now);
        return true;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

}  // namespace

std::string NormalizePath(const std::string& name)
{
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::vector<std::string> kept;
    for (const std::string& part : SplitComponents(name)) {
        if (part == ".")
            continue;
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        if (part == ".." && absolute)
            continue;
        kept.push_back(part);
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i)
            result += '/';
        result += kept[i];
    }
    return result;
}

bool IsInFolder(const std::string& path, const std::string& folder)
{
    const std::string inner = NormalizePath(path);
    const std::string outer = NormalizePath(folder);
    const auto absolute = [](const std::string& normal) { return !normal.empty() && normal[0] == '/'; };
    if (absolute(inner) != absolute(outer))
        return false;
    const std::string prefix = outer.empty() || outer == "/" ? outer : outer + "/";
    if (inner.size() <= prefix.size() || inner.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Only a relative path keeps a ".." after normalising, at its front.
    const std::string rest = inner.substr(prefix.size());
    return rest != ".." && rest.rfind("../", 0) != 0;
}

std::string ResolvePath(const std::string& name)
{
    std::string normal = NormalizePath(name);
    if (normal.empty() || normal[0] != '/')
        normal = NormalizePath(ProgramFolder() + normal);
    if (Exists(normal))
        return normal;

    std::string resolved;
    for (const std::string& part : SplitComponents(normal)) {
        std::string candidate = resolved + "/" + part;
        if (!Exists(candidate))
            candidate = resolved + "/" + FolderListings::Shared().Match(resolved, part);
        resolved = candidate;
    }
    return resolved.empty() ? "/" : resolved;
}

}  // namespace os
