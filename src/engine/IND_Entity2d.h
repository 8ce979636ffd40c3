#pragma once
#include "engine/IND_Font.h"
#include "engine/detail/SpriteCompositor.h"
#include "engine/TextFormat.h"

#include <cstdint>
#include <string>
#include <vector>

class IND_Animation;
class IND_Entity2dManager;
class IND_Particle;
class IND_Surface;

// A named collision rectangle in the entity's picture coordinates (pixels from
// the top-left corner of the drawn picture); it follows the entity's transform.
struct IND_CollisionArea {
    std::string name;
    int x;
    int y;
    int width;
    int height;
};

// A sprite: a surface, an animation, a bitmap-font text or a particle object
// placed, turned, scaled, mirrored, tinted and faded in the world. It shows
// one of them: giving it one takes the others away. Angles are degrees; the Z angle turns the sprite in the screen
// plane, the X and Y angles turn it about its horizontal and vertical axes as
// seen from straight ahead (a half turn about X flips it upside down).
class IND_Entity2d {
public:
    IND_Entity2d() = default;
    ~IND_Entity2d();
    IND_Entity2d(const IND_Entity2d&) = delete;
    IND_Entity2d& operator=(const IND_Entity2d&) = delete;

    void SetSurface(IND_Surface* surface);
    IND_Surface* GetSurface() const { return surface_; }

    // Animations run on the engine clock from the moment they are started.
    // Giving an animation starts its sequence 0. Choosing another sequence or
    // replay count keeps the clock running: the sprite shows the chosen
    // sequence as far as the animation has run (the game sets the cursor's
    // sequence anew every frame, which must not hold it on its first frame).
    void SetAnimation(IND_Animation* animation);
    IND_Animation* GetAnimation() const { return animation_; }
    // False, changing nothing, for a sequence the animation does not have.
    bool SetSequence(int sequence);
    int GetSequence() const { return sequence_; }
    // How many times the sequence plays before it rests on its last frame;
    // 0 or less plays it endlessly.
    void SetNumReplays(int replays);
    int GetNumReplays() const { return replays_; }
    // A stopped animation rests on the first frame of its sequence; starting
    // plays the sequence from there, its replays counted anew.
    void StopAnimation();
    void StartAnimation();
    // True once a sequence with a replay count has played all its replays.
    bool IsAnimationEnded() const;
    // The picture the sprite shows now: the surface, or the animation's
    // current frame.
    const IND_Surface* GetShownSurface() const;

    // A bitmap-font text: lines end at "\n"; line spacing is the distance
    // between lines (the font's height when 0), character spacing is added
    // between characters, and lines are aligned within the widest.
    void SetFont(IND_Font* font);
    IND_Font* GetFont() const { return font_; }
    void SetText(const std::string& text) { text_ = text; }
    const std::string& GetText() const { return text_; }
    void SetLineSpacing(int spacing) { lineSpacing_ = spacing; }
    int GetLineSpacing() const { return lineSpacing_; }
    void SetCharSpacing(int spacing) { charSpacing_ = spacing; }
    int GetCharSpacing() const { return charSpacing_; }
    void SetAlign(IND_Align align) { align_ = align; }
    IND_Align GetAlign() const { return align_; }

    // A particle object, emitting at the sprite's position (the sprite moves
    // the object with it); the sprite's transparency fades its particles.
    void SetParticle(IND_Particle* particle);
    IND_Particle* GetParticle() const { return particle_; }

    void SetPosition(float x, float y, int z);
    float GetPosX() const { return x_; }
    float GetPosY() const { return y_; }
    int GetPosZ() const { return z_; }

    void SetAngleXYZ(float x, float y, float z);
    float GetAngleX() const { return angleX_; }
    float GetAngleY() const { return angleY_; }
    float GetAngleZ() const { return angleZ_; }

