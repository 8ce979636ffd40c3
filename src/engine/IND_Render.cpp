/*
 * Turns drawing calls into a finished window frame. Each call is placed by the current view,
 * clipped to the viewport and stored as a command; no pixel is touched until ComposeFrame compares
 * the list with the last frame's and replays it, in order, inside the areas that differ. The areas
 * redrawn gather in `changed_`, from which Present updates the window. The viewport has to be set
 * before the camera, since setting it drops the camera. A frame runs BeginScene, drawing calls,
 * EndScene, and drawing needs the pixman image that Init or Reset binds.
 */
#include "engine/IND_Render.h"

#include "engine/EngineClock.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Font.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Surface.h"
#include "engine/IND_Window.h"
#include "engine/detail/PixelRange.h"
#include "engine/detail/SpriteTransform.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// In target pixels. A particle's box is converted to int, and a double outside int's range has no
// defined conversion; this bound stays far below that limit.
constexpr double kFarthestParticle = 1e7;

}  // namespace

IND_Render::~IND_Render()
{
    ReleaseFrame();
}

bool IND_Render::Init(IND_Window* window)
{
    if (!window || !window->IsOpen())
        return false;
    // Set before binding, because BindFrame takes the screen surface from it.
    window_ = window;
    if (!BindFrame())
        return false;
    presentedBefore_ = false;
    frameTime_ = 0.0;
    fps_ = 0;
    framesInWindow_ = 0;
    fpsWindowStart_ = EngineClock::Milliseconds();
    return true;
}

// The window is let go, not closed. Afterwards Reset refuses, and with no frame the drawing calls
// record nothing.
void IND_Render::End()
{
    ReleaseFrame();
    window_ = nullptr;
}

bool IND_Render::Reset(const std::string& title, int width, int height, int bpp, bool vsync, bool fullScreen)
{
    if (!window_)
        return false;
    // Must come before the mode switch: the pixman image may point straight into the screen
    // surface's pixels, which SDL may free when it sets a mode.
    ReleaseFrame();
    const bool switched = window_->SetMode(width, height, bpp, vsync, fullScreen);
    pacer_.Restart();
    // A refused mode leaves the window as it was; draw on whatever it shows.
    return BindFrame() && switched;
}

// Wraps the pixels to draw on in a pixman image: the screen's own where their layout allows it,
// otherwise a private buffer that Present copies over.
bool IND_Render::BindFrame()
{
    SDL_Surface* screen = window_->GetScreen();
    if (!screen)
        return false;
    width_ = screen->w;
    height_ = screen->h;
    const SDL_PixelFormat* format = screen->format;
    // Direct drawing needs exactly pixman's x8r8g8b8 layout, and a surface that needs no locking,
    // since the pixel pointer is kept from frame to frame.
    const bool direct = format->BitsPerPixel == 32 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
                        format->Bmask == 0x000000FF && !SDL_MUSTLOCK(screen);
    if (direct) {
        frame_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_, static_cast<uint32_t*>(screen->pixels),
                                          screen->pitch);
    } else {
        ownPixels_.assign(size_t(width_) * height_, 0);
        frame_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_, ownPixels_.data(), width_ * 4);
    }
    // Needs the new `width_` and `height_`, against which the viewport is clipped. It also drops
    // the camera, so that has to be set again after a mode switch.
    SetViewPort2d(0, 0, width_, height_);
    // A new frame holds nothing drawn: the next is composed whole and shown whole.
    frameKept_ = false;
    presentAll_ = true;
    return frame_ != nullptr;
}

// pixman does not own pixels handed to it, so the unref frees only its image and the buffer is
// emptied separately. An empty `ownPixels_` is also how Present knows that drawing went straight
// to the screen.
void IND_Render::ReleaseFrame()
{
    if (frame_)
        pixman_image_unref(frame_);
    frame_ = nullptr;
    ownPixels_.clear();
}

void IND_Render::BeginScene()
{
    // Whatever was drawn without an EndScene still goes into the frame.
    ComposeFrame();
    // The finished list becomes the one to compare with, and the older one gives its storage to
    // the new frame.
    previous_.swap(commands_);
    commands_.clear();
    composed_ = 0;
    compositor_.StartFrame();
}

