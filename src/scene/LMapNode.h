#pragma once
#include "engine/IND_Animation.h"
#include "engine/IND_Entity2d.h"
#include "scene/SceneServices.h"

#include <cstdint>
#include <memory>
#include <string>

class IND_Image;
class IND_Particle;
class IND_Surface;

// Where a node is made: the hot spot's position in logical pixels, the
// sprite's z and the layer (0..13) whose list will hold it.
struct NodePlace {
    float x = 0.0f;
    float y = 0.0f;
    int z = 0;
    int layer = 0;
};

// The rectangle inside a background image in which a text is laid out;
// no area means the whole picture.
struct TextBox {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Text alignment flags handed to the TrueType renderer: 256 plus one
// horizontal flag plus one vertical flag.
enum TextAlignFlags : int {
    kTextAlignBase = 256,
    kTextAlignLeft = 1,
    kTextAlignCenter = 2,
    kTextAlignRight = 4,
    kTextAlignTop = 8,
    kTextAlignMiddle = 16,
    kTextAlignBottom = 32,
    kTextAlignDefault = kTextAlignBase + kTextAlignLeft + kTextAlignMiddle,  // 273
};

// A plain text node: the text drawn into a transparent box.
struct PlainTextContent {
    std::string font;
    std::wstring text;
    int width = 0;
    int height = 0;
    int alignment = kTextAlignDefault;
};

// A text drawn onto an image. The text id is looked up in the text tables;
// an id without text is shown as written (decoded from UTF-8).
struct TextOnImageContent {
    std::string font;
    std::string textId;
    int alignment = kTextAlignDefault;
    std::string imageFile;
    bool pickable = false;
    int overlay = 0;
    TextBox box;
};

// One visible object of a scene map: an image, an animation, a particle
// emitter, a plain text or a text drawn onto an image. It owns its sprite,
// registered with the engine's entity manager on the node's layer, and what
// the sprite shows; shared images are held through the resource manager's
// surface cache. Main thread only.
class LMapNode {
public:
    enum class Kind { Image, Animation, Particle, Text, TextOnImage };

    // The name rule: a node is pickable when its name is not empty and does
    // not begin with "t_" (case matters).
    static bool IsPickableName(const std::string& name);

    static std::unique_ptr<LMapNode> MakeImage(const SceneServices& services, const NodePlace& place, bool pickable,
                                               const std::string& imageFile);
    // An animation that cannot be loaded leaves the node showing nothing.
    static std::unique_ptr<LMapNode> MakeAnimation(const SceneServices& services, const NodePlace& place,
                                                   const std::string& animationFile);
    // The particle object has loaded its file already; the node owns it and
    // sets its emitter 0 to loop.
    static std::unique_ptr<LMapNode> MakeParticle(const SceneServices& services, const NodePlace& place,
                                                  const std::string& particleFile,
                                                  std::unique_ptr<IND_Particle> particle);
    static std::unique_ptr<LMapNode> MakeText(const SceneServices& services, const NodePlace& place,
                                              const PlainTextContent& content);
    // An empty text id, or a text the renderer cannot draw, gives a node
    // without picture whose sprite is not registered.
    static std::unique_ptr<LMapNode> MakeTextOnImage(const SceneServices& services, const NodePlace& place,
                                                     const TextOnImageContent& content);

    // The sprite leaves the entity manager; images go back to the cache,
    // text pictures to the font renderer.
    ~LMapNode();
    LMapNode(const LMapNode&) = delete;
    LMapNode& operator=(const LMapNode&) = delete;

    Kind GetKind() const { return kind_; }
    bool IsAnimation() const { return kind_ == Kind::Animation; }
    bool IsParticle() const { return kind_ == Kind::Particle; }

    // Scripts, the listener and the games change the sprite directly.
    IND_Entity2d& Sprite() { return sprite_; }
    const IND_Entity2d& Sprite() const { return sprite_; }

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool IsPickable() const { return pickable_; }
    void SetPickable(bool pickable) { pickable_ = pickable; }