    void SetScale(float x, float y);
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }

    // The point of the picture placed at the position, as fractions of the
    // drawn picture's width and height.
    void SetHotSpot(float x, float y);
    float GetHotSpotX() const { return hotSpotX_; }
    float GetHotSpotY() const { return hotSpotY_; }

    void SetMirrorX(bool mirror) { mirrorX_ = mirror; }
    void SetMirrorY(bool mirror) { mirrorY_ = mirror; }
    bool GetMirrorX() const { return mirrorX_; }
    bool GetMirrorY() const { return mirrorY_; }

    // Colour multiplied into the picture, 255 each leaves it unchanged.
    void SetTint(int r, int g, int b);
    uint8_t GetTintR() const { return tintR_; }
    uint8_t GetTintG() const { return tintG_; }
    uint8_t GetTintB() const { return tintB_; }

    // 0 invisible .. 255 opaque.
    void SetTransparency(int transparency);
    uint8_t GetTransparency() const { return transparency_; }

    // Draws only the rectangle (x, y, width, height) of the surface; a width or
    // height of 0 draws the whole surface. With wrapping on, the region may
    // reach beyond the surface, which is then repeated (tiled).
    void SetRegion(int x, int y, int width, int height);
    int GetRegionX() const { return regionX_; }
    int GetRegionY() const { return regionY_; }
    int GetRegionWidth() const { return regionWidth_; }
    int GetRegionHeight() const { return regionHeight_; }
    bool HasRegion() const { return regionWidth_ > 0 && regionHeight_ > 0; }
    void ToggleWrap(bool wrap) { wrap_ = wrap; }
    bool IfWrap() const { return wrap_; }

    // Overlay types 1 and 2 add the picture's light to what lies below it;
    // any other value blends it normally.
    void SetOverlay(int overlay) { overlay_ = overlay; }
    int GetOverlay() const { return overlay_; }
    bool IsAdditive() const { return overlay_ == 1 || overlay_ == 2; }

    void SetShow(bool show) { show_ = show; }
    bool IsShow() const { return show_; }

    // Sets the rectangle of that name, replacing an earlier one of the same name.
    void SetCollisionArea(const std::string& name, int x, int y, int width, int height);
    const std::vector<IND_CollisionArea>& GetCollisionAreas() const { return areas_; }

    // Size of the picture as drawn before scaling: the region, else the
    // surface or current frame, or the text's extent; 0 for particles.
    int GetDrawnWidth() const;
    int GetDrawnHeight() const;

private:
    void GetDrawnSize(int& width, int& height) const;
    friend class IND_Entity2dManager;

    void ShowNothing();

    IND_Surface* surface_ = nullptr;
    IND_Animation* animation_ = nullptr;
    int sequence_ = 0;
    int replays_ = 0;
    bool animationRunning_ = false;
    uint64_t animationStart_ = 0;
    IND_Font* font_ = nullptr;
    std::string text_;
    int lineSpacing_ = 0;
    int charSpacing_ = 0;
    IND_Align align_ = IND_LEFT;
    IND_Particle* particle_ = nullptr;
    float x_ = 0.0f;
    float y_ = 0.0f;
    int z_ = 0;
    float angleX_ = 0.0f;
    float angleY_ = 0.0f;
    float angleZ_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float hotSpotX_ = 0.0f;
    float hotSpotY_ = 0.0f;
    bool mirrorX_ = false;
    bool mirrorY_ = false;
    uint8_t tintR_ = 255;
    uint8_t tintG_ = 255;
    uint8_t tintB_ = 255;
    uint8_t transparency_ = 255;
    int regionX_ = 0;
    int regionY_ = 0;
    int regionWidth_ = 0;
    int regionHeight_ = 0;
    bool wrap_ = false;
    int overlay_ = 0;
    bool show_ = true;
    std::vector<IND_CollisionArea> areas_;

    friend class IND_Render;
    // The picture as last filtered for drawing.
    ResampledPicture resampled_;

    // The manager that holds the entity, so a destroyed entity never stays drawn.
    IND_Entity2dManager* manager_ = nullptr;
    int layer_ = 0;
};
