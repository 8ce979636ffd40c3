/*
 * Registers TrueType fonts by name and draws texts into premultiplied pictures. AddFont opens a
 * face over file bytes that fonts of the same path share, and the measuring and drawing calls look
 * that face up by name. XDrawTextEx gathers glyphs and lines into one coverage byte per pixel,
 * then colours it or composes it over a background. Apart from Instance, the public calls hold
 * lock_ throughout; it is not recursive, so code under it must use Find, FontFileBytes or
 * EndLocked, not another public method.
 */
#include "engine/IND_TTF_FontManager.h"

#include "engine/IND_Image.h"
#include "engine/IND_Surface.h"
#include "engine/ResourceFile.h"
#include "engine/TextFormat.h"
#include "engine/detail/TextLayout.h"
#include "engine/detail/TrueTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Larger pictures are refused rather than allocated.
constexpr int kMaxPictureSide = 8192;

uint8_t ToByte(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// Placement values from callers kept within reach of any picture, so the
// arithmetic on them cannot overflow.
int ToPlacement(double value)
{
    // NaN and infinities become 0, since converting them to int is undefined. Others end within
    // -16384..16384, so adding several of them stays far inside an int.
    return std::isfinite(value) ? int(std::clamp(value, -2.0 * kMaxPictureSide, 2.0 * kMaxPictureSide)) : 0;
}

uint8_t Scale(int value, int alpha)
{
    return uint8_t((value * alpha + 127) / 255);
}

struct ClipRect {
    int left, top, right, bottom;
};

// Adds the coverage of a rectangle or glyph into the picture's coverage, saturating.
void AddCoverage(std::vector<uint8_t>& coverage, int pictureWidth, const ClipRect& clip, int x, int y, int width,
                 int height, const uint8_t* source, int alpha)
{
    // The rectangle is cut to the clip first. If they do not meet, the end is not above the start
    // and the loops do not run. The clip must lie inside the picture, as it is all that keeps the
    // writes in bounds.
    const int x0 = std::max(x, clip.left), x1 = std::min(x + width, clip.right);
    const int y0 = std::max(y, clip.top), y1 = std::min(y + height, clip.bottom);
    for (int row = y0; row < y1; ++row) {
        uint8_t* out = &coverage[size_t(row) * pictureWidth];
        for (int column = x0; column < x1; ++column) {
            // A null source means a solid rectangle, as the underline and strike-out use. Source
            // indices count from the uncut corner, so a glyph cut at the left starts at its
            // matching column.
            const int value = source ? Scale(source[size_t(row - y) * width + (column - x)], alpha) : alpha;
            // Overlapping shapes add up: 200 + 100 is held at 255 instead of wrapping to 44.
            out[column] = uint8_t(std::min(255, out[column] + value));
        }
    }
}

}  // namespace

IND_TTF_FontManager* IND_TTF_FontManager::Instance()
{
    static IND_TTF_FontManager manager;
    return &manager;
}

IND_TTF_FontManager::~IND_TTF_FontManager()
{
    EndLocked();
}

bool IND_TTF_FontManager::Init(IND_Render* render, IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    std::lock_guard<std::mutex> guard(lock_);
    // A repeated Init succeeds and keeps the fonts already registered.
    if (library_)
        return true;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return false;
    }
    return true;
}

void IND_TTF_FontManager::End()
{
    std::lock_guard<std::mutex> guard(lock_);
    EndLocked();
}

// The public End calls this under lock_; the destructor calls it without. Fonts go before the
// library because FT_Done_FreeType also destroys faces still open in it. With library_ reset to
// null, a second call has nothing left to release, and Init can start again.
void IND_TTF_FontManager::EndLocked()
{
    surfaces_.clear();
    fonts_.clear();
    fontFiles_.clear();
    if (library_)
        FT_Done_FreeType(library_);
    library_ = nullptr;
}

bool IND_TTF_FontManager::AddFont(const std::string& name, const std::string& path, int size, bool bold, bool italic)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!library_ || fonts_.count(name))
        return false;
    auto face = std::make_unique<TrueTypeFace>();
    if (!face->Open(library_, FontFileBytes(path), size, bold, italic))
        return false;
    fonts_.emplace(name, std::move(face));
    return true;
}

std::shared_ptr<const std::string> IND_TTF_FontManager::FontFileBytes(const std::string& path)
{
    // The map holds only a weak reference, so the bytes live as long as someone else shares them.
    // An expired entry, or one left by a failed read, does not lock, and the file is read again.
    std::weak_ptr<const std::string>& cached = fontFiles_[path];
    if (auto bytes = cached.lock())
        return bytes;
    auto bytes = std::make_shared<std::string>();
    if (!ReadResourceFile(path, *bytes))
        return nullptr;
    cached = bytes;
    return bytes;
}

