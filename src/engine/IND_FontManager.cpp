/*
 * Fills and empties IND_Font objects, which it reaches as a friend. Add first empties the font,
 * then reads the table, loads the picture and checks every glyph against the picture's size. The
 * results sit in locals and move into the font only when all of it has succeeded, so a failure on
 * the way leaves an empty font. Init must come first, since the pictures are loaded through the
 * surface manager it stores.
 */
#include "engine/IND_FontManager.h"

#include "engine/EngineXml.h"
#include "engine/IND_Font.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxPlacement = 4096;

}  // namespace

bool IND_FontManager::Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    surfaceManager_ = surfaceManager;
    // The image manager is only checked for presence; the surface manager does the loading.
    return imageManager && surfaceManager;
}

void IND_FontManager::End()
{
    surfaceManager_ = nullptr;
}

bool IND_FontManager::Add(IND_Font* font, const std::string& imagePath, const std::string& tablePath, int type,
                          int quality)
{
    if (!font)
        return false;
    Delete(font);
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    if (!surfaceManager_ || !LoadEngineXml(document, tablePath) || !(root = document.FirstChildElement("font")))
        return false;
    auto surface = std::make_unique<IND_Surface>();
    if (!surfaceManager_->Add(surface.get(), imagePath, type, quality))
        return false;

    std::map<uint8_t, IND_Font::Glyph> glyphs;
    int tallest = 0;
    const bool glyphsRead = ForEachChildElement(root, "glyph", [&](const TiXmlElement& element) {
        const int code = IntAttribute(&element, "code", -1);
        IND_Font::Glyph glyph;
        glyph.x = IntAttribute(&element, "x", -1);
        glyph.y = IntAttribute(&element, "y", -1);
        glyph.width = IntAttribute(&element, "width", -1);
        glyph.height = IntAttribute(&element, "height", -1);
        glyph.offsetX = IntAttribute(&element, "offsetX", 0);
        glyph.offsetY = IntAttribute(&element, "offsetY", 0);
        // Must follow the width, which is the default here.
        glyph.advance = IntAttribute(&element, "advance", glyph.width);
        // Placement values beyond any picture size are damage, not layout.
        const bool sane = std::abs(glyph.offsetX) <= kMaxPlacement && std::abs(glyph.offsetY) <= kMaxPlacement &&
                          std::abs(glyph.advance) <= kMaxPlacement;
        // Subtracting from the picture's size avoids the overflow that x + width could have with
        // huge values. In a picture 256 wide, a glyph at x 250 may be at most 6 wide.
        const bool inside = glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
                            glyph.width <= surface->GetWidth() - glyph.x &&
                            glyph.height <= surface->GetHeight() - glyph.y;
        if (code < 0 || code > 255 || !inside || !sane)
            return false;
        // A repeated code replaces the earlier glyph, though the earlier height still counts
        // towards tallest.
        glyphs[uint8_t(code)] = glyph;
        tallest = std::max(tallest, glyph.height);
        return true;
    });
    if (!glyphsRead || glyphs.empty())
        return false;
    font->surface_ = std::move(surface);
    font->glyphs_ = std::move(glyphs);
    // The lower bound of 1 keeps the line distance positive even when the table gives 0 or all
    // glyphs have no height.
    font->height_ = std::clamp(IntAttribute(root, "height", tallest), 1, kMaxPlacement);
    return true;
}

bool IND_FontManager::Delete(IND_Font* font)
{
    if (!font || !font->IsLoaded())
        return false;
    font->surface_.reset();
    font->glyphs_.clear();
    font->height_ = 0;
    return true;
}
