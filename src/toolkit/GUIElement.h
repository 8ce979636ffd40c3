#pragma once
#include "engine/IND_Entity2d.h"
#include "toolkit/GUIEvent.h"
#include "toolkit/GUILabel.h"
#include "toolkit/GUIRect.h"
#include "toolkit/SlotsSetBase.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>

class IND_Render;
class IND_Surface;
class IND_TTF_FontManager;

// What an element draws with.
struct GUIRenderContext {
    IND_Render* render = nullptr;
    IND_TTF_FontManager* fonts = nullptr;
};

// An interface element: a rectangle on a toolkit layer with a label in a
// named TrueType font, shown and enabled flags, a transparency and the named
// events its handlers connect to. Elements are made by their class's Create,
// whose two leading flags say whether the element starts shown and enabled,
// and belong to the caller until the element manager accepts them.
class GUIElement {
public:
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    // Name and layer under which the element manager holds it (empty and 0 before).
    const std::string& GetName() const { return name_; }
    int GetLayer() const { return layer_; }

    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    // A disabled element takes no clicks or keys and is drawn at half its transparency.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // 0 (not drawn) to 255 (opaque); values outside are clamped.
    void SetTransparency(int transparency);
    int GetTransparency() const { return transparency_; }

    void SetRect(const GUIRect& rect) { rect_ = rect; }
    const GUIRect& GetRect() const { return rect_; }
    // Moves the rectangle so that its top-left corner is (x, y), keeping its size.
    void MoveTo(int x, int y);
    // Moves the rectangle so that its centre is (x, y), keeping its size.
    void SetCenter(int x, int y);

    virtual void SetText(const std::wstring& text) { text_ = text; }
    const std::wstring& GetText() const { return text_; }
    const std::string& GetFontName() const { return fontName_; }
    int GetTextFormat() const { return textFormat_; }
    // Label colour 0xRRGGBB.
    void SetFontColor(uint32_t color) { fontColor_ = color & 0xFFFFFF; }

    // Free text the owner keeps with the element.
    void SetUserData(const std::string& data) { userData_ = data; }
    const std::string& GetUserData() const { return userData_; }

    // True while the mouse is over the element (as of the last update of its layer).
    bool IsHovered() const { return hovered_; }

    // The event of that name, or none for a name the toolkit does not know.
    GUIEvent* GetEvent(const std::string& eventName);
    // Connects a receiver's handler to the named event; the connection ends
    // with the receiver, or earlier through the returned handle. An unknown
    // event name connects nothing.
    template <class Receiver>
    boost::signals2::connection Connect(const std::string& eventName, Receiver* receiver,
                                        void (Receiver::*handler)(GUIElement*, int, int, int))
    {
        GUIEvent* event = GetEvent(eventName);
        if (!event || !receiver || !handler)
            return {};
        boost::signals2::connection connection =
            event->connect([receiver, handler](GUIElement* element, int x, int y, int flag) {
                (receiver->*handler)(element, x, y, flag);
            });
        static_cast<SlotsSetBase*>(receiver)->Track(connection);
        return connection;
    }

protected:
    GUIElement(bool visible, bool enabled, const std::string& fontName, const std::wstring& text, const GUIRect& rect,
               int textFormat);

    void Fire(GUIEventKind kind, int x, int y, int flag);
    // Transparency to draw with: the element's, halved while it is disabled.
    int DrawAlpha() const;
    // Draws the surface unscaled with its top-left corner at (x, y).
    void DrawSurface(const GUIRenderContext& context, IND_Surface* surface, int x, int y, int alpha);
    // As DrawSurface, showing only the part (0, 0, width, height) of the surface.
    void DrawSurfacePart(const GUIRenderContext& context, IND_Surface* surface, int x, int y, int width,
                         int height, int alpha);

    // The element's text format and colour, neither underlined nor moved.
    GUILabelStyle LabelStyle() const { return GUILabelStyle{textFormat_, fontColor_}; }
    // Draws the element's text laid into the box.
    void DrawLabel(const GUIRenderContext& context, const GUIRect& box, const GUILabelStyle& style, int alpha);
    // Draws any text through a label the element keeps for it.
    void DrawText(const GUIRenderContext& context, GUILabel& label, const std::wstring& text, const GUIRect& box,
                  const GUILabelStyle& style, int alpha);

    bool IsPressed() const { return pressed_; }
    bool HasFocus() const;
    // The last mouse position the element's layer was updated with.
    int MouseX() const { return lastMouseX_; }
    int MouseY() const { return lastMouseY_; }
    // The font manager of the element manager that holds the element (none before).
    IND_TTF_FontManager* Fonts() const { return fonts_; }

    // Hooks the element manager calls during its update of the layer.
    virtual bool TakesMouse() const { return true; }
    // Keeps receiving the mouse after a press until the button is let go.
    virtual bool CapturesMouse() const { return false; }
    virtual void OnMouseDown(int x, int y);
    virtual void OnMouseDrag(int x, int y);
    virtual void OnMouseUp(int x, int y, bool inside);
    virtual bool TakesKeys() const { return false; }
    virtual void OnKey(int key);
    // Characters typed in a row; the frame's keys come between runs, in order.
    virtual void OnTypedText(const std::wstring& text);
    virtual void Render(const GUIRenderContext& context) = 0;

private:
    friend class GUIManager;
    void UpdateHover(bool inside, int x, int y, bool leftHeld);

    std::string name_;
    int layer_ = 0;
    bool visible_;
    bool enabled_;
    int transparency_ = 255;
    GUIRect rect_;
    std::wstring text_;
    std::string fontName_;
    int textFormat_;
    uint32_t fontColor_ = 0xFFFFFF;
    std::string userData_;

    IND_TTF_FontManager* fonts_ = nullptr;
    GUILabel label_;
    bool hovered_ = false;
    bool pressed_ = false;
    int lastMouseX_ = 0;
    int lastMouseY_ = 0;
    GUIEvent events_[int(GUIEventKind::Count)];
    IND_Entity2d picture_;
};