TrueTypeFace* IND_TTF_FontManager::Find(const std::string& name)
{
    auto found = fonts_.find(name);
    return found == fonts_.end() ? nullptr : found->second.get();
}

bool IND_TTF_FontManager::IsFontLoaded(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock_);
    return Find(name) != nullptr;
}

int IND_TTF_FontManager::GetFontSize(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock_);
    TrueTypeFace* face = Find(name);
    return face ? face->GetSize() : 0;
}

int IND_TTF_FontManager::GetLineHeight(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock_);
    TrueTypeFace* face = Find(name);
    return face ? face->GetLineHeight() : 0;
}

int IND_TTF_FontManager::GetTextWidth(const std::string& name, const std::wstring& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    TrueTypeFace* face = Find(name);
    if (!face)
        return 0;
    return MeasureText(text, [face](wchar_t c) { return face->Advance(char32_t(c)); });
}

int IND_TTF_FontManager::GetTextAdvance(const std::string& name, const std::wstring& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    TrueTypeFace* face = Find(name);
    if (!face)
        return 0;
    int pen = 0;
    // No line breaking here: a newline goes through Advance like any other character.
    for (wchar_t c : text)
        pen += face->Advance(char32_t(c));
    return pen;
}

// Works in stages: choose the picture size and box, lay out the lines, build the coverage, turn it
// into premultiplied pixels, then hand these to a surface. The lock is held through all of them,
// so other threads' calls wait until the drawing is done.
IND_TextPicture IND_TTF_FontManager::XDrawTextEx(const std::string& fontName, const std::wstring& text, int width,
                                                 int height, int format, int offsetX, int offsetY, int alpha,
                                                 int backgroundAlpha, bool underline, bool strikeOut,
                                                 float lineSpacing, int lineAlpha, bool bold, bool italic,
                                                 const IND_Image* background, int overlay, bool keepImagePixels,
                                                 float boxLeft, float boxTop, float boxWidth, float boxHeight,
                                                 uint32_t colour)
{
    std::lock_guard<std::mutex> guard(lock_);
    IND_TextPicture picture;
    TrueTypeFace* face = Find(fontName);
    // A background that is not loaded counts as none for the pixels, and width and height then set
    // the size.
    const bool hasBackground = background && background->IsLoaded();
    const int pictureWidth = hasBackground ? background->GetWidth() : width;
    const int pictureHeight = hasBackground ? background->GetHeight() : height;
    if (!face || pictureWidth <= 0 || pictureHeight <= 0 || pictureWidth > kMaxPictureSide ||
        pictureHeight > kMaxPictureSide)
        return picture;

    // The box may reach outside the picture. Layout uses its full size while drawing uses the part
    // inside: left -20 and width 100 in a picture 50 wide lay out over 100 pixels but draw only
    // columns 0 to 49.
    ClipRect box{0, 0, pictureWidth, pictureHeight};
    if (boxWidth >= 1.0f && boxHeight >= 1.0f) {
        box.left = ToPlacement(boxLeft);
        box.top = ToPlacement(boxTop);
        box.right = box.left + ToPlacement(boxWidth);
        box.bottom = box.top + ToPlacement(boxHeight);
    }
    const ClipRect clip{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, pictureWidth),
                        std::min(box.bottom, pictureHeight)};

    // The text's opacity per pixel, lines included.
    const unsigned extraStyle = (bold ? kGlyphBold : kGlyphPlain) | (italic ? kGlyphSlanted : kGlyphPlain);
    const auto advance = [face, extraStyle](wchar_t c) { return face->Advance(char32_t(c), extraStyle); };
    TextBox layoutBox;
    layoutBox.width = box.right - box.left;
    layoutBox.height = box.bottom - box.top;
    layoutBox.lineHeight = face->GetLineHeight();
    layoutBox.lineSpacing = ToPlacement(std::round(lineSpacing));
    offsetX = ToPlacement(offsetX);
    offsetY = ToPlacement(offsetY);
    const std::vector<TextLine> lines = LayOutText(text, advance, layoutBox, DecodeTextFormat(format));
    std::vector<uint8_t> coverage(size_t(pictureWidth) * pictureHeight, 0);
    const int glyphAlpha = ToByte(alpha);
    const int ruleAlpha = ToByte(lineAlpha);
    for (const TextLine& line : lines) {
        const int left = box.left + offsetX + line.x;
        const int baseline = box.top + offsetY + line.y + face->GetAscent();
        // Skips lines wholly above or below the clip. A full line height on both sides of the
        // baseline leaves room for parts that hang below it.
        if (baseline - face->GetLineHeight() >= clip.bottom || baseline + face->GetLineHeight() < clip.top)
            continue;
        int pen = left;
        for (size_t i = line.begin; i < line.end; ++i) {
            // A glyph without coverage, such as a space, draws nothing but still moves the pen.
            const GlyphBitmap& glyph = face->Glyph(char32_t(text[i]), extraStyle);
            if (!glyph.coverage.empty())
                AddCoverage(coverage, pictureWidth, clip, pen + glyph.left, baseline - glyph.top, glyph.width,
                            glyph.height, glyph.coverage.data(), glyphAlpha);
            pen += glyph.advance;
        }
        const int thickness = face->GetLineThickness();
        if (underline)
            AddCoverage(coverage, pictureWidth, clip, left, baseline + face->GetUnderlineOffset(), line.width,
                        thickness, nullptr, ruleAlpha);
        // The strike-out sits three tenths of the ascent above the baseline: 6 pixels up for an
        // ascent of 20.
        if (strikeOut)
            AddCoverage(coverage, pictureWidth, clip, left, baseline - face->GetAscent() * 3 / 10, line.width,
                        thickness, nullptr, ruleAlpha);
    }

    // Premultiplied glyph colour for each opacity.
    const int red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    // One entry per coverage value saves scaling the colour for each pixel. White at coverage 128
    // gives 0x80808080.
    uint32_t ink[256];
    for (int a = 0; a < 256; ++a)
        ink[a] = (uint32_t(a) << 24) | (uint32_t(Scale(red, a)) << 16) | (uint32_t(Scale(green, a)) << 8) |
                 Scale(blue, a);

    const size_t count = size_t(pictureWidth) * pictureHeight;
    std::vector<uint32_t> pixels(count);
    if (!hasBackground) {
        for (size_t i = 0; i < count; ++i)
            pixels[i] = ink[coverage[i]];
    } else {
        const uint8_t* rgba = background->GetPixels().data();
        const int fade = ToByte(backgroundAlpha);
        const bool additive = overlay == 1 || overlay == 2;
        for (size_t i = 0; i < count; ++i) {
            // The fade scales the background's alpha first, and the colours are then multiplied by
            // that result, which keeps them premultiplied.
            const int a = Scale(rgba[i * 4 + 3], fade);
            const uint32_t below = (uint32_t(a) << 24) | (uint32_t(Scale(rgba[i * 4], a)) << 16) |
                                   (uint32_t(Scale(rgba[i * 4 + 1], a)) << 8) | Scale(rgba[i * 4 + 2], a);
            const uint32_t above = ink[coverage[i]];
            // Normal blending keeps the share of the background that the text leaves uncovered.
            // Text alpha 128 keeps 127, so over an opaque background alpha is 128 + 127 = 255.
            // Additive overlays keep the whole background.
            const int keep = additive ? 255 : 255 - int(above >> 24);
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int value = int((above >> shift) & 0xFF) + Scale(int((below >> shift) & 0xFF), keep);
                // Without the cap, an additive sum above 255 would carry into the next channel's
                // bits.
                result |= uint32_t(std::min(value, 255)) << shift;
            }
            pixels[i] = result;
        }
    }

    // This tests the pointer, not hasBackground, so a background given but not loaded still yields
    // an image of the picture's size.
    if (background) {
        picture.image = std::make_unique<IND_Image>();
        picture.image->width_ = pictureWidth;
        picture.image->height_ = pictureHeight;
        if (keepImagePixels) {
            std::vector<uint8_t>& straight = picture.image->pixels_;
            straight.resize(count * 4);
            for (size_t i = 0; i < count; ++i) {
                const uint32_t p = pixels[i];
                const int a = int(p >> 24);
                uint8_t* out = &straight[i * 4];
                for (int channel = 0; channel < 3; ++channel) {
                    const int value = int((p >> (16 - 8 * channel)) & 0xFF);
                    // Undoes the premultiplication, rounding to nearest: 100 at alpha 128 becomes
                    // (25500 + 64) / 128 = 199. Alpha 0 gives 0, which avoids dividing by zero.
                    out[channel] = a ? uint8_t(std::min(255, (value * 255 + a / 2) / a)) : 0;
                }
                out[3] = uint8_t(a);
            }
        }
    }

    // Has to run before the pixels are moved into the surface, which leaves this vector without
    // them.
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    auto surface = std::make_unique<IND_Surface>();
    surface->AssignPremultiplied(std::move(pixels), pictureWidth, pictureHeight, opaque);
    // The raw pointer stays valid while surfaces_ grows, because the vector moves the owning
    // pointers and not the surfaces.
    picture.surface = surface.get();
    surfaces_.push_back(std::move(surface));
    return picture;
}

bool IND_TTF_FontManager::DeleteSurface(IND_Surface* surface)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Only addresses are compared, so a pointer that is null or already deleted is never followed.
    auto found = std::find_if(surfaces_.begin(), surfaces_.end(),
                              [surface](const std::unique_ptr<IND_Surface>& held) { return held.get() == surface; });
    if (found == surfaces_.end())
        return false;
    surfaces_.erase(found);
    return true;
}
