#pragma once
#include <string>

class IND_Image;

// Loads image files into IND_Image objects the caller owns, and drops their
// pixels again.
class IND_ImageManager {
public:
    bool Init();
    void End();

    // Replaces the image's pixels with the file's; false leaves it empty.
    bool Add(IND_Image* image, const std::string& path);
    // Drops the image's pixels; the object stays usable for another Add.
    bool Delete(IND_Image* image);
};
