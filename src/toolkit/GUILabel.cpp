/*
 * Caches one drawn text per label and lists the living labels, so that ReleaseAll can free their
 * pictures together. The constructor and destructor keep that list up to date under a lock.
 */
#include "toolkit/GUILabel.h"

#include "engine/IND_Image.h"
#include "engine/IND_TTF_FontManager.h"

#include <mutex>
#include <set>

namespace {

// Every label alive, so that ReleaseAll reaches those of elements the
// element manager does not hold.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::set<GUILabel*>& Registry()
{
    static std::set<GUILabel*> labels;
    return labels;
}

}  // namespace

GUILabel::GUILabel()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry().insert(this);
}

GUILabel::~GUILabel()
{
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        // Leaves the registry before releasing, so ReleaseAll cannot reach a label that is already
        // gone.
        Registry().erase(this);
    }
    Release();
}

IND_Surface* GUILabel::Picture(IND_TTF_FontManager* fonts, const std::string& fontName, const std::wstring& text,
                               int width, int height, const GUILabelStyle& style)
{
    if (!fonts || text.empty() || width <= 0 || height <= 0)
        return nullptr;
    // A returned picture lasts until an argument changes or the label is released; after that the
    // old pointer must not be used.
    if (picture_ && fonts == fonts_ && fontName == fontName_ && text == text_ && width == width_ &&
        height == height_ && style == style_)
        return picture_;
    Release();
    picture_ = fonts->XDrawTextEx(fontName, text, width, height, style.format, style.offsetX, 0, 255, 255,
                                  style.underline, false, 0.0f, 255, false, false, nullptr, 0, false, 0.0f, 0.0f, 0.0f,
                                  0.0f, style.colour)
                   .surface;
    // The null picture_ makes the next call try again, even with the same arguments.
    if (!picture_)
        return nullptr;
    fonts_ = fonts;
    fontName_ = fontName;
    text_ = text;
    width_ = width;
    height_ = height;
    style_ = style;
    return picture_;
}

void GUILabel::Release()
{
    if (picture_ && fonts_)
        fonts_->DeleteSurface(picture_);
    // Clearing the pointers makes a second call do nothing, such as the destructor's after
    // ReleaseAll.
    picture_ = nullptr;
    fonts_ = nullptr;
}

void GUILabel::ReleaseAll()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    for (GUILabel* label : Registry())
        label->Release();
}
