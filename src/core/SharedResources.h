#pragma once
#include "core/BaseResources.h"

#include <map>
#include <memory>
#include <string>

// A holder of one shared resource.
template <class Resource>
class SharedResourceBase {
public:
    virtual ~SharedResourceBase() = default;
    std::shared_ptr<Resource> resource;
};

// The resource manager with its surface cache: each image is loaded once and
// shared by reference count among all its users.
class SharedResources : public BaseResources {
public:
    using BaseResources::BaseResources;
    ~SharedResources() override;

    using BaseResources::LoadSurface;
    std::shared_ptr<IND_Surface> LoadSurface(const std::string& path, int type, int quality) override;
    bool LoadSurface(IND_Surface* surface, const std::string& path, int type, int quality) override;
    // Makes an uncached surface from the picture when the picture was read
    // from the very file the cache would load.
    std::shared_ptr<IND_Surface> LoadSurface(const std::string& path, const IND_Image& picture, int type,
                                             int quality) override;
    void UnloadSurface(std::shared_ptr<IND_Surface>& surface) override;
    void Clear() override;

    // The cache key of a path, which is also the full path the engine loads:
    // lower case, a leading "resources" folder dropped, joined to the
    // resources folder with "." and ".." applied.
    std::string CacheKey(const std::string& path) const;

    size_t CachedCount() const { return cache_.size(); }

private:
    // True when `path`, read as the image manager reads it (from the program
    // folder), names the file that CacheKey(path) names.
    bool ReadsAsCached(const std::string& path) const;

    std::map<std::string, std::shared_ptr<IND_Surface>> cache_;
};
