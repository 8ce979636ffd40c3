#pragma once
#include <string>

class IND_Font;
class IND_ImageManager;
class IND_SurfaceManager;

// Loads bitmap fonts (IND_Font describes the format) and frees them again.
class IND_FontManager {
public:
    bool Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();

    // Replaces the font's content with the picture and glyph table, both
    // named as the game names files. False, leaving the font empty, when the
    // manager is not started, the picture does not load, or the table is
    // missing or damaged: not XML, no glyph, a glyph outside the picture.
    bool Add(IND_Font* font, const std::string& imagePath, const std::string& tablePath, int type, int quality);
    // Frees the font; false for none or an empty font.
    bool Delete(IND_Font* font);

private:
    IND_SurfaceManager* surfaceManager_ = nullptr;
};