    bool IsShown() const { return shown_; }
    // Keeps the sprite's flag equal; a particle node's emitter 0 starts when
    // shown and stops when hidden.
    void SetShow(bool show);
    // z -1 keeps the sprite's z. The node keeps its place in its layer list.
    void SetPosition(float x, float y, int z);
    // The angle about the screen axis; the other two stay.
    void SetAngleRad(float radians);

    int GetLayer() const { return layer_; }
    // Moves the sprite to the entity manager's list of another layer (a node
    // without picture stays unregistered).
    void MoveToLayer(int layer);

    // The overlay type read from the map file; setting it sets the sprite's.
    int GetBlendMode() const { return blendMode_; }
    void SetBlendMode(int blendMode);

    std::string GetSurfaceFile() const { return imageFile_; }
    std::string GetParticleFile() const { return particleFile_; }

    // The picture of image and text-on-image nodes; none for the others.
    IND_Surface* GetSurface() const;
    const std::shared_ptr<IND_Surface>& GetHoverImage() const { return hoverImage_; }
    bool HasHoverImage() const { return hasHoverImage_; }
    const std::shared_ptr<IND_Surface>& GetInventoryImage() const { return inventoryImage_; }
    bool HasInventoryImage() const { return hasInventoryImage_; }
    const std::string& GetInventoryImageFile() const { return inventoryImageFile_; }
    // Loads the inventory picture when the node has none and the file exists.
    void LoadInventoryImage(const std::string& miniFile);

    IND_Particle* GetParticle() const { return particle_.get(); }
    IND_Animation* GetAnimation() { return &animation_; }
    const IND_Image* GetHitTestImage() const { return hitTestImage_.get(); }

    // True when the hit-test image is opaque (alpha above 0) under the
    // screen point. A node without hit-test image or surface, a point
    // outside the image and a sprite of zero scale are misses.
    bool HitTest(float x, float y) const;
    bool GetPixel(float x, float y, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const;

    // Replaces the image at run time (keeps position, angle, hot spot).
    void ChangeSurface(const std::string& imageFile);
    bool IsSurfaceChanged() const { return surfaceChanged_; }

    // Draws a text node's picture again with another text; false, leaving
    // the node unchanged, when the renderer cannot draw it.
    bool SetText(const std::wstring& text);
    const std::wstring& GetText() const { return text_; }
    const std::string& GetFont() const { return font_; }
    int GetAlignment() const { return alignment_; }

private:
    LMapNode(const SceneServices& services, Kind kind, const NodePlace& place);

    void Register();
    void SetEditorArea(int width, int height);
    void LoadHitTestImage(const std::string& path);
    void FreeTextPicture();

    SceneServices services_;
    Kind kind_;

    std::shared_ptr<IND_Surface> surface_;
    std::shared_ptr<IND_Surface> inventoryImage_;
    bool hasInventoryImage_ = false;
    std::shared_ptr<IND_Surface> hoverImage_;
    bool hasHoverImage_ = false;
    IND_Animation animation_;
    std::string animationFile_;
    std::unique_ptr<IND_Particle> particle_;
    std::string particleFile_;
    std::string imageFile_;
    std::string inventoryImageFile_;
    IND_Entity2d sprite_;
    int layer_ = 0;
    int blendMode_ = 0;
    std::string name_;
    std::unique_ptr<IND_Image> hitTestImage_;
    bool pickable_ = false;
    bool shown_ = true;
    bool surfaceChanged_ = false;
    bool registered_ = false;

    // Text nodes: the picture belongs to the font renderer and is freed
    // through it, never through the surface cache.
    IND_Surface* textSurface_ = nullptr;
    std::wstring text_;
    std::string font_;
    int alignment_ = 0;
    std::unique_ptr<IND_Image> textBackground_;
    TextBox textBox_;
    int textOverlay_ = 0;
};