// Brings the frame's pixels up to the recorded commands. Calling it again with nothing new
// recorded does nothing, so ReadPixels and EndScene can both call it in one frame.
void IND_Render::ComposeFrame()
{
    if (!frame_ || composed_ == commands_.size())
        return;
    // If ReadPixels composed 5 commands and 2 more followed, the pixels already show the first 5,
    // so only commands 5 and 6 are drawn, over their full bounds. Replaying the earlier ones would
    // blend translucent drawing twice.
    if (composed_ > 0) {
        // Drawn on after the frame was read: straight onto it.
        for (size_t i = composed_; i < commands_.size(); ++i) {
            Execute(commands_[i], commands_[i].bounds);
            changed_.push_back(commands_[i].bounds);
        }
        composed_ = commands_.size();
        return;
    }
    // Without a kept frame there is no record that matches the pixels, so null is passed in place
    // of the previous list.
    const std::vector<PixelRect> damage = FindDamage(frameKept_ ? &previous_ : nullptr, commands_, width_, height_);
    for (const PixelRect& area : damage) {
        // What an opaque picture or fill covers wholly does not show: start at the last such.
        size_t first = 0;
        // Searches from the last command down. With an opaque fill at 0, a sprite at 1, an opaque
        // picture over the whole area at 2 and text at 3, drawing starts at 2. If nothing covers
        // the area, `first` stays 0 and the whole list is replayed.
        for (size_t i = commands_.size(); i-- > 0;) {
            PixelRect common;
            // The overlap is as large as the area only when the bounds contain it: for a 10x10
            // area, an overlap of 10x10 counts and one of 10x6 does not.
            if (commands_[i].replaces && Intersect(commands_[i].bounds, area, common) && common.width == area.width &&
                common.height == area.height) {
                first = i;
                break;
            }
        }
        for (size_t i = first; i < commands_.size(); ++i) {
            PixelRect part;
            if (Intersect(commands_[i].bounds, area, part))
                Execute(commands_[i], part);
        }
    }
    changed_.insert(changed_.end(), damage.begin(), damage.end());
    composed_ = commands_.size();
    frameKept_ = true;
}

void IND_Render::Execute(DrawCommand& command, const PixelRect& area)
{
    switch (command.kind) {
    case DrawCommand::Kind::Fill: {
        const uint8_t a = command.alpha;
        // pixman wants premultiplied 16-bit channels. Red 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100, and times 257 that is 25700; the factor 257 takes 255 to exactly 65535.
        const pixman_color_t color{static_cast<uint16_t>((command.red * a + 127) / 255 * 257),
                                   static_cast<uint16_t>((command.green * a + 127) / 255 * 257),
                                   static_cast<uint16_t>((command.blue * a + 127) / 255 * 257),
                                   static_cast<uint16_t>(a * 257)};
        const pixman_rectangle16_t rect{static_cast<int16_t>(area.x), static_cast<int16_t>(area.y),
                                        static_cast<uint16_t>(area.width), static_cast<uint16_t>(area.height)};
        // An opaque fill overwrites instead of blending, which is what lets ComposeFrame skip
        // everything beneath it.
        pixman_image_fill_rectangles(a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, frame_, &color, 1, &rect);
        break;
    }
    case DrawCommand::Kind::Sprite:
        compositor_.Draw(frame_, area, command.sprite, command.resampled);
        break;
    case DrawCommand::Kind::Particle:
        // pixman gives the stride in bytes; divided by 4 it counts 32-bit pixels.
        particles_.Draw(pixman_image_get_data(frame_), pixman_image_get_stride(frame_) / 4, area, *command.texture,
                        command.x, command.y, command.size, command.red, command.green, command.blue, command.alpha,
                        command.additive);
        break;
    }
}

void IND_Render::EndScene()
{
    if (!frame_)
        return;
    // Composed before the wait, so the time it takes comes out of the frame's period and the
    // pixels are ready when the wait ends.
    ComposeFrame();
    // Vertical sync: a frame is put on the display no sooner than its rate allows.
    if (window_->IsVSync() && window_->IsDisplayed())
        pacer_.Wait();
    Present();
    frameTimeLog_.FramePresented();

    const uint64_t now = EngineClock::Milliseconds();
    // The first frame after Init has no predecessor to measure from, so its time is 0.
    frameTime_ = presentedBefore_ ? double(now - lastPresent_) : 0.0;
    lastPresent_ = now;
    presentedBefore_ = true;
    ++framesInWindow_;
    // Divides by the time really passed, as the window seldom closes at exactly 1000 ms: 61 frames
    // in 1016 ms give 60. Until a window closes, the last figure stands.
    if (now - fpsWindowStart_ >= 1000) {
        fps_ = int(framesInWindow_ * 1000 / (now - fpsWindowStart_));
        framesInWindow_ = 0;
        fpsWindowStart_ = now;
    }
}

