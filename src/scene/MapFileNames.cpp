#include "scene/MapFileNames.h"

namespace {

// The extension these names carry: a dot and three letters.
constexpr size_t kExtensionLength = 4;

}  // namespace

std::string NeighbourImageFile(const std::string& imageFile, const std::string& suffix)
{
    if (imageFile.size() < kExtensionLength)
        return std::string();
    std::string name = imageFile;
    name.insert(name.size() - kExtensionLength, suffix);
    return name;
}

std::string PhysicsFileName(const std::string& mapFile)
{
    if (mapFile.size() < kExtensionLength)
        return mapFile + "_phys";
    return NeighbourImageFile(mapFile, "_phys");
}
