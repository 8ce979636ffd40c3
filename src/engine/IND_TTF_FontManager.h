#pragma once
#include "engine/IND_Image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
class IND_ImageManager;
class IND_Render;
class IND_Surface;
class IND_SurfaceManager;
class TrueTypeFace;

// What XDrawTextEx returns: the text's picture as a surface, which the font
// manager keeps until DeleteSurface or End, and, for a text drawn onto a
// background image, the composed picture as an image the caller owns.
struct IND_TextPicture {
    IND_Surface* surface = nullptr;
    std::unique_ptr<IND_Image> image;
};

// TrueType fonts, the engine's own process-wide manager: fonts are registered
// under names and texts drawn into pictures. The loading thread and the main
// thread may both use it; every call holds the manager's lock. Init must run
// before fonts can be added; End forgets every font and frees every surface.
class IND_TTF_FontManager {
public:
    // Started and ended by the engine wrapper's Init and End; the object
    // ends with the process.
    static IND_TTF_FontManager* Instance();

    // The renderer and managers are accepted for the caller's sake: text
    // pictures are made here directly.
    bool Init(IND_Render* render, IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();

    // Opens the font file (through the engine's resource file reader; a file
    // that several fonts use is read once) at `size` pixels per em.
    // Bold and italic are made synthetically when the face is neither. False
    // when the manager is not started, the name is taken, the size is not
    // positive, or the file is missing or damaged.
    bool AddFont(const std::string& name, const std::string& path, int size, bool bold, bool italic);
    bool IsFontLoaded(const std::string& name);
    // The size the font was added with; 0 for a name not registered.
    int GetFontSize(const std::string& name);
    // Distance between the tops of two lines; 0 for a name not registered.
    int GetLineHeight(const std::string& name);
    // Width in pixels of the widest line of the text, unwrapped; 0 for a name not registered.
    int GetTextWidth(const std::string& name, const std::wstring& text);
    // Where the pen stands after the text laid on one line from 0: its width
    // with any trailing spaces; 0 for a name not registered.
    int GetTextAdvance(const std::string& name, const std::wstring& text);

    // Lays the text out in a box and draws it (DecodeTextFormat gives the
    // meaning of `format`). Glyphs are drawn in `colour` (0xRRGGBB).
    //
    // Without a background image the picture is width x height pixels,
    // transparent but for the text, and the box is the whole picture. With
    // one, the picture is a copy of the background (`width` and `height` are
    // then the background's size) with the text drawn inside the box (left,
    // top, width, height; a box without area means the whole picture), blended
    // normally or, for overlay types 1 and 2, added. Text is clipped to its box.
    //
    //   offsetX, offsetY   moves the laid-out text within its box
    //   alpha              opacity of the glyphs, 0..255
    //   backgroundAlpha    opacity of the background picture, 0..255
    //   underline, strikeOut, lineAlpha   lines under or through each text
    //                      line, drawn with the opacity lineAlpha
    //   lineSpacing        extra pixels between lines
    //   bold, italic       synthetic styles on top of the font's own
    //   keepImagePixels    the returned image keeps the composed pixels for
    //                      hit tests; otherwise it only has the picture's size
    //
    // Returns no surface for a font not registered or a picture without area,
    // and no image when there is no background image.
    IND_TextPicture XDrawTextEx(const std::string& fontName, const std::wstring& text, int width, int height,
                                int format, int offsetX, int offsetY, int alpha, int backgroundAlpha, bool underline,
                                bool strikeOut, float lineSpacing, int lineAlpha, bool bold, bool italic,
                                const IND_Image* background, int overlay, bool keepImagePixels, float boxLeft,
                                float boxTop, float boxWidth, float boxHeight, uint32_t colour = 0xFFFFFF);

    // Frees a surface that XDrawTextEx made; false for any other surface.
    bool DeleteSurface(IND_Surface* surface);

private:
    IND_TTF_FontManager() = default;
    ~IND_TTF_FontManager();
    TrueTypeFace* Find(const std::string& name);
    std::shared_ptr<const std::string> FontFileBytes(const std::string& path);
    void EndLocked();

    std::mutex lock_;
    FT_Library library_ = nullptr;
    std::map<std::string, std::unique_ptr<TrueTypeFace>> fonts_;
    // Each font file is read once, however many fonts use it; the faces own
    // the bytes, so a file no font uses any more is not held.
    std::map<std::string, std::weak_ptr<const std::string>> fontFiles_;
    std::vector<std::unique_ptr<IND_Surface>> surfaces_;
};