// Shows the areas in `changed_` and empties the list. In direct mode the screen surface holds the
// pixels already and only the update remains.
void IND_Render::Present()
{
    SDL_Surface* screen = window_->GetScreen();
    if (window_->TakeRepaint())
        presentAll_ = true;
    if (presentAll_) {
        // Replaces the list instead of adding to it: the whole frame covers every area in it, and
        // areas noted before a mode switch may not fit the new size.
        changed_.assign(1, PixelRect{0, 0, width_, height_});
        presentAll_ = false;
    }
    std::vector<SDL_Rect> rects;
    for (const PixelRect& area : changed_)
        rects.push_back(SDL_Rect{Sint16(area.x), Sint16(area.y), Uint16(area.width), Uint16(area.height)});
    changed_.clear();
    if (rects.empty())
        return;  // the window shows this frame already
    if (!ownPixels_.empty()) {
        // This surface only wraps `ownPixels_` without copying them; the blit converts to the
        // screen's format, and freeing the surface leaves the buffer alone.
        SDL_Surface* copy = SDL_CreateRGBSurfaceFrom(ownPixels_.data(), width_, height_, 32, width_ * 4, 0x00FF0000,
                                                     0x0000FF00, 0x000000FF, 0);
        if (copy) {
            for (SDL_Rect& rect : rects) {
                // SDL writes the clipped rectangle back into the destination argument, so it gets
                // a copy and `rects` stays intact for the update below.
                SDL_Rect to = rect;
                SDL_BlitSurface(copy, &rect, screen, &to);
            }
            SDL_FreeSurface(copy);
        }
    }
    SDL_UpdateRects(screen, int(rects.size()), rects.data());
}

// Recorded like any fill, at alpha 255, so whatever was drawn earlier under the viewport is
// skipped when composing.
void IND_Render::ClearViewPort(uint8_t r, uint8_t g, uint8_t b)
{
    FillPixels(viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height, r, g, b, 255);
}

// A size of zero or less is refused and changes nothing. For x = -20 and width 100 in a 640-pixel
// window, the clip runs from 0 to 80, while world x 0 still lands at -20 and the centre is 30. A
// viewport wholly outside the window is accepted with an empty clip, so nothing shows.
bool IND_Render::SetViewPort2d(int x, int y, int width, int height)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    if (width <= 0 || height <= 0)
        return false;
    viewport_.x = left;
    viewport_.y = top;
    viewport_.width = std::max(right - left, 0);
    viewport_.height = std::max(bottom - top, 0);
    // The view is placed by the viewport as asked, even where the window cuts it.
    view_ = Affine2d();
    view_.tx = x;
    view_.ty = y;
    hasCamera_ = false;
    requestedCenterX_ = x + width / 2.0;
    requestedCenterY_ = y + height / 2.0;
    return true;
}

// Copies the camera's values, so moving the camera later has no effect until it is set again. Null
// keeps the current view.
void IND_Render::SetCamera2d(const IND_Camera2d* camera)
{
    if (!camera)
        return;
    hasCamera_ = true;
    cameraX_ = camera->GetPosX();
    cameraY_ = camera->GetPosY();
    cameraZoom_ = camera->GetZoom();
    CalculateFrustumPlanes();
}

void IND_Render::CalculateFrustumPlanes()
{
    if (!hasCamera_)
        return;
    // Solves for the shift that puts the camera's position at the centre: with centre 320, camera
    // 100 and zoom 2, tx = 320 - 200 = 120, and world 100 maps to 100 * 2 + 120 = 320.
    view_ = Affine2d();
    view_.a = cameraZoom_;
    view_.d = cameraZoom_;
    view_.tx = requestedCenterX_ - cameraX_ * double(cameraZoom_);
    view_.ty = requestedCenterY_ - cameraY_ * double(cameraZoom_);
}

// Takes target pixels, with x1 and y1 exclusive. Clipping here keeps the bounds inside the
// viewport, and so inside the frame; empty or fully transparent fills are not recorded.
void IND_Render::FillPixels(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    x0 = std::max(x0, viewport_.x);
    y0 = std::max(y0, viewport_.y);
    x1 = std::min(x1, viewport_.x + viewport_.width);
    y1 = std::min(y1, viewport_.y + viewport_.height);
    if (!frame_ || x0 >= x1 || y0 >= y1 || a == 0)
        return;
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Fill;
    fill.clip = viewport_;
    fill.bounds = PixelRect{x0, y0, x1 - x0, y1 - y0};
    fill.replaces = a == 255;
    fill.red = r;
    fill.green = g;
    fill.blue = b;
    fill.alpha = a;
    commands_.push_back(fill);
}

