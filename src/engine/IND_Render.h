#pragma once
#include "engine/detail/Affine2d.h"
#include "engine/detail/FrameRecord.h"
#include "engine/FramePacer.h"
#include "engine/FrameTimeLog.h"
#include "engine/IND_Font.h"
#include "engine/detail/ParticleBlitter.h"
#include "engine/detail/SpriteCompositor.h"

#include <cstdint>
#include <string>
#include <vector>

typedef union pixman_image pixman_image_t;
class IND_Camera2d;
class IND_Entity2d;
class IND_Surface;
class IND_Window;

// The software renderer: composites into the window's frame at the window's
// size. Drawing goes through the current 2-D viewport and camera: setting a
// viewport resets the view so world coordinates are viewport pixels; setting
// a camera then shows the camera's position at the viewport's centre, zoomed.
//
// A frame is mostly the one before: drawing calls are recorded, and the frame
// is composed (at EndScene, or when read) only where its record differs from
// the last frame's; the rest of the kept frame stays. The pixels are those
// drawing everything in order would give.
class IND_Render {
public:
    // The window layer reports no display rate; 60 Hz is what nearly every
    // desktop display runs at, Xvfb's included.
    static constexpr std::chrono::microseconds kDisplayPeriod{1000000 / 60};

    IND_Render() = default;
    ~IND_Render();
    IND_Render(const IND_Render&) = delete;
    IND_Render& operator=(const IND_Render&) = delete;

    bool Init(IND_Window* window);
    void End();
    // Switches the screen mode of the window; the viewport becomes the whole window.
    bool Reset(const std::string& title, int width, int height, int bpp, bool vsync, bool fullScreen);

    IND_Window* GetWindow() const { return window_; }

    // Starts a frame, composited in place until EndScene.
    void BeginScene();
    // Composes the frame, presents it and measures the frame time.
    void EndScene();
    // Composes what was drawn since BeginScene into the frame; EndScene does
    // it first (split out to time composing apart from presenting).
    void ComposeFrame();

    void ClearViewPort(uint8_t r, uint8_t g, uint8_t b);
    bool SetViewPort2d(int x, int y, int width, int height);
    void SetCamera2d(const IND_Camera2d* camera);
    // Recomputes the view from the viewport and the camera last set.
    void CalculateFrustumPlanes();

    // Rectangles from corner to corner, both corner pixels included, in
    // world coordinates; colours straight, alpha 0..255.
    void BlitFillRectangle(int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void BlitRectangle(int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The surface unscaled and unturned with its top-left corner at (x, y).
    void BlitSurface(const IND_Surface* surface, float x, float y);
    // One entity as it is, counted as drawn or discarded: its picture, its
    // bitmap-font text glyph by glyph, or its particle object (brought up to
    // the engine clock first), each particle centred on its position on a
    // whole pixel.
    void DrawEntity(IND_Entity2d& entity);

    // Milliseconds between the last two presented frames.
    double GetFrameTime() const { return frameTime_; }
    // Frames presented in the last whole second.
    int GetFpsInt() const { return fps_; }
    int GetNumRenderedObjectsInt() const { return rendered_; }
    int GetNumDiscardedObjectsInt() const { return discarded_; }
    void ResetNumRenderedObjectsCounter() { rendered_ = 0; }
    void ResetNumDiscardedObjectsCounter() { discarded_ = 0; }

    int GetViewPortX() const { return viewport_.x; }
    int GetViewPortWidth() const { return viewport_.width; }

    // The frame as straight RGBA rows (alpha 255), for tests and captures.
    std::vector<uint8_t> ReadPixels();

private:
    bool BindFrame();
    void ReleaseFrame();
    void FillPixels(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    SpriteResult DrawPicture(IND_Entity2d& entity);
    SpriteResult DrawBitmapText(IND_Entity2d& entity);
    SpriteResult DrawParticles(IND_Entity2d& entity);
    void FillWorldRect(double x0, double y0, double x1, double y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    SpriteResult RecordSprite(const SpriteDraw& draw, ResampledPicture* resampled = nullptr);
    // Draws one recorded command within `area`, a part of its bounds.
    void Execute(DrawCommand& command, const PixelRect& area);
    void Present();

    IND_Window* window_ = nullptr;
    pixman_image_t* frame_ = nullptr;
    // Used when the window's pixels cannot be drawn on directly.
    std::vector<uint32_t> ownPixels_;
    int width_ = 0;
    int height_ = 0;

    PixelRect viewport_;
    bool hasCamera_ = false;
    // Centre of the viewport as asked, before the window clipped it.
    double requestedCenterX_ = 0.0, requestedCenterY_ = 0.0;
    float cameraX_ = 0.0f, cameraY_ = 0.0f, cameraZoom_ = 1.0f;
    Affine2d view_;
    SpriteCompositor compositor_;
    // This frame's drawing, how much of it is in the frame already, and the
    // last frame's, which the frame's pixels show when `frameKept_`.
    std::vector<DrawCommand> commands_;
    size_t composed_ = 0;
    std::vector<DrawCommand> previous_;
    bool frameKept_ = false;
    // Frame areas changed since the last present; all of it when `presentAll_`.
    std::vector<PixelRect> changed_;
    bool presentAll_ = true;
    ParticleBlitter particles_;
    std::vector<IND_Font::PlacedGlyph> glyphs_;

    FramePacer pacer_{kDisplayPeriod};
    FrameTimeLog frameTimeLog_;
    double frameTime_ = 0.0;
    uint64_t lastPresent_ = 0;
    bool presentedBefore_ = false;
    uint64_t fpsWindowStart_ = 0;
    int framesInWindow_ = 0;
    int fps_ = 0;
    int rendered_ = 0;
    int discarded_ = 0;
};
