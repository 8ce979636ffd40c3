#include "core/SharedResources.h"

#include "core/DebugLog.h"
#include "engine/IND_Image.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "os/PathResolver.h"
#include "os/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

const std::string kResourcesPrefix = "resources";

std::string Lower(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Whether a lower-case path starts with "resources/" or "resources\": written
// relative to the program folder.
bool HasResourcesPrefix(const std::string& lower)
{
    const std::string& prefix = kResourcesPrefix;
    return lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0 &&
           IsSeparator(lower[prefix.size()]);
}

// The path after the resources folder: lower case, and a leading
// "resources/" or "resources\" (written relative to the program folder) dropped.
std::string RelativeKey(const std::string& path)
{
    std::string key = Lower(path);
    if (HasResourcesPrefix(key))
        key.erase(0, kResourcesPrefix.size() + 1);
    return key;
}

// Joins folder and rest, applying "." and ".." components; separators are
// kept as written.
std::string Combine(const std::string& folder, const std::string& rest)
{
    std::string joined = folder;
    if (!joined.empty() && !IsSeparator(joined.back()) && !rest.empty() && !IsSeparator(rest.front()))
        joined += '/';
    joined += rest;

    std::vector<std::string> parts;  // each component with its trailing separator
    std::string current;
    for (char c : joined) {
        current += c;
        if (IsSeparator(c)) {
            parts.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        parts.push_back(current);

    std::vector<std::string> kept;
    for (const std::string& part : parts) {
        const std::string name = IsSeparator(part.back()) ? part.substr(0, part.size() - 1) : part;
        if (name == ".")
            continue;
        if (name == ".." && !kept.empty() && kept.back() != "../" && kept.back() != "..\\" && kept.size() > 1) {
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string result;
    for (const std::string& part : kept)
        result += part;
    return result;
}

}  // namespace

SharedResources::~SharedResources()
{
    cache_.clear();
}

std::string SharedResources::CacheKey(const std::string& path) const
{
    return Combine(resourcesFolder_, RelativeKey(path));
}

std::shared_ptr<IND_Surface> SharedResources::LoadSurface(const std::string& path, int type, int quality)
{
    const std::string key = CacheKey(path);
    auto cached = cache_.find(key);
    if (cached != cache_.end())
        return cached->second;

    auto surface = std::make_shared<IND_Surface>();
    IND_SurfaceManager* surfaces = EngineSurfaces();
    if (!surfaces || !surfaces->Add(surface.get(), key, type, quality)) {
        DebugLog::Instance()->Warning("LoadSurface: Error loading Resources:" + key);
        return nullptr;
    }
    cache_[key] = surface;
    return surface;
}

std::shared_ptr<IND_Surface> SharedResources::LoadSurface(const std::string& path, const IND_Image& picture, int type,
                                                          int quality)
{
    const std::string key = CacheKey(path);
    auto cached = cache_.find(key);
    if (cached != cache_.end())
        return cached->second;
    IND_SurfaceManager* surfaces = EngineSurfaces();
    if (!surfaces || !picture.IsLoaded() || !ReadsAsCached(path))
        return LoadSurface(path, type, quality);
    auto surface = std::make_shared<IND_Surface>();
    if (!surfaces->Add(surface.get(), &picture, type, quality))
        return LoadSurface(path, type, quality);
    cache_[key] = surface;
    return surface;
}

bool SharedResources::ReadsAsCached(const std::string& path) const
{
    // The image manager takes relative paths from the program folder, the
    // cache from the resources folder after dropping "resources/": the same
    // file when the resources folder is the program folder's "resources".
    return HasResourcesPrefix(Lower(path)) &&
           os::NormalizePath(resourcesFolder_) == os::NormalizePath(os::ProgramFolder() + kResourcesPrefix);
}

bool SharedResources::LoadSurface(IND_Surface* surface, const std::string& path, int type, int quality)
{
    return BaseResources::LoadSurface(surface, RelativeKey(path), type, quality);
}

void SharedResources::UnloadSurface(std::shared_ptr<IND_Surface>& surface)
{
    if (!surface)
        return;
    for (auto entry = cache_.begin(); entry != cache_.end(); ++entry) {
        if (entry->second != surface)
            continue;
        surface.reset();
        if (entry->second.use_count() == 1) {
            DeleteSurface(entry->second.get());
            cache_.erase(entry);
        }
        return;
    }
    // Not ours: its owner still holds it, so it is left alone.
    DebugLog::Instance()->Warning("UnLoadSurface: Unloading underfined surface!");
}

void SharedResources::Clear()
{
    cache_.clear();
}