// Records a sprite only if its placement says it would show; otherwise the caller gets the reason
// and the command list is unchanged.
SpriteResult IND_Render::RecordSprite(const SpriteDraw& draw, ResampledPicture* resampled)
{
    const SpritePlacement place = SpriteCompositor::Place(viewport_, draw);
    if (place.result != SpriteResult::Drawn)
        return place.result;
    DrawCommand sprite;
    sprite.kind = DrawCommand::Kind::Sprite;
    sprite.clip = viewport_;
    sprite.bounds = place.box;
    sprite.replaces = place.replaces;
    sprite.sprite = draw;
    // Kept beside the surface pointer, because the pointer alone cannot tell one content of a
    // surface from another.
    sprite.generation = draw.surface->GetGeneration();
    sprite.resampled = resampled;
    commands_.push_back(sprite);
    return SpriteResult::Drawn;
}

// Two opposite corners are enough because the view only moves and zooms.
void IND_Render::FillWorldRect(double x0, double y0, double x1, double y1, uint8_t r, uint8_t g, uint8_t b,
                               uint8_t a)
{
    double left, top, right, bottom;
    view_.Apply(x0, y0, left, top);
    view_.Apply(x1, y1, right, bottom);
    // Checked before the conversions to int below. One edge out of range drops the whole
    // rectangle.
    if (!engine_detail::WithinPixelRange(left) || !engine_detail::WithinPixelRange(top) ||
        !engine_detail::WithinPixelRange(right) || !engine_detail::WithinPixelRange(bottom))
        return;
    // A pixel is filled when its centre lies from the left edge up to, but not including, the
    // right one. A left edge of 10.5 starts at pixel 10, one of 10.6 at pixel 11, so rectangles
    // sharing an edge neither overlap nor leave a gap.
    FillPixels(int(std::ceil(left - 0.5)), int(std::ceil(top - 0.5)), int(std::ceil(right - 0.5)),
               int(std::ceil(bottom - 0.5)), r, g, b, a);
}

void IND_Render::BlitFillRectangle(int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // The corners may come in either order. Adding 1 includes the far pixel: 3 to 5 spans 3.0 to
    // 6.0, three pixels wide, or six at zoom 2.
    FillWorldRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1.0, std::max(y1, y2) + 1.0, r, g, b, a);
}

void IND_Render::BlitRectangle(int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    double left, top, right, bottom;
    view_.Apply(std::min(x1, x2), std::min(y1, y2), left, top);
    view_.Apply(std::max(x1, x2) + 1.0, std::max(y1, y2) + 1.0, right, bottom);
    if (!engine_detail::WithinPixelRange(left) || !engine_detail::WithinPixelRange(top) ||
        !engine_detail::WithinPixelRange(right) || !engine_detail::WithinPixelRange(bottom))
        return;
    const int px0 = int(std::ceil(left - 0.5)), py0 = int(std::ceil(top - 0.5));
    const int px1 = int(std::ceil(right - 0.5)), py1 = int(std::ceil(bottom - 0.5));
    if (px0 >= px1 || py0 >= py1)
        return;
    // One pixel wide on screen whatever the zoom; corners drawn once.
    FillPixels(px0, py0, px1, py0 + 1, r, g, b, a);
    // A rectangle one row high has its only row drawn already; a second fill would darken a
    // translucent colour.
    if (py1 - 1 > py0)
        FillPixels(px0, py1 - 1, px1, py1, r, g, b, a);
    // The sides leave out the top and bottom rows. For rows 5 to 8 they cover 6 and 7; at a height
    // of two rows or less the range is empty and FillPixels drops it.
    FillPixels(px0, py0 + 1, px0 + 1, py1 - 1, r, g, b, a);
    if (px1 - 1 > px0)
        FillPixels(px1 - 1, py0 + 1, px1, py1 - 1, r, g, b, a);
}

void IND_Render::BlitSurface(const IND_Surface* surface, float x, float y)
{
    if (!frame_)
        return;
    SpriteDraw draw;
    draw.surface = surface;
    Affine2d place;
    place.tx = x;
    place.ty = y;
    draw.toTarget = place.Then(view_);
    RecordSprite(draw);
}

// An entity counts once, however many glyphs or particles it has. A particle object goes before a
// font, and a font before a picture; hidden and invisible entities are in neither count.
void IND_Render::DrawEntity(IND_Entity2d& entity)
{
    if (!frame_ || !entity.IsShow())
        return;
    SpriteResult result;
    if (entity.GetParticle())
        result = DrawParticles(entity);
    else if (entity.GetFont())
        result = DrawBitmapText(entity);
    else
        result = DrawPicture(entity);
    switch (result) {
    case SpriteResult::Drawn:
        ++rendered_;
        break;
    case SpriteResult::Discarded:
        ++discarded_;
        break;
    case SpriteResult::Invisible:
        break;
    }
}

SpriteResult IND_Render::DrawPicture(IND_Entity2d& entity)
{
    SpriteDraw draw;
    draw.surface = entity.GetShownSurface();
    draw.hasRegion = entity.HasRegion();
    draw.regionX = entity.GetRegionX();
    draw.regionY = entity.GetRegionY();
    draw.regionWidth = entity.GetRegionWidth();
    draw.regionHeight = entity.GetRegionHeight();
    draw.wrap = entity.IfWrap();
    // The order matters: the entity's own transform first, then the view.
    draw.toTarget = EntityToWorld(entity).Then(view_);
    draw.tintR = entity.GetTintR();
    draw.tintG = entity.GetTintG();
    draw.tintB = entity.GetTintB();
    draw.alpha = entity.GetTransparency();
    draw.additive = entity.IsAdditive();
    // The entity's `resampled_` is passed by address and used when the frame is composed, not
    // during this call.
    return RecordSprite(draw, &entity.resampled_);
}

SpriteResult IND_Render::DrawBitmapText(IND_Entity2d& entity)
{
    const IND_Font* font = entity.GetFont();
    int width = 0, height = 0;
    // `glyphs_` is a member so that its storage is reused from one text to the next.
    font->LayOut(entity.GetText(), entity.GetLineSpacing(), entity.GetCharSpacing(), entity.GetAlign(), glyphs_,
                 width, height);
    const Affine2d toTarget = EntityToWorld(entity).Then(view_);
    SpriteDraw draw;
    draw.surface = font->GetSurface();
    draw.hasRegion = true;
    draw.tintR = entity.GetTintR();
    draw.tintG = entity.GetTintG();
    draw.tintB = entity.GetTintB();
    draw.alpha = entity.GetTransparency();
    draw.additive = entity.IsAdditive();
    // One drawn glyph is enough to count the text as drawn. If there are glyphs but none is drawn
    // it counts as discarded, and a text without glyphs as invisible.
    SpriteResult result = glyphs_.empty() ? SpriteResult::Invisible : SpriteResult::Discarded;
    for (const IND_Font::PlacedGlyph& placed : glyphs_) {
        draw.regionX = placed.glyph->x;
        draw.regionY = placed.glyph->y;
        draw.regionWidth = placed.glyph->width;
        draw.regionHeight = placed.glyph->height;
        Affine2d place;
        // Each glyph is first placed within the text and then follows the entity's transform, so
        // the text moves and turns as one piece.
        place.tx = placed.x;
        place.ty = placed.y;
        draw.toTarget = place.Then(toTarget);
        if (RecordSprite(draw) == SpriteResult::Drawn)
            result = SpriteResult::Drawn;
    }
    return result;
}

SpriteResult IND_Render::DrawParticles(IND_Entity2d& entity)
{
    IND_Particle* particle = entity.GetParticle();
    // Set before Update, so that the time simulated now emits from the entity's current position.
    particle->SetPosition(entity.GetPosX(), entity.GetPosY());
    particle->Update();
    // Views only move and zoom, so a particle's drawn size is its size times the zoom.
    const double zoom = std::hypot(view_.a, view_.b);
    // Particles outside the viewport leave this unchanged, so a particle object is reported as
    // drawn or invisible but not as discarded.
    SpriteResult result = SpriteResult::Invisible;
    for (const ParticleEmitter& emitter : particle->GetEmitters()) {
        const IND_Surface* texture = emitter.GetTexture().get();
        if (!texture || !texture->IsLoaded())
            continue;
        const ParticleEmitterDefinition& definition = emitter.GetDefinition();
        for (const Particle& p : emitter.GetParticles()) {
            // Runs from 0 at birth to 1 at the end of life. At age 175 of 700, t is 0.25: a size
            // going from 8 to 4 is 7, and alpha from 255 to 0 is 191, which an entity transparency
            // of 128 brings to 95.
            const double t = p.age / p.life;
            const double size = (definition.sizeStart + (definition.sizeEnd - definition.sizeStart) * t) * zoom;
            const int alpha = int(definition.alphaStart + (definition.alphaEnd - definition.alphaStart) * t);
            const uint8_t fade = uint8_t(alpha * entity.GetTransparency() / 255);
            // Rounded to whole pixels, so a particle smaller than half a pixel is left out.
            const int side = int(std::lround(size));
            if (fade == 0 || side <= 0)
                continue;
            // Blends one byte of the packed colours; shifts 16, 8 and 0 pick red, green and blue.
            // From 200 to 100 at t = 0.25 gives 175.
            auto channel = [&](int shift) {
                const int from = int(definition.colorStart >> shift) & 0xFF;
                const int to = int(definition.colorEnd >> shift) & 0xFF;
                return uint8_t(from + (to - from) * t);
            };
            double x, y;
            // Particle positions are world coordinates already, so only the view applies and not
            // the entity's transform.
            view_.Apply(p.x, p.y, x, y);
            // Far beyond any frame (a particle flung away for minutes) is nowhere.
            if (!(std::fabs(x) < kFarthestParticle && std::fabs(y) < kFarthestParticle))
                continue;
            if (side <= ParticleBlitter::kLargestSize) {
                // For x = 100.3 and side 8 the box starts at floor(96.3) - 1 = 95 and is 11 wide,
                // reaching pixel 105.
                DrawCommand dot;
                dot.kind = DrawCommand::Kind::Particle;
                dot.clip = viewport_;
                // Its box, a pixel wider each way than any rounding of its
                // placement; the blitter clips it exactly.
                if (!Intersect(viewport_,
                               PixelRect{int(std::floor(x - side / 2.0)) - 1, int(std::floor(y - side / 2.0)) - 1,
                                         side + 3, side + 3},
                               dot.bounds))
                    continue;
                dot.texture = texture;
                dot.generation = texture->GetGeneration();
                dot.x = x;
                dot.y = y;
                dot.size = side;
                dot.red = channel(16);
                dot.green = channel(8);
                dot.blue = channel(0);
                dot.alpha = fade;
                dot.additive = definition.additive;
                commands_.push_back(dot);
                result = SpriteResult::Drawn;
                continue;
            }
            // Particles above the blitter's largest size are drawn as scaled sprites, using the
            // unrounded size.
            SpriteDraw draw;
            draw.surface = texture;
            draw.additive = definition.additive;
            draw.alpha = fade;
            draw.tintR = channel(16);
            draw.tintG = channel(8);
            draw.tintB = channel(0);
            // The longer side of the texture gets the particle's size and the proportions stay: a
            // 64x32 texture at size 128 is scaled by 2 to 128x64, and its corner lies 64 left of
            // and 32 above the position.
            const double scale = size / std::max(texture->GetWidth(), texture->GetHeight());
            draw.toTarget.a = scale;
            draw.toTarget.d = scale;
            draw.toTarget.tx = x - scale * texture->GetWidth() / 2.0;
            draw.toTarget.ty = y - scale * texture->GetHeight() / 2.0;
            if (RecordSprite(draw) == SpriteResult::Drawn)
                result = SpriteResult::Drawn;
        }
    }
    return result;
}

// Works in the middle of a scene too: it composes what has been recorded so far without presenting
// it, and later drawing goes on top. Without a frame the result is empty.
std::vector<uint8_t> IND_Render::ReadPixels()
{
    std::vector<uint8_t> rgba;
    if (!frame_)
        return rgba;
    ComposeFrame();
    const uint32_t* bits = pixman_image_get_data(frame_);
    // Rows of the frame can be longer than its width, so reading steps by the stride while the
    // output is packed tightly.
    const int stride = pixman_image_get_stride(frame_) / 4;
    rgba.resize(size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t pixel = bits[size_t(y) * stride + x];
            uint8_t* out = &rgba[(size_t(y) * width_ + x) * 4];
            out[0] = uint8_t(pixel >> 16);
            out[1] = uint8_t(pixel >> 8);
            out[2] = uint8_t(pixel);
            out[3] = 255;
        }
    }
    return rgba;
}
